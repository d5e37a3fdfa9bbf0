#include "app/commands/password_command.h"

#include <iostream>

#include "app/commands/log_in.h"
#include "app/commands/startup.h"
#include "app/instance/password.h"
#include "app/instance/user.h"
#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/tessaran/sql.h"

namespace app {
namespace {

CString NewPassword(const User& user, const std::optional<std::filesystem::path>& file) {
  if (file) return FirstLineOf(*file);
  const std::optional<CString> typed =
      TypedAtTerminal(base::Format(L"Nowe hasło użytkownika %ls: ", user.login()));
  if (!typed) {
    throw _com_error(E_ACCESSDENIED,
                     L"Podaj nowe hasło w pliku (--new-password-file PLIK) albo uruchom "
                     L"polecenie w terminalu.");
  }
  if (TypedAtTerminal(L"Powtórz nowe hasło: ") != typed)
    throw _com_error(E_INVALIDARG, L"Podane hasła się różnią. Hasło nie zostało zmienione.");
  return *typed;
}

}  // namespace

void RunPasswordCommand(const Options& options, TextView login,
                        const std::optional<std::filesystem::path>& new_password_file) {
  const _ConnectionPtr connection = ado::Connect(OpenCompany(options)->Connect(options.company));
  const User working(connection, options.user);
  working.CheckPassword(ConsolePassword(options, working));
  const User user(connection, login);
  if (!working.is_main() && working.id() != user.id()) {
    throw _com_error(E_ACCESSDENIED,
                     base::Format(L"Hasło użytkownika %ls może ustawić tylko on sam albo główny użytkownik.",
                                  user.login()));
  }
  const CString password = NewPassword(user, new_password_file);
  if (password.empty())
    throw _com_error(E_INVALIDARG, L"Hasło nie może być puste. Hasło nie zostało zmienione.");
  Execute(connection, L"UPDATE pd_Uzytkownik SET uz_Haslo = '%ls' WHERE uz_Id = %ld",
          SqlOkStringW(HashPassword(password)), user.id());
  std::cout << base::ToUtf8(base::Format(L"Ustawiono hasło użytkownika %ls.", user.login())) << '\n';
}

}  // namespace app
