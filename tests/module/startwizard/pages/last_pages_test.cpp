#include "module/api/class_ids.h"
#include "module/api/startwizard/user_password.h"
#include "module/moduleui/dialogs/dictionary_lists.h"
#include "module/resources/start_wizard_pages.h"
#include "module/startwizard/pages/main_user_page.h"
#include "module/startwizard/pages/numbering_page.h"
#include "module/startwizard/pages/posting_parameters_page.h"
#include "platform/base/date_time.h"
#include "platform/base/format.h"
#include "platform/com/activation/classes.h"
#include "tests/module/startwizard/pages/test_wizard.h"

namespace {

using test::BlankPage;
using test::TestSheet;
using testing::ElementsAre;

class PostingParametersPageTest : public test::WizardPagesTest {
 protected:
  CWizPage6 page_{model_};
};

TEST_F(PostingParametersPageTest, WritesBackWhatItLoadedAndSaysWhatIsOn) {
  Sql(L"UPDATE dkr_ParametrRozrachunkow SET dkrp_AutoDodawanieRozr = 2, dkrp_AutoNrTransakcji = 1, "
      L"dkrp_DomyslnyTermPlat = 21, dkrp_SposobAutoRozliczRozr = 1, dkrp_KontrolaKreguKosztow = 2");
  TestSheet sheet(user_, {&page_});
  sheet.Next();
  EXPECT_TRUE(page_.errors().empty());
  EXPECT_THAT(page_.Podsumowanie(), ElementsAre(L"utwórz w tle", L"włączone", L"21", L"wg terminu płatności",
                                                L"ostrzegaj", L"wyłączone"));
  EXPECT_EQ(model_.opisy[CString(summary::kOstatniKurs)], L"wyłączone");
  EXPECT_EQ(model_.opisy[CString(summary::kAutoRozrachunki)], L"utwórz w tle");
  _Recordset* row = model_.ParamRozrachunkow();
  EXPECT_EQ(row->GetValue(L"dkrp_AutoDodawanieRozr").ToLong(), 2);
  EXPECT_EQ(row->GetValue(L"dkrp_DomyslnyTermPlat").ToLong(), 21);

  sheet.Page().Click(kControlAutoNrTransakcji);
  sheet.Page().Type(kControlTerminPlatnosci, L"7");
  sheet.Page().Select(kControlKontrolaKreguKosztow, L"blokuj");
  sheet.Next();
  EXPECT_FALSE(row->GetValue(L"dkrp_AutoNrTransakcji").ToBool());
  EXPECT_EQ(row->GetValue(L"dkrp_DomyslnyTermPlat").ToLong(), 7);
  EXPECT_EQ(row->GetValue(L"dkrp_KontrolaKreguKosztow").ToLong(), 1);
  EXPECT_EQ(page_.Podsumowanie()[1], L"wyłączone");
}

class NumberingPageTest : public test::WizardPagesTest {
 protected:
  CString Year() { return base::Format(L"%d", base::DateTime::Now().Parts().year); }

