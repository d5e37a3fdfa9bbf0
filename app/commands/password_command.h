#pragma once

#include <optional>

#include "app/commands/options.h"

namespace app {

// `kalvero password NAME`: sets the password of the user NAME, which is kept only as a salted hash. The
// options' user logs in as for every command; only the main user may set another user's password. The new
// password is the first line of `new_password_file`, or else is typed twice at the terminal, where it does
// not show. Failures are raised, and change nothing.
void RunPasswordCommand(const Options& options, TextView login,
                        const std::optional<std::filesystem::path>& new_password_file);

}  // namespace app
