#pragma once

#include "module/accounts/parameters/konta_syntetyczne.h"
#include "module/moduleui/dialogs/object_dlg.h"
#include "platform/tessaran/windows/grid/edit_cnt.h"

// A year's groups, subgroups and synthetic accounts, whose descriptions are typed in place. The numbers
// follow the chart.
class CKlasyfikacjaKontDlg : public CFlgObjectDlg {
 public:
  CKlasyfikacjaKontDlg(CCoKontaSyntetyczne& classification, CWnd* owner);

  ui::DialogTemplate Template() const override;

 protected:
  void SubclassControls() override;
  bool HandleApply() override;

 private:
  CCoKontaSyntetyczne& classification_;
  CEditCnt rows_;
};
