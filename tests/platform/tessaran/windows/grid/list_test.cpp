#include "platform/base/encoding.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"
#include "tests/platform/tessaran/windows/grid/list_fixture.h"

namespace test {
namespace {

using testing::ElementsAre;

constexpr UINT kCmdOpen = 13328;

TEST_F(ListTest, ShowsWhatTheDescriptorsSay) {
  const auto list = Open([](CListCnt& cnt) { cnt.SetSummaryGrid(true); });
  const Grid grid = list->grid();

  EXPECT_EQ(grid.Headers(), (Texts{L"Numer", L"Nazwa", L"Typ", L"R", L"Saldo", L"Flaga"}));
  EXPECT_EQ(grid.Column(L"Numer"), (Texts{L"100", L"130", L"201", L"201-01", L"201-02", L"401"}));
  EXPECT_EQ(grid.Column(L"Flaga"), (Texts{L"", L"", L"Sprawdzone", L"", L"", L"Pilne"}));
  EXPECT_EQ(grid.Cell(6, L"Typ"), L"wynikowe");
  EXPECT_EQ(grid.Cell(3, L"Rozrachunkowe"), L"Tak");
  EXPECT_EQ(base::Money::Parse(grid.Cell(3, L"Saldo")), base::Money::Parse(L"1200.50"));
  EXPECT_EQ(list->rows().CalculateColumn(kBalance), base::Money::Parse(L"1215.50"));
  EXPECT_TRUE(grid.IsBold(3));
  EXPECT_FALSE(grid.IsBold(4));
  EXPECT_EQ(grid.Indent(4, L"Numer"), 1);
  EXPECT_EQ(grid.Indent(4, L"Nazwa"), 0);
  EXPECT_EQ(grid.CurrentRow(), 1);
}

TEST_F(ListTest, ReadsHiddenColumnsOnlyWhenAsked) {
  const auto list = Open();

  EXPECT_EQ(list->rows().GetRecordset()->FindField(L"f_Komentarz"), -1);
  EXPECT_EQ(list->rows().GetRecordset()->FindField(L"k_Otwarte"), -1);
  EXPECT_THAT(list->cnt.GetValuesFromID(1, Texts{L"f_komentarz", L"k_Nr"}),
              ElementsAre(L"Uzgodnione", L"201"));
  EXPECT_RAISES(list->cnt.GetValueFromCurrentRow(L"brak"), adErrItemNotFound);
  EXPECT_RAISES(list->cnt.GetValuesFromID(7, Texts{L"k_Nr"}), adErrNoCurrentRecord);
}

TEST_F(ListTest, DeferredColumnsAreReadWhenTheirRowsAreAskedFor) {
  Sql(LR"(
    DECLARE @id int SET @id = 1000
    WHILE @id > 600 BEGIN
      INSERT INTO t_Konto (k_Id, k_Nr) VALUES (@id, '5-' + CAST(2000 - @id AS varchar(4)))
      SET @id = @id - 1
    END)");
  const auto list = Open();
  Sql(L"INSERT INTO t_Flaga SELECT k_Id, 25, k_Id, NULL FROM t_Konto WHERE k_Id > 600");
  Sql(L"DELETE FROM t_Konto WHERE k_Id = 700");

  const _RecordsetPtr rows = list->rows().GetRecordset();
  ASSERT_EQ(rows->GetRecordCount(), 406);
  EXPECT_EQ(rows->FindField(L"Typ"), 3);
  EXPECT_EQ(rows->GetField(L"k_Rozrachunkowe")->GetType(), adBoolean);
  for (rows->PutAbsolutePosition(200); !rows->IsEOF(); rows->MoveNext()) {
    const LONG id = rows->GetValue(0).ToLong();
    EXPECT_EQ(rows->GetValue(L"f_Numer").LongOr(0), id == 700 ? 0 : id);
  }
}

// The style reads a deferred column, as the chart's does, and is not asked of every row: the rows out of
// sight keep their deferred values unread, and the widest number, the last one, bold and deepest, still shows
// whole.
TEST_F(ListTest, FitsTheNumberColumnToItsWidestNumberWithoutReadingTheRowsOutOfSight) {
  Sql(LR"(
    DECLARE @id int SET @id = 100
    WHILE @id < 500 BEGIN
      INSERT INTO t_Konto (k_Id, k_Nr, k_Poziom) VALUES (@id, '5-' + CAST(@id AS varchar(4)), 1)
      SET @id = @id + 1
    END
    INSERT INTO t_Konto (k_Id, k_Nr, k_Poziom, k_Rozrachunkowe) VALUES (900, '9-88-88-88', 3, 1))");
  const auto list = OpenFitted(200, [](const RowValues& row) {
    const LONG level = row(L"k_Poziom").ToLong();
    return RowStyle{.bold = level == 0 || row(L"k_Rozrachunkowe").BoolOr(false), .indent = level};
  });
  Sql(L"UPDATE t_Konto SET k_Rozrachunkowe = 1 WHERE k_Id BETWEEN 100 AND 499");

  const _RecordsetPtr rows = list->rows().GetRecordset();
  rows->PutAbsolutePosition(300);
  EXPECT_TRUE(rows->GetValue(L"k_Rozrachunkowe").ToBool()) << "read when the list was opened";
  const Grid grid = list->grid();
  ASSERT_EQ(grid.RowCount(), 407);
  for (int row = 1; row <= grid.RowCount(); ++row)
    EXPECT_FALSE(grid.IsClipped(row, L"Numer")) << base::ToUtf8(grid.Cell(row, L"Numer"));
  EXPECT_TRUE(grid.IsBold(407));
  EXPECT_LT(grid.ColumnWidth(L"Numer"), grid.ColumnWidth(L"Nazwa") / 2);
}

// The width that measuring each cell in its row's own font and indentation would give, with narrow and wide
// digits at each level, whichever weight the widest numbers have and however many rows share their pattern.
TEST_F(ListTest, FitsTheNumberColumnAsMeasuringEachOfItsCellsWould) {
  // Narrow and wide digits on three levels, a few of them bold, and the longest number, on the fourth level,
  // in the weight that @last gives.
  constexpr wchar_t kLevels[] =
      LR"(
    DECLARE @id int SET @id = 100
    WHILE @id < 400 BEGIN
      INSERT INTO t_Konto (k_Id, k_Nr, k_Poziom, k_Rozrachunkowe)
        VALUES (@id, REPLICATE(CAST(@id % 10 AS char(1)), 2 + @id % 7) + '-' + CAST(@id AS varchar(4)),
                1 + @id % 3, CASE WHEN @id % 50 = 0 THEN 1 ELSE 0 END)
      SET @id = @id + 1
    END
    INSERT INTO t_Konto (k_Id, k_Nr, k_Poziom, k_Rozrachunkowe) VALUES (900, '1-11-11-11-11', 3, @last))";
  // Numbers of one level that differ only in their digits, the one at @bold (none for 0) in bold.
  constexpr wchar_t kAlike[] =
      LR"(
    DECLARE @id int SET @id = 100
    WHILE @id < 400 BEGIN
      INSERT INTO t_Konto (k_Id, k_Nr, k_Rozrachunkowe)
        VALUES (@id, '7-' + CAST(100000 + @id AS varchar(6)), CASE WHEN @id = @bold THEN 1 ELSE 0 END)
      SET @id = @id + 1
    END)";
  const auto levels = [&](LONG last) {
    return SqlText(L"DECLARE @last bit SET @last = %ld ", last) + kLevels;
  };
  const auto alike = [&](LONG bold) { return SqlText(L"DECLARE @bold int SET @bold = %ld ", bold) + kAlike; };
  const struct {
    const char* name;
    CString rows;
    int count;
  } cases[] = {
      {"the widest number on a bold row", levels(1), 307},
      {"the widest number on a regular row, shorter ones bold", levels(0), 307},
      {"the widest numbers alike and all regular", alike(0), 306},
      {"the widest numbers alike, a bold one far down", alike(350), 306},
      {"the widest numbers alike, the first of them bold", alike(100), 306},
      // These take the list's own rows away.
      {"very long numbers, the deepest regular",
       LR"(
        DELETE FROM t_Konto
        DECLARE @id int SET @id = 100
        WHILE @id < 150 BEGIN
          INSERT INTO t_Konto (k_Id, k_Nr, k_Rozrachunkowe)
            VALUES (@id, REPLICATE('12-', 15) + CAST(@id AS varchar(4)), 0)
          INSERT INTO t_Konto (k_Id, k_Nr, k_Rozrachunkowe)
            VALUES (@id + 100, REPLICATE('9', 40) + CAST(@id AS varchar(4)), 1)
          SET @id = @id + 1
        END)",
       100},
      {"one regular row",
       L"DELETE FROM t_Konto INSERT INTO t_Konto (k_Id, k_Nr) VALUES (100, '5-55555-55555-55555')", 1},
      {"no rows", L"DELETE FROM t_Konto", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sql(L"DELETE FROM t_Konto WHERE k_Id >= 100");
    Sql(c.rows);
    const auto list = OpenFitted(400, [](const RowValues& row) {
      const auto level = static_cast<LONG>(std::ranges::count(row(L"k_Nr").ToText(), L'-'));
      return RowStyle{.bold = row(L"k_Rozrachunkowe").BoolOr(false), .indent = level};
    });
    const Grid grid = list->grid();
    ASSERT_EQ(grid.RowCount(), c.count);
    EXPECT_EQ(grid.ColumnWidth(L"Numer"),
              std::max(grid.WidestCellWidth(L"Numer"), grid.HeaderWidth(L"Numer")));
  }
}

