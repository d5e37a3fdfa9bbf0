// An accountant carries a year's closing balance into the next, made as a copy of it, in the demo company.

#include "app/window/ids.h"
#include "module/resources/chart_window.h"
#include "module/resources/transfer_wizard.h"
#include "platform/base/text.h"
#include "platform/tessaran/windows/wizard/wizard_sheet.h"
#include "tests/app/commands/program.h"
#include "tests/app/window/workplace.h"
#include "tests/support/ui/grid.h"

namespace app {
namespace {

using test::Grid;
using test::Window;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using Texts = std::vector<CString>;

class ClosingBalanceTest : public test::WorkplaceTest {
 protected:
  ClosingBalanceTest() {
    Start(kDemoCompany);
    // This year's invoices, one of them for the rent that was taken for a receivable.
    Sql(LR"(
      DECLARE @f int = (SELECT MAX(nzf_Id) FROM nz__Finanse), @n int = (SELECT MAX(nzd_Id) FROM nz_RozDekret)
      INSERT INTO nz__Finanse (nzf_Id, nzf_Typ, nzf_Data, nzf_Wartosc, nzf_Splata, nzf_NumerPelny)
      SELECT @f + 1, 39, MIN(dko_DataDekretacji), 11070, 0, 'FS 5' FROM dkr_Pozycja WHERE dko_Id = 78
      UNION ALL SELECT @f + 2, 39, MIN(dko_DataDekretacji), 4305, 0, 'FS 7' FROM dkr_Pozycja WHERE dko_Id = 69
      INSERT INTO nz_RozDekret (nzd_Id, nzd_IdDekretu, nzd_IdRozrachunku)
      VALUES (@n + 1, 78, @f + 1), (@n + 2, 80, @f + 1), (@n + 3, 69, @f + 2), (@n + 4, 71, @f + 2))");
  }

  void TearDown() override { EXPECT_THAT(user_.TakeMessageTexts(), IsEmpty()); }
};

TEST_F(ClosingBalanceTest, AnAccountantCarriesTheBalanceLeavingOutTheFaultyAccountsAndReadsTheReport) {
  user_.ExpectDialog([](Window& year) {
    EXPECT_TRUE(year.IsChecked(kControlCopiedChart));
    year.Click(IDOK);
  });
  window().ChooseMenu(kCmdNewYear);
  window().Select(kControlModules, L"Plan kont");

  user_.ExpectDialog([](Window& wizard) {
    EXPECT_EQ(wizard.Caption(), L"Przenoszenie bilansu zamknięcia - wybór kont");
    EXPECT_THAT(Grid(wizard.wnd()).Column(L"Konto"), testing::IsSupersetOf({L"201-00017", L"202-00006"}));
    wizard.Press({VK_RETURN});
    EXPECT_EQ(wizard.Caption(), L"Przenoszenie bilansu zamknięcia - analiza danych");
    wizard.Press({VK_RETURN});
    ASSERT_EQ(wizard.Caption(),
              L"Przenoszenie bilansu zamknięcia - analiza danych - wykryte nieprawidłowości");
    EXPECT_EQ(Grid(wizard.wnd()).Column(L"Konto"), Texts{L"202-00006"});
    wizard.Select(kControlBledneKontynuacja,
                  L"nie przenoś bilansu zamknięcia kont, dla których wykryto jakiekolwiek nieprawidłowości");
    wizard.Click(kIdWizardNext);
    EXPECT_EQ(wizard.Text(kIdWizardNext), L"Wy&konaj");
    wizard.Click(kIdWizardNext);
    EXPECT_TRUE(wizard.Shows(L"Proces przenoszenia zakończony poprawnie."));
    wizard.Press({VK_RETURN});

    ASSERT_EQ(wizard.Caption(), L"Przenoszenie bilansu zamknięcia - raport z przeniesienia");
    Grid report(wizard.wnd());
    EXPECT_THAT(report.Column(L"Konto"), testing::IsSupersetOf({L"201-00017", L"202-00006", L"801"}));
    wizard.Click(kControlRaportPoprawne);
    EXPECT_EQ(report.Column(L"Konto"), (Texts{L"130-3", L"202-00006"}));
    EXPECT_EQ(report.Cell(1, L"S"), L"O") << "the balance in the currency lies on the other side";
    wizard.Click(kControlRaportOstrzezenie);
    EXPECT_EQ(report.Column(L"Konto"), Texts{L"202-00006"});
    EXPECT_EQ(
        report.Column(L"Opis"),
        Texts{L"Zrezygnowano z przeniesienia (niezgodność sald oraz nieprawidłowo powiązane rozrachunki)"});
    EXPECT_THAT(wizard.Text(kControlRaportPodtytul),
                HasSubstr(L"Status: przeniesiony z błędem (B), nieprzeniesiony (N)"));
    wizard.Click(kControlPrzenoszenieOpcja);
    wizard.Click(kIdWizardFinish);
  });
  window().ChooseMenu(kCmdCarryClosingBalance);

  const std::string carried = Rows(
      L"SELECT dko_Konto, dko_KwotaWn, dko_KwotaMa FROM dkr_Pozycja INNER JOIN pd_RokObrotowy ON robr_Id = "
      L"dko_IdRoku WHERE dko_Status = 5 AND robr_Symbol = '" +
      base::Right(window().Caption(), 4) + L"' ORDER BY dko_Konto");
  EXPECT_THAT(carried, AllOf(HasSubstr("201-00017|11070.0000|NULL"), Not(HasSubstr("202-00006"))));
  EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM dkr_BilansOtwarciaZmiana WHERE boz_Typ = 3"), "1");
}

}  // namespace
}  // namespace app
