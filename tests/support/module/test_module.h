#pragma once

#include <vector>

#include "platform/com/activation/classes.h"
#include "tests/support/host/test_host.h"

namespace test {

// Makes every class of the module that is linked into the test creatable, without the registry file.
std::vector<com::ClassRegistration> RegisterModuleClasses();

// A test with the real host and the module's classes.
class ModuleTest : public HostTest {
 private:
  std::vector<com::ClassRegistration> classes_ = RegisterModuleClasses();
};

}  // namespace test