TEST_F(ListTest, TheScrollBarsThumbIsSeenWhereTheRowsAre) {
  Sql(LR"(
    DECLARE @id int SET @id = 100
    WHILE @id < 200 BEGIN
      INSERT INTO t_Konto (k_Id, k_Nr) VALUES (@id, '5-' + CAST(@id AS varchar(4)))
      SET @id = @id + 1
    END)");
  const auto list = Open();
  Grid grid = list->grid();
  EXPECT_LT(grid.ScrollThumbSeenAt(), 0.2);
  grid.ScrollTo(true);
  EXPECT_GT(grid.ScrollThumbSeenAt(), 0.8);
}

TEST_F(ListTest, IndentsOnlyInTheListsOwnOrder) {
  const auto list = Open();
  Grid grid = list->grid();
  const struct {
    TextView header;
    int indent;
  } clicks[] = {{L"Nazwa", 0}, {L"Numer", 1}, {L"Numer", 0}, {L"Numer", 1}};
  for (const auto& [header, indent] : clicks) {
    grid.ClickHeader(header);
    EXPECT_EQ(grid.Indent(grid.RowOf(L"Numer", L"201-01"), L"Numer"), indent) << base::ToUtf8(header);
  }
}

// Rows by number: 100 130 201 201-01 201-02 401.
TEST_F(ListTest, TheCurrentRowIsAlwaysSelected) {
  const auto list = Open();
  Grid grid = list->grid();
  Window window = list->window();
  const auto selected = [&] {
    Texts numbers;
    for (const LONG row : list->rows().GetSelectedRows()) numbers.push_back(grid.Cell(row, L"Numer"));
    std::ranges::sort(numbers);
    return numbers;
  };
  const auto current = [&] { return grid.Cell(grid.CurrentRow(), L"Numer"); };

  const struct {
    ui::Key key;
    CString current;
  } moves[] = {
      {{.code = VK_END, .ctrl = true}, L"401"},   {{.code = VK_HOME, .ctrl = true}, L"100"},
      {{.code = VK_DOWN, .ctrl = true}, L"130"},  {{.code = VK_NEXT, .ctrl = true}, L"401"},
      {{.code = VK_PRIOR, .ctrl = true}, L"100"},
  };
  grid.ClickRow(3);
  for (const auto& [key, number] : moves) {
    window.Press(key);
    EXPECT_EQ(current(), number);
    EXPECT_EQ(selected(), Texts{number}) << base::ToUtf8(number);
  }

  // Taking the current row out of the selection takes the cursor to the nearest selected row.
  grid.ClickRow(2);
  grid.ClickRow(4, Grid::Click::kCtrl);
  grid.ClickRow(5, Grid::Click::kCtrl);
  window.Press({.code = VK_SPACE, .ctrl = true});
  EXPECT_EQ(selected(), (Texts{L"130", L"201-01"}));
  EXPECT_EQ(current(), L"201-01");
  grid.ClickRow(4, Grid::Click::kCtrl);
  EXPECT_EQ(current(), L"130");
  window.Press({.code = VK_SPACE, .ctrl = true});
  EXPECT_EQ(selected(), Texts{L"130"});
}

