// A company's first start as a new user meets it: the program on a new company, through the loaded module.

#include <csignal>

#include "app/window/ids.h"
#include "module/api/startwizard/components.h"
#include "module/resources/start_wizard.h"
#include "module/resources/start_wizard_pages.h"
#include "platform/base/encoding.h"
#include "platform/base/files.h"
#include "platform/com/activation/classes.h"
#include "platform/com/object.h"
#include "platform/tessaran/windows/wizard/wizard_sheet.h"
#include "tests/app/window/workplace.h"
#include "tests/support/module/dying_placement.h"
#include "tests/support/module/set_up_traces.h"
#include "tests/support/ui/grid.h"

namespace app {
namespace {

using Texts = std::vector<CString>;

constexpr TextView kUrzad = L"Urząd Skarbowy Warszawa-Śródmieście";
using testing::HasSubstr;

class FirstStartTest : public test::WorkplaceTest {
 protected:
  // The warning, whose "Tak" is pressed once it may be.
  void ExpectWarning() {
    user_.ExpectDialog([](test::Window& warning) {
      EXPECT_EQ(warning.Caption(), L"Kalvero QX");
      EXPECT_THAT(warning.Text(kControlOstrzezenieTekst), HasSubstr(L"pierwsze uruchomienie Kalveroa QX"));
      EXPECT_FALSE(warning.IsEditable(IDOK));
      warning.Click(IDCANCEL);
    });
  }

