#include <gmock/gmock.h>

#include <QWidget>

#include "module/api/rights.h"
#include "module/moduleui/dialogs/property_dlg_templ.h"
#include "module/userobjects/windows/field_layout.h"
#include "platform/com/member_table.h"
#include "platform/tessaran/sql.h"
#include "platform/ui/controls/tab_strip.h"
#include "tests/module/userobjects/tab_pages_fixture.h"
#include "tests/support/ui/grid.h"

namespace test {
namespace {

TEST(FieldLayoutTest, FieldsFillTwoColumnsAndAWideOneTakesARowOfItsOwn) {
  FieldLayoutCursor cursor(400, {});
  const FieldPlacement first = cursor.Place(false, 20);
  const FieldPlacement second = cursor.Place(false, 30);
  EXPECT_EQ((std::vector<LONG>{first.left, first.top, first.width}), (std::vector<LONG>{5, 5, 190}));
  EXPECT_EQ((std::vector<LONG>{second.left, second.top, second.width}), (std::vector<LONG>{205, 5, 190}));
  const FieldPlacement wide = cursor.Place(true, 25);
  EXPECT_EQ((std::vector<LONG>{wide.left, wide.top, wide.width}), (std::vector<LONG>{5, 35, 390}))
      << "the row is as high as its taller half";
  const FieldPlacement last = cursor.Place(false, 10);
  EXPECT_EQ((std::vector<LONG>{last.left, last.top}), (std::vector<LONG>{5, 60}));

  FieldLayoutCursor attached(400, FieldLayoutSpacing::ForAttached());
  attached.Place(false, 20);
  const FieldPlacement right = attached.Place(false, 20);
  EXPECT_EQ((std::vector<LONG>{right.left, right.width}), (std::vector<LONG>{200, 198}));

  FieldLayoutCursor half(400, {});
  half.Place(false, 20);
  EXPECT_EQ(half.Place(true, 10).top, 25) << "a wide field closes the half-used row first";

  const std::vector<FieldRow> rows = ArrangeFieldRows({false, false, true, false, true, false, false});
  std::vector<std::vector<std::size_t>> places;
  for (const FieldRow& row : rows) places.push_back(row.fields);
  EXPECT_EQ(places, (std::vector<std::vector<std::size_t>>{{0, 1}, {2}, {3}, {4}, {5, 6}}));
}

TEST_F(TabPagesTest, TheAccountShowsItsOwnTabsAndSavesWhatWasTypedThere) {
  AddAccountWithoutKeeper(L"100");
  const bool saved = Edit(NewAccount(L"201"), [&](Window& w) {
    w.Type(kControlKontoNazwa, L"Rozrachunki");
    EXPECT_THAT(w.Items(kSheetTabStrip), testing::Contains(CString(L"Budżet")));
    w.SelectTab(L"Budżet");
    Field(w, kOpiekun).Type(kControlFoValue, L"Nowak");
    Field(w, kPriorytet).Type(kControlFoValue, L"3");
    Field(w, kBudzet).Type(kControlFoValue, L"1 200,00");
    EXPECT_EQ(Field(w, kMiesieczny).Text(kControlFoValue), L"100,00") << "the computed field follows";
    Field(w, kData).Type(kControlFoValue, L"15.03.2025");
    Field(w, kWaluta).Select(kControlFoValue, L"EUR");
    Field(w, kRodzaj).Select(kControlFoValue, L"Inwestycyjny");
    Field(w, kKonto).Type(kControlFoValue, L"100");
    w.Press({VK_TAB});
    w.Screenshot(BuildDirectory() / "account-own-tab.png");
    w.Click(IDOK);
  });
  EXPECT_TRUE(saved);
  EXPECT_EQ(Values(L"bk_Opiekun, bk_Priorytet, bk_Budzet, bk_BudzetMiesieczny, bk_DataPrzegladu, bk_Rodzaj, "
                   L"bk_KontoKorekt"),
            "Nowak|3|1200.0000|100.0000|2025-03-15 00:00:00.000|2|" + std::to_string(AccountId(L"100")));

  Edit(FetchAccount(L"201"), [&](Window& w) {
    w.SelectTab(L"Budżet");
    EXPECT_EQ(Field(w, kOpiekun).Text(kControlFoValue), L"Nowak");
    EXPECT_EQ(Field(w, kBudzet).Text(kControlFoValue), L"1 200,00");
    EXPECT_EQ(Field(w, kData).Text(kControlFoValue), L"15.03.2025");
    EXPECT_EQ(Field(w, kRodzaj).Text(kControlFoValue), L"Inwestycyjny");
    EXPECT_EQ(Field(w, kKonto).Text(kControlFoValue), L"100");
    w.Click(IDCANCEL);
  });
}

TEST_F(TabPagesTest, ARequiredFieldLeftEmptyIsShownAtItsFieldOnItsTab) {
  const bool saved = Edit(NewAccount(L"201"), [&](Window& w) {
    w.Type(kControlKontoNazwa, L"Rozrachunki");
    w.Click(IDOK);
    ASSERT_TRUE(w.IsOpen());
    EXPECT_EQ(w.wnd().Get<CTabCtrl>(kSheetTabStrip).GetSelectedTab(), 2) << "the tab of the field is shown";
    EXPECT_EQ(Field(w, kOpiekun).ErrorAt(kControlFoValue), L"Pole jest wymagane");
    EXPECT_TRUE(Field(w, kOpiekun).HasFocus(kControlFoValue));
    Field(w, kOpiekun).Type(kControlFoValue, L"Kowalska");
    w.Click(IDOK);
  });
  EXPECT_TRUE(saved);
  EXPECT_EQ(Values(L"bk_Opiekun"), "Kowalska");

  EXPECT_TRUE(Edit(NewAccount(L"202"), [&](Window& w) {
    w.Type(kControlKontoNazwa, L"Rozrachunki krajowe");
    w.SelectTab(L"Budżet");
    Field(w, kOpiekun).Type(kControlFoValue, L"Nowak");
    w.Click(IDOK);
  })) << "the unique symbol that neither has is no clash";
  EXPECT_EQ(Values(L"bk_Opiekun, bk_Symbol"), "Kowalska|NULL; Nowak|NULL");
}

// Tab goes down the definition, whichever column a field stands in, and only a required field's label is
// bold.
TEST_F(TabPagesTest, TabGoesThroughTheFieldsInTheirOrderAndARequiredOneIsMarked) {
  Edit(NewAccount(L"201"), [&](Window& w) {
    w.SelectTab(L"Budżet");
    Field(w, kOpiekun).Focus(kControlFoValue);
    std::vector<UINT> reached = {kOpiekun};
    for (int press = 0; press < 20 && reached.back() != kKonto; ++press) {
      w.Press({VK_TAB});
      for (UINT place = kOpiekun; place <= kKonto; ++place) {
        if (Field(w, place).HasFocus(kControlFoValue) && place != reached.back()) reached.push_back(place);
      }
    }
    EXPECT_EQ(reached, (std::vector<UINT>{kOpiekun, kSymbol, kPriorytet, kBudzet, kMiesieczny, kData, kWaluta,
                                          kRodzaj, kKonto}));
    for (UINT place = kOpiekun; place <= kKonto; ++place) {
      EXPECT_EQ(Field(w, place).Control(kControlFoLabel).widget()->font().bold(), place == kOpiekun) << place;
    }
    w.Click(IDCANCEL);
  });
}

TEST_F(TabPagesTest, CtrlEnterInAFieldSavesAndClosesTheDialogThatHoldsItsTab) {
  const bool saved = Edit(NewAccount(L"201"), [&](Window& w) {
    w.Type(kControlKontoNazwa, L"Rozrachunki");
    w.SelectTab(L"Wydatki");
    user_.ExpectDialog([&](Window& form) {
      Field(form, 0).Type(kControlFoValue, L"Szkolenia");
      Field(form, 1).Focus(kControlFoValue);
      form.Press({.code = VK_RETURN, .ctrl = true});
    });
    Field(w, 0).Click(kControlFoAddPosition);
    EXPECT_EQ(Grid(Field(w, 0).wnd()).Column(L"Opis"), std::vector<CString>{L"Szkolenia"});
    w.SelectTab(L"Budżet");
    Field(w, kOpiekun).Type(kControlFoValue, L"Nowak");
    Field(w, kOpiekun).Focus(kControlFoValue);
    w.Press({.code = VK_RETURN, .ctrl = true});
  });
  EXPECT_TRUE(saved);
  EXPECT_EQ(Values(L"bk_Opiekun"), "Nowak");
  EXPECT_EQ(Rows(L"SELECT bp_Opis FROM fo_BudzetPozycja"), "Szkolenia");
}

TEST_F(TabPagesTest, ADictionaryEntryAddedOnTheSpotIsChosen) {
  Sql(L"INSERT INTO sl_SlownikPozycja (slp_Id, slp_IdSlownika, slp_Nazwa) VALUES (4, 1, 'Zerowy')");
  Sql(L"UPDATE fo_Pole SET fop_Sql = 'SELECT slp_Id, slp_Nazwa FROM sl_SlownikPozycja WHERE slp_IdSlownika = "
      L"1 "
      L"AND {filtr} ORDER BY slp_Nazwa' WHERE fop_Nazwa = 'Rodzaj'");
  const bool saved = Edit(NewAccount(L"201"), [&](Window& w) {
    w.Type(kControlKontoNazwa, L"Rozrachunki");
    w.SelectTab(L"Budżet");
    Field(w, kOpiekun).Type(kControlFoValue, L"Nowak");
    user_.ExpectDialog([](Window& ask) {
      EXPECT_EQ(ask.Caption(), L"Nowa pozycja słownika");
      ask.TypeKeys(L"Awaryjny");
      ask.Click(IDOK);
    });
    Field(w, kRodzaj).Click(kControlFoDictionaryAdd);
    EXPECT_EQ(Field(w, kRodzaj).Text(kControlFoValue), L"Awaryjny") << "not the last of the sorted list";
    w.Click(IDOK);
  });
  EXPECT_TRUE(saved);
  EXPECT_EQ(Values(L"bk_Rodzaj"), Rows(L"SELECT slp_Id FROM sl_SlownikPozycja WHERE slp_Nazwa = 'Awaryjny'"));
}

TEST_F(TabPagesTest, ADictionaryEntryThatTheFieldsConditionHidesIsChosenAllTheSame) {
  Sql(L"UPDATE fo_Pole SET fop_WarunekSql = 'slp_Id <= 3' WHERE fop_Nazwa = 'Rodzaj'");
  const bool saved = Edit(NewAccount(L"201"), [&](Window& w) {
    w.Type(kControlKontoNazwa, L"Rozrachunki");
    w.SelectTab(L"Budżet");
    Field(w, kOpiekun).Type(kControlFoValue, L"Nowak");
    Field(w, kRodzaj).Select(kControlFoValue, L"Operacyjny");
    user_.ExpectDialog([](Window& ask) {
      ask.TypeKeys(L"Awaryjny");
      ask.Click(IDOK);
    });
    Field(w, kRodzaj).Click(kControlFoDictionaryAdd);
    EXPECT_EQ(Field(w, kRodzaj).Text(kControlFoValue), L"Awaryjny");
    w.Click(IDOK);
  });
  EXPECT_TRUE(saved);
  EXPECT_EQ(Values(L"bk_Rodzaj"), Rows(L"SELECT slp_Id FROM sl_SlownikPozycja WHERE slp_Nazwa = 'Awaryjny'"));
}

TEST_F(TabPagesTest, AUserWhoMayNotChangeTheDictionaryIsToldSoAndAsksForNoEntry) {
  LogInWithRights({kRightChartList, kRightAddAccount, kRightEditAccount});
  Edit(NewAccount(L"201"), [&](Window& w) {
    w.SelectTab(L"Budżet");
    Field(w, kRodzaj).Click(kControlFoDictionaryAdd);
    EXPECT_EQ(user_.TakeMessageTexts(), std::vector<CString>{L"Brak uprawnień do słownika."});
    EXPECT_THAT(Field(w, kRodzaj).Items(kControlFoValue),
                testing::UnorderedElementsAre(L"Operacyjny", L"Inwestycyjny", L"Rezerwowy"));
    w.Click(IDCANCEL);
  });
  EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM sl_SlownikPozycja"), "3");
}

TEST_F(TabPagesTest, ANewAccountTakesTheNextNumberOfItsFormatOnlyWhenItIsSaved) {
  Sql(L"INSERT INTO sl_FormatNumeracji (fn_Id, fn_Nazwa, fn_Wzorzec) VALUES (1, 'Budżety', 'B/%n/2025') "
      L"UPDATE fo_ObiektDefinicja SET fod_IdFormatuNumeracji = 1 WHERE fod_Id = 1 "
      L"ALTER TABLE fo_BudzetKonta ADD bk_Numer varchar(30) NULL "
      L"INSERT INTO fo_Pole (fop_Id, fop_IdZakladki, fop_Kolejnosc, fop_Typ, fop_Nazwa, fop_NazwaOkno, "
      L"fop_Kolumna) "
      L"VALUES (20, 1, 10, 9, 'Numer', 'Numer', 'bk_Numer')");
  constexpr UINT kNumer = kKonto + 1;
  const auto open = [&](TextView number, std::function<void(Window&)> work) {
    return Edit(NewAccount(number), [&](Window& w) {
      w.Type(kControlKontoNazwa, L"Rozrachunki");
      w.SelectTab(L"Budżet");
      Field(w, kOpiekun).Type(kControlFoValue, L"Nowak");
      work(w);
    });
  };
  open(L"201", [&](Window& w) {
    EXPECT_EQ(Field(w, kNumer).Text(kControlFoValue), L"B/1/2025");
    EXPECT_FALSE(Field(w, kNumer).IsEditable(kControlFoValue));
    w.Click(IDCANCEL);
  });
  EXPECT_EQ(Rows(L"SELECT fn_Numer FROM sl_FormatNumeracji"), "0") << "a dialog given up takes no number";

  EXPECT_TRUE(open(L"201", [&](Window& w) { w.Click(IDOK); }));
  EXPECT_TRUE(open(L"202", [&](Window& w) {
    EXPECT_EQ(Field(w, kNumer).Text(kControlFoValue), L"B/2/2025");
    Field(w, kNumer).Select(kControlFoNumberMethod, L"wpisany");
    Field(w, kNumer).Type(kControlFoValue, L"B/7/2025");
    w.Click(IDOK);
  }));
  EXPECT_EQ(Values(L"bk_Numer"), "B/1/2025; B/7/2025");
  EXPECT_EQ(Rows(L"SELECT fn_Numer FROM sl_FormatNumeracji"), "1");
}

// The number that the format would give next is shown without being taken, in whatever way the number is
// given; without a format there is none to show.
TEST_F(TabPagesTest, ThePredictedNumberIsShownAndNothingIsTaken) {
  Sql(L"INSERT INTO sl_FormatNumeracji (fn_Id, fn_Nazwa, fn_Wzorzec, fn_Numer) VALUES (1, 'Budżety', 'B/%n', "
      L"4) "
      L"UPDATE fo_ObiektDefinicja SET fod_IdFormatuNumeracji = 1 WHERE fod_Id = 1 "
      L"ALTER TABLE fo_BudzetKonta ADD bk_Numer varchar(30) NULL "
      L"INSERT INTO fo_Pole (fop_Id, fop_IdZakladki, fop_Kolejnosc, fop_Typ, fop_Nazwa, fop_NazwaOkno, "
      L"fop_Kolumna) VALUES (20, 1, 10, 9, 'Numer', 'Numer', 'bk_Numer')");
  constexpr UINT kNumer = kKonto + 1;
  const Account account = NewAccount(L"201");
  auto& number = dynamic_cast<IFieldDialogContext&>(
      *Host(account).GetFoHelper()->definitions().front()->definition()->FindFieldByName(L"Numer"));
  EXPECT_TRUE(Edit(account, [&](Window& w) {
    w.Type(kControlKontoNazwa, L"Rozrachunki");
    w.SelectTab(L"Budżet");
    EXPECT_EQ(Field(w, kNumer).Text(kControlFoNumberLabel), L"Numer");
    EXPECT_EQ(number.GetAltControlId(), kControlFoNumberLabel);
    Field(w, kOpiekun).Type(kControlFoValue, L"Nowak");
    Field(w, kNumer).Select(kControlFoNumberMethod, L"wpisany");
    Field(w, kNumer).Type(kControlFoValue, L"B/9");
    Field(w, kNumer).Select(kControlFoNumberMethod, L"przewidywany numer");
    const std::vector<ui::Message> shown = user_.TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, L"Przewidywany numer ");
    EXPECT_EQ(shown[0].text, L"B/5");
    EXPECT_EQ(Field(w, kNumer).Text(kControlFoNumberMethod), L"wpisany") << "the method in force stays";
    EXPECT_EQ(Field(w, kNumer).Text(kControlFoValue), L"B/9");
    EXPECT_TRUE(Field(w, kNumer).IsEditable(kControlFoValue));
    w.Click(IDOK);
  }));
  EXPECT_EQ(Values(L"bk_Numer"), "B/9");
  EXPECT_EQ(Rows(L"SELECT fn_Numer FROM sl_FormatNumeracji"), "4");
  Edit(FetchAccount(L"201"), [&](Window& w) {
    w.SelectTab(L"Budżet");
    EXPECT_FALSE(Field(w, kNumer).Has(kControlFoNumberMethod)) << "a stored object's number is given";
    EXPECT_EQ(Field(w, kNumer).Text(kControlFoValue), L"B/9");
    EXPECT_TRUE(Field(w, kNumer).IsEditable(kControlFoValue));
    w.Click(IDCANCEL);
  });