TEST_F(ListTest, SortsByHeaderAndKeepsTheSelection) {
  const auto list = Open();
  Grid grid = list->grid();
  grid.ClickRow(6);
  grid.ClickRow(1, Grid::Click::kCtrl);
  EXPECT_THAT(list->cnt.GetSelectedRowIDs(), ElementsAre(5, 2));

  grid.ClickHeader(L"Nazwa");
  EXPECT_EQ(grid.Column(L"Nazwa"),
            (Texts{L"Bank 201 i kasa", L"Kasa", L"Łąka 100%", L"O'Neil", L"Odbiorcy", L"Zużycie"}));
  grid.ClickHeader(L"Nazwa");
  EXPECT_EQ(grid.Cell(1, L"Nazwa"), L"Zużycie");
  EXPECT_EQ(grid.Cell(grid.CurrentRow(), L"Numer"), L"100");
  EXPECT_THAT(list->cnt.GetSelectedRowIDs(), testing::UnorderedElementsAre(5, 2));

  list->window().Press({.code = 'A', .ctrl = true});
  EXPECT_EQ(list->rows().GetSelectedCount(), 6);
}

TEST_F(ListTest, PostedRowsAreReadAloneAndTheCursorFollows) {
  const auto list = Open();
  Grid grid = list->grid();
  Sql(L"UPDATE t_Konto SET k_Nazwa = 'Nie odczytane' WHERE k_Id = 2");

  Sql(L"INSERT INTO t_Konto (k_Id, k_Nr) VALUES (10, '200')");
  EXPECT_TRUE(list->rows().PostAdd(10));
  EXPECT_EQ(grid.CurrentRow(), 3);

  Sql(L"UPDATE t_Konto SET k_Nr = '010' WHERE k_Id = 5");
  EXPECT_TRUE(list->rows().PostEdit(5));
  EXPECT_EQ(grid.Cell(grid.CurrentRow(), L"Numer"), L"200");
  EXPECT_THAT(list->cnt.GetSelectedRowIDs(), ElementsAre(10));

  Sql(L"UPDATE t_Konto SET k_Nr = '700' WHERE k_Id = 10");
  EXPECT_TRUE(list->rows().PostEdit(10));
  EXPECT_EQ(grid.CurrentRow(), 7);

  EXPECT_TRUE(list->rows().PostDel(10));
  EXPECT_EQ(grid.Column(L"Numer"), (Texts{L"010", L"100", L"130", L"201", L"201-01", L"201-02"}));
  EXPECT_EQ(list->cnt.GetValueFromCurrentRow(L"k_Nr"), L"201-02");
  EXPECT_EQ(grid.CurrentRow(), 6);
  EXPECT_EQ(grid.Cell(2, L"Nazwa"), L"Kasa");

  const _RecordsetPtr copy = list->rows().GetRecordset();
  EXPECT_EQ(copy->GetValue(L"k_Nr"), L"201-02");
  Texts walked;
  for (_Recordset& row : CRsRange(copy)) walked.push_back(row.GetValue(L"k_Nr").text());
  EXPECT_EQ(walked, grid.Column(L"Numer"));
}

