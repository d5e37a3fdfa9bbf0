#pragma once

#include <optional>

#include "platform/tsql/values/value.h"

namespace tsql {

// CONVERT: a text that is too long is cut. Null stays null.
Value Convert(const Value& value, const Type& from, const Type& to, int style = 0);
// The same, taking the room of a text that needs no other form.
Value Convert(Value&& value, const Type& from, const Type& to, int style = 0);
// The conversion into a column: a text that is too long is an error.
Value ConvertForStorage(const Value& value, const Type& from, const Type& to);
// The same for a text into a text type.
Value TextForStorage(CString text, const Type& to);
// Whether every value of `from` is, as it stands, the same value of `to`.
bool ConvertsUnchanged(const Type& from, const Type& to);

// Raises unless the server converts `from` to `to` in that way, CAST and CONVERT being explicit, and
// this server does so too.
void RequireConversion(const Type& from, const Type& to, bool explicitly);
// Raises for a style of CONVERT that is none for these types, or that is not supported.
void RequireStyle(const Type& from, const Type& to, int style);

// The failures of conversions.
[[noreturn]] void Overflow(const Type& type);
[[noreturn]] void Unreadable(TextView text, const Type& to);
// What SQL Server does not convert.
[[noreturn]] void NotConvertible(const Type& from, const Type& to);
// What SQL Server converts, but this server does not.
[[noreturn]] void Unsupported(const Type& from, const Type& to);
[[noreturn]] void WrongStyle(int style, const Type& from, const Type& to);

// Room for the product of two values.
using Wide = __int128;

Wide PowerOfTen(int exponent);
// Rounds half away from zero.
Wide DivideRounded(Wide dividend, Wide divisor);
Wide Rescale(Wide number, int from_scale, int to_scale);
// Raises unless the scaled number is in the range of the exact or datetime type.
Value Fit(Wide number, const Type& type);
// Raises for an infinity and for what is no number.
Value FitReal(double number, const Type& type = kFloatType);

struct Decimal {
  Wide digits = 0;
  int scale = 0;
};

// A sign, digits and a point, between blanks.
std::optional<Decimal> ParseDecimal(TextView text);
std::optional<double> ParseReal(TextView text);

}  // namespace tsql
