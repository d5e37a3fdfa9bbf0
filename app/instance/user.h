#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "platform/ado/ado.h"

namespace app {

// The user who has logged in, and what he may do. Grants and features are read at every check, so that a
// change made at another workstation holds at once. Failures are raised.
class User {
 public:
  // An empty login stands for the main user. Raises E_ACCESSDENIED for an unknown one.
  User(_ConnectionPtr connection, TextView login);

  LONG id() const { return id_; }
  // As he logged in.
  const CString& login() const { return login_; }
  // As it stands now: the first start may have renamed the main user.
  CString CurrentLogin() const;
  bool is_main() const { return is_main_; }
  bool has_password() const { return !password_.empty(); }

  // Lets a user who has a password in only with that password. A refusal, E_ACCESSDENIED, comes after a short
  // delay, which slows down whoever guesses.
  void CheckPassword(const std::optional<CString>& given) const;
  // Lets the time of a refusal's delay pass.
  using Wait = std::function<void(std::chrono::milliseconds)>;
  // Whether the password is the user's; a wrong one is answered after a delay that grows with each wrong one
  // given to this object: a second, then two, then three. A window passes a wait that keeps it painted.
  bool TryPassword(TextView given, const Wait& wait = Sleep) const;
  static void Sleep(std::chrono::milliseconds delay);

  // The reason for a refusal; nothing when there is none.
  std::optional<CString> PermissionRefusal(LONG right) const;
  std::optional<CString> AccessRefusal(LONG access) const;

 private:
  _ConnectionPtr connection_;
  LONG id_ = 0;
  CString login_;
  bool is_main_ = false;
  // The stored form; see password.h.
  CString password_;
  mutable int refusals_ = 0;
};

// How often a user who types his password is asked for it before he is refused.
inline constexpr int kPasswordAttempts = 3;

}  // namespace app
