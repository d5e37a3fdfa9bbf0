// CComFlgService: the statements that an administrator has attached to the window.

#include "module/moduleui/grids/grid_helper.h"
#include "module/moduleui/service/grid_tokens.h"
#include "module/moduleui/views/service_view.h"
#include "platform/tessaran/reporting/tip_msg_box.h"
#include "platform/tessaran/sql.h"
#include "platform/tessaran/windows/grid/filter_dlg.h"

namespace {

void ShowError(HWND owner, TextView text, TextView details = {}) {
  TipMsgBox(owner, text, L"Błąd", MB_ICONERROR, details);
}

std::vector<Variant> CellValues(const CBaseGrid& grid, const CString& column, bool of_selected_rows) {
  std::vector<Variant> values;
  for (const LONG row : of_selected_rows ? grid.GetSelectedRows() : std::vector{grid.GetCurrentRow()})
    values.push_back(grid.GetValueFromRow(row, column));
  return values;
}

void ExecuteClosingTransaction(_Connection* connection, TextView statement) {
  const StrayTransactionGuard transaction(connection);
  Execute(connection, statement);
  if (transaction.IsLeftOpen())
    throw _com_error(E_FAIL, L"Polecenie nie zakończyło rozpoczętej transakcji, więc została ona wycofana.");
}

}  // namespace

CBaseGrid* CComFlgService::GetGrid(LONG number) const {
  const CErpGridHelper* grids = view_ ? view_->GetGridHelper() : nullptr;
  const CBaseCnt* container = grids ? grids->GetGridContainer(number) : nullptr;
  return container ? &container->GridByRef() : nullptr;
}

bool CComFlgService::PrepareCommandText(bool multiple, TextView title, CString& text) {
  const auto values = [&](LONG number, const CString& column) -> std::optional<std::vector<Variant>> {
    const CBaseGrid* grid = GetGrid(number);
    if (grid && grid->GetCurrentRow() > 0) return CellValues(*grid, column, multiple);
    ShowError(window(),
              grid ? base::Format(L"Nie zaznczono wiersza na liście numer %ld. Nie można wykonac polecenia!",
                                  number)
                   : L"Nie znaleziono grida o podanym identyfikatorze.");
    return std::nullopt;
  };
  const std::optional<CString> filled = FillGridTokens(text, values);
  if (!filled) return false;

  CFilterDlg parameters(*filled, CFilterDlg::kValuesAndDateRange, nullptr, title);
  if (parameters.DoModal() != IDOK) return false;
  text = parameters.GetText();
  parameters.UpdateDateRangeIfPresent(text);
  return true;
}

HRESULT CComFlgService::RunSqlExtension(LONG id) {
  const HRESULT hr = com::Guarded([&] {
    const _ConnectionPtr connection = CRtInstance::GetConnectionSelect();
    const _RecordsetPtr row =
        Select(connection,
               L"SELECT rozs_Polecenie, rozs_Multiwybor, rozs_Komunikat, rozs_Odswiezanie, "
               L"rozs_TytulOknaParametrow FROM roz_RozszerzenieSql WHERE rozs_Id=%ld",
               id);
    if (row->IsEOF()) return S_OK;
    CString statement = row->GetValue(L"rozs_Polecenie").TextOr({});
    const bool multiple = row->GetValue(L"rozs_Multiwybor").BoolOr(false);
    if (!PrepareCommandText(multiple, row->GetValue(L"rozs_TytulOknaParametrow").TextOr({}), statement))
      return S_FALSE;

    ExecuteClosingTransaction(connection, statement);
    if (const CString message = row->GetValue(L"rozs_Komunikat").TextOr({}); !message.empty())
      com::Ignore(CRtInstance::GetInstance()->ShowMessage(L"Polecenie SQL", message, window()));
    if (view_ && row->GetValue(L"rozs_Odswiezanie").BoolOr(false)) view_->OnRefresh({});
    return S_OK;
  });
  if (SUCCEEDED(hr)) return hr;
  ShowError(window(), L"Serwer SQL zwrócił błąd:", com::ErrorText(hr));
  return S_FALSE;
}
