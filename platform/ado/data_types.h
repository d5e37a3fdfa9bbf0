#pragma once

#include "platform/ado/enums.h"
#include "platform/tsql/types.h"

namespace ado {

// `size` counts for texts and bytes only; below 1 it is unlimited. Raises adErrInvalidArgument.
tsql::Type ServerTypeOf(DataTypeEnum type, LONG size);
DataTypeEnum DataTypeOf(const tsql::Type& type);
LONG DefinedSizeOf(const tsql::Type& type);

bool IsText(const tsql::Type& type);
// A text or binary type without a length.
bool IsLong(const tsql::Type& type);

// What a caller's value stands for: a reference's target, an object's default member.
Variant PlainValue(const Variant& value);

// A caller's value as `type` holds it, converted by the automation rules. Empty gives Null. A value that
// does not convert or fit raises `failure`, with a text that names the column or parameter.
Variant ConvertValue(const Variant& value, const tsql::Type& type, TextView name, HRESULT failure);

// Orders two values of one column as the server does, Null first. Negative, zero or positive.
int CompareValues(const Variant& a, const Variant& b);

}  // namespace ado