  Sql(L"UPDATE fo_ObiektDefinicja SET fod_IdFormatuNumeracji = NULL WHERE fod_Id = 1");
  Edit(NewAccount(L"202"), [&](Window& w) {
    w.SelectTab(L"Budżet");
    Field(w, kNumer).Select(kControlFoNumberMethod, L"przewidywany numer");
    EXPECT_EQ(user_.TakeMessageTexts(), std::vector<CString>{L"Nie zdefiniowano formatu numeracji."});
    Field(w, kNumer).Select(kControlFoNumberMethod, L"kolejny z numeracji");
    EXPECT_EQ(user_.TakeMessageTexts(), std::vector<CString>{L"Nie zdefiniowano formatu numeracji."});
    EXPECT_EQ(Field(w, kNumer).Text(kControlFoNumberMethod), L"wpisany");
    EXPECT_TRUE(Field(w, kNumer).IsEditable(kControlFoValue));
    w.Click(IDCANCEL);
  });
}

// Stands for a script's object that hears the fields' events: it refuses a priority above 5.
class Listener final : public com::Dispatched<com::Implements<IUnknown>> {
 public:
  const com::MemberTable& Members() const override {
    static const com::MemberTable table{
        com::Method(L"PrzedZmianaWartosci",
                    [](Listener& self, TextView field, const Variant& value) {
                      self.heard += L"przed " + CString(field) + L" " + value.TextOr(L"") + L";";
                      return field != L"Priorytet" || value.LongOr(0) <= 5;
                    }),
        com::Method(L"PoZmianieWartosci",
                    [](Listener& self, TextView field) { self.heard += L"po " + CString(field) + L";"; }),
        com::Method(
            L"PoAktywacjiZakladki",
            [](Listener& self, LONG page) { self.heard += L"zakładka " + std::to_wstring(page) + L";"; }),
    };
    return table;
  }

