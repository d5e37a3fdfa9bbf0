// The pages of the transfer wizard as the user works them.

#include "module/api/rights.h"
#include "platform/tessaran/sql.h"
#include "tests/module/openingbalance/windows/transfer/transfer_wizard_test.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr TextView kKonta = L"Przenoszenie bilansu zamknięcia - wybór kont";
constexpr TextView kAnaliza = L"Przenoszenie bilansu zamknięcia - analiza danych";
constexpr TextView kBledne = L"Przenoszenie bilansu zamknięcia - analiza danych - wykryte nieprawidłowości";
constexpr TextView kPostep = L"Przenoszenie bilansu zamknięcia - rozpoczęcie procesu";

using PagesTest = TransferWizardTest;

TEST_F(PagesTest, TheAccountsPageChecksEveryAccountAndWillNotGoOnWithoutOne) {
  Run([this](Window& wizard) {
    EXPECT_EQ(wizard.Caption(), kKonta);
    Grid grid(wizard.wnd());
    EXPECT_EQ(grid.Headers(), (Texts{L"Konto", L"Nazwa", L"Rozrachunkowe"}));
    EXPECT_EQ(grid.Column(L"Konto"), (Texts{L"100", L"131", L"132", L"133", L"201-01", L"202-01", L"801"}));
    for (int row = 1; row <= grid.RowCount(); ++row) EXPECT_TRUE(grid.IsChecked(row)) << row;
    EXPECT_TRUE(wizard.IsChecked(kControlPrzenoszenieOpcja));
    EXPECT_TRUE(wizard.IsEditable(kControlPrzenoszenieOpcja));
    EXPECT_FALSE(wizard.IsEditable(kIdWizardBack));

    wizard.Click(kCmdOdznaczWszystkie);
    wizard.Click(kIdWizardNext);
    EXPECT_EQ(user_.TakeMessageTexts(), Texts{L"Musisz wybrać przynajmniej jedno konto."});
    EXPECT_EQ(wizard.Caption(), kKonta);
    EXPECT_TRUE(context().wybrane_konta.empty());
    wizard.Click(IDCANCEL);
  });
  EXPECT_EQ(Report(), "") << "no transfer";
  EXPECT_EQ(Positions(), "");
}

TEST_F(PagesTest, WithoutTheAccessTheOneSidedOptionIsClearedAndSaysWhy) {
  DenyAccess(kAccessOneSidedSettlements);
  Run([](Window& wizard) {
    EXPECT_FALSE(wizard.IsChecked(kControlPrzenoszenieOpcja));
    EXPECT_FALSE(wizard.IsEditable(kControlPrzenoszenieOpcja));
    EXPECT_NE(wizard.InfoAt(kControlPrzenoszenieOpcja), L"");
    wizard.Click(IDCANCEL);
  });
}

TEST_F(PagesTest, EachLeavingOfTheAccountsPageWritesTheCheckedAccountsAnewInTheListsOrder) {
  Run([this](Window& wizard) {
    Grid grid(wizard.wnd());
    grid.ClickCheck(grid.RowOf(L"Konto", L"131"));
    wizard.Click(kControlPrzenoszenieOpcja);
    wizard.Click(kIdWizardNext);
    EXPECT_EQ(wizard.Caption(), kAnaliza);
    EXPECT_EQ(Chosen(), (Texts{L"100", L"132", L"133", L"201-01", L"202-01", L"801"}));
    EXPECT_EQ(context().salda_jednostronne, 0);

    wizard.Click(kIdWizardBack);
    Grid again(wizard.wnd());
    EXPECT_FALSE(again.IsChecked(again.RowOf(L"Konto", L"131"))) << "the checks survive";
    again.ClickHeader(L"Konto");
    again.ClickHeader(L"Konto");
    wizard.Click(kCmdOdznaczWszystkie);
    again.ClickCheck(again.RowOf(L"Konto", L"100"));
    again.ClickRow(again.RowOf(L"Konto", L"801"));
    wizard.Press({VK_SPACE});
    wizard.Click(kControlPrzenoszenieOpcja);
    wizard.Click(kIdWizardNext);
    EXPECT_EQ(Chosen(), (Texts{L"801", L"100"})) << "in the order shown, here the reverse of the numbers";
    EXPECT_EQ(context().salda_jednostronne, 1);
    wizard.Click(IDCANCEL);
  });
}

