#include "app/commands/window_command.h"

#include "app/commands/startup.h"
#include "app/instance/module_loader.h"
#include "app/instance/user.h"
#include "app/window/first_start.h"
#include "app/window/log_in_dialog.h"
#include "app/window/main_window.h"
#include "platform/base/format.h"
#include "platform/ui/application.h"

namespace app {

std::optional<HostOptions> WindowLogIn(const Options& options, tsql::Server& server) {
  HostOptions logged_in{.company = options.company,
                        .user = options.user,
                        .configuration = ModulesConfiguration(),
                        .session_mode = options.session_mode};
  const User user(ado::Connect(server.Connect(options.company)), options.user);
  if (!user.has_password()) return logged_in;
  LogInDialog dialog(
      user.login(), [&user](TextView given, const User::Wait& wait) { return user.TryPassword(given, wait); },
      kPasswordAttempts);
  if (dialog.DoModal() == IDOK) {
    logged_in.password = dialog.password();
    return logged_in;
  }
  if (!dialog.refused()) return std::nullopt;
  throw _com_error(E_ACCESSDENIED, base::Format(L"Nieprawidłowe hasło użytkownika %ls.", user.login()));
}

void RunWindowCommand(const Options& options) {
  const std::shared_ptr<tsql::Server> server = OpenCompany(options);
  LoadModule();
  const ui::Application application(kProgramName);
  WindowPresenter presenter;
  std::optional<StartedProgram> program;
  try {
    // A wrong password is asked for again, a few times.
    const std::optional<HostOptions> logged_in = WindowLogIn(options, *server);
    if (!logged_in) return;
    program.emplace(server, *logged_in, presenter);
    // A company without a fiscal year has not been set up: its first start comes first, and giving it up
    // ends the program.
    if (!IsCompanySetUp(program->host()) && !RunFirstStart(program->host())) return;
  } catch (const _com_error& refusal) {
    presenter.ShowMessage({.caption = CString(kProgramName), .text = refusal.ErrorMessage()});
    throw;
  }
  MainWindow window(program->host(), presenter);
  window.Open();
  window.Run();
}

}  // namespace app
