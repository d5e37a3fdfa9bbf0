#include "module/host/object/column_positions.h"

#include "platform/ado/ado.h"
#include "tests/support/common/checks.h"

namespace {

_RecordsetPtr Shaped(std::initializer_list<TextView> columns) {
  const _RecordsetPtr rs = ado::NewRecordset();
  for (const TextView column : columns) rs->AppendField(column, adInteger);
  rs->OpenFabricated();
  return rs;
}

std::vector<LONG> At(ColumnPositions& positions, _Recordset* rs) {
  const std::span<const LONG> at = positions.In(rs);
  return {at.begin(), at.end()};
}

// The positions are kept for the shapes of rows asked for last: rows of another shape, as another company's
// table or a query of other columns may have, find their own, and a shape that lacks a column leaves nothing
// behind.
TEST(ColumnPositionsTest, FollowTheShapeOfTheRowsAtHand) {
  constexpr TextView kNames[] = {L"b", L"A"};
  ColumnPositions positions(kNames);
  const _RecordsetPtr first = Shaped({L"a", L"b", L"c"});
  const _RecordsetPtr reordered = Shaped({L"c", L"a", L"b"});
  const _RecordsetPtr lacking = Shaped({L"a", L"c"});

  EXPECT_EQ(At(positions, first), (std::vector<LONG>{1, 0}));
  EXPECT_EQ(At(positions, first->Copy()), (std::vector<LONG>{1, 0}));
  EXPECT_EQ(At(positions, reordered), (std::vector<LONG>{2, 1}));
  EXPECT_RAISES(positions.In(lacking), adErrItemNotFound);
  EXPECT_EQ(At(positions, reordered), (std::vector<LONG>{2, 1}));
  EXPECT_EQ(At(positions, first), (std::vector<LONG>{1, 0}));
  const _RecordsetPtr third = Shaped({L"b", L"x", L"a"});
  for (int turn = 0; turn < 2; ++turn) {
    EXPECT_EQ(At(positions, third), (std::vector<LONG>{0, 2}));
    EXPECT_EQ(At(positions, reordered), (std::vector<LONG>{2, 1}));
    EXPECT_EQ(At(positions, first), (std::vector<LONG>{1, 0}));
  }
}

}  // namespace
