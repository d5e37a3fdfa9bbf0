#include "platform/ado/row_store.h"

#include <gmock/gmock.h>

#include "platform/tsql/values/row_buffer.h"

namespace {

// Six rows as read, 0 to 5, whose only column is their number.
ado::RowStore ReadRows() {
  const auto types = std::make_shared<const std::vector<tsql::Type>>(1);
  const auto snapshot = std::make_shared<tsql::RowBuffer>(types);
  for (int row = 0; row < 6; ++row) snapshot->AddInteger(row);
  return {std::make_shared<const ado::Columns>(ado::Columns{{.name = L"Nr"}}), snapshot};
}

std::vector<ado::RowId> RowsThatExist(const ado::RowStore& rows) {
  std::vector<ado::RowId> existing;
  for (ado::RowId row = 0; row < rows.size(); ++row) {
    if (rows.Exists(row)) existing.push_back(row);
  }
  return existing;
}

// Deletions pending and saved, among rows as read and added ones, at either end and side by side.
TEST(RowStoreTest, ListsTheRowsThatExistAsTheyAreAskedOneByOne) {
  ado::RowStore rows = ReadRows();
  EXPECT_EQ(rows.ExistingRows(), RowsThatExist(rows));
  rows.Delete(0);
  rows.SetValue(2, 0, 20);
  rows.Delete(3);
  rows.Delete(4);
  rows.AcceptChanges();
  const ado::RowId added = rows.Add();
  rows.Add();
  rows.Delete(added);
  rows.Delete(5);
  rows.Add();
  EXPECT_THAT(rows.ExistingRows(), testing::ElementsAre(1, 2, 7, 8));
  EXPECT_EQ(rows.ExistingRows(), RowsThatExist(rows));
  rows.RejectChanges();
  EXPECT_EQ(rows.ExistingRows(), RowsThatExist(rows));
}

// A name finds the first column of exactly that name, else the first that differs from it only in case; so
// in a narrow recordset as in a wide one, and in every store of the same columns.
TEST(RowStoreTest, FindsTheFirstColumnOfANameExactlyElseRegardlessOfCase) {
  for (const std::size_t width : {3, 12}) {
    SCOPED_TRACE(width);
    ado::Columns columns{{.name = L"kod"}, {.name = L"Kod"}, {.name = L"Nazwa"}};
    while (columns.size() < width) columns.push_back({.name = L"k" + std::to_wstring(columns.size())});
    columns.push_back({.name = L"nazwa"});
    // A join may read two columns of one name.
    columns.push_back({.name = L"kod"});
    // Names of one length that end alike, and letters beyond ASCII.
    columns.push_back({.name = L"ko_Xb"});
    columns.push_back({.name = L"kp_xB"});
    columns.push_back({.name = L"ko_xB"});
    columns.push_back({.name = L"Łąka"});
    const auto shared = std::make_shared<const ado::Columns>(std::move(columns));
    const ado::RowStore rows(shared, nullptr);
    const ado::RowStore other(shared, nullptr);
    const ado::RowStore copy(rows);
    for (const ado::RowStore* store : {&rows, &other, &copy}) {
      EXPECT_EQ(store->FindColumn(L"kod"), 0);
      EXPECT_EQ(store->FindColumn(L"Kod"), 1);
      EXPECT_EQ(store->FindColumn(L"KOD"), 0);
      EXPECT_EQ(store->FindColumn(L"nazwa"), static_cast<LONG>(width));
      EXPECT_EQ(store->FindColumn(L"NAZWA"), 2);
      EXPECT_EQ(store->FindColumn(L"brak"), -1);
      EXPECT_EQ(store->FindColumn(L"ko"), -1);
      EXPECT_EQ(store->FindColumn(L"ko_xB"), static_cast<LONG>(width) + 4);
      EXPECT_EQ(store->FindColumn(L"KO_XB"), static_cast<LONG>(width) + 2);
      EXPECT_EQ(store->FindColumn(L"kp_xb"), static_cast<LONG>(width) + 3);
      EXPECT_EQ(store->FindColumn(L"kq_xB"), -1);
      EXPECT_EQ(store->FindColumn(L"ŁĄKA"), static_cast<LONG>(width) + 5);
      EXPECT_EQ(store->FindColumn(L"Łąki"), -1);
    }
  }
}

// Lists of columns come and go by the thousand, and a new one may take the place in memory of one gone: each
// store finds the names of its own.
TEST(RowStoreTest, FindsNamesInEachOfManyListsOfColumns) {
  std::vector<ado::RowStore> kept;
  for (int list = 0; list < 200; ++list) {
    const CString name = L"k" + std::to_wstring(list);
    ado::RowStore rows(std::make_shared<const ado::Columns>(ado::Columns{{.name = L"Id"}, {.name = name}}),
                       nullptr);
    ASSERT_EQ(rows.FindColumn(name), 1) << list;
    ASSERT_EQ(rows.FindColumn(L"k" + std::to_wstring(list + 1)), -1) << list;
    if (list % 50 == 0) kept.push_back(rows);
  }
  for (std::size_t i = 0; i < kept.size(); ++i)
    EXPECT_EQ(kept[i].FindColumn(L"K" + std::to_wstring(50 * i)), 1);
}

}  // namespace
