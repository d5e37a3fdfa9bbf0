#pragma once

namespace app {

// Runs the command that the arguments name and answers the exit code. A failure becomes one line on stderr.
int RunCommandLine(int argc, const char* const* argv);

}  // namespace app