TEST_F(ListTest, APostedRowLandsWhereTheServerPutsItInEveryOrder) {
  const auto list = Open();
  Sql(L"INSERT INTO t_Konto VALUES (0, '201-A', 'łąka 100%', 1, 1, 10, NULL, 1)");
  Sql(L"INSERT INTO t_Konto VALUES (9, '2010', NULL, 0, 0, NULL, NULL, 1)");

  for (const UINT column :
       {kNumber, kNumber, kName, kName, kKind, kSettled, kSettled, kBalance, kBalance, kFlag}) {
    list->cnt.SendCommand(kCmdGridSortColumn + column);
    const Texts as_read = list->grid().Column(L"Numer");
    for (const LONG id : {0, 9, 1}) list->rows().PostDel(id);
    for (const LONG id : {9, 1, 0}) list->rows().PostAdd(id);
    EXPECT_EQ(list->grid().Column(L"Numer"), as_read) << column;
  }
}

TEST_F(ListTest, ARowOutsideTheFilterIsNotShown) {
  const auto list = Open([](CListCnt& cnt) { cnt.SetUserCondition(L"k_Nr = '100' OR k_Nr = '999'"); });

  EXPECT_FALSE(list->rows().PostAdd(1));
  EXPECT_FALSE(list->rows().PostAdd(7));
  Sql(L"UPDATE t_Konto SET k_Nr = '101' WHERE k_Id = 2");
  EXPECT_FALSE(list->rows().PostEdit(2));
  Variant id;
  EXPECT_FALSE(list->rows().GetID(id));
  CCmdUI edit(kCmdOpen);
  list->cnt.OnUpdateSvcCmds(edit, true);
  EXPECT_FALSE(edit.enabled());

  Sql(L"UPDATE t_Konto SET k_Nr = '100' WHERE k_Id = 2");
  EXPECT_TRUE(list->rows().PostEdit(2));
  EXPECT_EQ(list->grid().CurrentRow(), 1);
}

