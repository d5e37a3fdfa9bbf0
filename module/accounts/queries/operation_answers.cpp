#include "module/accounts/queries/operation_answers.h"

#include "module/api/chart_functions.h"
#include "module/api/errors.h"
#include "platform/ado/transaction_memo.h"

HRESULT RokZamknietyWTransakcji(_Connection* connection, LONG year_id) {
  static ado::TransactionMemo<LONG, HRESULT> memo({L"pd_RokObrotowy"});
  return com::Guarded([&] {
    return memo.Get(connection, year_id, [&] {
      const HRESULT hr = RokZamkniety(connection, year_id);
      // A failure to read is not an answer to keep.
      if (hr != kErrYearClosed) com::Check(hr);
      return hr;
    });
  });
}

HRESULT KontoMaZapisyWTransakcji(_Connection* connection, TextView number, LONG year_id, bool& has_entries) {
  static ado::TransactionMemo<std::pair<CString, LONG>, bool> memo({L"dkr_Pozycja"});
  return com::Guarded([&] {
    has_entries = memo.Get(connection, {CString(number), year_id}, [&] {
      bool read = false;
      com::Check(Konto_MaZapisy(connection, number, year_id, read, false));
      return read;
    });
  });
}
