#include "module/startwizard/pages/vat_page.h"

#include "app/components/startwizard/row_dialog.h"
#include "module/resources/start_wizard_pages.h"
#include "tests/module/startwizard/pages/test_wizard.h"
#include "tests/support/ui/grid.h"

namespace {

using test::TestSheet;
using testing::ElementsAre;

// The fields of a method's window.
constexpr UINT kRok = app::kFirstRowControl;
constexpr UINT kKwartal = app::kFirstRowControl + 1;
constexpr UINT kMetoda = app::kFirstRowControl + 2;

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

// The NIP edit takes a number with its "PL" too, which the EU number has once, as its prefix.
TEST_F(VatPageTest, ANipWrittenWithItsPrefixGivesTheEuNumberThePrefixOnce) {
  Sql(L"UPDATE adr__Ewid SET adr_NIP = 'pl526-025-02-74' WHERE adr_TypAdresu = 2");
  TestSheet sheet(user_, {&page_});
  test::Window w = sheet.Page();
  w.Click(kControlVatUE);
  EXPECT_EQ(w.Text(kControlVatPrefiks), L"PL");
  EXPECT_EQ(w.Text(kControlVatNumer), L"5260250274");
  sheet.Next();
  EXPECT_EQ(NipUe(), L"PL 5260250274");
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
  EXPECT_EQ(grid.RowCount(), 1);
}

// Either list is reached by the letter of its label, and there Enter corrects the current entry rather than
// leave the page, as the list's menu says.
TEST_F(VatPageTest, EitherListIsReachedByItsLabelAndThereInsertAddsEnterCorrectsAndDeleteDeletes) {
  Sql(L"UPDATE adr__Ewid SET adr_NIP = '526-025-02-74' WHERE adr_TypAdresu = 2");
  TestSheet sheet(user_, {&page_});
  test::Window w = sheet.Page();
  w.Click(kControlVatUE);
  for (const auto& [letter, list] :
       {std::pair{UINT{'V'}, kControlVatMetody}, std::pair{UINT{'U'}, kControlVatUeMetody}}) {
    w.Press({.code = letter, .alt = true});
    EXPECT_TRUE(w.HasFocus(list)) << static_cast<char>(letter);
  }
  for (const UINT list : {kControlVatMetody, kControlVatUeMetody}) {
    const test::Grid grid(w.Control(list));
    const int rows = grid.RowCount();
    w.Focus(list);
    w.Press({VK_RETURN});
    EXPECT_EQ(w.ErrorAt(list), L"Nie można modyfikować tego wpisu.") << list;
    w.Focus(list);
    w.Press({VK_DELETE});
    EXPECT_EQ(w.ErrorAt(list), L"Nie można usunąć tego wpisu.") << list;
    w.Focus(list);
    user_.ExpectDialog([](test::Window& method) {
      method.Type(kRok, L"2027");
      method.Click(IDOK);
    });
    w.Press({VK_INSERT});
    EXPECT_EQ(grid.RowCount(), rows + 1) << list;
    w.Focus(list);
    w.Press({VK_DELETE});
    EXPECT_EQ(grid.RowCount(), rows) << list;
  }
}

TEST_F(VatPageTest, MethodsStartInAQuarterThatNoDeclarationCoversAndAreWrittenWithTheCompany) {
  Sql(L"INSERT INTO dekl__Ewid (de_Id, de_idWzorca, de_Okres, de_OkresOd, de_OkresDo) VALUES "
      L"(1, 1, '03/2026', '20260301', '20260331')");
  Sql(L"INSERT INTO vat_MetodaRozl (mv_Id, mv_Rok, mv_Kwartal, mv_Metoda) VALUES (2, 2026, 1, 0)");
  TestSheet sheet(user_, {&page_});
  test::Window w = sheet.Page();
  const test::Grid grid(w.Control(kControlVatMetody));

  user_.ExpectDialog([](test::Window& method) {
    EXPECT_EQ(method.Caption(), L"Metoda rozliczania VAT");
    EXPECT_EQ(method.Text(kRok), L"2026");
    EXPECT_EQ(method.Text(kKwartal), L"II");
    method.Select(kKwartal, L"I");
    method.Click(IDOK);
    EXPECT_EQ(method.ErrorAt(kKwartal),
              L"Za ten okres złożono już deklarację (03/2026): metoda może obowiązywać dopiero od następnego "
              L"kwartału.");
    method.Type(kRok, L"1800");
    method.Click(IDOK);
    EXPECT_EQ(method.ErrorAt(kRok), L"Rok musi być liczbą od 1990 do 2099.");
    method.Type(kRok, L"2026");
    method.Select(kKwartal, L"II");
    method.Select(kMetoda, L"kwartalna  (VAT-7K)");
    method.Click(IDOK);
  });
  w.Click(kControlVatDodaj);
  EXPECT_THAT(grid.Column(L"Kwartał"), ElementsAre(L"III", L"I", L"II"));
  EXPECT_EQ(grid.Cell(grid.CurrentRow(), L"Metoda"), L"kwartalna  (VAT-7K)");

  user_.ExpectDialog([](test::Window& method) {
    method.Select(kKwartal, L"II");
    method.Click(IDOK);
    EXPECT_EQ(method.ErrorAt(kKwartal), L"Dla tego kwartału metoda jest już określona.");
    method.Click(IDCANCEL);
  });
  w.Click(kControlVatDodaj);
  EXPECT_EQ(grid.RowCount(), 3);

  // The entry of the declared quarter stays as it is.
  w.Focus(kControlVatMetody);
  w.Press({VK_UP});
  ASSERT_EQ(grid.Cell(grid.CurrentRow(), L"Kwartał"), L"I");
  w.Click(kControlVatPopraw);
  EXPECT_EQ(w.ErrorAt(kControlVatMetody),
            L"Nie można poprawić metody, która obowiązuje w okresie objętym złożoną deklaracją (03/2026).");
  w.Click(kControlVatUsun);
  EXPECT_EQ(w.ErrorAt(kControlVatMetody),
            L"Nie można usunąć metody, która obowiązuje w okresie objętym złożoną deklaracją (03/2026).");

  // The union's list has its own methods.
  w.Click(kControlVatUE);
  user_.ExpectDialog([](test::Window& method) {
    EXPECT_EQ(method.Caption(), L"Metoda rozliczania VAT UE");
    EXPECT_EQ(method.Items(kMetoda), (std::vector<CString>{L"miesięczna", L"kwartalna"}));
    method.Select(kMetoda, L"kwartalna");
    method.Click(IDOK);
  });
  w.Click(kControlVatUeDodaj);
  EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM vat_MetodaRozlUE WHERE mvu_Metoda = 1"), "0");

  com::Check(com::Demand<IFlgItem>(model_.PodmiotObiekt())->Update());
  EXPECT_EQ(Rows(L"SELECT mv_Rok, mv_Kwartal, mv_Metoda FROM vat_MetodaRozl ORDER BY mv_Rok, mv_Kwartal"),
            "1993|3|0; 2026|1|0; 2026|2|1");
  EXPECT_EQ(Rows(L"SELECT mvu_Kwartal, mvu_Metoda FROM vat_MetodaRozlUE WHERE mvu_Metoda = 1"), "1|1");
}

}  // namespace
