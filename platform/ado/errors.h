#pragma once

#include "platform/ado/enums.h"
#include "platform/base/types.h"

namespace ado {

// Raises one of ADO's own failures with its text for the user.
[[noreturn]] void Refuse(HRESULT code);
// Raises adErrItemNotFound for a column or a parameter.
[[noreturn]] void RefuseName(TextView name);

}  // namespace ado