  // The warning, whose "Tak" is pressed once the countdown has run out.
  void AcceptWarning() {
    user_.ExpectDialog([](test::Window& warning) {
      for (int second = 0; second < 10; ++second) warning.wnd().SendMessage(kMsgOdliczanie);
      warning.Click(IDOK);
    });
  }
};

TEST_F(FirstStartTest, ANewCompanyStartsWithTheWizardAndGivingItUpEndsTheProgram) {
  ExpectWarning();
  EXPECT_FALSE(StartAsTheProgramDoes(L"nowa"));
  EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM pd_RokObrotowy"), "0");

  // Only the main user may set it up.
  Sql(L"INSERT INTO pd_Uzytkownik (uz_Id, uz_Identyfikator) VALUES (2, 'Obcy')");
  EXPECT_FALSE(StartAsTheProgramDoes(L"nowa", L"Obcy"));
  EXPECT_EQ(user_.TakeMessageTexts(),
            Texts{L"Pierwsze uruchomienie programu wymaga zalogowania na konto Szefa."});

  // The wizard is the same at the next start, and leaving it asks first.
  user_.ExpectDialog([](test::Window& warning) {
    for (int second = 0; second < 10; ++second) warning.wnd().SendMessage(kMsgOdliczanie);
    EXPECT_EQ(warning.Text(IDOK), L"Tak");
    warning.Click(IDOK);
  });
  user_.ExpectDialog([&](test::Window& wizard) {
    EXPECT_EQ(wizard.Items(1010).back(), L"Podsumowanie");
    EXPECT_EQ(wizard.Text(kIdWizardFinish), L"W&ykonaj");
    user_.AnswerNextMessage(IDYES);
    wizard.Press({VK_ESCAPE});
    EXPECT_EQ(user_.TakeMessageTexts(), Texts{L"Czy na pewno zakończyć pracę programu?"});
  });
  EXPECT_FALSE(StartAsTheProgramDoes(L"nowa"));
}

// A failure of the wizard that it has not told, such as a company without its row, is raised for the program
// to tell, rather than end it silently as a wizard given up.
TEST_F(FirstStartTest, AFailureThatTheWizardHasNotToldIsRaised) {
  ExpectWarning();
  EXPECT_FALSE(StartAsTheProgramDoes(L"nowa"));
  Sql(L"DELETE FROM vat_MetodaRozl; DELETE FROM vat_MetodaRozlUE; DELETE FROM dekl__Ewid; DELETE FROM "
      L"pd__Podmiot");
  AcceptWarning();
  EXPECT_THROW(StartAsTheProgramDoes(L"nowa"), _com_error);
  EXPECT_EQ(user_.TakeMessageTexts(), Texts{});
}

// The phone and the VAT method that the user enters by keyboard in their windows, and the tax office that he
// chooses so.
void EnterByKeyboard(test::User& user, test::Window& w) {
  if (w.Has(kControlTelefonDodaj) && test::Grid(w.Control(kControlTelefony)).RowCount() == 0) {
    user.ExpectDialog([](test::Window& phone) {
      phone.Press({.code = 'N', .alt = true});
      phone.TypeKeys(L"22 628 00 00\n");
    });
    w.Press({.code = 'T', .alt = true});
    // The button shows itself pressed for a moment first.
    EXPECT_TRUE(test::WaitUntil([&] { return test::Grid(w.Control(kControlTelefony)).RowCount() == 1; }));
  }
  if (w.Has(kControlUrzadSkarbowy) && w.Text(kControlUrzadSkarbowy).empty()) {
    w.Focus(kControlUrzadSkarbowy);
    for (int item = 0; item < 40 && w.Text(kControlUrzadSkarbowy) != kUrzad; ++item) w.Press({VK_DOWN});
  }
  if (w.Has(kControlVatDodaj) && test::Grid(w.Control(kControlVatMetody)).RowCount() == 1) {
    user.ExpectDialog([](test::Window& method) {
      method.Press({.code = 'R', .alt = true});
      method.Press({.code = 'A', .ctrl = true});
      method.TypeKeys(L"2027");
      method.Press({.code = 'M', .alt = true});
      method.Press({VK_DOWN});
      method.Press({VK_RETURN});
    });
    w.Focus(kControlVatDodaj);
    w.Press({VK_SPACE});
  }
}

// Where the new company's chart comes from: the template, or the year of this symbol of the first company
// offered.
struct Chart {
  CString source_year;
};

// What a new user types on each page that asks for it: a limited company in trade, with its phone and bank
// account, its tax office and its VAT method, the fiscal year 2027, the template chart or a copy of another
// company's, and payments by card.
void FillPage(test::User& user, test::Window& w, const Chart& chart = {}) {
  EnterByKeyboard(user, w);
  const auto type = [&](UINT id, TextView text) {
    if (w.Has(id) && w.IsEditable(id) && w.Text(id).empty()) w.Type(id, text);
  };
  type(kControlNazwaPelna, L"Nowa Spółka z o.o.");
  type(kControlNip, L"526-025-02-74");
  type(kControlUlica, L"Marszałkowska");
  type(kControlNrDomu, L"10");
  type(kControlKodPocztowy, L"00-950");
  type(kControlMiejscowosc, L"Warszawa");
  type(kControlRachunekNazwa, L"Rachunek podstawowy");
  type(kControlRachunekNumer, L"61 1090 1014 0000 0712 1981 2874");
  type(kControlRachunekBank, L"Bank Polski S.A.");
  if (w.Has(kControlFormaPrawna)) w.Select(kControlFormaPrawna, L"Spółka z ograniczoną odpowiedzialnością");
  if (w.Has(kControlDzHandlowa) && !w.IsChecked(kControlDzHandlowa)) w.Click(kControlDzHandlowa);
  if (w.Has(kControlSymbolRoku)) {
    w.Select(kControlFormaKsiegowosci, L"księgi handlowe");
    w.Type(kControlSymbolRoku, L"2027");
    w.Type(kControlRokOd, L"01.01.2027");
    w.Type(kControlRokDo, L"31.12.2027");
    w.Click(chart.source_year.empty() ? kControlPlanNowy : kControlPlanKopia);
  }
  if (w.Has(kControlPrzeniesKartotekowe) && w.IsEditable(kControlPrzeniesKartotekowe)) {
    test::ProcessEvents();
    for (const CString& year : w.Items(kControlZrodloRok)) {
      if (year.starts_with(chart.source_year + L" ")) w.Select(kControlZrodloRok, year);
    }
    for (const UINT definition : {kControlDefBilans, kControlDefRzis, kControlDefPrzeplywy})
      if (!w.IsChecked(definition)) w.Click(definition);
  }
  if (w.Has(kControlZespoly[0]) && !w.Has(kControlSymbolRoku)) {
    for (const UINT group : kControlZespoly) {
      if (w.IsEditable(group) && !w.IsChecked(group)) w.Click(group);
    }
  }
  if (w.Has(kControlKartaCentrum)) {
    if (!w.IsChecked(kControlKartaWlaczona)) w.Click(kControlKartaWlaczona);
    type(kControlKartaCentrum, L"Centrum Kart");
  }
  type(kControlSzefImie, L"Jan");
  type(kControlSzefNazwisko, L"Kowalski");
  type(kControlSzefIdentyfikator, L"JK");
  type(kControlSzefHaslo, L"Tajne hasło 1");
  type(kControlSzefHasloPowtorz, L"Tajne hasło 1");
}

// Goes from the first page to the summary as FillPage fills them, and fails with the faults that keep the
// user on a page.
void GoToTheSummary(test::User& user, test::Window& wizard, const Chart& chart = {},
                    const std::function<void(test::Window&)>& also = {}) {
  // The titles of the pages gone through, and at the end the faults that keep the user.
  CString path;
  Texts titles;
  for (int page = 0; page < 40 && wizard.IsEditable(kIdWizardNext); ++page) {
    FillPage(user, wizard, chart);
    if (also) also(wizard);
    path += wizard.Text(1010) + L"; ";
    if (titles.empty() || titles.back() != wizard.Text(1010)) titles.push_back(wizard.Text(1010));
    wizard.Click(kIdWizardNext);
  }
  titles.push_back(wizard.Text(1010));
  // Every entry of the title list, in its order, on the way there.
  EXPECT_EQ(titles, wizard.Items(1010));
  if (!wizard.IsEditable(kIdWizardFinish)) {
    for (UINT id = 1000; id < 30000; ++id) {
      if (wizard.Has(id) && !wizard.ErrorAt(id).empty())
        path += std::to_wstring(id) + L": " + wizard.ErrorAt(id);
    }
  }
  ASSERT_TRUE(wizard.IsEditable(kIdWizardFinish))
      << "The pages ask for more than was typed: " << base::ToUtf8(path);
  EXPECT_TRUE(wizard.Shows(L"Czas na podsumowanie"));
}

TEST_F(FirstStartTest, ANewUserSetsTheCompanyUpPageByPageAndWorksInItsChart) {
  AcceptWarning();
  user_.ExpectDialog([&](test::Window& wizard) {
    GoToTheSummary(user_, wizard);
    wizard.Click(kIdWizardFinish);

    EXPECT_EQ(wizard.Text(kControlPodsumowanieStatus), L"Proces zakończony poprawnie.");
    EXPECT_EQ(wizard.Text(kIdWizardFinish), L"Zamknij");
    wizard.Click(kIdWizardFinish);
  });
  ASSERT_TRUE(StartAsTheProgramDoes(L"nowa"));
  EXPECT_TRUE(window().IsOpen());
  EXPECT_EQ(window().Caption(), L"Kalvero QX – Nowa Spółka z o.o. – rok 2027");
  EXPECT_EQ(Rows(L"SELECT robr_Symbol FROM pd_RokObrotowy"), "2027");
  EXPECT_EQ(Rows(L"SELECT pd_Nazwa, pd_TypKsiegowosci FROM pd__Podmiot"), "Nowa Spółka z o.o.|3");
  EXPECT_NE(Rows(L"SELECT COUNT(*) FROM pk_Borvalin"), "0");
  EXPECT_EQ(Rows(L"SELECT sprd_Rodzaj FROM spr_Definicja ORDER BY sprd_Rodzaj"), "1; 2; 4; 8");
  EXPECT_EQ(Rows(L"SELECT fp_Nazwa FROM sl_FormaPlatnosci WHERE fp_Typ = 1"), "Karta płatnicza");
  EXPECT_EQ(Rows(L"SELECT tel_Numer, tel_Rodzaj FROM tel__Ewid JOIN adr__Ewid ON adr_Id = tel_IdAdresu WHERE "
                 L"adr_TypAdresu = 2"),
            "22 628 00 00|1");
  EXPECT_EQ(Rows(L"SELECT adr_Nazwa FROM pd__Podmiot JOIN adr__Ewid ON adr_IdObiektu = pd_UrzSkarbowy AND "
                 L"adr_TypAdresu = 5"),
            base::ToUtf8(kUrzad));
  EXPECT_EQ(Rows(L"SELECT mv_Rok, mv_Kwartal, mv_Metoda FROM vat_MetodaRozl WHERE mv_Id <> 1"), "2027|1|1");
  // The report holds the list that the user read: the choices, then the stages of the set-up.
  EXPECT_THAT(base::ReadFile(home_.path() / "data" / "Dravik QX" / "Kalvero QX_wiz.txt"),
              testing::AllOf(HasSubstr("Nazwa: Nowa Spółka z o.o.\n"),
                             HasSubstr("Tworzenie roku obrotowego...\nGenerowanie planu kont...\n")));

  // The company is set up: the next start opens its chart at once, for the main user with his password only.
  Quit();
  EXPECT_THROW(StartAsTheProgramDoes(L"nowa"), _com_error);
  password_ = L"Tajne hasło 2";
  EXPECT_THROW(StartAsTheProgramDoes(L"nowa"), _com_error);
  password_ = L"Tajne hasło 1";
  ASSERT_TRUE(StartAsTheProgramDoes(L"nowa"));
  EXPECT_TRUE(window().IsOpen());
  EXPECT_EQ(Rows(L"SELECT uz_Identyfikator, uz_Imie, uz_Nazwisko FROM pd_Uzytkownik WHERE uz_Id = 1"),
            "Szef|Jan|Szef");
}

// The main user whom the first start names logs in by the identifier that he typed, without naming it: the
// program asks for his password, again after a wrong one.
TEST_F(FirstStartTest, AMainUserTypedAtTheFirstStartLogsInByHisPasswordWithoutNamingHimself) {
  AcceptWarning();
  user_.ExpectDialog([&](test::Window& wizard) {
    GoToTheSummary(user_, wizard, {}, [](test::Window& w) {
      if (!w.Has(kControlSzefIdentyfikator)) return;
      EXPECT_TRUE(w.Shows(L"Identyfikator jest nazwą logowania."));
      EXPECT_EQ(w.Text(kControlSzefIdentyfikator), L"Szef");
      w.Type(kControlSzefImie, L"Anna");
      w.Type(kControlSzefNazwisko, L"Nowak");
      // Tabbing on from the surname keeps the login.
      w.Focus(kControlSzefNazwisko);
      w.Press({VK_TAB});
      EXPECT_EQ(w.Text(kControlSzefIdentyfikator), L"Szef");
      w.Type(kControlSzefIdentyfikator, L"AN");
    });
    wizard.Click(kIdWizardFinish);
    EXPECT_EQ(wizard.Text(kControlPodsumowanieStatus), L"Proces zakończony poprawnie.");
    wizard.Click(kIdWizardFinish);
  });
  ASSERT_TRUE(StartAsTheProgramDoes(L"nowa"));
  EXPECT_THAT(base::ReadFile(home_.path() / "data" / "Dravik QX" / "Kalvero QX_wiz.txt"),
              HasSubstr("Szef:\nImię i nazwisko: Anna Nowak\nNazwa logowania: AN\n"));
  EXPECT_EQ(Rows(L"SELECT uz_Identyfikator, uz_Imie, uz_Nazwisko FROM pd_Uzytkownik WHERE uz_Id = 1"),
            "AN|Anna|Nowak");
  Quit();

  // Started again without naming a user: the main user is asked for his password, a second time after a
  // wrong one.
  const auto answer = [&](std::vector<CString> passwords) {
    user_.ExpectDialog([passwords = std::move(passwords)](test::Window& log_in) {
      EXPECT_EQ(log_in.Caption(), L"Logowanie");
      EXPECT_TRUE(log_in.Shows(L"Użytkownik AN ma hasło."));
      for (const CString& password : passwords) {
        EXPECT_EQ(log_in.Has(kControlPasswordRefusal), &password != &passwords.front());
        log_in.Type(kControlPassword, password);
        log_in.Click(IDOK);
      }
    });
  };
  answer({L"Tajne hasło 2", L"Tajne hasło 1"});
  ASSERT_TRUE(LogInAndStartAsTheProgramDoes(L"nowa"));
  EXPECT_TRUE(window().IsOpen());
  EXPECT_EQ(window().Caption(), L"Kalvero QX – Nowa Spółka z o.o. – rok 2027");
  // By the login that the first start gave him, he is known too; by the former one, no more.
  answer({L"Tajne hasło 1"});
  EXPECT_TRUE(LogInAndStartAsTheProgramDoes(L"nowa", L"AN"));
  Quit();
  EXPECT_THROW(LogInAndStartAsTheProgramDoes(L"nowa", L"Szef"), _com_error);
}

// The chart is read from the demo company over a connection of its own while the set-up holds the new
// company's write transaction.
TEST_F(FirstStartTest, ASecondCompanyTakesItsChartFromTheDemoCompanysOpenYear) {
  ASSERT_TRUE(StartAsTheProgramDoes(L"demo"));
  const std::string open_year = Rows(L"SELECT robr_Symbol FROM pd_RokObrotowy WHERE robr_Zamkniety = 0");
  // Sub-accounts of registries follow each company's own elements; the synthetic accounts are the same.
  const std::string demo_accounts = Rows(
      L"SELECT ko_Nr, ko_Nazwa FROM pk_Borvalin JOIN pd_RokObrotowy ON robr_Id = ko_IdRokuObrotowego "
      L"WHERE robr_Zamkniety = 0 AND ko_Poziom = 0 ORDER BY ko_Nr");
  Quit();
  AcceptWarning();
  user_.ExpectDialog([&](test::Window& wizard) {
    GoToTheSummary(user_, wizard, {base::FromUtf8(open_year)});
    wizard.Click(kIdWizardFinish);
    EXPECT_EQ(wizard.Text(kControlPodsumowanieStatus), L"Proces zakończony poprawnie.");
    wizard.Click(kIdWizardFinish);
  });
  ASSERT_TRUE(StartAsTheProgramDoes(L"nowa"));
  EXPECT_EQ(Rows(L"SELECT ko_Nr, ko_Nazwa FROM pk_Borvalin WHERE ko_Poziom = 0 ORDER BY ko_Nr"),
            demo_accounts);
  EXPECT_NE(demo_accounts, "");
  // The definitions chosen, which the demo company keeps none of, come from the template.
  EXPECT_EQ(Rows(L"SELECT sprd_Rodzaj FROM spr_Definicja ORDER BY sprd_Rodzaj"), "1; 2; 4");
}

TEST_F(FirstStartTest, AProgramKilledDuringTheSetUpShowsTheWizardAgainOverNothingHalfMade) {
  const auto die_in_the_set_up = [&] {
    AcceptWarning();
    user_.ExpectDialog([&](test::Window& wizard) {
      GoToTheSummary(user_, wizard);
      const com::ClassRegistration dying(CLSID_UmiejscowienieKont, L"",
                                         [] { return com::Make<test::DyingPlacement>(); });
      wizard.Click(kIdWizardFinish);
    });
    static_cast<void>(StartAsTheProgramDoes(L"nowa"));
  };
  EXPECT_EXIT(die_in_the_set_up(), testing::KilledBySignal(SIGKILL), "");

  ExpectWarning();
  EXPECT_FALSE(StartAsTheProgramDoes(L"nowa"));
  for (const auto& [query, rows] : test::kWhatASetUpWrites)
    EXPECT_EQ(Rows(query), rows) << base::ToUtf8(query);
  EXPECT_EQ(Rows(L"SELECT pd_Nazwa FROM pd__Podmiot"), "");
  EXPECT_EQ(Rows(L"SELECT uz_Nazwisko, uz_Haslo FROM pd_Uzytkownik WHERE uz_Id = 1"), "Szef|NULL");
}

TEST_F(FirstStartTest, ACompanyThatHasAYearOpensAtOnce) {
  EXPECT_TRUE(StartAsTheProgramDoes(L"demo"));
  EXPECT_TRUE(window().IsOpen());
}

}  // namespace
}  // namespace app
