#pragma once

#include "platform/ado/ado.h"

namespace ado {

class Recordset;

// The field keeps its recordset alive.
FieldPtr MakeField(Recordset* recordset, LONG index);

}  // namespace ado
