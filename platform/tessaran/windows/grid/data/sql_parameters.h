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

std::vector<SqlParameter> FindParameters(TextView sql);
CString FillParameters(TextView sql, std::span<const SqlParameter> parameters);

bool HasDateRange(TextView sql);
CString FillDateRange(TextView sql, const DateRange& range);

}  // namespace grid
