#pragma once

#include <vector>

#include "platform/ado/row_store.h"

namespace ado {

// An order of rows. Those that its columns do not tell apart stay as read and added.
class SortOrder {
 public:
  SortOrder() = default;
  // "column [ASC|DESC], ...", or blank. Raises adErrInvalidArgument or adErrItemNotFound.
  SortOrder(TextView text, const RowStore& rows);

  bool empty() const { return keys_.empty(); }
  bool Precedes(const RowStore& rows, RowId a, RowId b) const;
  // `ids` must be ascending.
  void Sort(const RowStore& rows, std::vector<RowId>& ids) const;

 private:
  struct Key {
    LONG column;
    bool descending;
  };

  std::vector<Key> keys_;
};

}  // namespace ado
