// The positions of an account's user-defined object on its tab: added in their form or typed in an
// editable grid, and the grids that only show rows.

#include <gmock/gmock.h>

#include "platform/base/encoding.h"
#include "platform/com/member_table.h"
#include "platform/tessaran/sql.h"
#include "tests/module/userobjects/tab_pages_fixture.h"
#include "tests/support/ui/grid.h"

namespace test {
namespace {

TEST_F(TabPagesTest, PositionsAddedInTheirFormAndTypedInTheGridAreSavedWithTheAccount) {
  constexpr UINT kPozycje = 0;
  constexpr UINT kRazem = 1;
  const auto add = [&](Window& w, TextView description, TextView amount) {
    user_.ExpectDialog([&](Window& form) {
      EXPECT_EQ(form.Caption(), L"Planowane wydatki");
      Field(form, 0).Type(kControlFoValue, description);
      Field(form, 1).Type(kControlFoValue, amount);
      form.Click(IDOK);
    });
    Field(w, kPozycje).Click(kControlFoAddPosition);
  };
  const bool saved = Edit(NewAccount(L"201"), [&](Window& w) {
    w.Type(kControlKontoNazwa, L"Rozrachunki");
    w.SelectTab(L"Budżet");
    Field(w, kOpiekun).Type(kControlFoValue, L"Nowak");
    w.SelectTab(L"Wydatki");
    add(w, L"Szkolenia", L"300,00");
    add(w, L"Sprzęt", L"1 200,00");
    user_.ExpectDialog([&](Window& form) {
      form.Click(IDOK);
      EXPECT_EQ(Field(form, 0).ErrorAt(kControlFoValue), L"Pole jest wymagane")
          << "a position needs a description";
      Field(form, 0).Type(kControlFoValue, L"Delegacje");
      form.Click(IDOK);
    });
    Field(w, kPozycje).Click(kControlFoAddPosition);
    Grid grid(Field(w, kPozycje).wnd());
    EXPECT_EQ(grid.Column(L"Opis"), (std::vector<CString>{L"Szkolenia", L"Sprzęt", L"Delegacje"}));
    EXPECT_EQ(grid.CurrentRow(), 3) << "the cursor rests on the position just added";
    EXPECT_EQ(Field(w, kRazem).Text(kControlFoValue), L"1 500,00");
    grid.EditCell(3, L"Kwota", L"250,00");
    EXPECT_EQ(Field(w, kRazem).Text(kControlFoValue), L"1 750,00") << "the total follows a typed amount";
    w.Screenshot(BuildDirectory() / "account-positions.png");
    w.Click(IDOK);
  });
  EXPECT_TRUE(saved);
  EXPECT_EQ(Rows(L"SELECT bp_Opis, bp_Kwota FROM fo_BudzetPozycja ORDER BY bp_Id"),
            "Szkolenia|300.0000; Sprzęt|1200.0000; Delegacje|250.0000");
  EXPECT_EQ(Values(L"bk_SumaPozycji"), "1750.0000");

  Edit(FetchAccount(L"201"), [&](Window& w) {
    w.SelectTab(L"Wydatki");
    Grid grid(Field(w, kPozycje).wnd());
    EXPECT_EQ(grid.RowCount(), 3);
    grid.ClickRow(2);
    user_.ExpectDialog([](Window& form) {
      EXPECT_EQ(Field(form, 0).Text(kControlFoValue), L"Sprzęt") << "Enter changes the position in its form";
      form.Click(IDCANCEL);
    });
    w.Press({VK_RETURN});
    w.Press({VK_DELETE});
    EXPECT_EQ(grid.Column(L"Opis"), (std::vector<CString>{L"Szkolenia", L"Delegacje"}));
    w.Click(IDCANCEL);
  });
}

// Once a position was added by the button, the focus stayed on it, and the next Enter began another one.
TEST_F(TabPagesTest, APositionAddedByTheButtonLeavesTheFocusOnTheListAtIt) {
  constexpr UINT kPozycje = 0;
  Edit(NewAccount(L"201"), [&](Window& w) {
    w.SelectTab(L"Wydatki");
    user_.ExpectDialog([&](Window& form) {
      Field(form, 0).Type(kControlFoValue, L"Szkolenia");
      form.Click(IDOK);
    });
    Field(w, kPozycje).ClickWhereSeen(kControlFoAddPosition);
    EXPECT_TRUE(Field(w, kPozycje).HasFocus(kControlFoValue));
    user_.ExpectDialog([&](Window& form) {
      EXPECT_EQ(Field(form, 0).Text(kControlFoValue), L"Szkolenia") << "Enter opens the position added";
      form.Click(IDCANCEL);
    });
    w.Press({VK_RETURN});
    w.Click(IDCANCEL);
  });
}

// Hears the rows of an editable grid of positions: it refuses to delete the first row.
class RowListener final : public com::Dispatched<com::Implements<IUnknown>> {
 public:
  const com::MemberTable& Members() const override {
    static const com::MemberTable table{
        com::Method(L"PrzedWartosciaNowejPozycji",
                    [](RowListener& self, TextView, const Variant& field, const Variant&) {
                      self.heard += L"nowa " + field.ToText() + L";";
                      return true;
                    }),
        com::Method(L"PrzedUsunieciemWiersza",
                    [](RowListener& self, TextView, LONG row) {
                      self.heard += L"usuń " + std::to_wstring(row) + L";";
                      return row != 1;
                    }),
        com::Method(L"PoUsunieciuWiersza",
                    [](RowListener& self, TextView, LONG row) {
                      self.heard += L"usunięto " + std::to_wstring(row) + L";";
                    }),
    };
    return table;
  }

