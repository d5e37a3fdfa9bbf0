#include "app/commands/log_in.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/base/encoding.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/base/scope_exit.h"

namespace app {
namespace {

constexpr std::size_t kMostBytes = 1024;

CString FirstLine(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\n'));
  if (bytes.ends_with('\r')) bytes.remove_suffix(1);
  return base::FromUtf8(bytes);
}

}  // namespace

std::optional<CString> TypedAtTerminal(TextView prompt) {
  const int terminal = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (terminal < 0) return std::nullopt;
  const base::ScopeExit close_terminal([terminal] { close(terminal); });
  termios shown{};
  if (tcgetattr(terminal, &shown) != 0) return std::nullopt;
  termios hidden = shown;
  hidden.c_lflag &= ~(ECHO | ECHONL);
  hidden.c_lflag |= ICANON;

  // What was typed before the question is thrown away; what is typed after the answer stays for the command.
  if (tcsetattr(terminal, TCSAFLUSH, &hidden) != 0) return std::nullopt;
  const base::ScopeExit restore([&] { tcsetattr(terminal, TCSANOW, &shown); });
  const std::string question = base::ToUtf8(prompt);
  if (write(terminal, question.data(), question.size()) < 0) return std::nullopt;
  std::string line;
  {
    const base::ScopeExit end_line([&] { (void)!write(terminal, "\n", 1); });
    char c = 0;
    while (line.size() < kMostBytes && read(terminal, &c, 1) == 1 && c != '\n') line += c;
  }
  CString password = FirstLine(line);
  std::fill(line.begin(), line.end(), '\0');
  return password;
}

CString FirstLineOf(const std::filesystem::path& file) { return FirstLine(base::ReadFile(file)); }

std::optional<CString> ConsolePassword(const Options& options, const User& user) {
  if (!user.has_password()) return std::nullopt;
  if (options.password_file) return FirstLineOf(*options.password_file);
  const CString question = base::Format(L"Hasło użytkownika %ls: ", user.login());
  std::optional<CString> typed = TypedAtTerminal(question);
  if (!typed) {
    throw _com_error(
        E_ACCESSDENIED,
        base::Format(L"Użytkownik %ls ma hasło. Podaj je w pliku (--password-file PLIK) albo uruchom "
                     L"polecenie w terminalu.",
                     user.login()));
  }
  // A wrong password is asked for again, a few times; what a file holds is tried once.
  for (int attempt = 1; typed && attempt <= kPasswordAttempts; ++attempt) {
    if (user.TryPassword(*typed)) return typed;
    if (attempt < kPasswordAttempts) typed = TypedAtTerminal(L"Nieprawidłowe hasło.\n" + question);
  }
  throw _com_error(E_ACCESSDENIED, base::Format(L"Nieprawidłowe hasło użytkownika %ls.", user.login()));
}

HostOptions ConsoleLogIn(const Options& options, tsql::Server& server) {
  const User user(ado::Connect(server.Connect(options.company)), options.user);
  return {.company = options.company,
          .user = options.user,
          .password = ConsolePassword(options, user),
          .session_mode = options.session_mode};
}

}  // namespace app
