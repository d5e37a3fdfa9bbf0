// An accountant carries a year's closing balance into the next, made as a copy of it, in the demo company.

#include <set>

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
      SELECT @f + 1, 39, MIN(dko_DataDekretacji), 11070, 0, 'FS 5' FROM dkr_Pozycja
      WHERE dko_Konto = '201-00017' AND dko_Opis LIKE 'Projekt salonu%'
      UNION ALL SELECT @f + 2, 39, MIN(dko_DataDekretacji), 4305, 0, 'FS 7' FROM dkr_Pozycja
      WHERE dko_Konto = '202-00006' AND dko_Opis LIKE 'Czynsz za%'
      INSERT INTO nz_RozDekret (nzd_Id, nzd_IdDekretu, nzd_IdRozrachunku)
      SELECT @n + ROW_NUMBER() OVER (ORDER BY dko_Id), dko_Id,
             CASE WHEN dko_Konto = '201-00017' THEN @f + 1 ELSE @f + 2 END
      FROM dkr_Pozycja
      WHERE dko_Konto = '201-00017' AND dko_Opis LIKE 'Projekt salonu%'
         OR dko_Konto = '202-00006' AND dko_Opis LIKE 'Czynsz za%')");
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
    EXPECT_THAT(Grid(wizard.wnd()).Column(L"Konto"), testing::Contains(L"202-00006"));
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
    const auto states = [&report] {
      std::set<CString> shown;
      for (int row = 1; row <= report.RowCount(); ++row) shown.insert(report.Cell(row, L"S"));
      return shown;
    };
    EXPECT_THAT(states(), testing::IsSupersetOf({L"P", L"N"}));
    for (const UINT box : {kControlRaportPoprawne, kControlRaportOstrzezenie, kControlRaportBlad})
      wizard.Click(box);
    EXPECT_EQ(states(), std::set<CString>{L"N"});
    EXPECT_EQ(report.Cell(report.RowOf(L"Konto", L"202-00006"), L"Opis"),
              L"Zrezygnowano z przeniesienia (niezgodność sald oraz nieprawidłowo powiązane rozrachunki)");
    EXPECT_THAT(wizard.Text(kControlRaportPodtytul), testing::EndsWith(L"\nStatus: nieprzeniesiony (N)"));
    wizard.Click(kControlPrzenoszenieOpcja);
    wizard.Click(kIdWizardFinish);
  });
  window().ChooseMenu(kCmdCarryClosingBalance);

  const CString year = base::Right(window().Caption(), 4);
  const std::string carried = Rows(
      L"SELECT dko_Konto, dko_KwotaWn, dko_KwotaMa FROM dkr_Pozycja INNER JOIN pd_RokObrotowy ON robr_Id = "
      L"dko_IdRoku WHERE dko_Status = 5 AND robr_Symbol = '" +
      year + L"' ORDER BY dko_Konto");
  EXPECT_THAT(carried, AllOf(HasSubstr("201-00017|11070.0000|NULL"), Not(HasSubstr("202-00006"))));
  EXPECT_EQ(
      Rows(L"SELECT boz_Typ FROM dkr_BilansOtwarciaZmiana INNER JOIN dkr_BilansOtwarcia ON bo_Id = boz_IdBO "
           L"INNER JOIN pd_RokObrotowy ON robr_Id = bo_IdRoku WHERE robr_Symbol = '" +
           year + L"'"),
      "3")
      << "the transfer is in the change log";
}

}  // namespace
}  // namespace app
