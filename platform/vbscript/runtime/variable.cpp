#include "platform/vbscript/runtime/variable.h"

#include "platform/com/safe_array.h"

namespace vbscript {

Variable Variable::Declare(const Declaration& declaration) {
  if (declaration.constant) return {*declaration.constant, Kind::kConstant};
  if (!declaration.extents) return {};
  if (declaration.extents->empty()) return {SafeArray(), Kind::kPlain};
  try {
    return {SafeArray::WithExtents(*declaration.extents), Kind::kFixedArray};
  } catch (...) {
    throw CaughtScriptError(declaration.position);
  }
}

}  // namespace vbscript
