#pragma once

#include "module/chartui/fiscal_year.h"
#include "module/chartui/parameters/borvalin_param_kartoteki.h"
#include "module/chartui/parameters/konta_specjalne_dlg.h"
#include "module/moduleui/dialogs/object_property_dlg.h"

// The sheet of a fiscal year's parameters.
class CBorvalinParamDlg : public CFlgObjectPropertyDlg {
 public:
  CBorvalinParamDlg(CCoKontaSpecjalne& parameters, CWnd* owner);

  ui::DialogTemplate Template() const override;

 private:
  std::optional<FiscalYearInfo> year_;
  CKontaSpecjalneDlg special_accounts_;
  CBorvalinParam_Kartoteki registries_;
};