  BlankPage page4e_{kDialogWizPage4e};
  BlankPage karta_{kDialogWizPageKarta};
  CWizPageNumeracja page_{model_};
};

TEST_F(NumberingPageTest, PreparesTheStatementOfTheNumberingAndShowsItsExample) {
  TestSheet sheet(user_, {&page4e_, &karta_, &page_});
  sheet.Next();
  sheet.Next();
  test::Window w = sheet.Page();
  EXPECT_EQ(w.Text(kControlNrPrzykladFaktury), L"FS 1/" + Year());
  EXPECT_FALSE(w.IsEditable(kControlNrUzytkownik));
  sheet.Next();
  EXPECT_EQ(page_.SqlNumeracji(),
            L"update nr_Parametr set np_NrRoz=0,np_NrSymbolUzyt=0,np_NrSymbolRej=0,np_NrMiesiac=0,np_NrRok=1,"
            L"np_NrLuka=0 WHERE np_Typ in (55,56,57,18,17,58,59)");
  EXPECT_EQ(page_.Format(), L"1/Rok");
  EXPECT_EQ(page_.Luki(), L"nie wypełniaj");
  EXPECT_EQ(model_.SqlNumeracji(), page_.SqlNumeracji());
  EXPECT_EQ(model_.opisy[CString(summary::kFormatNumeracji)], L"1/Rok");

  w.Click(kControlNrRozszerzenie);
  w.Click(kControlNrUzytkownik);
  w.Click(kControlNrMagazyn);
  EXPECT_EQ(w.Text(kControlNrPrzykladKasy), L"KP 1/SF/KAS/" + Year());
  w.Click(kControlNrRozszerzenie);
  EXPECT_FALSE(w.IsEditable(kControlNrUzytkownik));
  EXPECT_EQ(w.Text(kControlNrPrzykladFaktury), L"FS 1/MAG/" + Year());
  w.Click(kControlLukiZawsze);
  sheet.Next();
  EXPECT_THAT(page_.SqlNumeracji(), testing::HasSubstr(L"np_NrRoz=0,np_NrSymbolUzyt=1,np_NrSymbolRej=1,"));
  EXPECT_THAT(page_.SqlNumeracji(), testing::HasSubstr(L"np_NrLuka=2 "));
  EXPECT_EQ(page_.Format(), L"1/Magazyn/Rok");
  EXPECT_EQ(page_.Luki(), L"wypełniaj bez względu na datę");
  // The statement runs as the apply step would run it.
  Sql(page_.SqlNumeracji());
  EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM nr_Parametr WHERE np_NrSymbolRej = 1 AND np_NrLuka = 2"), "7");
}

TEST_F(NumberingPageTest, BackOnTheTaxBooksBranchGoesToItsParametersOrToTheCards) {
  model_.forma_ksiegowosci = kFormaZestawieniePrzychodowIKosztow;
  for (const bool brak_karty : {true, false}) {
    model_.brak_karty = brak_karty;
    TestSheet sheet(user_, {&page4e_, &karta_, &page_});
    sheet.Next();
    sheet.Next();
    sheet.Back();
    EXPECT_EQ(sheet.Shown(), brak_karty ? kDialogWizPageKarta : kDialogWizPage4e);
    sheet.window().DestroyWindow();
  }
}

class MainUserPageTest : public test::WizardPagesTest {
 protected:
  CString Szef(TextView column) { return model_.Szef()->GetValue(column).TextOr(L"(null)"); }

