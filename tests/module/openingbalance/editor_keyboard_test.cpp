// What the editor takes from the keyboard, and where its windows leave the focus.

#include <QApplication>
#include <QTest>

#include "tests/module/openingbalance/editor_window_test.h"

namespace test {
namespace {

using testing::ElementsAre;

constexpr TextView kKwotaNieDoPrzyjecia =
    L"Kwota musi być nieujemna i mieć najwyżej dwa miejsca po przecinku.";

// The balance holds what its scripts may set. A refused text stays in the cell for the user to mend, and
// "Zapisz" does not save past it.
TEST_F(EditorWindowTest, AnAmountTheBalanceCannotHoldIsRefusedInItsCell) {
  struct Case {
    const wchar_t* typed;
    const wchar_t* shown;  // what the cell shows afterwards
  };
  const Case cases[] = {
      {L"-5", nullptr},    {L"0,01", L"0,01"},  {L"1,005", nullptr},
      {L"0,001", nullptr}, {L"-0,00", L"0,00"}, {L"1 005", L"1 005,00"},
  };
  Enter({L"100 Wn 10"});
  EXPECT_EQ(Wprowadz([&](Window& window, CBilansOtwarciaDlg& dialog) {
              CString shown = L"0,00";
              for (const Case& c : cases) {
                dialog.grid().UstawBiezacaKomorke(0, kKolumnaKwotaMa);
                window.TypeKeys(CString(c.typed) + L"\n");
                if (!c.shown) {
                  EXPECT_THAT(user_.TakeMessageTexts(), ElementsAre(kKwotaNieDoPrzyjecia)) << c.typed;
                  EXPECT_EQ(dialog.grid().Pending(), CString(c.typed));
                  window.Press({VK_ESCAPE});
                } else {
                  EXPECT_THAT(user_.TakeMessageTexts(), ElementsAre()) << c.typed;
                  shown = c.shown;
                }
                EXPECT_EQ(Grid(window.wnd()).Cell(1, L"Kwota Ma"), shown) << c.typed;
              }
              dialog.grid().UstawBiezacaKomorke(0, kKolumnaKwotaWn);
              window.TypeKeys(L"0,005");
              window.Click(IDOK);
              EXPECT_TRUE(window.IsOpen());
              EXPECT_THAT(user_.TakeMessageTexts(), ElementsAre(kKwotaNieDoPrzyjecia));
              window.Press({VK_ESCAPE});
              window.Click(IDOK);
            }),
            S_OK);
  EXPECT_EQ(Positions(), "100|1|10.0000|NULL|PLN|1.0000; 100|2|NULL|1005.0000|PLN|1.0000");
}

// The hint line sends to F6 for the amount's currency: an amount being typed is taken as Tab takes it, so
// that the window opens with it.
TEST_F(AmountWindowsTest, F6TakesTheAmountBeingTypedIntoTheAmountsWindow) {
  Enter({L"100 Wn 10"});
  EXPECT_EQ(Wprowadz([this](Window& window, CBilansOtwarciaDlg& dialog) {
              dialog.grid().UstawBiezacaKomorke(0, kKolumnaKwotaWn);
              window.TypeKeys(L"1250,5");
              user_.ExpectDialog([](Window& amount) {
                EXPECT_EQ(amount.Text(kControlKwotaPln), L"1 250,50");
                amount.Click(IDOK);
              });
              window.Press({VK_F6});
              EXPECT_EQ(dialog.grid().Pending(), std::nullopt);
              EXPECT_EQ(Grid(window.wnd()).Cell(1, L"Kwota Wn"), L"1 250,50");
              // One that the balance cannot hold opens nothing.
              window.Press({VK_TAB});
              window.TypeKeys(L"-3");
              window.Press({VK_F6});
              EXPECT_THAT(user_.TakeMessageTexts(), ElementsAre(kKwotaNieDoPrzyjecia));
              window.Press({VK_ESCAPE});
              window.Click(IDOK);
            }),
            S_OK);
  EXPECT_EQ(Positions(), "100|1|1250.5000|NULL|PLN|1.0000");
}

// Alt with a letter that no control of the window takes once typed the letter into the new account's cell.
TEST_F(EditorWindowTest, AltWithALetterTypesNothingIntoTheTable) {
  EXPECT_EQ(Wprowadz([](Window& window, CBilansOtwarciaDlg& dialog) {
              window.Press({VK_INSERT});
              // As a keyboard sends it: with the letter's text.
              for (const Qt::Key letter : {Qt::Key_K, Qt::Key_Q, Qt::Key_2})
                QTest::keyClick(QApplication::focusWidget(), letter, Qt::AltModifier);
              ProcessEvents();
              EXPECT_EQ(dialog.grid().Pending(), std::nullopt);
              window.TypeKeys(L"2");
              EXPECT_EQ(dialog.grid().Pending(), L"2");
              window.Press({VK_ESCAPE});
              window.Click(IDCANCEL);
            }),
            S_FALSE);
}

TEST_F(EditorWindowTest, TheEditorOffersNoHelpThatItCannotGive) {
  EXPECT_EQ(Wprowadz([](Window& window, CBilansOtwarciaDlg&) {
              EXPECT_FALSE(window.Has(ID_HELP));
              EXPECT_FALSE(window.Shows(L"Pomoc"));
              window.Click(IDCANCEL);
            }),
            S_FALSE);
}

// Once a batch was added the focus stayed on "Dodaj", and the next Enter began another one.
TEST_F(AmountWindowsTest, AfterABatchIsAddedEnterGoesToTheListAndNotToAnotherBatch) {
  Enter({L"100 Ma 430", L"140 Wn 430 100 EUR"});
  EXPECT_EQ(InTheBatchesOfTheFirstDebit([this](Window& list) {
              AddBatch(list, L"WB 1", L"60", L"4,3", user_);
              EXPECT_FALSE(list.HasFocus(kLinkDodajDostawe));
              user_.ExpectDialog([](Window& batch) {
                EXPECT_EQ(batch.Text(kControlDokumentDostawy), L"WB 1");
                batch.Click(IDCANCEL);
              });
              list.Press({VK_RETURN});
            }),
            S_FALSE);
}

// Each letter of the batch list leads to one command: "Dodaj" and the move down once shared D, so that Alt+D
// only went to one of them.
TEST_F(AmountWindowsTest, AltWithTheListsLettersAddsAndMovesBatches) {
  Enter({L"100 Ma 430", L"140 Wn 430 100 EUR"});
  EXPECT_EQ(InTheBatchesOfTheFirstDebit([this](Window& list) {
              AddBatch(list, L"WB 1", L"60", L"4,3", user_);
              bool added = false;
              user_.ExpectDialog([&added](Window& batch) {
                added = true;
                batch.Click(IDCANCEL);
              });
              list.Press({.code = 'D', .alt = true});
              // A button shows itself pressed for a moment first.
              EXPECT_TRUE(WaitUntil([&] { return added; }));
              AddBatch(list, L"WB 2", L"40", L"4,3", user_);
              Grid grid(list.wnd());
              const auto documents = [&] { return grid.Column(L"Dokument źródłowy"); };
              grid.ClickRow(1);
              list.Press({.code = 'W', .alt = true});
              EXPECT_TRUE(WaitUntil([&] { return documents() == std::vector<CString>{L"WB 2", L"WB 1"}; }));
              list.Press({.code = 'S', .alt = true});
              EXPECT_TRUE(WaitUntil([&] { return documents() == std::vector<CString>{L"WB 1", L"WB 2"}; }));
            }),
            S_FALSE);
}

// The amount of a settlement account is the sum of its documents: one typed into its cell offers its first
// new document what the others lack of it, whether Enter takes it after the question or F11 opens the
// documents at once.
TEST_F(SettlementWindowsTest, AnAmountTypedForASettlementAccountIsOfferedToItsFirstDocument) {
  Enter({L"100 Ma 470"});
  EXPECT_EQ(Wprowadz([this](Window& window, CBilansOtwarciaDlg& dialog) {
              dialog.grid().UstawBiezacaKomorke(1, kKolumnaKonto);
              window.TypeKeys(L"203\n");
              dialog.grid().UstawBiezacaKomorke(1, kKolumnaKwotaWn);
              const auto add_offered = [&](TextView typed, TextView offered, TextView number) {
                user_.ExpectDialog([=, this, &dialog](Window& documents) {
                  // What was typed stays in its cell while the documents are shown.
                  EXPECT_EQ(dialog.grid().Pending(), CString(typed));
                  user_.ExpectDialog([=](Window& document) {
                    EXPECT_EQ(document.Text(1005), offered);
                    document.Type(1002, number);
                    document.Click(IDOK);
                  });
                  documents.Click(2113);
                  // The second is offered nothing.
                  user_.ExpectDialog([](Window& document) {
                    EXPECT_EQ(document.Text(1005), L"0,00");
                    document.Click(IDCANCEL);
                  });
                  documents.Click(2113);
                  documents.Click(IDCANCEL);
                });
              };
              user_.AnswerNextMessage(IDYES);
              add_offered(L"350", L"350,00", L"FV 1/12/2024");
              window.TypeKeys(L"350\n");
              EXPECT_THAT(user_.TakeMessageTexts(),
                          ElementsAre(testing::StartsWith(L"Wprowadzanie kwoty na konto rozrachunkowe")));
              EXPECT_EQ(Grid(window.wnd()).Cell(2, L"Kwota Wn"), L"350,00");
              dialog.grid().UstawBiezacaKomorke(1, kKolumnaKwotaWn);
              add_offered(L"470", L"120,00", L"FV 7/12/2024");
              window.TypeKeys(L"470");
              window.Press({VK_F11});
              EXPECT_THAT(user_.TakeMessageTexts(), ElementsAre());
              EXPECT_EQ(Grid(window.wnd()).Cell(2, L"Kwota Wn"), L"470,00");
              window.Click(IDOK);
            }),
            S_OK);
  EXPECT_EQ(Positions(), "100|2|NULL|470.0000|PLN|1.0000; 203|1|470.0000|NULL|PLN|1.0000");
  EXPECT_EQ(Documents(), "FV 1/12/2024|39|350.0000|203|1; FV 7/12/2024|39|120.0000|203|1");
}

// Once a document was added the focus stayed on "Dodaj", and the next Enter began another one.
TEST_F(SettlementWindowsTest, AfterADocumentIsAddedEnterGoesToTheListAndNotToAnotherDocument) {
  Enter({L"100 Ma 350"});
  EXPECT_EQ(Wprowadz([this](Window& window, CBilansOtwarciaDlg& dialog) {
              dialog.grid().UstawBiezacaKomorke(1, kKolumnaKonto);
              window.TypeKeys(L"203\n");
              user_.ExpectDialog([this](Window& documents) {
                AddDocument(documents, L"FV 1/12/2024", L"350", user_);
                EXPECT_FALSE(documents.HasFocus(2113));
                user_.ExpectDialog([](Window& document) {
                  EXPECT_EQ(document.Text(1002), L"FV 1/12/2024");
                  document.Click(IDCANCEL);
                });
                documents.Press({VK_RETURN});
                documents.Click(IDCANCEL);
              });
              window.Press({VK_F11});
              window.Click(IDCANCEL);
            }),
            S_FALSE);
}

}  // namespace
}  // namespace test
