#include "module/startwizard/pages/phones_page.h"

#include "app/components/startwizard/row_dialog.h"
#include "module/resources/start_wizard_pages.h"
#include "tests/module/startwizard/pages/test_wizard.h"
#include "tests/support/ui/grid.h"

namespace {

using test::TestSheet;
using testing::ElementsAre;

constexpr TextView kBrakRachunku =
    L"Nie można odczytać danych podstawowego rachunku bankowego podmiotu.\nNależy dodać podstawowy rachunek "
    L"bankowy przed uruchomieniem kreatora wdrożeniowego.";

// The fields of the phone's window.
constexpr UINT kNumer = app::kFirstRowControl;
constexpr UINT kNazwa = app::kFirstRowControl + 1;
constexpr UINT kTyp = app::kFirstRowControl + 2;
constexpr UINT kFaks = app::kFirstRowControl + 3;
constexpr UINT kPodstawowy = app::kFirstRowControl + 4;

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

// The room that the sheet leaves its pages on a laptop's screen shows every field of the account, also
// under the errors that a Next without them shows.
TEST_F(PhonesPageTest, EveryTextShowsWholeInTheRoomOfALaptopsScreen) {
  TestSheet sheet(user_, {&page_});
  sheet.window().SetSize({800, 500});
  test::ProcessEvents();
  test::Window w = sheet.Page();
  EXPECT_THAT(w.CutTexts(), testing::IsEmpty());
  sheet.Next();
  ASSERT_FALSE(page_.errors().empty());
  test::ProcessEvents();
  EXPECT_THAT(w.CutTexts(), testing::IsEmpty());
}

TEST_F(PhonesPageTest, WithoutAMainAccountThePageSaysSoAtOnceAndOnEveryNext) {
  Sql(L"DELETE FROM rb__RachBankowy");
  TestSheet sheet(user_, {&page_});
  test::Window w = sheet.Page();
  EXPECT_EQ(w.ErrorAt(kControlRachunekNazwa), kBrakRachunku);
  EXPECT_TRUE(w.IsChecked(kControlRachunekIban));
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

TEST_F(PhonesPageTest, PhonesAreEnteredInTheCompanyObjectAndWrittenWithIt) {
  Sql(L"INSERT INTO tel__Ewid (tel_Id, tel_IdAdresu, tel_Rodzaj, tel_Numer) VALUES (1, 1, 3, '600 100 200')");
  TestSheet sheet(user_, {&page_});
  test::Window w = sheet.Page();
  const test::Grid grid(w.Control(kControlTelefony));
  EXPECT_THAT(grid.Column(L"Numer"), ElementsAre(L"600 100 200"));
  EXPECT_THAT(grid.Column(L"Typ"), ElementsAre(L"komórkowy"));

  // A phone needs its number; the window stays until it has one.
  user_.ExpectDialog([](test::Window& phone) {
    EXPECT_EQ(phone.Caption(), L"Telefon");
    phone.Click(IDOK);
    EXPECT_EQ(phone.ErrorAt(kNumer), L"Proszę wypełnić pole „Numer”.");
    phone.Type(kNumer, L"  22 628 00 00 ");
    phone.Type(kNazwa, L"Sekretariat");
    phone.Click(kFaks);
    phone.Click(IDOK);
  });
  w.Click(kControlTelefonDodaj);
  EXPECT_THAT(grid.Column(L"Numer"), ElementsAre(L"600 100 200", L"22 628 00 00"));
  EXPECT_THAT(grid.Column(L"Typ"), ElementsAre(L"komórkowy", L"służbowy"));
  EXPECT_EQ(grid.Cell(grid.CurrentRow(), L"Nazwa"), L"Sekretariat");

  // The new phone is the current one: it is corrected, and a correction given up changes nothing.
  user_.ExpectDialog([](test::Window& phone) {
    EXPECT_EQ(phone.Text(kNumer), L"22 628 00 00");
    EXPECT_TRUE(phone.IsChecked(kFaks));
    phone.Select(kTyp, L"domowy");
    phone.Click(IDOK);
  });
  w.Click(kControlTelefonPopraw);
  user_.ExpectDialog([](test::Window& phone) {
    phone.Type(kNumer, L"000");
    phone.Click(IDCANCEL);
  });
  w.Click(kControlTelefonPopraw);
  EXPECT_THAT(grid.Column(L"Typ"), ElementsAre(L"komórkowy", L"domowy"));
  EXPECT_THAT(grid.Column(L"Numer"), ElementsAre(L"600 100 200", L"22 628 00 00"));
  EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM tel__Ewid"), "1");

  // Nothing reaches the database before the company object is saved, and then all of it does.
  w.Click(kControlTelefonUsun);
  EXPECT_EQ(grid.RowCount(), 1);
  user_.ExpectDialog([](test::Window& phone) {
    phone.Type(kNumer, L"601 000 000");
    phone.Click(kPodstawowy);
    phone.Click(IDOK);
  });
  w.Click(kControlTelefonDodaj);
  EXPECT_EQ(user_.TakeMessageTexts(), std::vector<CString>{});
  com::Check(com::Demand<IFlgItem>(model_.PodmiotObiekt())->Update());
  EXPECT_EQ(
      Rows(L"SELECT tel_IdAdresu, tel_Rodzaj, tel_Numer, tel_Nazwa, tel_Faks, tel_Podstawowy FROM tel__Ewid "
           L"ORDER BY tel_Numer"),
      "1|3|600 100 200||0|0; 1|1|601 000 000||0|1");
}

// Alt+T presses the list's "Dodaj" from anywhere on the page, as a button's letter does. Were the letter
// another control's too, it would only move the focus between them.
TEST_F(PhonesPageTest, AltTAddsAPhoneFromAnywhereOnThePage) {
  TestSheet sheet(user_, {&page_});
  test::Window w = sheet.Page();
  EXPECT_EQ(w.AltLetterOf(kControlTelefonDodaj), L"T");
  const test::Grid grid(w.Control(kControlTelefony));
  for (const TextView number : {L"22 628 00 00", L"601 000 000"}) {
    user_.ExpectDialog([&](test::Window& phone) { phone.TypeKeys(CString(number) + L"\n"); });
    w.Focus(kControlRachunekStan);
    w.Press({.code = 'T', .alt = true});
    EXPECT_TRUE(w.HasFocus(kControlTelefonDodaj));
    // The button shows itself pressed for a moment first.
    ASSERT_TRUE(test::WaitUntil(
        [&] { return grid.RowCount() > 0 && grid.Cell(grid.CurrentRow(), L"Numer") == number; }));
  }
  EXPECT_EQ(grid.RowCount(), 2);
}

// In the list Enter corrects the current phone rather than leave the page, as the list's menu says.
TEST_F(PhonesPageTest, InTheListInsertAddsEnterCorrectsAndDeleteDeletesAPhone) {
  TestSheet sheet(user_, {&page_});
  test::Window w = sheet.Page();
  const test::Grid grid(w.Control(kControlTelefony));
  w.Focus(kControlTelefony);
  user_.ExpectDialog([](test::Window& phone) { phone.TypeKeys(L"22 628 00 00\n"); });
  w.Press({VK_INSERT});
  ASSERT_EQ(grid.RowCount(), 1);
  w.Focus(kControlTelefony);
  user_.ExpectDialog([](test::Window& phone) {
    EXPECT_EQ(phone.Text(kNumer), L"22 628 00 00");
    phone.Type(kNumer, L"22 628 00 01");
    phone.Click(IDOK);
  });
  w.Press({VK_RETURN});
  EXPECT_THAT(grid.Column(L"Numer"), ElementsAre(L"22 628 00 01"));
  // Delete in a field of the account deletes a character, not a phone.
  w.Type(kControlRachunekNazwa, L"Rachunek");
  w.Press({VK_DELETE});
  EXPECT_EQ(grid.RowCount(), 1);
  w.Focus(kControlTelefony);
  w.Press({VK_DELETE});
  EXPECT_EQ(grid.RowCount(), 0);
}

TEST_F(PhonesPageTest, APhoneOfACompanyWithoutItsSeatIsRefusedAndSaidSo) {
  Sql(L"UPDATE adr__Ewid SET adr_IdObiektu = 7 WHERE adr_TypAdresu = 2");
  TestSheet sheet(user_, {&page_});
  test::Window w = sheet.Page();
  w.Click(kControlTelefonDodaj);
  EXPECT_EQ(user_.TakeMessageTexts(),
            std::vector<CString>{L"Podmiot nie ma adresu, do którego należą te telefony."});
  EXPECT_EQ(test::Grid(w.Control(kControlTelefony)).RowCount(), 0);
}

}  // namespace
