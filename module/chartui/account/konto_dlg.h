#pragma once

#include "module/chartui/account/konto_inne_pp.h"
#include "module/chartui/account/konto_podstawowe_pp.h"
#include "module/chartui/account/konto_wlasne_pp.h"
#include "module/moduleui/dialogs/object_property_dlg.h"

// The sheet in which an account is added, edited or shown.
class CKontoDlg : public CFlgObjectPropertyDlg {
 public:
  CKontoDlg(CCoKonto& account, CWnd* owner);

  ui::DialogTemplate Template() const override;

 protected:
  void OnInitDialog() override;

 private:
  CCoKonto& account_;
  CKonto_PodstawowePP basic_;
  CKonto_InnePP other_;
  CKonto_WlasnePP own_;
};
