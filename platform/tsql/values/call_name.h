#pragma once

#include <optional>
#include <string>

#include "platform/tsql/values/functions.h"

namespace tsql {

// A call's function and types as one name that an engine can hand to its server and back: "NAME" and then
// kind, length and scale of the result and of the first two arguments.
std::string CallName(const Call& call);
// Nothing unless the name is one that CallName gives.
std::optional<Call> ParseCallName(std::string_view name);

}  // namespace tsql
