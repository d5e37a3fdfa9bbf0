#pragma once

#include <optional>
#include <span>

#include "platform/com/variant.h"

// The parameters of a statement that a user wrote. They stand in braces, where a value may stand:
//
//   {Nazwa}                 a text; also {Nazwa:tekst}
//   {Poziom:liczba=1}       a whole number, here with the value to begin with
//   {Saldo:kwota}           an amount
//   {Dzień:data}            a date
//   {okres:dk_Data}         the condition that the column lies within the chosen range of days
//
// Braces within literals, quoted names and comments mean nothing. A label used twice is asked for once.
namespace grid {

struct SqlParameter {
  enum class Type { kText, kInteger, kAmount, kDate };

  CString label;
  Type type = Type::kText;
  CString initial;
  Variant value;
};

// Both days belong to it. A missing end is open.
struct DateRange {
  std::optional<base::DateTime> from;
  std::optional<base::DateTime> to;
};

// The length of the literal, quoted name, comment or pair of braces that `sql` begins with, as the server
// reads it; else 1.
std::size_t PieceLength(TextView sql);
// A literal that is safe wherever a value may stand.
CString ValueSql(const Variant& value);

// Whether the statement runs a text that a value may become a part of: through EXEC(...), or through an
// sp_executesql that does not begin with two literals without braces. No quoting is safe there, since it
// cannot be known how often the text will be read.
bool RunsBuiltSql(TextView sql);
// For the values of such a statement: raises for all but Null and the whole numbers from 0 up.
void RequirePlainNumber(const Variant& value);

std::vector<SqlParameter> FindParameters(TextView sql);
// Raises as RequirePlainNumber does when the statement RunsBuiltSql.
CString FillParameters(TextView sql, std::span<const SqlParameter> parameters);

bool HasDateRange(TextView sql);
CString FillDateRange(TextView sql, const DateRange& range);

}  // namespace grid