  CString heard;
};

TEST_F(TabPagesTest, AnEditableGridOfPositionsAddsEditsAndDeletesItsRowsInPlaceWhileTheTabMayChange) {
  constexpr UINT kPozycje = 0;
  constexpr UINT kRazem = 1;
  Sql(L"UPDATE fo_Pole SET fop_Typ = 17 WHERE fop_Nazwa = 'Pozycje'");
  const Account account = NewAccount(L"201");
  const auto listener = com::Make<RowListener>();
  com::PutProperty(Budget(account), L"Zdarzenia", Variant(listener.get()));
  const bool saved = Edit(account, [&](Window& w) {
    Window positions = PositionsOnItsTab(w, kPozycje);
    EXPECT_FALSE(positions.Has(kControlFoAddPosition)) << "no form: the rows are edited in place";
    Grid grid(positions.wnd());
    w.Press({VK_INSERT});
    grid.EditCell(1, L"Opis", L"Szkolenia");
    grid.EditCell(1, L"Kwota", L"300,00");
    w.Press({VK_INSERT});
    grid.EditCell(2, L"Opis", L"Sprzęt");
    grid.EditCell(2, L"Kwota", L"200,00");
    EXPECT_EQ(Field(w, kRazem).Text(kControlFoValue), L"500,00");
    w.Screenshot(BuildDirectory() / "account-edit-positions.png");
    grid.ClickRow(1);
    w.Press({VK_DELETE});
    EXPECT_EQ(grid.RowCount(), 2) << "the script keeps the first row";
    grid.ClickRow(2);
    w.Press({VK_DELETE});
    EXPECT_EQ(grid.Column(L"Opis"), std::vector<CString>{L"Szkolenia"});
    EXPECT_EQ(Field(w, kRazem).Text(kControlFoValue), L"300,00");
    w.Click(IDOK);
  });
  EXPECT_TRUE(saved);
  EXPECT_EQ(listener->heard, L"nowa Opis;nowa Opis;usuń 1;usuń 2;usunięto 2;");
  EXPECT_EQ(Rows(L"SELECT bp_Opis, bp_Kwota FROM fo_BudzetPozycja"), "Szkolenia|300.0000");

  CloseFiscalYear(year_);
  Edit(FetchAccount(L"201"), [&](Window& w) {
    w.SelectTab(L"Wydatki");
    Window positions = Field(w, kPozycje);
    Grid grid(positions.wnd());
    grid.ClickRow(1);
    w.Press({VK_INSERT});
    w.Press({VK_DELETE});
    grid.DoubleClick(1, L"Kwota");
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(grid.RowCount(), 1);
    w.Click(IDCANCEL);
  });
}

// Typed as an accountant types a list: Insert, a description, Tab, an amount, Enter. A row added and left
// empty is no position.
TEST_F(TabPagesTest, AnEditableGridOfPositionsIsFilledByKeyboardAndKeepsNoEmptyRow) {
  constexpr UINT kPozycje = 0;
  Sql(L"UPDATE fo_Pole SET fop_Typ = 17 WHERE fop_Nazwa = 'Pozycje'");
  const bool saved = Edit(NewAccount(L"201"), [&](Window& w) {
    Window positions = PositionsOnItsTab(w, kPozycje);
    Grid grid(positions.wnd());
    for (const TextView row : {L"Pierwszy\t300\n", L"Drugi\t200\n"}) {
      w.Press({VK_INSERT});
      for (const wchar_t key : row) key == L'\t' ? w.Press({VK_TAB}) : w.TypeKeys(CString(1, key));
    }
    EXPECT_EQ(grid.Column(L"Opis"), (std::vector<CString>{L"Pierwszy", L"Drugi"}));
    EXPECT_EQ(grid.Column(L"Kwota"), (std::vector<CString>{L"300,00", L"200,00"}));
    w.Press({VK_INSERT});
    w.Press({VK_RETURN});
    EXPECT_TRUE(w.IsOpen()) << "Enter in the grid does not close the account";
    w.Press({VK_RETURN});
    w.Click(IDOK);
  });
  EXPECT_TRUE(saved);
  EXPECT_EQ(Rows(L"SELECT bp_Opis, bp_Kwota FROM fo_BudzetPozycja ORDER BY bp_Kwota"),
            "Drugi|200.0000; Pierwszy|300.0000");
}

// A cell takes no amount that its field refuses from a script or in its window: nothing is rounded unseen.
TEST_F(TabPagesTest, AnEditableGridOfPositionsRefusesInItsCellAnAmountThatItsFieldCannotHold) {
  Sql(L"UPDATE fo_Pole SET fop_Typ = 17 WHERE fop_Nazwa = 'Pozycje'");
  const struct {
    const wchar_t* typed;
    const wchar_t* shown;
  } cases[] = {{L"12,345", L""}, {L"0,001", L""}, {L"12,34", L"12,34"}};
  const bool saved = Edit(NewAccount(L"201"), [&](Window& w) {
    Window positions = PositionsOnItsTab(w, 0);
    Grid grid(positions.wnd());
    w.Press({VK_INSERT});
    grid.EditCell(1, L"Opis", L"Szkolenia");
    for (const auto& c : cases) {
      SCOPED_TRACE(base::ToUtf8(c.typed));
      grid.EditCell(1, L"Kwota", c.typed);
      const std::vector<CString> messages = user_.TakeMessageTexts();
      // A refused amount stays in its cell's editor for the user to mend; Escape gives it up.
      if (!*c.shown) positions.Press({VK_ESCAPE});
      EXPECT_EQ(grid.Cell(1, L"Kwota"), c.shown);
      EXPECT_EQ(messages.size(), *c.shown ? 0u : 1u);
      for (const CString& message : messages)
        EXPECT_NE(message.find(L"„Kwota”"), CString::npos) << base::ToUtf8(message);
    }
    w.Click(IDOK);
  });
  EXPECT_TRUE(saved);
  EXPECT_EQ(Rows(L"SELECT bp_Opis, bp_Kwota FROM fo_BudzetPozycja"), "Szkolenia|12.3400");
}

// A grid shows as many of its rows as the tab has room for, not the few of its least height.
TEST_F(TabPagesTest, AGridOfPositionsTakesTheSpareHeightOfItsTab) {
  constexpr UINT kPozycje = 0;
  constexpr int kRows = 12;
  Sql(L"UPDATE fo_Pole SET fop_Typ = 17 WHERE fop_Nazwa = 'Pozycje'");
  Edit(NewAccount(L"201"), [&](Window& w) {
    w.SelectTab(L"Wydatki");
    Window positions = Field(w, kPozycje);
    Grid grid(positions.wnd());
    positions.Focus(kControlFoValue);
    for (int row = 1; row <= kRows; ++row) {
      w.Press({VK_INSERT});
      w.TypeKeys(L"Pozycja\n");
    }
    int shown = 0;
    for (int row = 1; row <= kRows; ++row) shown += grid.IsOnScreen(row) ? 1 : 0;
    EXPECT_GE(shown, 8);
    w.Screenshot(BuildDirectory() / "account-positions-height.png");
    w.Click(IDCANCEL);
  });
}

TEST_F(TabPagesTest, InAnEditableGridOfPositionsAChecksIsTurnedOverAChoiceChosenAndADateShownAsADate) {
  Sql(L"UPDATE fo_Pole SET fop_Typ = 17 WHERE fop_Nazwa = 'Pozycje' "
      L"ALTER TABLE fo_BudzetPozycja ADD bp_Zaplacone bit NULL "
      L"ALTER TABLE fo_BudzetPozycja ADD bp_Termin datetime NULL "
      L"ALTER TABLE fo_BudzetPozycja ADD bp_Waluta int NULL "
      L"INSERT INTO fo_Pole (fop_Id, fop_IdZakladki, fop_Kolejnosc, fop_Typ, fop_Nazwa, fop_NazwaOkno, "
      L"fop_Kolumna, fop_Sql) VALUES (30, 3, 3, 7, 'Zaplacone', 'Zapłacone', 'bp_Zaplacone', NULL), "
      L"(31, 3, 4, 3, 'Termin', 'Termin', 'bp_Termin', NULL), "
      L"(32, 3, 5, 4, 'WalutaPozycji', 'Waluta', 'bp_Waluta', "
      L"'SELECT wl_Id, wl_Symbol FROM sl_Waluta WHERE wl_Symbol = ''EUR'' AND {filtr}')");
  const bool saved = Edit(NewAccount(L"201"), [&](Window& w) {
    Window positions = PositionsOnItsTab(w, 0);
    Grid grid(positions.wnd());
    w.Press({VK_INSERT});
    grid.EditCell(1, L"Opis", L" Szkolenia  ");
    grid.EditCell(1, L"Termin", L"15.03.2026");
    EXPECT_EQ(grid.Cell(1, L"Termin"), L"15.03.2026");
    grid.DoubleClick(1, L"Zapłacone");
    EXPECT_EQ(grid.Cell(1, L"Zapłacone"), L"Tak");
    w.Press({VK_SPACE});
    EXPECT_EQ(grid.Cell(1, L"Zapłacone"), L"Nie");
    w.Press({VK_SPACE});
    user_.ExpectMenu(1);
    grid.DoubleClick(1, L"Waluta");
    ASSERT_EQ(user_.last_menu().size(), 1U);
    EXPECT_EQ(user_.last_menu().front().text, L"EUR");
    const ui::Point under_cell = grid.CellBottomLeft(1, L"Waluta");
    EXPECT_EQ((std::pair{user_.last_menu_position().x, user_.last_menu_position().y}),
              (std::pair{under_cell.x, under_cell.y}))
        << "the list drops down under its cell";
    EXPECT_EQ(grid.Cell(1, L"Waluta"), L"EUR");
    w.Click(IDOK);
  });
  EXPECT_TRUE(saved);
  EXPECT_EQ(Rows(L"SELECT bp_Opis, bp_Zaplacone, bp_Termin, wl_Symbol FROM fo_BudzetPozycja "
                 L"JOIN sl_Waluta ON wl_Id = bp_Waluta"),
            "Szkolenia|1|2026-03-15 00:00:00.000|EUR");
}

TEST_F(TabPagesTest, AFieldComputedFromTheChosenPositionFollowsTheCursorOfItsGrid) {
  constexpr UINT kWybrana = 2;
  Sql(L"ALTER TABLE fo_BudzetKonta ADD bk_Wybrana money NULL "
      L"INSERT INTO fo_Pole (fop_Id, fop_IdZakladki, fop_Kolejnosc, fop_Typ, fop_Nazwa, fop_NazwaOkno, "
      L"fop_Kolumna, fop_TylkoDoOdczytu, fop_WyliczanieSql, fop_WyliczanieSqlZdarzenie) VALUES (30, 2, 3, 2, "
      L"'Wybrana', 'Wybrana pozycja', 'bk_Wybrana', 1, '{Pozycje[ZAZNACZONA_POZYCJA].Kwota}', 64)");
  AddAccountWithoutKeeper(L"201");
  Sql(SqlText(
      L"INSERT INTO fo_BudzetPozycja (bp_Id, fo_ObiektGlownyId, fo_ObiektGlownyTyp, bp_Opis, bp_Kwota) "
      L"VALUES (1, %ld, -138, 'Szkolenia', 300), (2, %ld, -138, 'Sprzęt', 1200)",
      AccountId(L"201"), AccountId(L"201")));
  Edit(FetchAccount(L"201"), [&](Window& w) {
    w.SelectTab(L"Wydatki");
    Grid grid(Field(w, 0).wnd());
    grid.ClickRow(2);
    EXPECT_EQ(Field(w, kWybrana).Text(kControlFoValue), L"1 200,00");
    grid.ClickRow(1);
    EXPECT_EQ(Field(w, kWybrana).Text(kControlFoValue), L"300,00");
    grid.ClickHeader(L"Kwota");
    grid.ClickHeader(L"Kwota");
    grid.ClickRow(grid.RowOf(L"Opis", L"Sprzęt"));
    EXPECT_EQ(Field(w, kWybrana).Text(kControlFoValue), L"1 200,00") << "whatever order the grid shows";
    w.Click(IDCANCEL);
  });
}

TEST_F(TabPagesTest, InAClosedYearPositionsAreOnlyShown) {
  AddAccountWithoutKeeper(L"201");
  Sql(SqlText(
      L"INSERT INTO fo_BudzetPozycja (bp_Id, fo_ObiektGlownyId, fo_ObiektGlownyTyp, bp_Opis, bp_Kwota) "
      L"VALUES (1, %ld, -138, 'Szkolenia', 300)",
      AccountId(L"201")));
  CloseFiscalYear(year_);
  Edit(FetchAccount(L"201"), [&](Window& w) {
    w.SelectTab(L"Wydatki");
    Window positions = Field(w, 0);
    for (const UINT button : {kControlFoAddPosition, kControlFoEditPosition, kControlFoDeletePosition}) {
      EXPECT_FALSE(positions.IsEditable(button)) << button;
    }
    Grid grid(positions.wnd());
    grid.DoubleClick(1, L"Kwota");
    EXPECT_FALSE(grid.IsEditing()) << "no cell is edited in place";
    w.Press({VK_DELETE});
    EXPECT_EQ(grid.RowCount(), 1);
    w.Click(IDCANCEL);
  });
}

TEST_F(TabPagesTest, AGridShowsItsRowsAndAnEditableOneSavesWhatWasTypedWithTheAccount) {
  Sql(L"CREATE TABLE fo_Notatka (n_Id int PRIMARY KEY, n_Tekst varchar(50)) "
      L"INSERT INTO fo_Notatka VALUES (1, 'Sprawdzić') "
      L"INSERT INTO fo_Pole (fop_Id, fop_IdZakladki, fop_Kolejnosc, fop_Typ, fop_Nazwa, fop_NazwaOkno, "
      L"fop_Sql, "
      L"fop_GridCfg) VALUES "
      L"(20, 2, 5, 14, 'Waluty', 'Waluty', 'SELECT wl_Id, wl_Symbol FROM sl_Waluta WHERE {filtr} ORDER BY "
      L"wl_Id', "
      L"'Waluty'), "
      L"(21, 2, 6, 15, 'Notatki', 'Notatki', 'SELECT * FROM fo_Notatka WHERE {filtr}', 'Notatki')"
      L" ALTER TABLE fo_BudzetKonta ADD bk_Przejscia int NULL "
      L"INSERT INTO fo_Pole (fop_Id, fop_IdZakladki, fop_Kolejnosc, fop_Typ, fop_Nazwa, fop_NazwaOkno, "
      L"fop_Kolumna, fop_TylkoDoOdczytu, fop_WyliczanieSql, fop_WyliczanieSqlZdarzenie) VALUES (22, 2, 7, 1, "
      L"'Przejscia', 'Przejścia', 'bk_Przejscia', 1, 'ISNULL({Przejscia}, 0) + 1', 64)");
  constexpr UINT kWaluty = 2;
  constexpr UINT kNotatki = 3;
  const Account account = NewAccount(L"201");
  const bool saved = Edit(account, [&](Window& w) {
    w.Type(kControlKontoNazwa, L"Rozrachunki");
    w.SelectTab(L"Budżet");
    Field(w, kOpiekun).Type(kControlFoValue, L"Nowak");
    w.SelectTab(L"Wydatki");
    Grid currencies(Field(w, kWaluty).wnd());
    EXPECT_EQ(currencies.Column(L"wl_Symbol").size(),
              static_cast<std::size_t>(SelectValue(connection_, L"SELECT COUNT(*) FROM sl_Waluta").ToLong()));
    currencies.DoubleClick(1, L"wl_Symbol");
    EXPECT_FALSE(currencies.IsEditing()) << "a list grid is only shown";
    const Variant moves = Value(account, L"Przejscia");
    currencies.ClickRow(2);
    currencies.ClickRow(2);
    currencies.ClickRow(1);
    EXPECT_EQ(Value(account, L"Przejscia"), Variant(moves.LongOr(0) + 2))
        << "a field that computes when a row is chosen follows each move";
    Grid notes(Field(w, kNotatki).wnd());
    notes.EditCell(1, L"n_Tekst", L"Zrobione");
    w.Click(IDOK);
  });
  EXPECT_TRUE(saved);
  EXPECT_EQ(Rows(L"SELECT n_Tekst FROM fo_Notatka"), "Zrobione");
}

}  // namespace
}  // namespace test