  CString heard;
};

TEST_F(TabPagesTest, AScriptRefusesAChangeAndTheFieldShowsTheStoredValueAgain) {
  const Account account = NewAccount(L"201");
  const auto listener = com::Make<Listener>();
  com::PutProperty(Budget(account), L"Zdarzenia", Variant(listener.get()));
  Edit(account, [&](Window& w) {
    w.SelectTab(L"Budżet");
    Field(w, kPriorytet).Type(kControlFoValue, L"3");
    EXPECT_EQ(Value(account, L"Priorytet"), Variant(3));
    Field(w, kPriorytet).Focus(kControlFoValue);
    w.TypeKeys(L"7");
    EXPECT_EQ(Field(w, kPriorytet).Text(kControlFoValue), L"3") << "the refused 37 is taken back";
    EXPECT_EQ(Value(account, L"Priorytet"), Variant(3));
    w.Click(IDCANCEL);
  });
  EXPECT_EQ(listener->heard, L"zakładka 2;przed Priorytet 3;po Priorytet;przed Priorytet 37;");
}

// A text that the user cannot change is there to be read: longer than its half of the tab, it is read whole.
TEST_F(TabPagesTest, AComputedTextThatCannotBeChangedIsShownWhole) {
  constexpr UINT kOpis = 9;
  Sql(L"ALTER TABLE fo_BudzetKonta ADD bk_Opis varchar(200) NULL "
      L"INSERT INTO fo_Pole (fop_Id, fop_IdZakladki, fop_Kolejnosc, fop_Typ, fop_Nazwa, fop_NazwaOkno, "
      L"fop_Kolumna, fop_TylkoDoOdczytu, fop_WyliczanieSql) VALUES (40, 1, 20, 0, 'Opis', 'Opis budżetu', "
      L"'bk_Opis', 1, '''Budżet konta prowadzi '' + {Opiekun} + '', który co miesiąc rozlicza jego "
      L"wydatki''')");
  Edit(NewAccount(L"201"), [&](Window& w) {
    w.SelectTab(L"Budżet");
    Field(w, kOpiekun).Type(kControlFoValue, L"Katarzyna Nowakowska-Wiśniewska");
    w.Press({VK_TAB});
    Window opis = Field(w, kOpis);
    EXPECT_EQ(
        opis.Text(kControlFoValue),
        L"Budżet konta prowadzi Katarzyna Nowakowska-Wiśniewska, który co miesiąc rozlicza jego wydatki");
    EXPECT_TRUE(opis.ShowsWholeText(kControlFoValue));
    w.Screenshot(BuildDirectory() / "account-computed-text.png");
    w.Click(IDCANCEL);
  });
}

TEST_F(TabPagesTest, AFieldReachesItsDialogAtOnceAndNothingOnceItIsGone) {
  const Account account = NewAccount(L"201");
  auto& keeper = dynamic_cast<IFieldDialogContext&>(
      *Host(account).GetFoHelper()->definitions().front()->definition()->FindFieldByName(L"Opiekun"));
  Edit(account, [&](Window& w) {
    w.SelectTab(L"Budżet");
    EXPECT_EQ(keeper.GetControlId(), kControlFoValue);
    EXPECT_EQ(keeper.GetAltControlId(), kControlFoLabel);
    SetValue(account, L"Opiekun", L"Nowak");
    EXPECT_EQ(keeper.RefreshValue(), 0);
    EXPECT_EQ(Field(w, kOpiekun).Text(kControlFoValue), L"Nowak") << "shown before the call returned";
    w.Click(IDCANCEL);
  });
  EXPECT_EQ(keeper.GetDialogWnd(), nullptr);
  EXPECT_EQ(keeper.GetControlId(), 0);
  EXPECT_EQ(keeper.RefreshValue(), 0);
  EXPECT_EQ(keeper.RefreshList(), 0);
}

// Stands for a script that hears the links of a tab: it refuses the one that clears the counter.
class LinkListener final : public com::Dispatched<com::Implements<IUnknown>> {
 public:
  const com::MemberTable& Members() const override {
    static const com::MemberTable table{
        com::Method(
            L"PoKliknieciuLinku",
            [](LinkListener& self, TextView field) { self.heard += L"klik " + CString(field) + L";"; }),
        com::Method(L"PrzedUruchomieniemLinku",
                    [](LinkListener& self, TextView field, TextView target) {
                      self.heard += L"przed " + CString(target) + L";";
                      return field != L"Zeruj";
                    }),
        // Its flag tells that the link did not run.
        com::Method(L"PoUruchomieniuLinku",
                    [](LinkListener& self, TextView field, TextView, bool not_run) {
                      self.heard += L"po " + CString(field) + (not_run ? L" nie;" : L" tak;");
                    }),
    };
    return table;
  }

