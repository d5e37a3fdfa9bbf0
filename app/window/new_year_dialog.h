#pragma once

#include "app/components/fiscal_year/open_year.h"
#include "app/window/window_presenter.h"
#include "platform/tessaran/windows/dialog/flg_dialog.h"

namespace app {

// Asks for a new fiscal year and where its chart comes from, and opens the year on OK. After a refusal
// nothing is stored and the dialog stays open.
class NewYearDialog : public CFlgDialog {
 public:
  NewYearDialog(IFlgDataFactory* factory, WindowPresenter& presenter, CWnd* owner);

  // Once the dialog has ended with IDOK.
  const OpenedYear& opened() const { return opened_; }

  ui::DialogTemplate Template() const override;

 protected:
  void OnLoadData(CFlgDataExchange& dx) override;
  void OnSaveData(CFlgDataExchange& dx) override;
  HRESULT OnUpdate() override;

 private:
  bool IsChecked(UINT control) const;
  void EnableCopyOptions();
  void SavePeriod(CFlgDataExchange& dx);

  com::Ptr<IFlgDataFactory> factory_;
  WindowPresenter& presenter_;
  NewYear request_;
  OpenedYear opened_;
};

}  // namespace app
