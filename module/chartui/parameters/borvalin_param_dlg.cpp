#include "module/chartui/parameters/borvalin_param_dlg.h"

#include "module/chartui/dialogs.h"
#include "module/resources/parameter_dialogs.h"

CBorvalinParamDlg::CBorvalinParamDlg(CCoKontaSpecjalne& parameters, CWnd* owner)
    : CFlgObjectPropertyDlg(&parameters, kDialogBorvalinParam, owner),
      year_(ReadFiscalYearInfo(parameters.GetConnection(), parameters.year_id())),
      special_accounts_(parameters),
      registries_(parameters) {
  AddPage(special_accounts_);
  AddPage(registries_);
  SetNotice(WhyChartIsReadOnly(year_));
  SetHelpTopic(L"ParametryPlanuKont");
}

ui::DialogTemplate CBorvalinParamDlg::Template() const {
  return SheetTemplate(L"Parametry planu kont – rok " + (year_ ? year_->symbol : CString()), {860, 510},
                       ui::EditButtons(IsReadOnly()));
}

int RunBorvalinParamDlg(CCoKontaSpecjalne& parameters, HWND parent) {
  return CBorvalinParamDlg(parameters, parent).DoModal();
}