// The link once opened help that the program does not have; it tells of the two checks itself.
TEST_F(PagesTest, TheIntegrityRulesLinkTellsOfTheTwoChecks) {
  Run([this](Window& wizard) {
    wizard.Click(kIdWizardNext);
    ASSERT_EQ(wizard.Caption(), kAnaliza);
    wizard.Click(kControlAnalizaReguly);
    const std::vector<ui::Message> shown = user_.TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, L"Reguły integralności");
    EXPECT_THAT(shown[0].text,
                testing::AllOf(HasSubstr(L"1. Zgodność sald."), HasSubstr(L"2. Poprawność powiązań."),
                               HasSubstr(L"należności i wypłaty stoją po stronie Wn")));
    EXPECT_EQ(wizard.Caption(), kAnaliza);
    wizard.Click(IDCANCEL);
  });
}

TEST_F(PagesTest, IrregularitiesLeadToTheProblemsPageWhichWaitsForAChoice) {
  // A rounding of the liability's value is a potential cause of the balances' disagreement.
  Sql(L"UPDATE nz__Finanse SET nzf_Wartosc = 2000.01 WHERE nzf_NumerPelny = 'FZ 1'");
  Run([this](Window& wizard) {
    ChooseAndAnalyse(wizard, {L"100", L"201-01", L"202-01"});
    ASSERT_EQ(wizard.Caption(), kBledne);
    Grid grid(wizard.wnd());
    EXPECT_EQ(grid.Column(L"Konto"), Texts{L"202-01"});
    EXPECT_EQ(grid.Headers(), (Texts{L"Konto", L"Nazwa", L"ZS", L"PP", L"Saldo Wn", L"Saldo Ma",
                                     L"Saldo Wn (R)", L"Saldo Ma (R)"}));
    EXPECT_EQ(grid.Cell(1, L"Saldo Ma"), L"2 150,00");
    EXPECT_EQ(grid.Cell(1, L"Saldo Ma (R)"), L"1 850,01");
    EXPECT_FALSE(wizard.IsEditable(kIdWizardNext));
    EXPECT_FALSE(wizard.IsEditable(kControlPrzenoszenieOpcja));

    wizard.Select(kControlBledneKontynuacja,
                  L"przenieś bilans zamknięcia wszystkich kont (nieprawidłowe również)");
    EXPECT_TRUE(wizard.IsEditable(kIdWizardNext));
    EXPECT_TRUE(wizard.IsChecked(kControlPrzenoszenieOpcja)) << "its balances disagree, and there are causes";
    wizard.Select(kControlBledneKontynuacja,
                  L"nie przenoś bilansu zamknięcia kont, dla których wykryto niezgodność sald");
    EXPECT_FALSE(wizard.IsChecked(kControlPrzenoszenieOpcja));
    EXPECT_FALSE(wizard.IsEditable(kControlPrzenoszenieOpcja));
    wizard.Select(kControlBledneKontynuacja,
                  L"nie przenoś bilansu zamknięcia kont, dla których wykryto nieprawidłowo powiązane "
                  L"rozrachunki");
    EXPECT_TRUE(wizard.IsChecked(kControlPrzenoszenieOpcja));
    wizard.Click(kControlPrzenoszenieOpcja);

    wizard.Click(kIdWizardNext);
    EXPECT_EQ(wizard.Caption(), kPostep);
    EXPECT_EQ(context().kontynuacja, CPrzenoszenieBOKontekst::kPominZleRozliczone);
    EXPECT_EQ(context().korekta_zaokraglen, 0);
    wizard.Click(kIdWizardBack);
    EXPECT_EQ(wizard.Caption(), kBledne);
    EXPECT_EQ(wizard.Text(kIdWizardNext), L"&Dalej>") << "the progress page's Wy&konaj is gone";
    EXPECT_THAT(wizard.Text(kControlBledneKontynuacja), HasSubstr(L"nieprawidłowo powiązane"));
    EXPECT_TRUE(wizard.IsEditable(kIdWizardNext));
    wizard.Click(IDCANCEL);
  });
}

