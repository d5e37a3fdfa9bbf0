#include "module/startwizard/pages/profile_page.h"

#include "app/components/elements/source_element.h"
#include "module/resources/start_wizard_pages.h"
#include "platform/base/encoding.h"
#include "tests/module/startwizard/pages/test_wizard.h"

namespace {

using test::TestSheet;

// The fields of the windows of a tax office and of a person.
constexpr UINT kNazwaUrzedu = app::kFirstElementControl;
constexpr UINT kKodUrzedu = app::kFirstElementControl + 3;
constexpr UINT kMiejscowoscUrzedu = app::kFirstElementControl + 4;
constexpr UINT kWojewodztwoUrzedu = app::kFirstElementControl + 5;
constexpr UINT kNazwisko = app::kFirstElementControl;
constexpr UINT kImie = app::kFirstElementControl + 1;
constexpr UINT kPeselOsoby = app::kFirstElementControl + 2;
constexpr UINT kNipOsoby = app::kFirstElementControl + 3;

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

// Alt+B leads to the person of the declarations, and stays there when pressed again: no other control of the
// page answers the letter.
TEST_F(ProfilePageTest, AltBLeadsToThePerson) {
  TestSheet sheet(user_, {&page_});
  test::Window w = sheet.Page();
  w.Select(kControlFormaPrawna, L"Spółka jawna");
  EXPECT_EQ(w.AltLetterOf(kControlWlasciciel), L"B");
  w.Focus(kControlFormaPrawna);
  for (int press = 0; press < 2; ++press) {
    w.Press({.code = 'B', .alt = true});
    EXPECT_TRUE(w.HasFocus(kControlWlasciciel)) << press;
  }
}

TEST_F(ProfilePageTest, LoadingKeepsTheStoredTypeWhateverTheForm) {
  Sql(L"UPDATE pd__Podmiot SET pd_FormaPrawna = 5, pd_OsobaFizyczna = 1, pd_TypDzialalnosci = 1");
  TestSheet sheet(user_, {&page_});
  test::Window w = sheet.Page();
  EXPECT_EQ(w.Text(kControlFormaPrawna), L"Spółka z ograniczoną odpowiedzialnością");
  EXPECT_TRUE(w.IsChecked(kControlOsobaFizyczna));
  EXPECT_TRUE(w.IsChecked(kControlTypNajem));
}

TEST_F(ProfilePageTest, ANewTaxOfficeOrPersonIsSavedAtOnceAndChosenInItsList) {
  TestSheet sheet(user_, {&page_});
  test::Window w = sheet.Page();
  const auto offices = w.Items(kControlUrzadSkarbowy);
  user_.ExpectDialog([](test::Window& office) {
    EXPECT_EQ(office.Caption(), L"Urząd skarbowy");
    office.Click(IDOK);
    EXPECT_EQ(office.ErrorAt(kNazwaUrzedu), L"Proszę wypełnić pole „Nazwa”.");
    office.Type(kNazwaUrzedu, L"Urząd Skarbowy w Nowym Targu");
    office.Type(kKodUrzedu, L"34-40");
    office.Click(IDOK);
    EXPECT_EQ(office.ErrorAt(kKodUrzedu), L"Nieprawidłowy kod pocztowy");
    office.Type(kKodUrzedu, L"34-400");
    office.Type(kMiejscowoscUrzedu, L"Nowy Targ");
    office.Select(kWojewodztwoUrzedu, L"małopolskie");
    office.Click(IDOK);
  });
  w.Click(kControlDodajUrzad);
  EXPECT_EQ(w.Items(kControlUrzadSkarbowy).size(), offices.size() + 1);
  EXPECT_EQ(w.Text(kControlUrzadSkarbowy), L"Urząd Skarbowy w Nowym Targu");
  EXPECT_EQ(
      Rows(L"SELECT is_Rodzaj, adr_Kod, adr_Miejscowosc, adr_IdWojewodztwo FROM is__Instytucja JOIN "
           L"adr__Ewid ON "
           L"adr_IdObiektu = is_Id AND adr_TypAdresu = 5 WHERE adr_Nazwa = 'Urząd Skarbowy w Nowym Targu'"),
      "1|34-400|Nowy Targ|12");

  // A person given up leaves the list as it was.
  w.Select(kControlFormaPrawna, L"Spółka jawna");
  user_.ExpectDialog([](test::Window& person) { person.Click(IDCANCEL); });
  w.Click(kControlDodajWlasciciela);
  EXPECT_TRUE(w.Items(kControlWlasciciel).empty());
  user_.ExpectDialog([](test::Window& person) {
    EXPECT_EQ(person.Caption(), L"Osoba fizyczna");
    person.Type(kNazwisko, L"Nowak");
    person.Type(kImie, L"Anna");
    person.Type(kNipOsoby, L"526-025-02-75");
    // The last digit of each number is wrong.
    person.Type(kPeselOsoby, L"44051401358");
    person.Click(IDOK);
    EXPECT_THAT(person.ErrorAt(kNipOsoby), testing::StartsWith(L"NIP „526-025-02-75” jest niepoprawny"));
    EXPECT_EQ(person.ErrorAt(kPeselOsoby),
              L"PESEL „44051401358” jest niepoprawny: powinien mieć 11 cyfr, a "
              L"ostatnia z nich musi być cyfrą kontrolną pozostałych.");
    person.Type(kNipOsoby, L"526-025-02-74");
    for (const TextView wrong : {L"4405140135", L"4405140135X"}) {
      person.Type(kPeselOsoby, wrong);
      person.Click(IDOK);
      EXPECT_THAT(person.ErrorAt(kPeselOsoby), testing::StartsWith(L"PESEL „")) << base::ToUtf8(wrong);
    }
    person.Type(kPeselOsoby, L"44051401359");
    person.Click(IDOK);
  });
  w.Click(kControlDodajWlasciciela);
  EXPECT_EQ(w.Text(kControlWlasciciel), L"Nowak Anna");
  EXPECT_EQ(w.Text(kControlFormaPrawna), L"Spółka jawna");
  EXPECT_EQ(w.Text(kControlUrzadSkarbowy), L"Urząd Skarbowy w Nowym Targu");

  sheet.Next();
  EXPECT_TRUE(page_.errors().empty());
  EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM is__Instytucja WHERE is_Id = " +
                 std::to_wstring(Podmiot(L"pd_UrzSkarbowy").ToLong()) + L" AND is_Rodzaj = 1"),
            "1");
  EXPECT_EQ(Rows(L"SELECT pw_Nazwisko, pw_Imie, pw_PESEL, adr_NIP FROM pd_Wspolnik JOIN adr__Ewid ON "
                 L"adr_IdObiektu = pw_Id "
                 L"AND adr_TypAdresu = 6 WHERE pw_Id = " +
                 std::to_wstring(Podmiot(L"pd_IdWlasciciela").ToLong())),
            "Nowak|Anna|44051401359|526-025-02-74");
}

}  // namespace
