#pragma once

#include <string_view>

#include "platform/base/types.h"

namespace app {

// The text of a script in UTF-8, or in UTF-16 with a byte-order mark. Any other encoding is raised as an
// error: the script would store its Polish letters as replacement marks.
CString DecodeScript(std::string_view bytes);

}  // namespace app
