#include "platform/tsql/values/row_buffer.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "platform/base/encoding.h"

namespace {

using tsql::Value;

void Add(tsql::RowBuffer& rows, const Value& value) {
  if (value.is_null()) return rows.AddNull();
  if (value.is_integer()) return rows.AddInteger(value.integer());
  if (value.is_real()) return rows.AddReal(value.real());
  if (value.is_text()) return rows.AddText(base::ToUtf8(value.text()));
  rows.AddBytes(std::string(value.bytes().begin(), value.bytes().end()));
}

// Each value at the edge of the room that it takes, in every column and beside every other, on several pages.
TEST(RowBufferTest, GivesBackEveryValueAsItWasAdded) {
  constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
  const std::vector<Value> values = {
      {},
      0,
      1,
      -1,
      127,
      128,
      -128,
      -129,
      32767,
      32768,
      -32769,
      std::int64_t{2147483647},
      std::int64_t{2147483648},
      std::int64_t{-2147483649},
      kMin64,
      kMax64,
      2.5,
      -1e300,
      CString(),
      CString(L"zażółć gęślą jaźń"),
      CString(255, L'a'),
      CString(256, L'b'),
      // Fewer characters than 255, more bytes.
      CString(200, L'ż'),
      Bytes(),
      Bytes{0, 1, 255},
      Bytes(300, 7),
  };
  constexpr std::size_t kColumns = 5;
  constexpr std::size_t kRows = 700;
  const auto value_of = [&](std::size_t row, std::size_t column) -> const Value& {
    return values[(row * kColumns + column * 3) % values.size()];
  };
  tsql::RowBuffer rows(std::make_shared<const std::vector<tsql::Type>>(kColumns));
  for (std::size_t row = 0; row < kRows; ++row) {
    for (std::size_t column = 0; column < kColumns; ++column) {
      Add(rows, value_of(row, column));
      EXPECT_EQ(rows.size(), column + 1 == kColumns ? row + 1 : row);
    }
  }
  for (std::size_t row = 0; row < kRows; ++row) {
    for (std::size_t column = 0; column < kColumns; ++column)
      ASSERT_EQ(rows.ValueAt(row, column), value_of(row, column)) << row << ", " << column;
  }

  // A result small enough for the buffer's own room, and a large one, moved.
  tsql::RowBuffer small(std::make_shared<const std::vector<tsql::Type>>(2));
  small.AddInteger(300);
  small.AddText("201-01");
  const tsql::RowBuffer moved_small(std::move(small));
  EXPECT_EQ(moved_small.ValueAt(0, 0), Value(300));
  EXPECT_EQ(moved_small.ValueAt(0, 1), Value(CString(L"201-01")));
  const tsql::RowBuffer moved(std::move(rows));
  ASSERT_EQ(moved.size(), kRows);
  EXPECT_EQ(moved.ValueAt(kRows - 1, kColumns - 1), value_of(kRows - 1, kColumns - 1));
}

// A short text is copied in pieces that overlap: each length, beside a number before and after it.
TEST(RowBufferTest, GivesBackATextOfEachShortLength) {
  const std::string_view text = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGH";
  tsql::RowBuffer rows(std::make_shared<const std::vector<tsql::Type>>(3));
  for (std::size_t length = 0; length <= text.size(); ++length) {
    rows.AddInteger(-1);
    rows.AddText(text.substr(length % 3, length));
    rows.AddInteger(-2);
  }
  for (std::size_t length = 0; length <= text.size(); ++length) {
    const std::string_view added = text.substr(length % 3, length);
    EXPECT_EQ(rows.ValueAt(length, 1), Value(CString(added.begin(), added.end()))) << length;
    EXPECT_EQ(rows.ValueAt(length, 2), Value(-2)) << length;
  }
}

// A buffer finds a cell from the one that it read before where it can: in any order of reading, while rows
// are still being added and move its bytes, and once it has moved, it gives each cell as it was added.
TEST(RowBufferTest, GivesBackACellWhateverWasReadBeforeIt) {
  constexpr std::size_t kColumns = 3;
  constexpr std::size_t kRows = 600;
  const auto value_of = [](std::size_t row, std::size_t column) {
    return column == 1 ? Value(CString(row % 7 * 40, L'ą'))
                       : Value(static_cast<std::int64_t>(row * 1000 + column));
  };
  tsql::RowBuffer rows(std::make_shared<const std::vector<tsql::Type>>(kColumns));
  for (std::size_t row = 0; row < kRows; ++row) {
    for (std::size_t column = 0; column < kColumns; ++column) {
      Add(rows, value_of(row, column));
      // The last full row, read while its successor grows the bytes under it.
      if (row > 0) ASSERT_EQ(rows.ValueAt(row - 1, kColumns - 1), value_of(row - 1, kColumns - 1)) << row;
    }
  }
  // Backwards, column by column across the rows, and each row's last cell before its first.
  for (std::size_t row = kRows; row-- > 0;) {
    for (std::size_t column = kColumns; column-- > 0;)
      ASSERT_EQ(rows.ValueAt(row, column), value_of(row, column)) << row << ", " << column;
  }
  for (std::size_t column = 0; column < kColumns; ++column) {
    for (std::size_t row = 0; row < kRows; row += 7)
      ASSERT_EQ(rows.ValueAt(row, column), value_of(row, column)) << row << ", " << column;
  }

  // A small result in the buffer's own room, read just before it is emptied for another run of its query, and
  // before it moves and other rows take the room where it was.
  const auto types = std::make_shared<const std::vector<tsql::Type>>(2);
  std::optional<tsql::RowBuffer> small(std::in_place, types);
  small->AddInteger(300);
  small->AddText("201-01");
  EXPECT_EQ(small->ValueAt(0, 1), Value(CString(L"201-01")));
  ASSERT_TRUE(small->Clear());
  small->AddInteger(0);
  small->AddText("202-02");
  EXPECT_EQ(small->ValueAt(0, 1), Value(CString(L"202-02")));
  const tsql::RowBuffer moved(std::move(*small));
  small.emplace(types);
  small->AddInteger(-70000);
  small->AddText("zzz-zz");
  EXPECT_EQ(moved.ValueAt(0, 1), Value(CString(L"202-02")));
  EXPECT_EQ(moved.ValueAt(0, 0), Value(0));
}

}  // namespace
