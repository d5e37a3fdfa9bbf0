// An accountant's work in the demo company, through the main window and the loaded module.

#include "app/components/elements/source_element.h"
#include "app/window/ids.h"
#include "module/resources/chart_window.h"
#include "module/resources/kartoteka_dialog.h"
#include "module/resources/konto_dialog.h"
#include "module/resources/registry_windows.h"
#include "platform/base/files.h"
#include "tests/app/commands/program.h"
#include "tests/app/window/workplace.h"
#include "tests/support/ui/grid.h"

namespace app {
namespace {

using test::Window;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class WorkingDayTest : public test::WorkplaceTest {
 protected:
  WorkingDayTest() { Start(kDemoCompany); }
  void TearDown() override { EXPECT_THAT(user_.TakeMessageTexts(), IsEmpty()); }

  test::Grid grid() { return test::Grid(window().wnd()); }
  void GoTo(TextView column, TextView text) { grid().ClickRow(grid().RowOf(column, text)); }
  void OpenModule(TextView name) { window().Select(kControlModules, name); }

  // "number name" of the listed accounts whose number begins so.
  std::vector<CString> Accounts(TextView prefix = {}) {
    std::vector<CString> accounts;
    const std::vector<CString> names = grid().Column(L"Nazwa");
    for (std::size_t row = 0; const CString& number : grid().Column(L"Numer")) {
      if (number.starts_with(prefix)) accounts.push_back(number + L' ' + names[row]);
      ++row;
    }
    return accounts;
  }

  void ExpectFilled(std::vector<std::pair<UINT, CString>> fields) {
    user_.ExpectDialog([fields](Window& dialog) {
      for (const auto& [control, text] : fields) dialog.Type(control, text);
      dialog.Click(IDOK);
    });
  }

  void AddAccount(UINT command, const CString& number, const CString& name) {
    ExpectFilled({{kControlKontoNumer, number}, {kControlKontoNazwa, name}});
    window().ChooseMenu(command);
  }

  void WorkInElements(TextView registry, std::function<void(Window&)> work) {
    OpenModule(L"Kartoteki");
    GoTo(L"Nazwa", registry);
    user_.ExpectDialog([work](Window& elements) {
      work(elements);
      elements.Click(IDCANCEL);
    });
    window().ChooseMenu(kCmdElementyKartoteki);
    OpenModule(L"Plan kont");
  }
};

TEST_F(WorkingDayTest, AccountsSurviveAMistakeANewYearAndARestart) {
  user_.ExpectDialog([](Window& dialog) {
    dialog.Type(kControlKontoNumer, L"201");
    dialog.Type(kControlKontoNazwa, L"Żółta skarbonka");
    dialog.Press({VK_RETURN});
    EXPECT_NE(dialog.ErrorAt(kControlKontoNumer), L"");
    dialog.Type(kControlKontoNumer, L"199");
    dialog.Press({VK_RETURN});
  });
  window().Press({VK_INSERT});
  AddAccount(kCmdAddOnNextLevel, L"01", L"Bilon");
  EXPECT_THAT(Accounts(L"199"), ElementsAre(L"199 Żółta skarbonka", L"199-01 Bilon"));

  const std::vector<CString> chart = Accounts();
  const CString caption = window().Caption();
  ExpectFilled({});
  window().ChooseMenu(kCmdNewYear);
  EXPECT_NE(window().Caption(), caption);
  EXPECT_EQ(Accounts(), chart);
  AddAccount(kCmdAddSynthetic, L"198", L"Tylko w nowym roku");

  Start(kDemoCompany);
  EXPECT_EQ(window().Caption(), caption);
  EXPECT_EQ(Accounts(), chart);
  user_.ExpectMenu(kCmdFirstYear);
  window().Press({.code = 'R', .ctrl = true});
  EXPECT_EQ(Accounts().size(), chart.size() + 1);
}

TEST_F(WorkingDayTest, ALinkedRegistryBringsItsAccountsAndTakesThemAway) {
  OpenModule(L"Kartoteki");
  ExpectFilled({{kControlKartotekaNazwa, L"Budowy"}, {kControlKartotekaDlugosc, L"2"}});
  window().ChooseMenu(kCmdDodajZwykla);
  WorkInElements(L"Budowy", [this](Window& elements) {
    for (const wchar_t* name : {L"Most", L"Szkoła"}) {
      ExpectFilled({{kControlElementNazwa, name}});
      elements.Click(kCmdAdd);
    }
  });

  AddAccount(kCmdAddSynthetic, L"599", L"Koszty budów");
  ExpectFilled({{kLevelControls[0].edit, L"Budowy"}});
  window().ChooseMenu(kCmdLinkRegistries);
  EXPECT_THAT(Accounts(L"599"), ElementsAre(L"599 Koszty budów", L"599-01 Most", L"599-02 Szkoła"));

  user_.AnswerNextMessage(IDYES);
  window().ChooseMenu(kCmdUnlinkRegistries);
  EXPECT_THAT(user_.TakeMessageTexts(), ElementsAre(HasSubstr(L"Czy odłączyć")));
  EXPECT_THAT(Accounts(L"599"), ElementsAre(L"599 Koszty budów"));
}

TEST_F(WorkingDayTest, ANewCustomerGetsItsAccount) {
  constexpr UINT kName = kFirstElementControl;
  constexpr UINT kCountry = kFirstElementControl + 3;
  WorkInElements(L"Odbiorcy", [this](Window& elements) {
    user_.ExpectDialog([](Window& customer) {
      customer.Click(IDOK);
      EXPECT_THAT(customer.ErrorAt(kName), HasSubstr(L"Nazwa"));
      customer.Type(kName, L"O'Brien i Wspólnicy");
      EXPECT_EQ(customer.Text(kCountry), L"Polska");
      customer.Select(kCountry, L"Niemcy");
      customer.Click(IDOK);
    });
    elements.Click(kCmdAdd);
  });
  EXPECT_THAT(Accounts(L"201-"), Contains(HasSubstr(L"O'Brien i Wspólnicy")));
  EXPECT_EQ(Rows(L"SELECT pa_Nazwa FROM adr__Ewid JOIN sl_Panstwo ON pa_Id=adr_IdPanstwo "
                 L"WHERE adr_Nazwa LIKE 'O''Brien%'"),
            "Niemcy");
}

TEST_F(WorkingDayTest, ASecondProcessIsToldWhoIsEditingTheAccount) {
  Sql(L"INSERT INTO pd_Uzytkownik (uz_Id, uz_Identyfikator, uz_Glowny) VALUES (9, 'Halina', 1)");
  Start(kDemoCompany, L"Halina");
  const std::filesystem::path script = home_.path() / "rename.vbs";
  base::ReplaceFile(script, "Set k = Kalvero.PlanKont.Konto(\"040\") : k.Nazwa = \"Lokaty\" : k.Zapisz");
  const auto rename = [&] { return test::RunProgram({"script", script, "--user", "Szef"}); };

  GoTo(L"Numer", L"040");
  user_.ExpectDialog([&](Window& dialog) {
    const test::Outcome refused = rename();
    EXPECT_NE(refused.exit_code, 0);
    EXPECT_THAT(refused.err, HasSubstr("Halina"));
    dialog.Click(IDCANCEL);
  });
  window().Press({VK_RETURN});

  EXPECT_EQ(rename().err, "");
  window().Press({VK_F5});
  EXPECT_THAT(Accounts(L"040"), ElementsAre(L"040 Lokaty"));
}

}  // namespace
}  // namespace app
