#pragma once

#include <filesystem>

namespace app {

// The chart-of-accounts module that lies beside the program.
std::filesystem::path ModulePath();

// Loads the module and registers it when the user's registry does not lead to it, after which its classes
// can be created. Raises when the module or the registry file cannot be used.
void LoadModule();

}  // namespace app
