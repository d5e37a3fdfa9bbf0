#include "app/instance/password.h"

#include <sodium.h>

#include <algorithm>

#include "platform/base/encoding.h"
#include "platform/com/error.h"

namespace app {
namespace {

constexpr TextView kHashPrefix = L"$argon2id$";

void StartLibrary() {
  if (sodium_init() < 0) throw _com_error(E_FAIL, L"Nie można użyć biblioteki libsodium.");
}

// The password's bytes, which are wiped when they are no longer needed.
class Secret {
 public:
  explicit Secret(TextView text) : bytes_(base::ToUtf8(text)) {}
  Secret(const Secret&) = delete;
  Secret& operator=(const Secret&) = delete;
  ~Secret() { sodium_memzero(bytes_.data(), bytes_.size()); }

  const char* data() const { return bytes_.data(); }
  unsigned long long size() const { return bytes_.size(); }

 private:
  std::string bytes_;
};

}  // namespace

CString HashPassword(TextView password) {
  if (password.empty()) return {};
  StartLibrary();
  const Secret secret(password);
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str_alg(hash, secret.data(), secret.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                            crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0) {
    throw _com_error(E_OUTOFMEMORY, L"Zabrakło pamięci na zabezpieczenie hasła.");
  }
  return base::FromUtf8(hash);
}

bool IsPasswordHash(TextView stored) {
  return stored.starts_with(kHashPrefix) && stored.size() < crypto_pwhash_STRBYTES &&
         std::ranges::all_of(stored, [](wchar_t c) { return c > L' ' && c < 0x7F; });
}

bool MatchesPassword(TextView stored, TextView password) {
  if (stored.empty()) return password.empty();
  if (!IsPasswordHash(stored)) return false;
  StartLibrary();
  const Secret secret(password);
  return crypto_pwhash_str_verify(base::ToUtf8(stored).c_str(), secret.data(), secret.size()) == 0;
}

}  // namespace app