TEST_F(ListTest, TypingFindsByNumberAndThenByName) {
  const auto list = Open();
  Window window = list->window();
  const auto current = [&] { return list->cnt.GetValueFromCurrentRow(L"k_Nr"); };

  window.TypeKeys(L"201");
  EXPECT_EQ(current(), L"201");
  window.Press({VK_F7});
  EXPECT_EQ(current(), L"201-01");
  window.Press({VK_DOWN});
  window.Press({VK_F7});
  EXPECT_EQ(current(), L"130");
  window.Press({.code = VK_F7, .shift = true});
  EXPECT_EQ(current(), L"201-02");

  window.Press({VK_ESCAPE});
  window.TypeKeys(L"ZUŻ");
  EXPECT_EQ(current(), L"401");
  window.TypeKeys(L"x");
  EXPECT_TRUE(window.Shows(L"Nie znaleziono"));
  window.Press({VK_RETURN});
  window.Press({VK_HOME});
  EXPECT_EQ(current(), L"100");

  list->grid().ClickHeader(L"Numer");
  window.TypeKeys(L"201");
  EXPECT_EQ(current(), L"201");
}

TEST_F(ListTest, PickingStartsAtTheGivenTextAndEnterChooses) {
  Sql(L"DECLARE @i int SET @i = 100 WHILE @i < 200 BEGIN "
      L"INSERT INTO t_Konto (k_Id, k_Nr) VALUES (@i, '0' + CAST(@i AS varchar)) SET @i = @i + 1 END");
  const auto list = Open([](CListCnt& cnt) {
    cnt.SetViewAppendMenu({}, kCmdOpen);
    cnt.ShowSelectDlg(L"201-");
  });
  std::vector<Variant> chosen;
  list->frame.OnCommand(kCmdOpen, [&] { chosen.push_back(list->cnt.GetValueFromCurrentRow(L"k_Nr")); });
  EXPECT_TRUE(list->grid().IsOnScreen(list->rows().GetCurrentRow()));

  list->window().TypeKeys(L"02");
  list->window().Press({VK_RETURN});
  list->window().TypeKeys(L"9");
  list->window().Press({VK_RETURN});
  EXPECT_THAT(chosen, ElementsAre(L"201-02"));
}

TEST_F(ListTest, CommandsAndFlagRequestsReachTheParent) {
  const auto list = Open([](CListCnt& cnt) { cnt.SetViewAppendMenu({{kCmdOpen, L"Popraw"}}, kCmdOpen); });
  Texts heard;
  const auto hear = [&](CString what) {
    heard.push_back(what + list->cnt.GetValueFromCurrentRow(L"k_Nr").text());
  };
  list->frame.OnCommand(kCmdOpen, [&] { hear(L"open "); });
  list->frame.OnCommand(kCmdGridExtraEntry, [&] { hear(L"script "); });
  list->frame.OnMessage(kMsgGridShowComment, [&](const auto&) { return hear(L"comment "), 0; });
  list->frame.OnMessage(kMsgGridRebuildFlags, [&](const auto&) {
    list->cnt.GetConfig().FlagColumn()->choices = L"(brak)\n \nGotowe";
    list->cnt.ApplyConfiguration(list->cnt.GetConfig());
    return 0;
  });
  list->cnt.AddContextMenuEntry(kCmdGridExtraEntry, L"Skrypt");

  list->window().Press({VK_RETURN});
  list->grid().DoubleClick(2, L"Flaga");
  list->grid().DoubleClick(3, L"Flaga");
  for (const UINT choice : {kCmdOpen, kCmdGridExtraEntry, kCmdGridFlagComment}) {
    user_.ExpectMenu(choice);
    list->window().OpenContextMenu();
  }
  EXPECT_EQ(heard,
            (Texts{L"open 100", L"open 130", L"comment 201", L"open 201", L"script 201", L"comment 201"}));

  list->window().Press({VK_F5});
  EXPECT_EQ(list->grid().Cell(3, L"Flaga"), L"Gotowe");
  EXPECT_EQ(list->grid().CurrentRow(), 3);
}

