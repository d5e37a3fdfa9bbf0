#include "platform/tsql/values/call_name.h"

#include <sstream>

#include "platform/base/encoding.h"

namespace tsql {

std::string CallName(const Call& call) {
  std::string name = base::ToUtf8(call.function->name);
  for (const Type& type : {call.result, call.first, call.second}) {
    for (const int number : {static_cast<int>(type.kind), type.length, int{type.scale}}) {
      name.append(" ").append(std::to_string(number));
    }
  }
  return name;
}

std::optional<Call> ParseCallName(std::string_view name) {
  std::istringstream words{std::string(name)};
  std::string function;
  words >> function;
  Call call{FindFunction(base::FromUtf8(function))};
  for (Type* type : {&call.result, &call.first, &call.second}) {
    int kind = 0, scale = 0;
    words >> kind >> type->length >> scale;
    if (kind < 0 || kind > static_cast<int>(kLastTypeKind)) return std::nullopt;
    type->kind = static_cast<TypeKind>(kind);
    type->scale = static_cast<std::uint8_t>(scale);
  }
  return call.function && CallName(call) == name ? std::optional(call) : std::nullopt;
}

}  // namespace tsql
