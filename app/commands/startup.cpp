#include "app/commands/startup.h"

#include "app/commands/console_presenter.h"
#include "app/commands/demo/demo_company.h"
#include "app/commands/log_in.h"
#include "app/components/components.h"
#include "app/components/scripts/script_root.h"
#include "app/instance/module_loader.h"
#include "database/company.h"
#include "platform/base/text.h"

namespace app {
namespace {

std::vector<com::ClassRegistration> LoadClasses() {
  LoadModule();
  return RegisterComponents();
}

}  // namespace

std::shared_ptr<tsql::Server> OpenCompany(const Options& options) {
  database::FillCompany fill;
  if (base::EqualsNoCase(options.company, kDemoCompany)) {
    fill = [](const std::shared_ptr<tsql::Server>& server, TextView database) {
      ConsolePresenter presenter;
      FillDemoCompany(StartedProgram(server, {CString(database)}, presenter).host().factory());
    };
  }
  return database::OpenCompany(options.data_location, options.company, fill);
}

StartedProgram::StartedProgram(const Options& options, Presenter& presenter)
    : server_(OpenCompany(options)),
      components_(LoadClasses()),
      host_(server_, ConsoleLogIn(options, *server_), presenter) {
  host_.SetScriptRoot(MakeScriptRoot(host_.instance()));
}

StartedProgram::StartedProgram(std::shared_ptr<tsql::Server> server, const HostOptions& options,
                               Presenter& presenter)
    : server_(std::move(server)), components_(LoadClasses()), host_(server_, options, presenter) {
  host_.SetScriptRoot(MakeScriptRoot(host_.instance()));
}

}  // namespace app
