#include "module/startwizard/pages/vat_page.h"

#include "module/resources/start_wizard_pages.h"
#include "tests/module/startwizard/pages/test_wizard.h"
#include "tests/support/ui/grid.h"

namespace {

using test::TestSheet;
using testing::ElementsAre;

class VatPageTest : public test::WizardPagesTest {
 protected:
  CString NipUe() { return model_.Podmiot()->GetValue(L"pd_NIPUE").TextOr(L""); }

  CWizPage3a page_{model_};
};

TEST_F(VatPageTest, TheLatestDeclarationsAreWhatTheMethodsCannotReachBackBefore) {
  Sql(L"INSERT INTO dekl__Ewid (de_Id, de_idWzorca, de_Okres, de_OkresOd, de_OkresDo) VALUES "
      L"(1, 1, '01/2026', '20260101', '20260131'), (2, 1, '03/2026', '20260301', '20260331'), "
      L"(3, 1, '02/2026', '20260201', '20260228'), (4, 4, 'II kw. 2026', '20260401', NULL)");
  TestSheet sheet(user_, {&page_});
  EXPECT_EQ(page_.OstatniaVat7().okres, L"03/2026");
  EXPECT_EQ(page_.OstatniaVat7().rok, 2026);
  EXPECT_EQ(page_.OstatniaVat7().miesiac, 3);
  EXPECT_EQ(page_.OstatniaVatUe().okres, L"II kw. 2026");
  EXPECT_EQ(page_.OstatniaVatUe().rok, -1);
}

TEST_F(VatPageTest, WithoutDeclarationsTheComponentIsToldOfNone) {
  TestSheet sheet(user_, {&page_});
  EXPECT_EQ(page_.OstatniaVat7().okres, L"");
  EXPECT_EQ(page_.OstatniaVat7().rok, 0);
  EXPECT_EQ(page_.OstatniaVat7().miesiac, 0);
}

TEST_F(VatPageTest, AnEuVatNumberIsTheCountrysPrefixABlankAndTheNumberAndSplitsBackSo) {
  Sql(L"UPDATE adr__Ewid SET adr_NIP = '526-025-02-74' WHERE adr_TypAdresu = 2");
  TestSheet sheet(user_, {&page_});
  test::Window w = sheet.Page();
  EXPECT_FALSE(w.IsEditable(kControlVatNumer));
  w.Click(kControlVatUE);
  EXPECT_EQ(w.Text(kControlVatPrefiks), L"PL");
  EXPECT_EQ(w.Text(kControlVatNumer), L"5260250274");
  EXPECT_TRUE(w.IsEditable(kControlVatUeMetody));
  sheet.Next();
  EXPECT_EQ(NipUe(), L"PL 5260250274");
  EXPECT_TRUE(model_.Podmiot()->GetValue(L"pd_PodVATZarejestrowanyWUE").ToBool());

  CWizPage3a again(model_);
  TestSheet second(user_, {&again});
  EXPECT_EQ(second.Page().Text(kControlVatPrefiks), L"PL");
  EXPECT_EQ(second.Page().Text(kControlVatNumer), L"5260250274");
}

TEST_F(VatPageTest, ACompanyOutsideTheUnionOrNotRegisteredInItKeepsTheNumberAlone) {
  Sql(L"UPDATE pd__Podmiot SET pd_NIPUE = 'CHE123'");
  model_.Adres()->PutValue(L"adr_IdPanstwo", Variant(LONG{33}));
  TestSheet sheet(user_, {&page_});
  test::Window w = sheet.Page();
  EXPECT_FALSE(w.IsEditable(kControlVatUE));
  EXPECT_FALSE(w.IsEditable(kControlVatNumer));
  EXPECT_EQ(w.Text(kControlVatNumer), L"CHE123");
  sheet.Next();
  EXPECT_EQ(NipUe(), L"CHE123");

  model_.Adres()->PutValue(L"adr_IdPanstwo", Variant(LONG{20}));
  model_.Podmiot()->PutValue(L"pd_NIPUE", Variant(L"DE 123456789"));
  CWizPage3a again(model_);
  TestSheet second(user_, {&again});
  EXPECT_EQ(second.Page().Text(kControlVatNumer), L"DE 123456789");
  EXPECT_TRUE(second.Page().IsEditable(kControlVatUE));
  second.Next();
  EXPECT_EQ(NipUe(), L"DE 123456789");
}

TEST_F(VatPageTest, TheFirstEntryOfEitherListStaysAsItIs) {
  TestSheet sheet(user_, {&page_});
  test::Window w = sheet.Page();
  const test::Grid grid(w.Control(kControlVatMetody));
  EXPECT_THAT(grid.Column(L"Rok"), ElementsAre(L"1993"));
  EXPECT_THAT(grid.Column(L"Kwartał"), ElementsAre(L"III"));
  w.Click(kControlVatPopraw);
  EXPECT_EQ(w.ErrorAt(kControlVatMetody), L"Nie można modyfikować tego wpisu.");
  w.Click(kControlVatUsun);
  EXPECT_EQ(w.ErrorAt(kControlVatMetody), L"Nie można usunąć tego wpisu.");
  // Without the host's component no entry can be added, and the list says why.
  w.Click(kControlVatDodaj);
  EXPECT_NE(w.ErrorAt(kControlVatMetody), L"");
  EXPECT_EQ(grid.RowCount(), 1);
}

}  // namespace