TEST_F(ListTest, ObserversSeeTheNumbersAfterEachChange) {
  struct Observer : CGridEvents {
    void OnGridSelectionChanged() override {
      line = base::Format(L"%ld/%ld/%ld", rows->GetCurrentRow(), rows->GetSelectedCount(),
                          rows->GetRecordCountFromRecordset());
    }
    CBaseGrid* rows = nullptr;
    CString line;
  } observer;
  const auto list = Open([&](CListCnt& cnt) {
    observer.rows = &cnt.GridByRef();
    cnt.AttachObserver(&observer);
  });
  EXPECT_EQ(observer.line, L"1/1/6");

  list->grid().ClickRow(2);
  list->grid().ClickRow(4, Grid::Click::kShift);
  EXPECT_EQ(observer.line, L"4/3/6");
  list->rows().PostDel(6);
  EXPECT_EQ(observer.line, L"3/2/5");
}

TEST_F(ListTest, RefreshingRunsTheSourceOfASuppliedRecordsetAgain) {
  const CString sql = L"SELECT k_Nr FROM t_Konto WHERE k_Poziom = 1 ORDER BY k_Nr";
  List list;
  list.cnt.SetMainRecordset(Select(connection_, sql));
  list.cnt.SetConfig({}, {}, {}, instance(), L"Zakładka");
  list.cnt.SetSourceSql(sql);
  list.Open(user_);

  Sql(L"UPDATE t_Konto SET k_Poziom = 1 WHERE k_Id = 2");
  list.window().Press({VK_F5});
  EXPECT_EQ(list.grid().Column(L"k_Nr"), (Texts{L"100", L"201-01", L"201-02"}));
}

TEST_F(ListTest, SlowWorkWaitsUntilTheCursorRests) {
  std::vector<Variant> previewed;
  const auto list = Open([&](CListCnt& cnt) {
    cnt.SetHtmlPreviewCallback([&](const Variant& id) { return previewed.push_back(id), L"<b>Konto</b>"; });
  });
  ASSERT_TRUE(WaitUntil([&] { return !previewed.empty(); }));
  previewed.clear();

  for (const LONG row : {2, 3, 99}) list->rows().SetCurrentRow(row);
  ASSERT_TRUE(WaitUntil([&] { return !previewed.empty(); }));
  EXPECT_THAT(previewed, ElementsAre(5));
}

TEST_F(ListTest, TheLayoutIsRestoredForItsModuleOnly) {
  auto list = Open();
  const int width = list->grid().ColumnWidth(L"Numer");
  list->grid().DragColumnEdge(L"Numer", 40);
  for (const UINT column : {kOpened, kKind}) {
    user_.ExpectMenu(kCmdGridToggleColumn + column);
    list->window().OpenContextMenu();
  }
  list->grid().ClickHeader(L"Otwarte");
  list->grid().ClickHeader(L"Otwarte");
  list.reset();

  EXPECT_EQ(Open([](CListCnt& cnt) { cnt.SetModuleId(7); })->grid().Cell(1, L"Typ"), L"bilansowe");
  list = Open();
  EXPECT_EQ(list->grid().Headers(), (Texts{L"Numer", L"Nazwa", L"R", L"Saldo", L"Otwarte", L"Flaga"}));
  EXPECT_EQ(list->grid().Cell(1, L"Otwarte"), L"06.01.2026");
  EXPECT_EQ(list->grid().ColumnWidth(L"Numer"), width + 40);

  list->cnt.SendCommand(kCmdGridDefaultLayout);
  list.reset();
  EXPECT_EQ(Open()->grid().ColumnWidth(L"Numer"), width);
}

TEST_F(ListTest, ADamagedLayoutGivesTheDefault) {
  const auto list = Open();
  list->cnt.SendCommand(kCmdGridToggleColumn + kKind);
  CBaseCustGridCfg config = list->cnt.GetConfig();
  const Bytes saved = config.SaveLayout();

  for (std::size_t size = 0; size < saved.size(); ++size) {
    config.LoadLayout(Bytes(saved.begin(), saved.begin() + size));
    ASSERT_EQ(config.layout, config.DefaultLayout()) << size;
  }
  for (std::size_t at = 0; at < saved.size(); ++at) {
    Bytes damaged = saved;
    damaged[at] = 0x7F;
    config.LoadLayout(damaged);
    ASSERT_FALSE(config.VisibleColumns().empty()) << at;
  }
}

}  // namespace
}  // namespace test
