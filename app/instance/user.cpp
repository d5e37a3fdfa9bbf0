#include "app/instance/user.h"

#include <thread>

#include "app/instance/password.h"
#include "module/api/rights.h"
#include "platform/ado/transaction_memo.h"
#include "platform/tessaran/sql.h"

namespace app {
namespace {

constexpr std::chrono::seconds kRefusalDelay{1};

}  // namespace

User::User(_ConnectionPtr connection, TextView login) : connection_(std::move(connection)) {
  const CString condition =
      login.empty() ? L"uz_Glowny = 1" : base::Format(L"uz_Identyfikator = '%ls'", SqlOkStringW(login));
  const _RecordsetPtr rs = Select(
      connection_,
      L"SELECT uz_Id, uz_Identyfikator, uz_Glowny, uz_Haslo FROM pd_Uzytkownik WHERE %ls ORDER BY uz_Id",
      condition);
  if (rs->IsEOF()) {
    throw _com_error(E_ACCESSDENIED, login.empty() ? L"Firma nie ma głównego użytkownika."
                                                   : base::Format(L"Nieznany użytkownik: %ls.", login));
  }
  id_ = rs->GetValue(L"uz_Id").ToLong();
  login_ = rs->GetValue(L"uz_Identyfikator").ToText();
  is_main_ = rs->GetValue(L"uz_Glowny").ToBool();
  password_ = rs->GetValue(L"uz_Haslo").TextOr(L"");
}

// A save asks it for each lock that it takes, and inside a transaction nobody else renames him.
CString User::CurrentLogin() const {
  static ado::TransactionMemo<LONG, CString> memo({L"pd_Uzytkownik"});
  return memo.Get(connection_, id_, [&] {
    return SelectValue(connection_, L"SELECT uz_Identyfikator FROM pd_Uzytkownik WHERE uz_Id = %ld", id_)
        .TextOr(login_);
  });
}

void User::CheckPassword(const std::optional<CString>& given) const {
  if (!has_password()) return;
  if (!given) throw _com_error(E_ACCESSDENIED, base::Format(L"Nie podano hasła użytkownika %ls.", login_));
  if (TryPassword(*given)) return;
  throw _com_error(E_ACCESSDENIED, base::Format(L"Nieprawidłowe hasło użytkownika %ls.", login_));
}

bool User::TryPassword(TextView given, const Wait& wait) const {
  if (!has_password() || MatchesPassword(password_, given)) return true;
  wait(kRefusalDelay * ++refusals_);
  return false;
}

void User::Sleep(std::chrono::milliseconds delay) { std::this_thread::sleep_for(delay); }

std::optional<CString> User::PermissionRefusal(LONG right) const {
  if (is_main_ || right == kRightNone ||
      Exists(
          connection_,
          L"SELECT 1 FROM pd_UzytkownikUprawnienie WHERE uzu_IdUzytkownika = %ld AND uzu_IdUprawnienia = %ld",
          id_, right)) {
    return std::nullopt;
  }
  const Variant name =
      SelectValue(connection_, L"SELECT up_Nazwa FROM pd_Uprawnienie WHERE up_Id = %ld", right);
  return base::Format(L"Użytkownik %ls nie ma uprawnienia: %ls.", login_,
                      name.TextOr(std::to_wstring(right)));
}

std::optional<CString> User::AccessRefusal(LONG access) const {
  const Variant name = SelectValue(
      connection_, L"SELECT dst_Nazwa FROM pd_Dostep WHERE dst_Id = %ld AND dst_Wlaczony = 0", access);
  if (name.IsNull()) return std::nullopt;
  return base::Format(L"Ta funkcja jest wyłączona: %ls.", name.text());
}

}  // namespace app
