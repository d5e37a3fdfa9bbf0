#pragma once

#include "platform/tsql/values/value.h"

// Binary values as CONVERT makes and reads them. An integer or an amount is its bytes from the most
// significant on; a text is its characters' bytes in the server's code page.
namespace tsql {

// By style 1 and 2 a text gives the bytes that its hexadecimal digits spell, with and without "0x".
// Raises for a type that has no binary form here.
Bytes ToBytes(const Value& value, const Type& from, int style);
// The bytes at the length of `to`: those of a text or a binary value are cut or padded with zeros at
// the end, those of a number at the start.
Bytes Resized(Bytes bytes, const Type& from, const Type& to);
// By style 1 and 2 the hexadecimal digits, with and without "0x". Else the characters of the server's
// code page, or of UTF-16 for an nchar or nvarchar.
CString BytesToText(const Bytes& bytes, int style, bool unicode);
// The number that the last bytes make, as many as `to` has.
Value BytesToExact(const Bytes& bytes, const Type& to);

}  // namespace tsql
