#pragma once

#include <functional>
#include <optional>

#include "platform/com/variant.h"

// The values of a grid's column in the rows concerned; nothing when they cannot be had.
using GridValues = std::function<std::optional<std::vector<Variant>>(LONG grid, const CString& column)>;

// Replaces each token {grid number.column} in a statement by its values, separated by commas and without the
// Nulls. A value never changes what the statement does: within a literal or a quoted name it is escaped, and
// elsewhere it becomes a literal (NULL when there is none). Tokens in comments and other braces stay. Nothing
// when `values` answers nothing. A statement that builds SQL and runs it takes only whole numbers, and raises
// for other values; see grid::RunsBuiltSql.
std::optional<CString> FillGridTokens(TextView sql, const GridValues& values);
