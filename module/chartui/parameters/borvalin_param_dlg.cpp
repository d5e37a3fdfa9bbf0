#include "module/chartui/parameters/borvalin_param_dlg.h"

#include "module/api/errors.h"
#include "module/chartui/dialogs.h"
#include "module/resources/parameter_dialogs.h"
#include "platform/tessaran/messages.h"
#include "platform/tessaran/sql.h"

CBorvalinParamDlg::CBorvalinParamDlg(CCoKontaSpecjalne& parameters, CWnd* owner)
    : CFlgObjectPropertyDlg(&parameters, kDialogBorvalinParam, owner),
      parameters_(parameters),
      special_accounts_(parameters),
      registries_(parameters) {
  AddPage(special_accounts_);
  AddPage(registries_);
  SetHelpTopic(L"ParametryPlanuKont");
}

ui::DialogTemplate CBorvalinParamDlg::Template() const {
  const Variant year =
      SelectValue(parameters_.GetConnection(), L"SELECT robr_Symbol FROM pd_RokObrotowy WHERE robr_Id=%ld",
                  parameters_.year_id());
  return SheetTemplate(L"Parametry roku obrotowego " + year.TextOr(L""), {860, 540});
}

void CBorvalinParamDlg::OnLoadData(CFlgDataExchange& dx) {
  CFlgObjectPropertyDlg::OnLoadData(dx);
  if (parameters_.CanEdit() == kErrYearClosed) SetNotice(CDrvSmartMessage(kErrYearClosed).Format());
}

int RunBorvalinParamDlg(CCoKontaSpecjalne& parameters, HWND parent) {
  return CBorvalinParamDlg(parameters, parent).DoModal();
}