  CWizPgSzef page_{model_};
  BlankPage podsumowanie_{kDialogWizPage7};
};

TEST_F(MainUserPageTest, TheNamesAndTheIdentifierAreRequiredAndTheInitialsProposed) {
  Sql(L"UPDATE pd_Uzytkownik SET uz_Identyfikator = '' WHERE uz_Id = 1");
  TestSheet sheet(user_, {&page_, &podsumowanie_});
  test::Window w = sheet.Page();
  w.Type(kControlSzefImie, L"Jan");
  w.Type(kControlSzefNazwisko, L"Kowalski");
  EXPECT_EQ(w.Text(kControlSzefIdentyfikator), L"JK");
  // The proposal follows the names until the user types an identifier of his own, of any length.
  w.Type(kControlSzefNazwisko, L"Nowak");
  EXPECT_EQ(w.Text(kControlSzefIdentyfikator), L"JN");
  for (const TextView own : {L"JAK", L"XY", L"Q"}) {
    w.Type(kControlSzefIdentyfikator, own);
    w.Focus(kControlSzefImie);
    w.Focus(kControlSzefIdentyfikator);
    w.Type(kControlSzefNazwisko, L"Kowal");
    EXPECT_EQ(w.Text(kControlSzefIdentyfikator), CString(own));
  }
  // Emptied, it follows them again.
  w.Type(kControlSzefIdentyfikator, L"");
  w.Type(kControlSzefNazwisko, L"Lis");
  EXPECT_EQ(w.Text(kControlSzefIdentyfikator), L"JL");

  w.Type(kControlSzefNazwisko, L"");
  w.Type(kControlSzefIdentyfikator, L"");
  sheet.Next();
  EXPECT_EQ(sheet.Shown(), kDialogWizPgSzef);
  EXPECT_EQ(w.ErrorAt(kControlSzefNazwisko), L"Należy podać nazwisko Szefa");
  EXPECT_EQ(w.ErrorAt(kControlSzefIdentyfikator), L"Należy podać identyfikator Szefa");
}

// The identifier is the login of the main user: the one that he has keeps whatever is typed or tabbed
// through around it, and the page says what it is for.
TEST_F(MainUserPageTest, TheMainUsersLoginStaysAsItIsUnlessHeTypesAnother) {
  TestSheet sheet(user_, {&page_, &podsumowanie_});
  test::Window w = sheet.Page();
  EXPECT_EQ(w.Text(kControlSzefIdentyfikator), L"Szef");
  EXPECT_EQ(w.AltLetterOf(kControlSzefIdentyfikator), L"E");
  EXPECT_TRUE(w.Shows(L"Identyfikator jest nazwą logowania."));
  w.Focus(kControlSzefImie);
  for (int field = 0; field < 6; ++field) w.Press({VK_TAB});
  EXPECT_EQ(w.Text(kControlSzefIdentyfikator), L"Szef");
  w.Type(kControlSzefImie, L"Anna");
  w.Type(kControlSzefNazwisko, L"Nowak");
  w.Focus(kControlSzefIdentyfikator);
  EXPECT_EQ(w.Text(kControlSzefIdentyfikator), L"Szef");
  sheet.Next();
  EXPECT_EQ(sheet.Shown(), kDialogWizPage7);
  EXPECT_EQ(Szef(L"uz_Identyfikator"), L"Szef");
  EXPECT_EQ(Szef(L"uz_Imie") + L" " + Szef(L"uz_Nazwisko"), L"Anna Nowak");
}

TEST_F(MainUserPageTest, ThePasswordIsKeptAsAHashThatItsPlaceholderTurnsBackInto) {
  TestSheet sheet(user_, {&page_, &podsumowanie_});
  test::Window w = sheet.Page();
  w.Type(kControlSzefNazwisko, L"Kowalski");
  w.Type(kControlSzefHaslo, L"tajne hasło");
  w.Type(kControlSzefHasloPowtorz, L"tajne haslo");
  sheet.Next();
  EXPECT_EQ(w.ErrorAt(kControlSzefHasloPowtorz), L"Nieprawidłowo potwierdzone hasło!");
  EXPECT_EQ(Szef(L"uz_Nazwisko"), L"Kowalski");
  EXPECT_EQ(Szef(L"uz_Haslo"), L"(null)");

  w.Type(kControlSzefHasloPowtorz, L"tajne hasło");
  sheet.Next();
  EXPECT_EQ(sheet.Shown(), kDialogWizPage7);
  const CString stored = Szef(L"uz_Haslo");
  EXPECT_THAT(stored, testing::Not(testing::HasSubstr(L"tajne")));
  EXPECT_THAT(stored, testing::StartsWith(L"$argon2id$"));

  // A page made anew over the stored hash shows a placeholder, and saving it keeps that very hash.
  CWizPgSzef again(model_);
  TestSheet second(user_, {&again, &podsumowanie_});
  EXPECT_NE(second.Page().Text(kControlSzefHaslo), L"tajne hasło");
  EXPECT_EQ(second.Page().Text(kControlSzefHaslo), second.Page().Text(kControlSzefHasloPowtorz));
  second.Next();
  EXPECT_EQ(Szef(L"uz_Haslo"), stored);
}

TEST_F(MainUserPageTest, BackOnTheTaxBooksBranchWithoutCardsOrNumberingGoesToItsParameters) {
  model_.forma_ksiegowosci = kFormaZestawieniePrzychodowIKosztow;
  model_.komponent_numeracji = true;
  model_.brak_karty = false;
  BlankPage page4e(kDialogWizPage4e);
  TestSheet sheet(user_, {&page4e, &podsumowanie_, &page_});
  sheet.Next();
  sheet.Next();
  sheet.Back();
  EXPECT_EQ(sheet.Shown(), kDialogWizPage4e);
}

}  // namespace
