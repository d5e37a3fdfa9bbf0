#pragma once

#include <functional>

#include "platform/ado/row_store.h"

namespace ado {

using RowTest = std::function<bool(const RowStore& rows, RowId row)>;

// The test that a Find or Filter text describes. Raises adErrInvalidArgument, or adErrItemNotFound for
// an unknown column.
RowTest ParseCriteria(TextView text, const RowStore& rows);

}  // namespace ado
