#include "app/instance/module_loader.h"

#include "module/api/class_ids.h"
#include "platform/base/files.h"
#include "platform/com/activation/server_library.h"

namespace app {

std::filesystem::path ModulePath() { return base::ProgramDirectory() / "Borvalin.so"; }

void LoadModule() { com::RegisterIfStale(ModulePath(), CLSID_CoKontoParam); }

}  // namespace app
