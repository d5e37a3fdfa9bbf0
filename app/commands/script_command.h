#pragma once

#include "app/commands/options.h"

namespace app {

// `kalvero script FILE`: runs a VBScript file against the company; WScript.Echo prints a line. A failure is
// raised, with its line in the description.
void RunScriptCommand(const Options& options, const std::filesystem::path& file);

}  // namespace app
