#include "module/startwizard/cards/card_page.h"

#include "module/resources/start_wizard.h"
#include "module/resources/start_wizard_pages.h"
#include "module/startwizard/wizard_dlg.h"
#include "tests/module/startwizard/pages/test_wizard.h"

namespace {

using test::BlankPage;
using test::TestSheet;

class CardPageTest : public test::WizardPagesTest {
 protected:
  bool KartaZapisana() { return sheet_.m_rsParamFinansowe->GetValue(L"fin_Karta").BoolOr(false); }

  CWizardDlg sheet_{instance()};
  BlankPage page4e_{kDialogWizPage4e};
  CWizPageKarta page_{sheet_};
  BlankPage szef_{kDialogWizPgSzef};
};

TEST_F(CardPageTest, TheCentreIsAskedForOnlyWhileCardsAreUsed) {
  Sql(L"UPDATE fin_Parametr SET fin_Karta = 1");
  TestSheet sheet(user_, {&page_, &szef_});
  test::Window w = sheet.Page();
  EXPECT_TRUE(w.IsChecked(kControlKartaWlaczona));
  EXPECT_TRUE(w.IsEditable(kControlKartaCentrum));
  sheet.Next();
  EXPECT_EQ(sheet.Shown(), kDialogWizPageKarta);
  EXPECT_EQ(w.ErrorAt(kControlKartaCentrum), L"Należy podać nazwę centrum rozliczeniowego.");

  w.Focus(kControlKartaCentrum);
  w.TypeKeys(L"Centrum Rozliczeniowe Kart");
  EXPECT_EQ(w.Text(kControlKartaCentrum), L"Centrum Rozliczeniow");
  sheet.Next();
  EXPECT_EQ(sheet.Shown(), kDialogWizPgSzef);
  EXPECT_TRUE(sheet_.m_bKartyPlatnicze);
  EXPECT_EQ(sheet_.m_strCentrum, L"Centrum Rozliczeniow");
  EXPECT_TRUE(KartaZapisana());

  // Cards given up: the parameters say so, and the centre is no longer asked for.
  sheet.Back();
  w.Click(kControlKartaWlaczona);
  EXPECT_FALSE(w.IsEditable(kControlKartaCentrum));
  EXPECT_FALSE(w.Control(kControlKartaCentrumEtykieta).IsWindowEnabled());
  sheet.Next();
  EXPECT_EQ(sheet.Shown(), kDialogWizPgSzef);
  EXPECT_FALSE(sheet_.m_bKartyPlatnicze);
  EXPECT_FALSE(KartaZapisana());
}

TEST_F(CardPageTest, BackOnTheTaxBooksBranchGoesToItsParameters) {
  sheet_.m_nFormaKsiegowosci = 4;
  BlankPage other(kDialogWizPage5);
  TestSheet sheet(user_, {&page4e_, &other, &page_});
  sheet.Next();
  sheet.Next();
  sheet.Back();
  EXPECT_EQ(sheet.Shown(), kDialogWizPage4e);
}

}  // namespace
