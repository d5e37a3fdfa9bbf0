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
  const auto holds = [&](const Found& found) {
    return !found.positions.empty() && SameOwner(found.shape, shape);
  };
  if (holds(found_[0])) return found_[0].positions;
  if (!holds(found_[1])) {
    // A failed search leaves the positions of the former shapes as they were.
    std::vector<LONG> positions;
    positions.reserve(names_.size());
    for (const TextView name : names_) positions.push_back(rows.ColumnIndex(name));
    found_[1] = {shape, std::move(positions)};
  }
  std::swap(found_[0], found_[1]);
  return found_[0].positions;
}
