#pragma once

#include "module/accounts/parameters/konta_specjalne.h"
#include "module/moduleui/dialogs/property_page.h"

// The page of a year's special accounts and of the analytic numbers of its collective settlement accounts.
class CKontaSpecjalneDlg : public CFlgObjectPropertyPage {
 public:
  explicit CKontaSpecjalneDlg(CCoKontaSpecjalne& parameters);

  ui::DialogTemplate Template() const override;

 protected:
  void SubclassControls() override;
  void OnLoadData(CFlgDataExchange& dx) override;
  void OnSaveData(CFlgDataExchange& dx) override;

 private:
  void ShowAccountName(UINT control);
  void CloseCollectiveNumber(UINT control, bool has_postings);

  CCoKontaSpecjalne& parameters_;
};
