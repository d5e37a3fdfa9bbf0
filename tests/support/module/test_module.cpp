#include "tests/support/module/test_module.h"

#include "module/host/entry/object_map.h"

namespace test {

std::vector<com::ClassRegistration> RegisterModuleClasses() {
  std::vector<com::ClassRegistration> classes;
  for (const ObjectMapEntry& entry : ObjectMap()) {
    classes.emplace_back(entry.clsid, entry.prog_id, entry.make_factory(entry.creator));
  }
  return classes;
}

}  // namespace test
