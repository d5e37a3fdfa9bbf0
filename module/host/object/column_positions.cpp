#include "module/host/object/column_positions.h"

namespace {

bool SameOwner(const std::weak_ptr<const ado::Columns>& kept,
               const std::shared_ptr<const ado::Columns>& shape) {
  return !kept.owner_before(shape) && !shape.owner_before(kept);
}

}  // namespace

std::span<const LONG> ColumnPositions::In(_Recordset* rs) {
  const ado::RowStore& rows = rs->GetRows();
  const std::shared_ptr<const ado::Columns>& shape = rows.shared_columns();
  if (positions_.empty() || !SameOwner(shape_, shape)) {
    // A failed search leaves the positions of the former shape as they were.
    std::vector<LONG> found;
    found.reserve(names_.size());
    for (const TextView name : names_) found.push_back(rows.ColumnIndex(name));
    positions_ = std::move(found);
    shape_ = shape;
  }
  return positions_;
}
