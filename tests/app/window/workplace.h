#pragma once

#include <gmock/gmock.h>

#include "app/commands/startup.h"
#include "app/window/main_window.h"
#include "tests/support/common/folders.h"
#include "tests/support/ui/user.h"

namespace test {

// The program as `kalvero` starts it, with the loaded module and its main window, in a temporary home.
class WorkplaceTest : public testing::Test {
 protected:
  explicit WorkplaceTest(ui::Size screen = kLaptopScreen, int pixel_ratio = 1) : user_(screen, pixel_ratio) {}

  // Closes the program first, if it runs.
  void Start(TextView company, TextView login = {});
  // As the program starts: a company that has not been set up runs its first start before the main window
  // opens. Answers whether the window opened.
  bool StartAsTheProgramDoes(TextView company, TextView login = {});
  // The same, with the log-in window that asks a user who has a password for it: the test answers it.
  // Answers whether the window opened.
  bool LogInAndStartAsTheProgramDoes(TextView company, TextView login = {});
  void Quit();
  // Closes the main window, which saves its settings, and leaves the program running.
  void CloseWindow();

  Window window() { return Window(*window_); }
  // Of the running program.
  IFlgInstance* Instance();
  _ConnectionPtr Connection() { return ActiveConnection(Instance()); }
  void Sql(TextView batch);
  std::string Rows(TextView sql);

  TempHome home_;
  User user_;
  // What the user gives when the program asks for his password.
  std::optional<CString> password_;

 private:
  void Open(TextView company, TextView login);
  bool SetUpAndShow();
  void ShowWindow();

  app::WindowPresenter presenter_;
  std::optional<app::StartedProgram> program_;
  std::optional<app::MainWindow> window_;
};

}  // namespace test
