#pragma once

#include "platform/tsql/plan.h"

namespace sqlite {

// SQLite answers `EXISTS (SELECT * FROM t WHERE f(t.a) = outer)` by scanning t for every outer row.
// This gives the same condition as `outer IN (SELECT f(t.a) FROM t)`, for which it scans t once. Null
// when the query is not of that form.
tsql::plan::ExpressionPtr ExistsAsLookup(const tsql::plan::Query& query);

}  // namespace sqlite
