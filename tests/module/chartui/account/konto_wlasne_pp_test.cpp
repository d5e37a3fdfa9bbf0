#include "module/api/rights.h"
#include "module/host/userfields/pola_wlasne.h"
#include "module/resources/konto_dialog.h"
#include "module/userobjects/windows/pola_wlasne_cnt.h"
#include "platform/tessaran/sql.h"
#include "tests/module/chartui/small_chart.h"

namespace {

using test::Window;

class KontoWlasnePPTest : public test::SmallChartTest {
 protected:
  // An own field of accounts; `columns` and `values` are further ones of pw_Pole, each after a comma.
  void Define(OwnFieldType type, TextView column, TextView name, TextView columns = {},
              TextView values = {}) {
    Sql(
        SqlText(L"INSERT INTO pw_Pole (pwp_TypObiektu, pwp_Typ, pwp_Pole, pwp_Nazwa%ls) "
                L"VALUES (-138, %ld, '%ls', '%ls'%ls)",
                columns, type, column, name, values));
  }

  void DefineAll() {
    Define(OwnFieldType::kText, L"pwd_Tekst01", L"Symbol", L", pwp_Format, pwp_Wymagane", L", 6, 1");
    Define(OwnFieldType::kAmount, L"pwd_Kwota01", L"Limit", L", pwp_Format", L", 6");
    Define(OwnFieldType::kAmount, L"pwd_Kwota02", L"Stawka", L", pwp_Format", L", 8");
    Define(OwnFieldType::kList, L"pwd_Liczba01", L"Rodzaj", L", pwp_Select",
           L", 'SELECT 1, ''Krajowy'' UNION ALL SELECT 2, ''Zagraniczny'''");
    Define(OwnFieldType::kFlag, L"pwd_Flaga01", L"Aktywne");
    Define(OwnFieldType::kDate, L"pwd_Data01", L"Od dnia");
  }

  // Answers whether the account was saved.
  bool Edit(const test::Account& account, std::function<void(Window&)> script) {
    user_.ExpectDialog(std::move(script));
    return com::Check(com::Demand<IFlgItemView>(account.item())->Edit(nullptr, instance()));
  }

  // Opens the editor of the field on `row` by Enter, as the user does.
  void EditRow(Window& sheet, int row, std::function<void(Window&)> editor) {
    test::Grid grid(sheet.Control(kControlKontoPolaWlasne));
    grid.ClickRow(row);
    user_.ExpectDialog(std::move(editor));
    sheet.Press({VK_RETURN});
  }

