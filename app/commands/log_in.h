#pragma once

#include "app/commands/options.h"
#include "app/instance/host.h"
#include "app/instance/user.h"

// How a command that has no window asks for the password of a user who has one.
namespace app {

// The answer typed at the terminal after the prompt, which does not show; nothing without a terminal.
std::optional<CString> TypedAtTerminal(TextView prompt);
// The first line of the file, as a password file holds it.
CString FirstLineOf(const std::filesystem::path& file);

// The first line of the options' password file, else what the user types at the terminal, which does not show
// it. Nothing for a user without a password. Raises E_ACCESSDENIED when there is neither a file nor a
// terminal. What is typed is checked: a wrong password is asked for again, kPasswordAttempts times in all,
// and then refused with E_ACCESSDENIED. What a file holds is left to the caller to check.
std::optional<CString> ConsolePassword(const Options& options, const User& user);

// What the host needs to log the options' user in. Raises as the User does, and as ConsolePassword.
HostOptions ConsoleLogIn(const Options& options, tsql::Server& server);

}  // namespace app
