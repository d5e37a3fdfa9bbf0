#include "module/startwizard/pages/phones_page.h"

#include "module/resources/start_wizard_pages.h"
#include "tests/module/startwizard/pages/test_wizard.h"
#include "tests/support/ui/grid.h"

namespace {

using test::TestSheet;
using testing::ElementsAre;

constexpr TextView kBrakRachunku =
    L"Nie można odczytać danych podstawowego rachunku bankowego podmiotu.\nNależy dodać podstawowy rachunek "
    L"bankowy przed uruchomieniem kreatora wdrożeniowego.";

class PhonesPageTest : public test::WizardPagesTest {
 protected:
  Variant Rachunek(TextView column) { return model_.RachunekBankowy()->GetValue(column); }

  CWizPage2a page_{model_};
};

TEST_F(PhonesPageTest, TheMainAccountIsWrittenWholeOnceItsFieldsAreFilledAndItsNumberChecks) {
  TestSheet sheet(user_, {&page_});
  test::Window w = sheet.Page();
  EXPECT_EQ(w.Text(kControlRachunekWaluta), L"PLN");
  w.Type(kControlRachunekBank, L"Bank Polski");
  sheet.Next();
  EXPECT_EQ(w.ErrorAt(kControlRachunekNazwa), L"Należy podać nazwę rachunku.");
  EXPECT_EQ(w.ErrorAt(kControlRachunekNumer), L"Należy podać numer rachunku.");
  EXPECT_EQ(Rachunek(L"rb_Bank").TextOr(L""), L"");

  w.Type(kControlRachunekNazwa, L"Rachunek podstawowy");
  w.Type(kControlRachunekNumer, L"61 1090 1014 0000 0712 1981 2875");
  sheet.Next();
  EXPECT_EQ(w.ErrorAt(kControlRachunekNumer), L"Nieprawidłowy numer rachunku bankowego.");
  EXPECT_EQ(Rachunek(L"rb_Nazwa").TextOr(L""), L"");

  w.Type(kControlRachunekNumer, L"61109010140000071219812874");
  w.Click(kControlRachunekIban);
  w.Select(kControlRachunekWaluta, L"EUR");
  w.Type(kControlRachunekStan, L"1250,50");
  sheet.Next();
  EXPECT_TRUE(page_.errors().empty());
  EXPECT_EQ(Rachunek(L"rb_Nazwa").TextOr(L""), L"Rachunek podstawowy");
  EXPECT_EQ(Rachunek(L"rb_Numer").TextOr(L""), L"61 1090 1014 0000 0712 1981 2874");
  EXPECT_FALSE(Rachunek(L"rb_IBAN").ToBool());
  EXPECT_EQ(Rachunek(L"rb_IdWaluty").TextOr(L""), L"EUR");
  EXPECT_EQ(Rachunek(L"rb_StanPoczatkowy").ToMoney(), base::Money::Parse(L"1250.50"));
}

TEST_F(PhonesPageTest, WithoutAMainAccountThePageSaysSoAtOnceAndOnEveryNext) {
  Sql(L"DELETE FROM rb__RachBankowy");
  TestSheet sheet(user_, {&page_});
  test::Window w = sheet.Page();
  EXPECT_EQ(w.ErrorAt(kControlRachunekNazwa), kBrakRachunku);
  w.Type(kControlRachunekNazwa, L"Rachunek");
  w.Type(kControlRachunekNumer, L"61109010140000071219812874");
  w.Type(kControlRachunekBank, L"Bank");
  sheet.Next();
  EXPECT_EQ(w.ErrorAt(kControlRachunekNazwa), kBrakRachunku);
}

TEST_F(PhonesPageTest, AnAccountInUseKeepsItsNumberAndCurrency) {
  model_.rachunek_w_uzyciu = true;
  TestSheet sheet(user_, {&page_});
  test::Window w = sheet.Page();
  EXPECT_FALSE(w.IsEditable(kControlRachunekNumer));
  EXPECT_FALSE(w.IsEditable(kControlRachunekWaluta));
  EXPECT_TRUE(w.IsEditable(kControlRachunekNazwa));
  EXPECT_TRUE(w.IsEditable(kControlRachunekStan));
}

TEST_F(PhonesPageTest, ListsTheCompanysPhonesAndSaysWhenTheyCannotBeEntered) {
  Sql(L"INSERT INTO tel__Ewid (tel_Id, tel_IdAdresu, tel_Rodzaj, tel_Numer) VALUES (1, 1, 3, '600 100 200')");
  TestSheet sheet(user_, {&page_});
  test::Window w = sheet.Page();
  const test::Grid grid(w.Control(kControlTelefony));
  EXPECT_THAT(grid.Column(L"Numer"), ElementsAre(L"600 100 200"));
  EXPECT_THAT(grid.Column(L"Typ"), ElementsAre(L"komórkowy"));
  w.Click(kControlTelefonDodaj);
  EXPECT_EQ(user_.TakeMessageTexts().size(), 1u);
  EXPECT_EQ(grid.RowCount(), 1);
}

}  // namespace