  std::string Stored(TextView number, TextView columns) {
    return Rows(
        SqlText(L"SELECT %ls FROM pw_Dane JOIN pk_Borvalin ON ko_Id = pwd_IdObiektu "
                L"WHERE pwd_TypObiektu = -138 AND ko_Nr = '%ls'",
                columns, number));
  }
};

TEST_F(KontoWlasnePPTest, ListsTheFieldsWithTheirValuesAsUsersReadThem) {
  DefineAll();
  Sql(L"INSERT INTO pw_Dane (pwd_Id, pwd_TypObiektu, pwd_IdObiektu, pwd_Tekst01, pwd_Kwota01, pwd_Kwota02, "
      L"pwd_Liczba01, pwd_Flaga01, pwd_Data01) SELECT 1, -138, ko_Id, 'KR', 1234.5678, 0.1234, 7, 1, "
      L"'2026-03-31' FROM pk_Borvalin WHERE ko_Nr = '100'");
  Edit(FetchAccount(L"100"), [](Window& w) {
    w.SelectTab(L"Własne");
    test::Grid grid(w.Control(kControlKontoPolaWlasne));
    EXPECT_EQ(grid.Column(L"Nazwa"),
              (std::vector<CString>{L"Symbol", L"Limit", L"Stawka", L"Rodzaj", L"Aktywne", L"Od dnia"}));
    EXPECT_EQ(grid.Column(L"Wartość"),
              (std::vector<CString>{L"KR", L"1 234,57", L"0,1234", L"#WARTOŚĆ!", L"Prawda", L"2026-03-31"}));
    EXPECT_EQ(grid.Column(L"Wymagane"),
              (std::vector<CString>{L"Tak", L"Nie", L"Nie", L"Nie", L"Nie", L"Nie"}));
    // Its label leads to the list.
    w.Focus(IDOK);
    w.Press({.code = 'P', .alt = true});
    EXPECT_TRUE(w.HasFocus(kControlKontoPolaWlasne));
    w.Click(IDCANCEL);
  });
}

TEST_F(KontoWlasnePPTest, EditsAFieldInTheEditorOfItsTypeAndSavesItWithTheAccount) {
  DefineAll();
  const bool saved = Edit(FetchAccount(L"100"), [this](Window& w) {
    w.SelectTab(L"Własne");
    EditRow(w, 1, [](Window& editor) {
      EXPECT_EQ(editor.Caption(), L"Symbol");
      editor.TypeKeys(L"KRAJOWY");
      editor.Press({VK_ESCAPE});
    });
    EXPECT_EQ(test::Grid(w.Control(kControlKontoPolaWlasne)).Cell(1, L"Wartość"), L"");
    EditRow(w, 1, [](Window& editor) {
      editor.TypeKeys(L"KRAJOWY");
      editor.Press({VK_RETURN});
    });
    EditRow(w, 4, [](Window& editor) {
      editor.Select(1001, L"Zagraniczny");
      editor.Press({VK_RETURN});
    });
    test::Grid grid(w.Control(kControlKontoPolaWlasne));
    EXPECT_EQ(grid.Cell(1, L"Wartość"), L"KRAJOW");
    EXPECT_EQ(grid.Cell(4, L"Wartość"), L"Zagraniczny");
    EXPECT_EQ(grid.CurrentRow(), 4);
    w.Click(IDOK);
  });
  EXPECT_TRUE(saved);
  EXPECT_EQ(Stored(L"100", L"pwd_Tekst01, pwd_Liczba01"), "KRAJOW|2");
}

// The sheet asks before it drops a value given in an editor, and only then.
TEST_F(KontoWlasnePPTest, AnEditorLeftByEscChangesNothingThatTheSheetWouldAskAbout) {
  DefineAll();
  Edit(FetchAccount(L"100"), [this](Window& w) {
    w.SelectTab(L"Własne");
    EditRow(w, 2, [](Window& editor) {
      editor.TypeKeys(L"12,5");
      editor.Press({VK_ESCAPE});
    });
    w.Press({VK_ESCAPE});
    EXPECT_FALSE(w.IsOpen());
  });
  EXPECT_EQ(user_.TakeMessageTexts(), std::vector<CString>{});

  Edit(FetchAccount(L"100"), [this](Window& w) {
    w.SelectTab(L"Własne");
    EditRow(w, 2, [](Window& editor) {
      editor.TypeKeys(L"12,5");
      editor.Press({VK_RETURN});
    });
    EXPECT_EQ(test::Grid(w.Control(kControlKontoPolaWlasne)).Cell(2, L"Wartość"), L"12,50");
    user_.AnswerNextMessage(IDYES);
    w.Press({VK_ESCAPE});
  });
  EXPECT_EQ(user_.TakeMessageTexts().size(), 1u);
  EXPECT_EQ(Stored(L"100", L"pwd_Kwota01"), "");
}

// A list whose SQL cannot be read says so in the cell of its field, and the page goes on.
TEST_F(KontoWlasnePPTest, AChoiceWhoseListCannotBeReadShowsTheErrorText) {
  Define(OwnFieldType::kList, L"pwd_Liczba01", L"Rodzaj", L", pwp_Select", L", 'SELECT nic FROM nigdzie'");
  Define(OwnFieldType::kText, L"pwd_Tekst01", L"Symbol");
  Sql(L"INSERT INTO pw_Dane (pwd_Id, pwd_TypObiektu, pwd_IdObiektu, pwd_Liczba01, pwd_Tekst01) "
      L"SELECT 1, -138, ko_Id, 2, 'KR' FROM pk_Borvalin WHERE ko_Nr = '100'");
  Edit(FetchAccount(L"100"), [](Window& w) {
    w.SelectTab(L"Własne");
    EXPECT_EQ(test::Grid(w.Control(kControlKontoPolaWlasne)).Column(L"Wartość"),
              (std::vector<CString>{L"#BŁĄD!", L"KR"}));
    w.Click(IDCANCEL);
  });
}

// A stored choice that the list's condition has come to hide is offered after the others, so that Enter in
// the editor keeps it rather than clear the field.
TEST_F(KontoWlasnePPTest, TheEditorOfAChoiceKeepsTheStoredOneThatTheConditionHides) {
  Define(OwnFieldType::kList, L"pwd_Liczba01", L"Waluta", L", pwp_Select, pwp_SelectWhere",
         L", 'SELECT wl_Id, wl_Symbol FROM sl_Waluta', 'WHERE wl_Symbol = ''USD'''");
  Sql(L"INSERT INTO pw_Dane (pwd_Id, pwd_TypObiektu, pwd_IdObiektu, pwd_Liczba01) SELECT 1, -138, ko_Id, "
      L"(SELECT wl_Id FROM sl_Waluta WHERE wl_Symbol = 'EUR') FROM pk_Borvalin WHERE ko_Nr = '100'");
  EXPECT_TRUE(Edit(FetchAccount(L"100"), [this](Window& w) {
    w.SelectTab(L"Własne");
    EditRow(w, 1, [](Window& editor) {
      EXPECT_EQ(editor.Items(1001), (std::vector<CString>{L"USD", L"EUR"}));
      EXPECT_EQ(editor.Text(1001), L"EUR");
      editor.Press({VK_RETURN});
    });
    EXPECT_EQ(test::Grid(w.Control(kControlKontoPolaWlasne)).Cell(1, L"Wartość"), L"EUR");
    w.Click(IDOK);
  }));
  EXPECT_EQ(Stored(L"100", L"pwd_Liczba01"), Rows(L"SELECT wl_Id FROM sl_Waluta WHERE wl_Symbol = 'EUR'"));
}

TEST_F(KontoWlasnePPTest, AnEmptyRequiredFieldStandsAtTheListOnItsPage) {
  DefineAll();
  const bool saved = Edit(FetchAccount(L"100"), [this](Window& w) {
    w.Click(IDOK);
    EXPECT_NE(w.ErrorAt(kControlKontoPolaWlasne), L"");
    EXPECT_TRUE(w.Control(kControlKontoPolaWlasne).IsWindowVisible());
    EditRow(w, 1, [](Window& editor) {
      editor.Click(IDOK);
      EXPECT_EQ(editor.ErrorAt(1001), L"To pole musi być wypełnione.");
      editor.TypeKeys(L"PL");
      editor.Click(IDOK);
    });
    w.Click(IDOK);
  });
  EXPECT_TRUE(saved);
  EXPECT_EQ(Stored(L"100", L"pwd_Tekst01"), "PL");
}

TEST_F(KontoWlasnePPTest, AClosedYearShowsTheValuesButOpensNoEditor) {
  DefineAll();
  CloseFiscalYear(year_);
  Edit(FetchAccount(L"100"), [](Window& w) {
    w.SelectTab(L"Własne");
    test::Grid(w.Control(kControlKontoPolaWlasne)).DoubleClick(1);
    w.Click(IDCANCEL);
  });
  EXPECT_EQ(user_.TakeMessageTexts(), std::vector<CString>{});
}

TEST_F(KontoWlasnePPTest, AUserWithoutTheFeatureOfOwnFieldsIsToldWhyAndOpensNoEditor) {
  DefineAll();
  DenyAccess(kAccessOwnFields);
  Edit(FetchAccount(L"100"), [this](Window& w) {
    w.SelectTab(L"Własne");
    test::Grid grid(w.Control(kControlKontoPolaWlasne));
    grid.ClickRow(1);
    w.Press({VK_RETURN});
    EXPECT_EQ(presenter_.TakeTexts(),
              std::vector<CString>{L"Ta funkcja jest wyłączona: Symbol kontrahenta w nazwach kont."});
    grid.DoubleClick(4);
    EXPECT_EQ(presenter_.TakeTexts().size(), 1u);
    EXPECT_EQ(grid.Cell(1, L"Wartość"), L"");
    w.Click(IDCANCEL);
  });
}

TEST_F(KontoWlasnePPTest, AnAccountKindWithoutOwnFieldsHasNoPage) {
  Edit(FetchAccount(L"100"), [](Window& w) {
    EXPECT_FALSE(w.Has(kControlKontoPolaWlasne));
    w.Click(IDCANCEL);
  });
}

TEST(DecimalsOfAmountTest, FourFewerAboveFour) {
  EXPECT_EQ((std::vector{DecimalsOfAmount(0), DecimalsOfAmount(2), DecimalsOfAmount(4), DecimalsOfAmount(6),
                         DecimalsOfAmount(8)}),
            (std::vector{0, 2, 4, 2, 4}));
}

}  // namespace
