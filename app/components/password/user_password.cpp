#include "app/components/password/user_password.h"

#include "app/instance/password.h"
#include "module/api/startwizard/user_password.h"
#include "platform/com/object.h"

namespace app {
namespace {

constexpr LONG kFlag = 1;
// Of Unicode's private use, so that only a placeholder begins with it.
constexpr wchar_t kPlaceholderMark = L'\uE000';

class UserPassword final : public com::Implements<IHasloUzytkownika> {
 public:
  HRESULT StoredForm(TextView typed, LONG flag, CString* stored) override {
    return com::Guarded([&] {
      com::Require(flag == kFlag, E_INVALIDARG);
      if (!typed.starts_with(kPlaceholderMark)) return com::Store(stored, HashPassword(typed));
      const TextView kept = typed.substr(1);
      if (!IsPasswordHash(kept)) {
        throw _com_error(E_INVALIDARG, L"Hasło zawiera znak, którego nie można użyć w haśle.");
      }
      return com::Store(stored, CString(kept));
    });
  }

  HRESULT ShownForm(TextView stored, LONG flag, CString* shown) override {
    return com::Guarded([&] {
      com::Require(flag == kFlag, E_INVALIDARG);
      if (stored.empty()) return com::Store(shown, CString());
      if (!IsPasswordHash(stored)) throw _com_error(E_INVALIDARG, L"Zapisane hasło ma nieznaną postać.");
      return com::Store(shown, kPlaceholderMark + CString(stored));
    });
  }
};

}  // namespace

com::Ptr<IUnknown> MakeUserPassword() { return com::Make<UserPassword>(); }

}  // namespace app
