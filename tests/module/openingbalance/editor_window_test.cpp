#include <QClipboard>
#include <QGuiApplication>

#include "tests/module/openingbalance/editor_window_test.h"

namespace test {
namespace {

using testing::ElementsAre;

TEST_F(EditorWindowTest, PositionsTypedByKeyboardAreSavedWithAltS) {
  const HRESULT entered = Wprowadz([](Window& window, CBilansOtwarciaDlg& dialog) {
    EXPECT_EQ(window.Caption(), L"Bilans otwarcia roku 2025");
    EXPECT_EQ(window.Text(kControlBilansOtwarciaTytul), L"Bilans otwarcia roku 2025");
    window.TypeKeys(L"100\n1250,5\n\n201\n");
    window.Press({VK_TAB});
    window.TypeKeys(L"1000\n");
    const Grid grid(window.wnd());
    EXPECT_EQ(grid.Column(L"Konto"), (std::vector<CString>{L"100", L"201", L""}));
    EXPECT_EQ(grid.Cell(1, L"Kwota Wn"), L"1 250,50");
    EXPECT_EQ(grid.Cell(2, L"Kwota Ma"), L"1 000,00");
    EXPECT_EQ(dialog.grid().RoznicaBilansowa(), L"Różnica bilansowa: 250,50 (Wn)");
    EXPECT_TRUE(dialog.PozycjeZmienione());
    window.Press({.code = 'S', .alt = true});
    // The button shows itself pressed before it acts.
    EXPECT_TRUE(WaitUntil([&] { return !window.IsOpen(); }));
  });
  EXPECT_EQ(entered, S_OK);
  EXPECT_EQ(Positions(), "100|1|1250.5000|NULL|PLN|1.0000; 201|2|NULL|1000.0000|PLN|1.0000");
  EXPECT_THAT(user_.TakeMessageTexts(), ElementsAre());
}

TEST_F(EditorWindowTest, AnAmountPastedByKeyboardIsCheckedAsATypedOne) {
  Enter({L"100 Wn 10", L"201 Ma 10"});
  EXPECT_EQ(Wprowadz([](Window& window, CBilansOtwarciaDlg& dialog) {
              dialog.grid().UstawBiezacaKomorke(1, kKolumnaKwotaMa);
              QGuiApplication::clipboard()->setText(QStringLiteral("1 234,56"));
              window.Press({.code = 'V', .ctrl = true});
              EXPECT_EQ(dialog.grid().Pending(), L"1 234,56");
              window.Press({VK_RETURN});
              EXPECT_EQ(Grid(window.wnd()).Cell(2, L"Kwota Ma"), L"1 234,56");
              window.Click(IDOK);
            }),
            S_OK);
  EXPECT_EQ(Positions(), "100|1|10.0000|NULL|PLN|1.0000; 201|2|NULL|1234.5600|PLN|1.0000");
}

TEST_F(EditorWindowTest, F2InTheNewRowChoosesTheAccountFromTheChart) {
  AddAccount(L"300", {{L"ko_Bilansowe", false}, {L"ko_Wynikowe", true}});
  Enter({L"100 Wn 10"});
  EXPECT_EQ(Wprowadz([this](Window& window, CBilansOtwarciaDlg& dialog) {
              window.Press({VK_INSERT});
              user_.ExpectDialog([](Window& chart) {
                Grid grid(chart.wnd());
                EXPECT_EQ(grid.Column(L"Numer"), (std::vector<CString>{L"100", L"201", L"202"}));
                grid.ClickRow(3);
                chart.Press({VK_RETURN});
              });
              window.Press({VK_F2});
              EXPECT_EQ(Grid(window.wnd()).Column(L"Konto"), (std::vector<CString>{L"100", L"202", L""}));
              EXPECT_EQ(dialog.grid().BiezacyWiersz(), 1);
              window.TypeKeys(L"\n25\n");
              window.Click(IDOK);
            }),
            S_OK);
  EXPECT_EQ(Positions(), "100|1|10.0000|NULL|PLN|1.0000; 202|1|25.0000|NULL|PLN|1.0000");
}

// F7 of the table's keys finds an account by its number or its name; Enter goes on to the next, round to the
// first, and Esc goes back to the table, where the amount is typed into the account found.
TEST_F(EditorWindowTest, F7FindsAnAccountAndEscGoesBackToItsAmount) {
  AddAccount(L"203", {{L"ko_Nazwa", L"Rozrachunki z odbiorcami"}});
  AddAccount(L"204", {{L"ko_Nazwa", L"Rozrachunki z dostawcami"}});
  Enter({L"100 Wn 10", L"203 Ma 5", L"204 Ma 5"});
  EXPECT_EQ(Wprowadz([](Window& window, CBilansOtwarciaDlg& dialog) {
              const auto found = [&] {
                return dialog.grid().Wartosc(dialog.grid().BiezacyWiersz(), L"ko_Nr");
              };
              dialog.grid().UstawBiezacaKomorke(0, kKolumnaKwotaMa);
              window.Press({VK_F7});
              window.TypeKeys(L"rozrach");
              EXPECT_EQ(found(), L"203");
              window.Press({VK_RETURN});
              EXPECT_EQ(found(), L"204");
              window.Press({VK_F7});
              EXPECT_EQ(found(), L"203");
              window.TypeKeys(L"x");
              EXPECT_TRUE(window.Shows(L"Nie znaleziono"));
              EXPECT_EQ(found(), L"203");
              window.Press({VK_BACK});
              window.Press({VK_ESCAPE});
              EXPECT_FALSE(window.Shows(L"Nie znaleziono"));
              window.TypeKeys(L"7\n");
              window.Click(IDOK);
            }),
            S_OK);
  EXPECT_EQ(Positions(),
            "100|1|10.0000|NULL|PLN|1.0000; 203|2|NULL|7.0000|PLN|1.0000; 204|2|NULL|5.0000|PLN|1.0000");
}

TEST_F(EditorWindowTest, AnApprovedBalanceIsOnlyShownAndSaysWhy) {
  Enter({L"100 Wn 10", L"201 Ma 10"});
  ASSERT_EQ(NewBalance()->Zatwierdz(nullptr, instance(), 1), S_OK);
  EXPECT_EQ(Wprowadz([](Window& window, CBilansOtwarciaDlg& dialog) {
              EXPECT_TRUE(window.Shows(L"Bilans otwarcia został już zatwierdzony."));
              EXPECT_TRUE(dialog.grid().IsReadOnly());
              dialog.grid().UstawBiezacaKomorke(0, kKolumnaKwotaWn);
              window.TypeKeys(L"5\n");
              EXPECT_EQ(Grid(window.wnd()).Cell(1, L"Kwota Wn"), L"10,00");
              EXPECT_FALSE(window.Has(IDOK) && window.IsEditable(IDOK));
              window.Press({VK_ESCAPE});
            }),
            S_FALSE);
  EXPECT_EQ(Positions(), "100|1|10.0000|NULL|PLN|1.0000; 201|2|NULL|10.0000|PLN|1.0000");
}

TEST_F(EditorWindowTest, ClearingAllEntriesAsksTwiceAndLeavesTheWindowModified) {
  Enter({L"100 Wn 10", L"201 Ma 10"});
  EXPECT_EQ(Wprowadz([this](Window& window, CBilansOtwarciaDlg& dialog) {
              user_.AnswerNextMessage(IDYES);
              user_.AnswerNextMessage(IDNO);
              window.Click(kLinkUsunWszystkieZapisy);
              EXPECT_EQ(dialog.grid().SumaWn(), Zl(10));
              EXPECT_FALSE(dialog.PozycjeZmienione());
              user_.AnswerNextMessage(IDYES);
              user_.AnswerNextMessage(IDYES);
              window.Click(kLinkUsunWszystkieZapisy);
              EXPECT_EQ(dialog.grid().SumaWn(), base::Money());
              EXPECT_TRUE(dialog.PozycjeZmienione());
              EXPECT_EQ(user_.TakeMessageTexts().size(), 4u);
              window.Click(IDOK);
            }),
            S_OK);
  EXPECT_EQ(Positions(), "");
}

class EditorAtTwiceTheSizeTest : public EditorWindowTest {
 protected:
  EditorAtTwiceTheSizeTest() : EditorWindowTest(kLaptopScreenAtTwiceTheSize) {}
};

// The window once grew past the screen with its buttons, and its table squeezed the names of the accounts
// into what the amounts left of its width.
TEST_F(EditorAtTwiceTheSizeTest, TheWindowFitsTheScreenAndItsTableScrollsRatherThanCutTheNames) {
  AddAccount(L"203", {{L"ko_Nazwa", L"Rozrachunki z odbiorcami krajowymi"}});
  Enter({L"100 Wn 10", L"203 Ma 10"});
  EXPECT_EQ(Wprowadz([](Window& window, CBilansOtwarciaDlg& dialog) {
              EXPECT_TRUE(window.IsWithinScreen());
              const Grid grid(window.wnd());
              for (int row = 1; row <= 2; ++row) EXPECT_FALSE(grid.IsClipped(row, L"Nazwa")) << row;
              dialog.grid().UstawBiezacaKomorke(1, kKolumnaWaluta);
              EXPECT_TRUE(grid.FooterIsUnderItsColumns());
              EXPECT_EQ(grid.Footer(L"Kwota Ma"), L"10,00");
              window.Click(IDCANCEL);
            }),
            S_FALSE);
}

}  // namespace
}  // namespace test

