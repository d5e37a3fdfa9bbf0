#include "app/commands/window_command.h"

#include "app/commands/startup.h"
#include "app/instance/module_loader.h"
#include "app/window/main_window.h"
#include "platform/ui/application.h"

namespace app {

void RunWindowCommand(const Options& options) {
  const std::shared_ptr<tsql::Server> server = OpenCompany(options);
  LoadModule();
  const ui::Application application(kProgramName);
  WindowPresenter presenter;
  StartedProgram program(server, {options.company, options.user, ModulesConfiguration()}, presenter);
  MainWindow window(program.host(), presenter);
  window.Open();
  window.Run();
}

}  // namespace app