// The causes of an earlier analysis would keep their documents where they are, with the rounding correction
// that was chosen for them.
TEST_F(PagesTest, AnAnalysisWithoutIrregularitiesForgetsTheCausesOfAnEarlierOne) {
  Sql(L"UPDATE nz__Finanse SET nzf_Wartosc = 2000.01 WHERE nzf_NumerPelny = 'FZ 1'");
  Run([this](Window& wizard) {
    wizard.Click(kIdWizardNext);
    wizard.Click(kIdWizardNext);
    ASSERT_EQ(wizard.Caption(), kBledne);
    EXPECT_TRUE(context().przyczyny);
    wizard.Select(kControlBledneKontynuacja,
                  L"przenieś bilans zamknięcia wszystkich kont (nieprawidłowe również)");
    wizard.Click(kIdWizardNext);
    EXPECT_EQ(context().korekta_zaokraglen, 1);
    for (int page = 0; page < 3; ++page) wizard.Click(kIdWizardBack);
    ASSERT_EQ(wizard.Caption(), kKonta);
    Grid grid(wizard.wnd());
    grid.ClickCheck(grid.RowOf(L"Konto", L"202-01"));
    wizard.Click(kIdWizardNext);
    wizard.Click(kIdWizardNext);
    ASSERT_EQ(wizard.Caption(), kPostep);
    EXPECT_FALSE(context().przyczyny);
    wizard.Click(IDCANCEL);
  });
}

TEST_F(PagesTest, WithoutIrregularitiesTheProblemsPageIsSkippedBothWays) {
  Run([this](Window& wizard) {
    wizard.Click(kControlPrzenoszenieOpcja);
    ChooseAndAnalyse(wizard, {L"100", L"201-01"});
    ASSERT_EQ(wizard.Caption(), kPostep);
    EXPECT_EQ(Summary(wizard),
              (Texts{L"[Podsumowanie:]", L"Podczas analizy danych nie wykryto nieprawidłowości.",
                     L"Proces przenoszenia bilansu zamknięcia może być kontynuowany.", L"  "}));
    EXPECT_EQ(wizard.Text(kIdWizardNext), L"Wy&konaj");
    EXPECT_TRUE(wizard.IsEditable(kIdWizardBack));
    wizard.Click(kIdWizardBack);
    EXPECT_EQ(wizard.Caption(), kAnaliza);
    EXPECT_EQ(wizard.Text(kIdWizardNext), L"&Dalej>");
    wizard.Click(IDCANCEL);
  });
}

TEST_F(PagesTest, TheSummarySaysWhatWillHappenToTheIrregularAccounts) {
  Run([this](Window& wizard) {
    ChooseAndAnalyse(wizard, {L"202-01"});
    wizard.Select(kControlBledneKontynuacja,
                  L"nie przenoś bilansu zamknięcia kont, dla których wykryto jakiekolwiek nieprawidłowości");
    wizard.Click(kIdWizardNext);
    const Texts summary = Summary(wizard);
    EXPECT_THAT(
        summary,
        ElementsAre(L"[Podsumowanie:]",
                    L"Bilans zamknięcia kont rozrachunkowych będzie przeniesiony jednostronnie  (w "
                    L"postaci salda konta, bez podziału na obroty strony Wn oraz obroty strony Ma).",
                    L"",
                    L"Podczas analizy danych wykryto nieprawidłowości (niezgodność sald, nieprawidłowe "
                    L"powiązania rozrachunków).",
                    L"Wybrano kontynuowanie przenoszenia bilansu zamknięcia.",
                    L"Bilans zamknięcia kont, dla których wykryto nieprawidłowości, nie zostanie "
                    L"przeniesiony",
                    HasSubstr(L"Ewentualne zmiany"), HasSubstr(L"(zrezygnowano z przeniesienia"), L"  "));
    wizard.Click(IDCANCEL);
  });
}

}  // namespace
}  // namespace test