  CString heard;
};

TEST_F(TabPagesTest, ALinkRunsItsSqlWithTheTabsValuesUnlessAScriptRefusesIt) {
  Sql(L"CREATE TABLE fo_Licznik (l int) INSERT INTO fo_Licznik VALUES (0) "
      L"INSERT INTO fo_Pole (fop_Id, fop_IdZakladki, fop_Kolejnosc, fop_Typ, fop_Nazwa, fop_NazwaOkno, "
      L"fop_Sql, "
      L"fop_LinkJakoPrzycisk) VALUES "
      L"(20, 1, 10, 8, 'Przelicz', 'Dodaj priorytet', 'UPDATE fo_Licznik SET l = l + {Priorytet}', 0), "
      L"(21, 1, 11, 8, 'Zeruj', 'Zeruj licznik', 'UPDATE fo_Licznik SET l = 0', 1), "
      L"(22, 1, 12, 8, 'Zepsuty', 'Zepsuty link', 'UPDATE fo_BrakTabeli SET l = 0', 1)");
  constexpr UINT kPrzelicz = kKonto + 1;
  constexpr UINT kZeruj = kKonto + 2;
  constexpr UINT kZepsuty = kKonto + 3;
  const Account account = NewAccount(L"201");
  const auto listener = com::Make<LinkListener>();
  com::PutProperty(Budget(account), L"Zdarzenia", Variant(listener.get()));
  Edit(account, [&](Window& w) {
    w.SelectTab(L"Budżet");
    Field(w, kPriorytet).Type(kControlFoValue, L"3");
    EXPECT_EQ(Field(w, kPrzelicz).Text(kControlFoValue), L"Dodaj priorytet");
    Field(w, kPrzelicz).Click(kControlFoValue);
    Field(w, kPrzelicz).Click(kControlFoValue);
    EXPECT_EQ(Field(w, kZeruj).Text(kControlFoValue), L"Zeruj licznik");
    Field(w, kZeruj).Click(kControlFoValue);
    Field(w, kZepsuty).Click(kControlFoValue);
    EXPECT_EQ(user_.TakeMessageTexts().size(), 1u) << "the server's refusal is shown";
    w.Click(IDCANCEL);
  });
  EXPECT_EQ(Rows(L"SELECT l FROM fo_Licznik"), "6");
  EXPECT_EQ(listener->heard,
            L"klik Przelicz;przed UPDATE fo_Licznik SET l = l + 3;po Przelicz tak;"
            L"klik Przelicz;przed UPDATE fo_Licznik SET l = l + 3;po Przelicz tak;"
            L"klik Zeruj;przed UPDATE fo_Licznik SET l = 0;"
            L"klik Zepsuty;przed UPDATE fo_BrakTabeli SET l = 0;po Zepsuty nie;");
}

// A field whose value cannot be written does not keep the fields after it from being saved, and says why.
TEST_F(TabPagesTest, AFieldThatCannotBeWrittenSaysSoAndTheOthersAreSaved) {
  Sql(L"INSERT INTO fo_Pole (fop_Id, fop_IdZakladki, fop_Kolejnosc, fop_Typ, fop_Nazwa, fop_NazwaOkno, "
      L"fop_Kolumna) "
      L"VALUES (20, 1, 0, 0, 'Zepsute', 'Zepsute', 'bk_DataPrzegladu')");
  const Account account = NewAccount(L"201");
  Edit(account, [&](Window& w) {
    w.SelectTab(L"Budżet");
    Field(w, 0).Type(kControlFoValue, L"nie data");
    EXPECT_NE(Field(w, 0).ErrorAt(kControlFoValue), L"") << "the failed write is shown at once";
    // Set as a program would, so that only the save of the page takes it.
    Field(w, 1 + kOpiekun).Control(kControlFoValue).SetWindowText(L"Nowak");
    w.SelectTab(L"Wydatki");
    w.Click(IDOK);
    EXPECT_TRUE(w.IsOpen());
    EXPECT_EQ(w.wnd().Get<CTabCtrl>(kSheetTabStrip).GetSelectedTab(), 2) << "the tab of the field is shown";
    EXPECT_NE(Field(w, 0).ErrorAt(kControlFoValue), L"");
    EXPECT_TRUE(Field(w, 0).HasFocus(kControlFoValue));
    w.Click(IDCANCEL);
  });
  EXPECT_EQ(Value(account, L"Opiekun"), Variant(L"Nowak"));
}

}  // namespace
}  // namespace test
