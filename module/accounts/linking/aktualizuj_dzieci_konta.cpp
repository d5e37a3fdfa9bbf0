#include "module/accounts/linking/aktualizuj_dzieci_konta.h"

#include "module/accounts/queries/ado_komenda_pk.h"
#include "module/api/object_types.h"
#include "module/chartdata/numbers/account_number.h"
#include "module/host/locks/multi_lock.h"
#include "module/host/sql/ado_komenda.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"

namespace {

// The numbers below the parent's sort from it and a dash up to it and the full stop that follows the dash,
// as in SqlNumbersBelow.
constexpr TextView kSubAccounts =
    L"\nWHERE \n\tko_IdRokuObrotowego=@rok \n\tAND ko_Nr >= @nrKonta+'-' AND ko_Nr < @nrKonta+'.' \n";
constexpr TextView kWithSettlementObject = L"\tAND ko_RozrachObj_Id IS NOT NULL\n";

// Whether a row holds other values than the new ones.
CString Differs(bool settlement) {
  return CString(L"ko_Rozrachunkowe <> @rozrach") +
         (settlement ? L" OR ko_Walutowe <> 0 OR ko_Waluta IS NOT NULL OR ko_PodlegaWycenie <> 0" : L"");
}

// The accounts to lock, each with 1 where the update would change it.
_RecordsetPtr KontaDoZmiany(LONG year_id, TextView number, bool settlement) {
  CAdoKomendaPK command(CRtInstance::GetConnection(),
                        SqlText(L"DECLARE @nrKonta TKonto\nDECLARE @rok INT\nDECLARE @rozrach BIT\n"
                                L"set @nrKonta = ?\nset @rok = ?\nset @rozrach = ?\n"
                                L"SELECT ko_Id, CASE WHEN %ls THEN 1 ELSE 0 END FROM pk_Borvalin%ls%ls;\n",
                                Differs(settlement), kSubAccounts, kWithSettlementObject));
  return command.DodajParametr(adVarChar, kMaxAccountNumberLength, number)
      .DodajParametr(year_id)
      .DodajParametr(adBoolean, sizeof(bool), settlement)
      .OtworzRS();
}

bool AnyChanges(_Recordset* accounts) {
  for (_Recordset& row : CRsRange(accounts)) {
    if (row.GetValue(1).LongOr(0) != 0) return true;
  }
  return false;
}

// A row that holds the new values already is left as it is. That is asked before the settlement object,
// which is the row's last column and the dearest to read.
HRESULT AktualizujRozrachunkowosc(LONG year_id, TextView number, bool settlement) {
  CAdoKomenda command;
  command.Przygotuj(CRtInstance::GetConnection());
  command.DodajParametr(year_id);
  command.DodajParametr(adVarChar, kMaxAccountNumberLength, number);
  command.DodajParametr(adBoolean, sizeof(bool), settlement);
  return command.OtworzRS(
      SqlText(L"DECLARE @nrKonta TKonto\nDECLARE @rok INT\nDECLARE @rozrach BIT\n"
              L"set @rok = ?\nset @nrKonta = ?\nset @rozrach = ?\n"
              L"UPDATE pk_Borvalin SET ko_Rozrachunkowe = @rozrach%ls%ls\tAND (%ls)\n%ls;\n",
              settlement ? L",ko_Walutowe=0, ko_Waluta=NULL, ko_PodlegaWycenie=0" : L"", kSubAccounts,
              Differs(settlement), kWithSettlementObject));
}

}  // namespace

HRESULT CAktualizujDzieciKonta::UstawRozrachunkowosc(const IPKInfo* chart, LONG year_id, TextView number,
                                                     bool settlement) {
  if (!chart || year_id <= 0 || number.empty()) return E_INVALIDARG;
  return com::Guarded([&] {
    const IKontoInfoPtr account = chart->DaneKonta(year_id, number);
    com::Require(account && account->Powiazane(), E_INVALIDARG);

    CFlgMultiLock locks;
    com::Check(locks.Init(CRtInstance::GetDataFactory(), kObjectKonto));
    const _RecordsetPtr accounts = KontaDoZmiany(year_id, number, settlement);
    if (FAILED(locks.LockFromRecordset(accounts))) {
      throw _com_error(kErrObjectLocked, locks.GetErrorMessage());
    }
    // Locked, the accounts keep what the query found until the locks go: where none would change, the
    // update has nothing to do.
    if (AnyChanges(accounts)) com::Check(AktualizujRozrachunkowosc(year_id, number, settlement));
  });
}
