#include "app/commands/script_command.h"

#include <iostream>

#include "app/commands/console_presenter.h"
#include "app/commands/script_text.h"
#include "app/commands/startup.h"
#include "app/components/scripts/user_script.h"
#include "platform/base/encoding.h"
#include "platform/base/files.h"

namespace app {
namespace {

void PrintLine(TextView line) {
  if (!(std::cout << base::ToUtf8(line) << std::endl)) {
    throw _com_error(E_FAIL, L"Nie można zapisać wyniku na standardowe wyjście.");
  }
}

}  // namespace

void RunScriptCommand(const Options& options, const std::filesystem::path& file) {
  const CString code = DecodeScript(base::ReadFile(file));
  ConsolePresenter presenter;
  StartedProgram program(options, presenter);
  RunScript(program.host().instance(), code, PrintLine);
}

}  // namespace app
