#pragma once

#include <optional>

#include "app/commands/options.h"

namespace app {

// `kalvero sql [FILE]`: runs the batches of the file, or of stdin as they arrive, and prints each result as
// a header line and tab-separated rows. An unknown user is refused. The first failure is raised, with its
// line in the description.
void RunSqlCommand(const Options& options, const std::optional<std::filesystem::path>& file);

}  // namespace app
