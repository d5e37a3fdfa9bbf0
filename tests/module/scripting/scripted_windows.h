#pragma once

#include <gmock/gmock.h>

#include "module/api/class_ids.h"
#include "platform/com/activation/classes.h"
#include "tests/support/module/test_frame.h"
#include "tests/support/module/test_script.h"
#include "tests/support/ui/grid.h"
#include "tests/support/ui/user.h"

namespace test {

// Scripts in the windows of a small chart: 100 Kasa, 130 Bank and 201 Odbiorcy.
class WindowScriptTest : public ScriptTest {
 protected:
  static constexpr LONG kModule = 7;
  static constexpr LONG kModuleComponents = 7000;

  WindowScriptTest();

  void Open(const CLSID& service = CLSID_CoBorvalinSvc, LONG module_id = kModule);
  // Unloads the service and lets go of it.
  void Close();
  com::Ptr<IDispatch> ScriptModule() const;

  // Runs `code` with `Modul`, the open service's script module, and answers its notes. Its failure is raised.
  std::string RunInModule(TextView code);

  User user_;
  Frame frame_;
  Window window_ = user_.Show(frame_);
  com::Ptr<IFlgService> service_;
};

}  // namespace test
