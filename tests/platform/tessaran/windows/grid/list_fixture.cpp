#include "tests/platform/tessaran/windows/grid/list_fixture.h"

namespace test {
namespace {

const CDrvListInfo kList = {.title = L"Konta", .sort_column = L"k_Nr", .row_style = [](const RowValues& row) {
                              const LONG level = row(L"k_Poziom").ToLong();
                              return RowStyle{.bold = level == 0, .indent = level};
                            }};

const CDrvColInfo kColumns[] = {
    {.expression = L"k_Nr", .caption = L"Numer", .indented = true},
    {.expression = L"k_Nazwa", .caption = L"Nazwa", .width = 100, .stretch = true},
    {.expression = L"CASE WHEN k_Nr LIKE '4%' THEN 5 ELSE 1 END",
     .alias = L"Typ",
     .caption = L"Typ",
     .width = 45,
     .deferred = true,
     .cell = CellType::kChoice,
     .choices = L"1\tbilansowe\n5\twynikowe\n"},
    {.expression = L"k_Rozrachunkowe",
     .caption = L"Rozrachunkowe",
     .short_caption = L"R",
     .width = 15,
     .deferred = true},
    {.expression = L"k_Saldo", .caption = L"Saldo", .summed = true},
    {.expression = L"k_Otwarte", .caption = L"Otwarte", .use = ColumnUse::kOptional},
    {.expression = L"f_Numer",
     .table = 1,
     .caption = L"Flaga",
     .width = 15,
     .deferred = true,
     .cell = CellType::kFlag,
     .choices = L"(brak)\nPilne\nSprawdzone"},
    {.expression = L"k_Poziom", .use = ColumnUse::kData},
    {.expression = L"f_Komentarz", .table = 1, .use = ColumnUse::kOnRequest},
};

const CDrvTableInfo kTables[] = {
    {.alias = L"K", .table = L"t_Konto", .key_column = L"k_Id", .condition = L"k_Rok = 1 OR k_Rok = 3"},
    {.number = 1,
     .alias = L"F",
     .table = L"t_Flaga",
     .key_column = L"f_IdKonta AND f_Grupa = 25",
     .parent_column = L"k_Id"},
};

}  // namespace

ListTest::ListTest() {
  Sql(LR"(
    CREATE TABLE t_Konto (
      k_Id int NOT NULL PRIMARY KEY, k_Nr varchar(50) NOT NULL, k_Nazwa varchar(50) NULL,
      k_Poziom int NOT NULL DEFAULT 0, k_Rozrachunkowe bit NOT NULL DEFAULT 0, k_Saldo money NULL,
      k_Otwarte datetime NULL, k_Rok int NOT NULL DEFAULT 1)
    CREATE TABLE t_Flaga (f_IdKonta int NOT NULL, f_Grupa int NOT NULL, f_Numer int, f_Komentarz varchar(50)))");
  Sql(LR"(
    INSERT INTO t_Konto VALUES (1, '201', 'Odbiorcy', 0, 1, 1200.5, '2026-01-05 14:30', 1)
    INSERT INTO t_Konto VALUES (2, '100', 'Kasa', 0, 0, 10, '2026-01-06', 1)
    INSERT INTO t_Konto VALUES (3, '201-02', 'Łąka 100%', 1, 1, -5, '2026-01-04', 1)
    INSERT INTO t_Konto VALUES (4, '201-01', 'O''Neil', 1, 1, NULL, NULL, 1)
    INSERT INTO t_Konto VALUES (5, '401', 'Zużycie', 0, 0, 10, NULL, 1)
    INSERT INTO t_Konto VALUES (6, '130', 'Bank 201 i kasa', 0, 0, 0, NULL, 1)
    INSERT INTO t_Konto VALUES (7, '999', 'Z innego roku', 0, 0, 0, NULL, 2)
    INSERT INTO t_Flaga VALUES (1, 25, 2, 'Uzgodnione')
    INSERT INTO t_Flaga VALUES (5, 25, 1, NULL)
    INSERT INTO t_Flaga VALUES (2, 26, 1, 'Z innej grupy'))");
}

std::unique_ptr<ListTest::List> ListTest::Open(const std::function<void(CListCnt&)>& prepare) {
  auto list = std::make_unique<List>();
  list->cnt.SetConfig(kList, kColumns, kTables, instance(), L"Konta");
  if (prepare) prepare(list->cnt);
  list->Open(user_);
  return list;
}

}  // namespace test
