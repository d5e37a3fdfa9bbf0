#pragma once

#include "app/instance/host.h"
#include "app/window/fiscal_years.h"
#include "app/window/module_frame.h"
#include "app/window/opening_balance_page.h"
#include "app/window/window_presenter.h"
#include "platform/ui/frame.h"

namespace app {

// The program's window: the choice of the fiscal year and of the module at the left, the module's window
// beside it. It keeps its size and its module for each user.
class MainWindow : public CFrameWnd {
 public:
  // `presenter` is the host's; both must outlive the window.
  MainWindow(Host& host, WindowPresenter& presenter);
  ~MainWindow() override;

  // Creates the window with its module, not yet shown. In a company without a fiscal year the dialog for the
  // first one follows as soon as events are handled.
  void Open();

  bool OnCmdMsg(UINT id, CCmdUI* update) override;
  bool PreTranslateMessage(const ui::Key& key) override;
  void OnDestroy() override;

 protected:
  bool OnClose() override { return modules_->CanLeave(); }

 private:
  void RegisterCommands();
  void LoadSettings();
  void SaveSettings();

  bool HasYear() const;
  void ShowModule(std::size_t index);
  void ShowPlaceholder(TextView text, bool offer_year);
  void ShowCommands();

  ui::Menu YearsMenu();
  void SelectYear(LONG year_id);
  void AddYear();
  void ShowYear();

  Host& host_;
  WindowPresenter& presenter_;
  com::Ptr<ModuleFrame> modules_;
  std::size_t module_index_ = 0;
  bool changing_module_ = false;
  // Stands in the work area when no module can.
  CWnd placeholder_;
  // Follows the modules in the navigation.
  OpeningBalancePage balance_page_;
  // As the menu of years last listed them.
  std::vector<YearEntry> listed_years_;
};

}  // namespace app
