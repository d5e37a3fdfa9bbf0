#pragma once

#include <initializer_list>
#include <optional>
#include <vector>

#include "app/components/components.h"
#include "app/instance/host.h"
#include "tests/support/database/test_company.h"

namespace test {

// Keeps what the host would have shown.
class RecordingPresenter : public app::Presenter {
 public:
  void ShowMessage(const app::Message& message) override { messages.push_back(message); }
  void Log(TextView line) override { log.emplace_back(line); }
  void ShowProgress(const app::ProgressState& state) override;
  void HideProgress() override { progress_shown = false; }
  HWND CurrentWindow() override { return window; }
  void SetCaption(TextView text) override { caption = text; }
  void EnableInput(bool enabled) override { input_enabled = enabled; }

  // The texts of the messages since the last call.
  std::vector<CString> TakeTexts();

  std::vector<app::Message> messages;
  std::vector<CString> log;
  std::vector<app::ProgressState> progress;
  bool progress_shown = false;
  CString caption;
  bool input_enabled = true;

  // For the test to set.
  HWND window = nullptr;
};

// Keeps the change notices that a window would hear.
class NoticeRecorder {
 public:
  struct Notice {
    CLSID clsid;
    ObjectChange change;
    Variant id;

    bool operator==(const Notice&) const = default;
    friend void PrintTo(const Notice& notice, std::ostream* out);
  };

  explicit NoticeRecorder(IUnknown* host);

  // The notices since the last call.
  std::vector<Notice> Take() { return std::exchange(notices_, {}); }

 private:
  std::vector<Notice> notices_;
  ObjectEventSubscription subscription_;
};

// A test with the real host running on a temporary company. The main user is logged in, and there is no
// fiscal year yet.
class HostTest : public testing::Test {
 protected:
  static constexpr TextView kMainUser = L"Szef";

  HostTest() { LogIn(kMainUser); }

  IFlgInstance* instance() const { return host_->instance(); }
  IFlgDataFactory* factory() const { return host_->factory(); }

  // On the host's active connection.
  void Sql(TextView batch) { connection_->ExecuteNoRecords(batch); }
  std::string Rows(TextView sql) { return RowsText(connection_, sql); }

  // A calendar year with its row of parameters. Answers its id. The first year becomes the current one;
  // host_->SelectFiscalYear chooses another.
  LONG AddFiscalYear(int year, bool closed = false);
  void CloseFiscalYear(LONG id);
  // Answers the user's id.
  LONG AddUser(TextView login, std::initializer_list<LONG> rights);
  // Ends the host and starts another: objects of the former one are cut off from the database. The current
  // fiscal year stays.
  void LogIn(TextView login, TextView configuration = L"<cfg/>", LONG session_mode = kSessionModeNormal);
  void LogInWithRights(std::initializer_list<LONG> rights);
  // Ends the host and starts another for the main user, on the same company reached at `location`.
  void LogInThrough(TextView location);
  // Switches the feature with that access number off.
  void DenyAccess(LONG access);

  // Takes an object's lock as the user "Obcy" of the workstation "INNE" would, until the test ends.
  void LockElsewhere(LONG object_type, LONG id);
  // Another program runs the batch on the company, and has ended when this returns.
  void ChangeElsewhere(TextView batch);

  TempHome home_;
  TestCompany company_;
  RecordingPresenter presenter_;
  std::optional<app::Host> host_;
  _ConnectionPtr connection_;

 private:
  _ConnectionPtr elsewhere_;
  std::vector<com::ClassRegistration> components_ = app::RegisterComponents();
};

}  // namespace test
