#include "module/startwizard/pages/company_pages.h"
#include "module/startwizard/pages/phones_page.h"
#include "module/startwizard/pages/profile_page.h"
#include "module/startwizard/pages/vat_page.h"

#include "module/resources/start_wizard_pages.h"
#include "platform/base/encoding.h"
#include "platform/tessaran/errors.h"
#include "platform/tessaran/sql.h"
#include "tests/module/startwizard/pages/test_wizard.h"

namespace {

using test::TestSheet;
using test::Window;

class CompanyPagesTest : public test::WizardPagesTest {
 protected:
  CString Adres(TextView column) { return model_.Adres()->GetValue(column).TextOr(L"(null)"); }

  CWizPage1 page1_{model_};
  CWizPage2 page2_{model_};
};

// The program has no help to open, so the welcome sends the user to none and tells only what the wizard is.
TEST_F(CompanyPagesTest, TheWelcomeSendsTheUserToNoHelp) {
  TestSheet sheet(user_, {&page1_});
  const CString welcome = sheet.Page().Text(kControlWitajTekst);
  EXPECT_THAT(welcome, testing::StartsWith(L"Kreator wdrożeniowy umożliwia"));
  EXPECT_THAT(welcome, testing::HasSubstr(L"zostały opisane jasno i precyzyjnie.\n\nW trakcie pracy"));
  for (const TextView help : {L"Pomoc", L"pomoc"})
    EXPECT_FALSE(sheet.Page().Shows(help)) << base::ToUtf8(help);
}

TEST_F(CompanyPagesTest, TheCompanysAddressGoesIntoItsRowsAndAWrongNumberIsNamedAtItsField) {
  Sql(L"UPDATE adr__Ewid SET adr_NazwaPelna = 'Nowa', adr_Miejscowosc = 'Kraków' WHERE adr_TypAdresu = 2");
  TestSheet sheet(user_, {&page1_, &page2_});
  sheet.Next();
  ASSERT_EQ(sheet.Shown(), kDialogWizPage2);
  Window w = sheet.Page();
  EXPECT_EQ(w.Text(kControlNazwaPelna), L"Nowa");
  EXPECT_EQ(w.Text(kControlPanstwo), L"Polska");

  w.Type(kControlNazwaPelna, L"Drukarnia Kowalski sp. z o.o.");
  w.Type(kControlNip, L"526-025-02-75");
  w.Type(kControlRegon, L"123456786");
  w.Type(kControlKodPocztowy, L"3-1000");
  w.Type(kControlMiejscowosc, L"Kraków");
  w.Select(kControlWojewodztwo, L"małopolskie");
  w.Type(kControlSymbolKomunikacji, L"DRUK");
  sheet.Next();
  EXPECT_EQ(sheet.Shown(), kDialogWizPage2);
  EXPECT_EQ(w.ErrorAt(kControlNip), L"Nieprawidłowy numer NIP.");
  EXPECT_EQ(w.ErrorAt(kControlRegon), L"Nieprawidłowy numer REGON.");
  EXPECT_EQ(w.ErrorAt(kControlKodPocztowy), L"Nieprawidłowy kod pocztowy");
  // What was typed is in the rows already, the wrong values too.
  EXPECT_EQ(Adres(L"adr_NazwaPelna"), L"Drukarnia Kowalski sp. z o.o.");
  EXPECT_EQ(Adres(L"adr_Kod"), L"3-1000");
  EXPECT_EQ(model_.Adres()->GetValue(L"adr_IdWojewodztwo").ToLong(), 12);
  EXPECT_EQ(model_.ObiektKom()->GetValue(L"kom_Symbol").TextOr(L""), L"DRUK");
  EXPECT_TRUE(model_.Adres()->GetValue(L"adr_IdGminy").IsNull());

  w.Type(kControlNip, L"526-025-02-74");
  w.Type(kControlRegon, L"123456785");
  // Five digits are a code, also when Next is pressed before the field is left.
  w.Focus(kControlKodPocztowy);
  w.TypeKeys(L"31000");
  sheet.Next();
  EXPECT_TRUE(page2_.errors().empty());
  EXPECT_EQ(Adres(L"adr_NIP"), L"526-025-02-74");
  EXPECT_EQ(model_.Podmiot()->GetValue(L"pd_Regon").TextOr(L""), L"123456785");
  EXPECT_EQ(page2_.Wojewodztwo(), L"małopolskie");
  EXPECT_EQ(page2_.Panstwo(), L"Polska");
  EXPECT_EQ(Adres(L"adr_Kod"), L"31-000");
}

TEST_F(CompanyPagesTest, BackKeepsWhatWasTypedWithoutSavingIt) {
  TestSheet sheet(user_, {&page1_, &page2_});
  sheet.Next();
  sheet.Page().Type(kControlUlica, L"Długa");
  sheet.Back();
  EXPECT_EQ(sheet.Shown(), kDialogWizPage1);
  EXPECT_EQ(Adres(L"adr_Ulica"), L"");
  sheet.Next();
  EXPECT_EQ(sheet.Page().Text(kControlUlica), L"Długa");
}

// Every page of the company's data keeps what was typed when the user goes back past it and returns.
TEST_F(CompanyPagesTest, BackKeepsWhatWasTypedOnEveryPageOfTheCompany) {
  CWizPage2a page2a(model_);
  CWizPage3 page3(model_);
  CWizPage3a page3a(model_);
  struct Case {
    CFlgWizardPage* page;
    std::function<void(Window&)> type;
    std::function<void(Window&)> check;
  };
  const Case cases[] = {
      {&page2a, [](Window& w) { w.Type(kControlRachunekBank, L"Bank Polski"); },
       [](Window& w) { EXPECT_EQ(w.Text(kControlRachunekBank), L"Bank Polski"); }},
      {&page3, [](Window& w) { w.Click(kControlDzHandlowa); },
       [](Window& w) { EXPECT_TRUE(w.IsChecked(kControlDzHandlowa)); }},
      {&page3a, [](Window& w) { w.Click(kControlVatUE); },
       [](Window& w) { EXPECT_TRUE(w.IsChecked(kControlVatUE)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page->template_id());
    TestSheet sheet(user_, {&page1_, c.page});
    sheet.Next();
    ASSERT_EQ(sheet.Shown(), c.page->template_id());
    Window w = sheet.Page();
    c.type(w);
    sheet.Back();
    sheet.Next();
    c.check(w);
    sheet.window().DestroyWindow();
  }
}

// The list of towns is a window of its own, which must not stay over the next page.
TEST_F(CompanyPagesTest, TheTownsOfferedAsOneTypesCloseWhenThePageIsLeft) {
  Sql(L"INSERT INTO adr__Ewid (adr_Id, adr_IdObiektu, adr_TypAdresu, adr_Nazwa, adr_Miejscowosc) VALUES "
      L"(900, "
      L"900, 1, 'Kontrahent', 'Wrocław')");
  TestSheet sheet(user_, {&page1_, &page2_});
  sheet.Next();
  sheet.Page().Type(kControlMiejscowosc, L"Wro");
  ASSERT_EQ(sheet.Page().Items(kControlMiejscowosc), std::vector<CString>{L"Wrocław"});
  sheet.Back();
  sheet.Next();
  EXPECT_EQ(sheet.Page().Items(kControlMiejscowosc), std::vector<CString>{});
  EXPECT_EQ(sheet.Page().Text(kControlMiejscowosc), L"Wro");
}

TEST_F(CompanyPagesTest, AFailureWhileThePageSavesKeepsTheUserOnItAndSaysWhy) {
  TestSheet sheet(user_, {&page1_, &page2_});
  sheet.Next();
  model_.failure = kErrDatabase;
  sheet.Next();
  EXPECT_EQ(sheet.Shown(), kDialogWizPage2);
  ASSERT_EQ(page2_.errors().size(), 1u);
  EXPECT_FALSE(user_.TakeMessageTexts().empty());
}

TEST_F(CompanyPagesTest, ACompanyLockedElsewhereIsSaidSoAndItsPageIsNotShown) {
  model_.failure = kErrObjectLocked;
  TestSheet sheet(user_, {&page1_, &page2_});
  sheet.Next();
  EXPECT_EQ(sheet.Shown(), kDialogWizPage1);
  EXPECT_THAT(user_.TakeMessageTexts(),
              testing::ElementsAre(L"Nie mozna pobrać danych podmiotu, obiekt został zablokowany."));
}

}  // namespace
