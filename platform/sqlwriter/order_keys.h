#pragma once

#include <span>

#include "platform/tsql/plan.h"

// What a query's order needs of its keys: which are columns of a table that every row of the query has, and
// which orders nothing more, since the keys before it and the query's condition already decide its table's
// row. The writer leaves such a key out, and writes one that is never null without a place for nulls, so that
// an engine can read the rows in the order of a table's key rather than sort them.
namespace sqlwriter {

namespace plan = tsql::plan;

// The column of a table that `key` is, where no outer join pads the query's rows with nulls in its place.
const plan::TableColumn* WholeColumn(const plan::Query& query, const plan::Expression& key);
// The expression by which an order of the query's rows goes, an item of the query or its own.
const plan::Expression* KeyOf(const plan::Query& query, const plan::Ordering& item);
// Whether the keys `before` and the query's condition decide the row of the table of `key`, a whole column:
// each column of one of the table's unique keys is either a key before, and never null, or held to one value.
bool DecidesRowOf(const plan::Query& query, std::span<const plan::Ordering> before,
                  const plan::Expression& key);

}  // namespace sqlwriter
