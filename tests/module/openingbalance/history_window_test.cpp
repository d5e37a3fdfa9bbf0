#include "module/openingbalance/windows/editor/bilans_otwarcia_dlg.h"
#include "module/resources/bilans_otwarcia_dialog.h"
#include "tests/module/openingbalance/balance_test.h"
#include "tests/support/ui/grid.h"
#include "tests/support/ui/user.h"

namespace test {
namespace {

using testing::ElementsAre;

// The change log of a balance that was entered, approved and corrected once.
class HistoryWindowTest : public BalanceTest {
 protected:
  HistoryWindowTest() {
    for (const TextView number : {L"100", L"201", L"202"}) AddAccount(number);
    Enter({L"100 Wn 10", L"201 Ma 10"});
    EXPECT_EQ(NewBalance()->Zatwierdz(nullptr, instance(), 1), S_OK);
    editor = [](CCoBilansOtwarcia& balance) {
      com::Check(balance.UstawKwotyPozycji(L"201", kStronaMa, Zl(4), Zl(4), L"PLN", false));
      com::Check(balance.UstawKwotyPozycji(L"202", kStronaMa, Zl(6), Zl(6), L"PLN", false));
      com::Check(SaveAsTheEditorDoes(balance));
      return WynikEdytoraBO{IDOK, true};
    };
    user_.AnswerNextMessage(IDYES);
    EXPECT_EQ(NewBalance()->Koryguj(nullptr, instance()), S_OK);
    user_.TakeMessages();
    ZarejestrujOknaBilansuOtwarcia();
  }

  User user_{kLaptopScreen};
};

TEST_F(HistoryWindowTest, TheChangesAreFilteredByKindAndACorrectionShowsWhatItChanged) {
  user_.ExpectDialog([this](Window& window) {
    EXPECT_EQ(
        window.Items(kControlTypZmianyBO),
        (std::vector<CString>{L"(dowolna)", L"Zatwierdzenie", L"Korekta", L"Utworzenie", L"Przeniesienie"}));
    EXPECT_EQ(Grid(window.wnd()).Column(L"Typ"),
              (std::vector<CString>{L"Utworzenie", L"Zatwierdzenie", L"Korekta"}));
    // The day of each change, without its time.
    EXPECT_THAT(Grid(window.wnd()).Column(L"Data"),
                testing::Each(testing::AllOf(testing::SizeIs(10), testing::Not(testing::HasSubstr(L":")))));
    window.Select(kControlTypZmianyBO, L"Korekta");
    const Grid corrections(window.wnd());
    EXPECT_EQ(corrections.Column(L"Typ"), (std::vector<CString>{L"Korekta"}));
    user_.ExpectDialog([](Window& details) {
      EXPECT_THAT(details.Caption(), testing::StartsWith(L"Historia bilansu otwarcia z 20"));
      const Grid grid(details.wnd());
      EXPECT_EQ(grid.Column(L"Konto"), (std::vector<CString>{L"201", L"202"}));
      EXPECT_EQ(grid.Column(L"Typ"), (std::vector<CString>{L"Zmiana wartości", L"Dodano zapis"}));
      EXPECT_EQ(grid.Column(L"Stan przed"), (std::vector<CString>{L"10,00", L"0,00"}));
      EXPECT_EQ(grid.Column(L"Stan po"), (std::vector<CString>{L"4,00", L"6,00"}));
      EXPECT_EQ(grid.Column(L"Strona"), (std::vector<CString>{L"Ma", L"Ma"}));
      details.Close();
    });
    window.Click(kLinkSzczegolyZmianyBO);
    window.Select(kControlTypZmianyBO, L"(dowolna)");
    Grid all(window.wnd());
    EXPECT_EQ(all.RowCount(), 3);
    all.ClickRow(1);
    window.Click(kLinkSzczegolyZmianyBO);
    EXPECT_THAT(user_.TakeMessageTexts(),
                ElementsAre(L"Opcja dostępna dla wpisów typu \"Korekta\" oraz \"Przeniesienie\""));
    window.Close();
  });
  EXPECT_EQ(NewBalance()->Historia(nullptr), S_OK);
}

// The kind of a change was cut to "Zatwierdzeni..." while the workstation's column had room to spare.
TEST_F(HistoryWindowTest, NoKindOfChangeIsCut) {
  user_.ExpectDialog([this](Window& window) {
    Grid changes(window.wnd());
    for (int row = 1; row <= changes.RowCount(); ++row)
      EXPECT_FALSE(changes.IsClipped(row, L"Typ")) << changes.Cell(row, L"Typ");
    changes.ClickRow(changes.RowOf(L"Typ", L"Korekta"));
    user_.ExpectDialog([](Window& details) {
      const Grid grid(details.wnd());
      for (int row = 1; row <= grid.RowCount(); ++row)
        EXPECT_FALSE(grid.IsClipped(row, L"Typ")) << grid.Cell(row, L"Typ");
      details.Close();
    });
    window.Click(kLinkSzczegolyZmianyBO);
    window.Close();
  });
  EXPECT_EQ(NewBalance()->Historia(nullptr), S_OK);
}

}  // namespace
}  // namespace test
