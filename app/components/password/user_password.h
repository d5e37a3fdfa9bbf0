#pragma once

#include "platform/com/unknown.h"

namespace app {

// The class of CLSID_HasloUzytkownika (module/api/startwizard/user_password.h). Its placeholder is the stored
// form behind a character that no keyboard types, so that it turns back into that form and nothing else.
com::Ptr<IUnknown> MakeUserPassword();

}  // namespace app
