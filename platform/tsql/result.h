#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/tsql/types.h"

namespace tsql {

struct Column {
  CString name;
  Type type;
  bool nullable = true;
  // Where the values come from, so that a client can write changes back. Empty for an expression.
  CString base_table;
  CString base_column;
  // Part of the base table's primary key.
  bool key = false;
  bool identity = false;
};

// The rows of a query: a compact snapshot that no longer depends on its session.
class Rows {
 public:
  virtual ~Rows() = default;

  virtual std::size_t size() const = 0;
  // Null, or a variant of exactly the column's type.
  virtual Variant At(std::size_t row, std::size_t column) const = 0;
  // A cell that is not null, as CONVERT writes it. A decimal keeps all its digits, which its variant may not.
  virtual CString TextAt(std::size_t row, std::size_t column) const = 0;
};

// What one statement of a batch sent back: rows, or a count of changed rows (unless NOCOUNT is on).
struct Result {
  // Both are null for a statement that only counts.
  std::shared_ptr<const std::vector<Column>> columns;
  std::shared_ptr<const Rows> rows;
  LONG rows_affected = -1;
};

}  // namespace tsql
