#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "platform/ado/row_store.h"

// Where a fixed list of columns lies in the rows of a part, found by name once for each shape of those rows
// rather than for each value that is written. The rows of one query share their shape, so a class's new
// objects all find their columns here; the two shapes asked for last are kept, so that an operation that
// takes turns with new objects and objects that it reads finds each once. Names ignore case.
//
//   constexpr TextView kColumns[] = {L"ko_Nr", L"ko_Nazwa"};
//   static ColumnPositions positions(kColumns);
//   const std::span<const LONG> at = positions.In(row);
class ColumnPositions {
 public:
  // The names are not copied.
  explicit ColumnPositions(std::span<const TextView> names) : names_(names) {}

  // The position of each name in the columns of `rs`, in the order of the names; valid until the next call.
  // Raises adErrItemNotFound for a name that the rows lack.
  std::span<const LONG> In(_Recordset* rs);

 private:
  struct Found {
    // The shape that `positions` were found in. It is not kept alive, and one made later at its address is
    // still told apart from it.
    std::weak_ptr<const ado::Columns> shape;
    std::vector<LONG> positions;
  };

  std::span<const TextView> names_;
  // The shape asked for last first.
  std::array<Found, 2> found_;
};