namespace test {
namespace {

TEST_F(AmountWindowsTest, F6EntersADebitInEurosWithTwoBatchesThatAddUpToIt) {
  Enter({L"100 Ma 430"});
  EXPECT_EQ(Wprowadz([this](Window& window, CBilansOtwarciaDlg& dialog) {
              dialog.grid().UstawBiezacaKomorke(1, kKolumnaKonto);
              window.TypeKeys(L"140\n");
              user_.ExpectDialog([this](Window& amount) {
                EXPECT_EQ(amount.Caption(), L"Kwota Wn");
                EXPECT_EQ(amount.Items(kControlWalutaPozycji), (std::vector<CString>{L"PLN", L"EUR"}));
                EXPECT_FALSE(amount.IsEditable(kControlKwotaWWalucie));
                amount.Select(kControlWalutaPozycji, L"EUR");
                amount.Type(kControlKwotaPln, L"430");
                amount.Type(kControlKwotaWWalucie, L"100");
                user_.ExpectDialog([this](Window& list) {
                  EXPECT_TRUE(list.Shows(L"Konto: 140, waluta: EUR, kwota w walucie: 100,00."));
                  AddBatch(list, L"WB 12/2024", L"60", L"4,3", user_);
                  AddBatch(list, L"WB 14/2024", L"40", L"4,3", user_);
                  EXPECT_EQ(Grid(list.wnd()).Column(L"Kurs"), (std::vector<CString>{L"4,3000", L"4,3000"}));
                  list.Click(IDOK);
                });
                amount.Click(kLinkHistoriaWplywow);
                amount.Click(IDOK);
              });
              window.Press({VK_F6});
              const Grid grid(window.wnd());
              EXPECT_EQ(grid.Cell(2, L"Kwota Wn"), L"430,00");
              EXPECT_TRUE(dialog.grid().Wartosc(1, L"bWaluta").BoolOr(false));
              EXPECT_EQ(dialog.grid().RoznicaBilansowa(), L"");
              window.Click(IDOK);
            }),
            S_OK);
  EXPECT_EQ(Positions(), "100|2|NULL|430.0000|PLN|1.0000; 140|1|430.0000|NULL|EUR|4.3000");
  EXPECT_EQ(Batches(), "140|1|WB 12/2024|60.0000|4.3000|1; 140|2|WB 14/2024|40.0000|4.3000|1");
}

TEST_F(AmountWindowsTest, TheBatchesContextMenuMovesAndRemovesThem) {
  Enter({L"100 Ma 430", L"140 Wn 430 100 EUR"});
  EXPECT_EQ(InTheBatchesOfTheFirstDebit([this](Window& list) {
              AddBatch(list, L"WB 1", L"60", L"4,3", user_);
              AddBatch(list, L"WB 2", L"40", L"4,3", user_);
              Grid grid(list.wnd());
              grid.ClickRow(2);
              user_.ExpectMenu(kCmdDostawaWGore);
              list.OpenContextMenu();
              EXPECT_EQ(grid.Column(L"Dokument źródłowy"), (std::vector<CString>{L"WB 2", L"WB 1"}));
              user_.AnswerNextMessage(IDYES);
              user_.ExpectMenu(kLinkUsunDostawe);
              list.OpenContextMenu();
              EXPECT_THAT(user_.TakeMessageTexts(), ElementsAre(L"Czy na pewno usunąc wybraną dostawę?"));
              EXPECT_EQ(grid.Column(L"Dokument źródłowy"), (std::vector<CString>{L"WB 1"}));
            }),
            S_FALSE);
  EXPECT_EQ(Batches(), "");
}

TEST_F(AmountWindowsTest, RemovingTheLastBatchLeavesTheCursorOnTheNewLastOne) {
  Enter({L"100 Ma 430", L"140 Wn 430 100 EUR"});
  EXPECT_EQ(InTheBatchesOfTheFirstDebit([this](Window& list) {
              for (const TextView document : {L"WB 1", L"WB 2", L"WB 3"})
                AddBatch(list, document, L"10", L"4,3", user_);
              Grid grid(list.wnd());
              grid.ClickRow(3);
              user_.AnswerNextMessage(IDYES);
              list.Click(kLinkUsunDostawe);
              EXPECT_EQ(grid.Column(L"Dokument źródłowy"), (std::vector<CString>{L"WB 1", L"WB 2"}));
              EXPECT_EQ(grid.CurrentRow(), 2);
            }),
            S_FALSE);
}

TEST_F(AmountWindowsTest, BatchesThatDoNotAddUpKeepTheListOpenAndCancelLeavesTheBalanceAlone) {
  Enter({L"100 Ma 430", L"140 Wn 430 100 EUR"});
  const HRESULT entered = Wprowadz([this](Window& window, CBilansOtwarciaDlg& dialog) {
    dialog.grid().UstawBiezacaKomorke(1, kKolumnaKwotaWn);
    user_.ExpectDialog([this](Window& amount) {
      user_.ExpectDialog([this](Window& list) {
        AddBatch(list, L"WB 1", L"90", L"4,3", user_);
        list.Click(IDOK);
        EXPECT_TRUE(list.IsOpen());
        EXPECT_TRUE(list.Shows(L"Suma dostaw pozycji walutowej nie jest równa jej kwocie w walucie."));
        list.Click(IDCANCEL);
      });
      amount.Click(kLinkHistoriaWplywow);
      user_.ExpectDialog([this](Window& list) {
        AddBatch(list, L"WB 2", L"100", L"4,3", user_);
        list.Click(IDOK);
      });
      amount.Click(kLinkHistoriaWplywow);
      amount.Click(IDCANCEL);
    });
    window.Press({VK_F6});
    window.Click(IDOK);
  });
  EXPECT_EQ(entered, S_OK);
  EXPECT_EQ(Batches(), "");
}

// An amount too large to be one was once read as nothing, and OK stored the position as zero.
TEST_F(AmountWindowsTest, AnAmountThatIsNoAmountKeepsTheAmountsWindowOpen) {
  Enter({L"100 Wn 430", L"201 Ma 430"});
  EXPECT_EQ(Wprowadz([this](Window& window, CBilansOtwarciaDlg& dialog) {
              dialog.grid().UstawBiezacaKomorke(0, kKolumnaKwotaWn);
              user_.ExpectDialog([](Window& amount) {
                amount.Type(kControlKwotaPln, L"99999999999999999999");
                amount.Click(IDOK);
                EXPECT_TRUE(amount.IsOpen());
                EXPECT_TRUE(amount.Shows(L"Wpisany tekst nie jest kwotą."));
                amount.Click(IDCANCEL);
              });
              window.Press({VK_F6});
              EXPECT_EQ(dialog.grid().SumaWn(), Zl(430));
              window.Click(IDOK);
            }),
            S_OK);
  EXPECT_EQ(Positions(), "100|1|430.0000|NULL|PLN|1.0000; 201|2|NULL|430.0000|PLN|1.0000");
}

// OK of the amount's window, which shows a read-only balance's position, once stored it again, and a side
// without a position got one: a balance that is only shown counted as changed.
TEST_F(AmountWindowsTest, TheAmountOfABalanceThatIsOnlyShownIsShownAndNotStored) {
  Enter({L"100 Ma 430", L"140 Wn 430 100 EUR"});
  ASSERT_EQ(NewBalance()->Zatwierdz(nullptr, instance(), 1), S_OK);
  EXPECT_EQ(Wprowadz([this](Window& window, CBilansOtwarciaDlg& dialog) {
              for (const LONG column : {kKolumnaKwotaWn, kKolumnaKwotaMa}) {
                dialog.grid().UstawBiezacaKomorke(1, column);
                user_.ExpectDialog([column](Window& amount) {
                  EXPECT_EQ(amount.Caption(), column == kKolumnaKwotaWn ? L"Kwota Wn" : L"Kwota Ma");
                  EXPECT_FALSE(amount.IsEditable(kControlKwotaPln));
                  amount.Click(IDOK);
                });
                window.Press({VK_F6});
              }
              EXPECT_FALSE(dialog.PozycjeZmienione());
              EXPECT_EQ(dialog.grid().Wartosc(1, L"dko_KwotaWn"), Variant(Zl(430)));
              window.Press({VK_ESCAPE});
            }),
            S_FALSE);
  EXPECT_EQ(Positions(), "100|2|NULL|430.0000|PLN|1.0000; 140|1|430.0000|NULL|EUR|4.3000");
}

}  // namespace
}  // namespace test

