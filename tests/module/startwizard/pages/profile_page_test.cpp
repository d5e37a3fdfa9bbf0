#include "module/startwizard/pages/profile_page.h"

#include "module/resources/start_wizard_pages.h"
#include "tests/module/startwizard/pages/test_wizard.h"

namespace {

using test::TestSheet;

class ProfilePageTest : public test::WizardPagesTest {
 protected:
  Variant Podmiot(TextView column) { return model_.Podmiot()->GetValue(column); }

  CWizPage3 page_{model_};
};

TEST_F(ProfilePageTest, ALegalPersonsFormNeedsNoSignatoryAndTakesTheLegalPersonsTax) {
  Sql(L"INSERT INTO pd_Wspolnik (pw_Id, pw_Imie, pw_Nazwisko) VALUES (1, 'Jan', 'Kowalski')");
  TestSheet sheet(user_, {&page_});
  test::Window w = sheet.Page();
  w.Select(kControlFormaPrawna, L"Spółka z ograniczoną odpowiedzialnością");
  EXPECT_FALSE(w.IsChecked(kControlOsobaFizyczna));
  EXPECT_FALSE(w.IsEditable(kControlWlasciciel));
  EXPECT_TRUE(w.IsChecked(kControlTypOsobaPrawna));
  w.Select(kControlFormaPrawna, L"Spółka jawna");
  EXPECT_TRUE(w.IsChecked(kControlOsobaFizyczna));
  EXPECT_TRUE(w.IsEditable(kControlWlasciciel));
  EXPECT_TRUE(w.IsChecked(kControlTypDzialalnosci));

  sheet.Next();
  EXPECT_EQ(w.ErrorAt(kControlWlasciciel), L"Proszę wybrać osobę fizyczną do deklaracji.");
  w.Select(kControlWlasciciel, L"Kowalski Jan");
  w.Select(kControlUrzadSkarbowy, L"Urząd Skarbowy Kraków-Krowodrza");
  w.Click(kControlDzUslugowa);
  sheet.Next();
  EXPECT_TRUE(page_.errors().empty());
  EXPECT_EQ(Podmiot(L"pd_FormaPrawna").ToLong(), 2);
  EXPECT_EQ(Podmiot(L"pd_IdWlasciciela").ToLong(), 1);
  EXPECT_EQ(Podmiot(L"pd_UrzSkarbowy").ToLong(), 9);
  EXPECT_EQ(Podmiot(L"pd_TypDzialalnosci").ToLong(), 0);
  EXPECT_TRUE(Podmiot(L"pd_OsobaFizyczna").ToBool());
  EXPECT_TRUE(Podmiot(L"pd_DzUslugowa").ToBool());
  EXPECT_FALSE(Podmiot(L"pd_DzHandlowa").ToBool());
}

TEST_F(ProfilePageTest, LoadingKeepsTheStoredTypeWhateverTheForm) {
  Sql(L"UPDATE pd__Podmiot SET pd_FormaPrawna = 5, pd_OsobaFizyczna = 1, pd_TypDzialalnosci = 1");
  TestSheet sheet(user_, {&page_});
  test::Window w = sheet.Page();
  EXPECT_EQ(w.Text(kControlFormaPrawna), L"Spółka z ograniczoną odpowiedzialnością");
  EXPECT_TRUE(w.IsChecked(kControlOsobaFizyczna));
  EXPECT_TRUE(w.IsChecked(kControlTypNajem));
}

TEST_F(ProfilePageTest, AnAddButtonWhoseClassIsMissingSaysSoAndChangesNothing) {
  TestSheet sheet(user_, {&page_});
  test::Window w = sheet.Page();
  const auto offices = w.Items(kControlUrzadSkarbowy);
  w.Click(kControlDodajUrzad);
  EXPECT_EQ(user_.TakeMessageTexts().size(), 1u);
  EXPECT_EQ(w.Items(kControlUrzadSkarbowy), offices);
}

}  // namespace