namespace test {
namespace {

TEST_F(SettlementWindowsTest, F11KeysTheAmountOfASettlementAccountAsTheSumOfItsDocuments) {
  Enter({L"100 Ma 350"});
  EXPECT_EQ(Wprowadz([this](Window& window, CBilansOtwarciaDlg& dialog) {
              dialog.grid().UstawBiezacaKomorke(1, kKolumnaKonto);
              window.TypeKeys(L"203\n");
              EXPECT_TRUE(dialog.grid().JestKontemRozrachunkowym(1));
              user_.ExpectDialog([this](Window& documents) {
                EXPECT_EQ(documents.Caption(), L"Rozrachunki konta 203 – strona Wn");
                AddDocument(documents, L"FV 1/12/2024", L"200", user_);
                AddDocument(documents, L"FV 7/12/2024", L"150", user_);
                EXPECT_EQ(Grid(documents.wnd()).Column(L"Numer"),
                          (std::vector<CString>{L"FV 1/12/2024", L"FV 7/12/2024"}));
                documents.Click(IDCANCEL);
              });
              window.Press({VK_F11});
              EXPECT_EQ(Grid(window.wnd()).Cell(2, L"Kwota Wn"), L"350,00");
              EXPECT_EQ(dialog.grid().RoznicaBilansowa(), L"");
              // An amount typed in only asks, as it is taken, whether to open the documents.
              dialog.grid().UstawBiezacaKomorke(1, kKolumnaKwotaMa);
              user_.AnswerNextMessage(IDNO);
              window.TypeKeys(L"5\n");
              EXPECT_THAT(user_.TakeMessageTexts(),
                          ElementsAre(testing::StartsWith(L"Wprowadzanie kwoty na konto rozrachunkowe")));
              EXPECT_EQ(dialog.grid().Pending(), std::nullopt);
              window.Click(IDOK);
            }),
            S_OK);
  EXPECT_EQ(Positions(), "100|2|NULL|350.0000|PLN|1.0000; 203|1|350.0000|NULL|PLN|1.0000");
  EXPECT_EQ(Documents(), "FV 1/12/2024|39|200.0000|203|1; FV 7/12/2024|39|150.0000|203|1");
}

TEST_F(SettlementWindowsTest, ClearingASettlementAccountTakesItsDocumentsOutOfTheBalance) {
  Enter({L"100 Ma 350"});
  EXPECT_EQ(Wprowadz([this](Window& window, CBilansOtwarciaDlg& dialog) {
              dialog.grid().UstawBiezacaKomorke(1, kKolumnaKonto);
              window.TypeKeys(L"203\n");
              user_.ExpectDialog([this](Window& documents) {
                AddDocument(documents, L"FV 1/12/2024", L"350", user_);
                documents.Click(IDCANCEL);
              });
              window.Press({VK_F9});
              EXPECT_EQ(dialog.grid().SumaWn(), Zl(350));
              user_.AnswerNextMessage(IDYES);
              user_.AnswerNextMessage(IDYES);
              dialog.SendCommand(kCmdUsunZapisyKonta);
              EXPECT_THAT(user_.TakeMessageTexts(),
                          ElementsAre(L"Czy usunąć wszystkie zapisy na koncie 203?",
                                      testing::HasSubstr(L"Rozrachunki dodane zostaną usunięte")));
              EXPECT_EQ(dialog.grid().SumaWn(), base::Money());
              window.Click(IDOK);
            }),
            S_OK);
  EXPECT_EQ(Documents(), "");
}

}  // namespace
}  // namespace test
