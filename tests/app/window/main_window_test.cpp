#include "app/components/fiscal_year/fiscal_year.h"
#include "app/window/ids.h"
#include "module/resources/konto_dialog.h"
#include "platform/base/encoding.h"
#include "platform/tessaran/sql.h"
#include "platform/tessaran/stores/view_config.h"
#include "tests/app/commands/program.h"
#include "tests/app/window/workplace.h"
#include "tests/support/ui/grid.h"

namespace app {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::Field;
using testing::HasSubstr;
using testing::StartsWith;

class MainWindowTest : public test::WorkplaceTest {
 protected:
  // A new company asks for its first year by itself.
  void StartWithYear2030(UINT chart) {
    user_.ExpectDialog([chart](test::Window& dialog) {
      EXPECT_FALSE(dialog.IsEditable(kControlCopiedChart));
      dialog.Type(kControlYearSymbol, L"2030");
      dialog.Type(kControlYearFirstDay, L"01.01.2030");
      dialog.Type(kControlYearLastDay, L"31.12.2030");
      dialog.Click(chart);
      dialog.Click(IDOK);
    });
    Start(L"nowa");
  }

  int ListedRows() { return test::Grid(window().wnd()).RowCount(); }
};

TEST_F(MainWindowTest, LeadsACompanyWithoutAYearToMakeOne) {
  user_.ExpectDialog([](test::Window& dialog) { dialog.Click(IDCANCEL); });
  Start(L"nowa");
  EXPECT_TRUE(window().Shows(L"Firma nie ma jeszcze roku obrotowego"));

  user_.ExpectDialog([](test::Window& dialog) { dialog.Click(IDOK); });
  window().Click(kCmdNewYear);
  EXPECT_FALSE(window().Shows(L"Firma nie ma jeszcze roku obrotowego"));
  EXPECT_GT(ListedRows(), 50);
}

class MainWindowAtTwiceTheSizeTest : public test::WorkplaceTest {
 protected:
  MainWindowAtTwiceTheSizeTest() : WorkplaceTest(test::kLaptopScreenAtTwiceTheSize, test::kTwiceTheSize) {}
};

// The chart list's title and filters once made the window wider than the screen.
TEST_F(MainWindowAtTwiceTheSizeTest, TheChartFitsTheScreenWithNoTextCut) {
  Start(kDemoCompany);
  EXPECT_TRUE(window().IsWithinScreen());
  EXPECT_THAT(window().CutTexts(), testing::IsEmpty());
  EXPECT_TRUE(window().Shows(L"Informator"));
  EXPECT_TRUE(window().Shows(L"Kartotekowe"));

  // Narrower, the filters take another line, and the window keeps room for it.
  window().wnd().SetSize({590, 280});
  test::ProcessEvents();
  EXPECT_THAT(window().CutTexts(), testing::IsEmpty());
  EXPECT_TRUE(window().IsWithinScreen());
}

// A size saved here is the window's share of the screen, which it takes again on any screen at any size of
// drawing. One saved by an earlier version, as drawn or in the screen's pixels, counts as saved with
// everything drawn at its normal size.
TEST_F(MainWindowAtTwiceTheSizeTest, SavesItsSizeAsItsShareOfTheScreen) {
  Start(kDemoCompany);
  window().wnd().SetSize({600, 300});
  const ui::Size size = window().wnd().GetSize();
  Start(kDemoCompany);
  EXPECT_EQ(window().wnd().GetSize(), size);
  const ViewCfgKey key{L"OknoGlowne", CurrentUserId(Instance())};
  const com::Ptr<IStream> saved = LoadViewCfg(Connection(), key).data;
  EXPECT_EQ(com::ReadLong(saved.get()), size.width * 100'000 / 640);
  EXPECT_EQ(com::ReadLong(saved.get()), size.height * 100'000 / 360);

  for (const std::vector<LONG>& earlier :
       {std::vector<LONG>{500, 300, 0}, std::vector<LONG>{500, 300, 0, 1}}) {
    const com::Ptr<IStream> data = com::MakeMemoryStream();
    for (const LONG value : earlier) com::WriteLong(data.get(), value);
    CloseWindow();
    SaveViewCfg(Connection(), key, {data});
    Start(kDemoCompany);
    EXPECT_EQ(window().wnd().GetSize().width, 500) << earlier.size();
  }
}

// Its form once pushed its buttons off the screen.
TEST_F(MainWindowAtTwiceTheSizeTest, TheNewYearKeepsItsButtonsOnTheScreen) {
  user_.ExpectDialog([](test::Window& dialog) {
    EXPECT_TRUE(dialog.IsWithinScreen());
    dialog.Click(IDCANCEL);
  });
  Start(L"nowa");
}

TEST_F(MainWindowTest, RefusesAnOverlappingYearAndSwitchesBetweenYears) {
  StartWithYear2030(kControlTemplateChart);
  const int template_rows = ListedRows();
  EXPECT_THAT(window().Caption(), AllOf(StartsWith(L"Kalvero QX – nowa"), EndsWith(L"2030")));

  user_.ExpectDialog([](test::Window& dialog) {
    EXPECT_EQ(dialog.Text(kControlYearSymbol), L"2031");
    dialog.Type(kControlYearFirstDay, L"01.12.2030");
    dialog.Click(kControlEmptyChart);
    dialog.Click(IDOK);
    EXPECT_NE(dialog.ErrorAt(kControlYearFirstDay), L"");
    dialog.Type(kControlYearFirstDay, L"01.03.2031");
    dialog.Click(IDOK);
    EXPECT_EQ(dialog.ErrorAt(kControlYearFirstDay),
              L"Rok obrotowy musi się zaczynać 01.01.2031, dzień po końcu roku 2030.");
    dialog.Type(kControlYearFirstDay, L"01.01.2031");
    dialog.Click(IDOK);
  });
  window().ChooseMenu(kCmdNewYear);
  EXPECT_THAT(window().Caption(), EndsWith(L"2031"));
  EXPECT_EQ(ListedRows(), 0);

  Sql(L"UPDATE pd_RokObrotowy SET robr_Zamkniety=1 WHERE robr_Symbol='2030'");
  user_.ExpectMenu(kCmdFirstYear + 1);
  window().Click(kControlYear);
  EXPECT_THAT(window().Caption(), EndsWith(L"2030 (zamknięty)"));
  EXPECT_EQ(ListedRows(), template_rows);
  EXPECT_FALSE(window().IsEditable(kCmdAdd));
  EXPECT_TRUE(window().Shows(L"jest zamknięty"));
}

TEST_F(MainWindowTest, ShowsWhatKeptACopyFromBeingMadeOrFromBeingWhole) {
  StartWithYear2030(kControlTemplateChart);
  Sql(L"INSERT INTO kh__Kontrahent (kh_Id, kh_Rodzaj, kh_NrAnalitykaO) VALUES (1, 2, '00001'), (2, 2, "
      L"'00001') "
      L"INSERT INTO adr__Ewid (adr_Id, adr_IdObiektu, adr_TypAdresu) VALUES (1001, 1, 1), (1002, 2, 1) "
      L"UPDATE pk_Borvalin SET ko_Bilansowe=0 WHERE ko_Nr='040'");

  user_.ExpectDialog([this](test::Window& dialog) {
    dialog.Click(IDOK);
    EXPECT_THAT(user_.TakeMessageTexts(), ElementsAre(HasSubstr(L"konta bez typu: 040")));
    EXPECT_EQ(Rows(L"SELECT robr_Symbol FROM pd_RokObrotowy"), "2030");
    Sql(L"UPDATE pk_Borvalin SET ko_Bilansowe=1 WHERE ko_Nr='040'");
    dialog.Click(IDOK);
  });
  window().ChooseMenu(kCmdNewYear);
  EXPECT_THAT(window().Caption(), EndsWith(L"2031"));
  EXPECT_THAT(user_.TakeMessages(), ElementsAre(Field(&ui::Message::details, HasSubstr(L"201"))));
}

TEST_F(MainWindowTest, ListsTheFirstAccountOfAnEmptyChart) {
  StartWithYear2030(kControlEmptyChart);
  user_.ExpectDialog([](test::Window& dialog) {
    dialog.Type(kControlKontoNumer, L"100");
    dialog.Click(IDOK);
  });
  window().Press({VK_INSERT});
  EXPECT_EQ(ListedRows(), 1);
}

TEST_F(MainWindowTest, ShowsNamesWholeBesideANumberColumnThatFitsTheNumbers) {
  StartWithYear2030(kControlTemplateChart);
  const test::Grid grid(window().wnd());
  for (int row = 1; row <= grid.RowCount(); ++row) {
    EXPECT_FALSE(grid.IsClipped(row, L"Numer")) << base::ToUtf8(grid.Cell(row, L"Numer"));
    EXPECT_FALSE(grid.IsClipped(row, L"Nazwa")) << base::ToUtf8(grid.Cell(row, L"Nazwa"));
  }
  EXPECT_LT(grid.ColumnWidth(L"Numer"), grid.ColumnWidth(L"Nazwa") / 3);
}

TEST_F(MainWindowTest, TabReachesTheSideBarWhichShowsThatItHasTheFocus) {
  StartWithYear2030(kControlTemplateChart);
  const std::size_t unfocused = window().Looks(kControlModules);
  const auto reaches = [&](UINT control, const ui::Key& key) {
    for (int presses = 0; presses < 30; ++presses) {
      window().Press(key);
      if (window().HasFocus(control)) return true;
    }
    return false;
  };
  EXPECT_TRUE(reaches(kControlModules, {VK_TAB}));
  EXPECT_NE(window().Looks(kControlModules), unfocused);
  window().Press({VK_DOWN});
  EXPECT_EQ(window().Text(kControlModules), L"Kartoteki");
  EXPECT_TRUE(reaches(kControlYear, {.code = VK_TAB, .shift = true}));
}

TEST_F(MainWindowTest, StaysOnTheScreenWhereverTheWindowManagerPutsIt) {
  StartWithYear2030(kControlEmptyChart);
  EXPECT_TRUE(window().IsWithinScreen());
  for (const auto& [left, top] : {std::pair{300, 400}, {-50, -20}}) {
    window().PlaceAt(left, top);
    EXPECT_TRUE(window().IsWithinScreen()) << left << ", " << top;
  }
}

TEST_F(MainWindowTest, AltWithTheUnderlinedLetterOpensEachMenu) {
  StartWithYear2030(kControlEmptyChart);
  const struct {
    UINT letter;
    CString menu;
  } cases[] = {{'P', L"Program"}, {'K', L"Konto"}, {'O', L"Operacje"}, {'M', L"Moduły"}};
  for (const auto& [letter, menu] : cases) {
    window().Press({.code = letter, .alt = true});
    EXPECT_EQ(window().OpenMenu(), menu);
    window().Press({VK_ESCAPE});
    window().Press({VK_ESCAPE});
  }
}

TEST_F(MainWindowTest, RemembersItsSizeAndItsModule) {
  StartWithYear2030(kControlEmptyChart);
  window().Press({.code = '2', .ctrl = true});
  window().wnd().SetSize({1, 500});
  const ui::Size size = window().wnd().GetSize();

  Start(L"nowa");
  EXPECT_EQ(window().Text(kControlModules), L"Kartoteki");
  EXPECT_GT(ListedRows(), 0);
  EXPECT_EQ(window().wnd().GetSize().height, size.height);
}

TEST_F(MainWindowTest, SaysWhyAModuleCannotBeOpened) {
  StartWithYear2030(kControlEmptyChart);
  Sql(L"INSERT INTO pd_Uzytkownik (uz_Id, uz_Identyfikator) VALUES (9, 'Gość')");

  Start(L"nowa", L"Gość");
  EXPECT_TRUE(window().Shows(L"Nie można otworzyć modułu „Plan kont”"));
  EXPECT_TRUE(window().Shows(L"uprawnie"));
}

TEST_F(MainWindowTest, RefusesANewYearToAUserWhoMayNotAddAccounts) {
  StartWithYear2030(kControlEmptyChart);
  Sql(L"INSERT INTO pd_Uzytkownik (uz_Id, uz_Identyfikator) VALUES (9, 'Gość')");

  Start(L"nowa", L"Gość");
  window().ChooseMenu(kCmdNewYear);
  EXPECT_THAT(user_.TakeMessageTexts(), ElementsAre(HasSubstr(L"dodawanie kont")));
}

TEST(WindowCommand, NamesTheOtherCommandsWithoutADisplay) {
  const test::TempHome home;
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) unsetenv(variable);

  // As the user started it: by its name, by a path, or through ./run.
  for (const std::string started_as : {"kalvero", "build/kalvero", "./run"}) {
    const test::Outcome outcome = test::RunProgramAs(started_as, {});
    EXPECT_EQ(outcome.exit_code, 1);
    EXPECT_THAT(outcome.err,
                AllOf(HasSubstr("Brak ekranu"), HasSubstr(": " + started_as + " sql, " + started_as +
                                                          " script, " + started_as + " password.")));
    EXPECT_EQ(std::ranges::count(outcome.err, '\n'), 1);
  }
}

TEST_F(MainWindowTest, RunsTheComponentsOfAModule) {
  StartWithYear2030(kControlTemplateChart);
  Bytes script = base::ToUtf16(
      L"Sub PoAktywacji: With Kontekst.Grid(1): .BiezacyWiersz = .BiezacyWiersz + 4: End With: End Sub");
  script.insert(script.begin(), 16, 0);
  Sql(
      SqlText(L"INSERT tv2_Komponent (tv2ks_Id, tv2ks_Obiekt) VALUES (1, 1000) "
              L"INSERT tv2_Skrypt VALUES (1, %ls) "
              L"INSERT tv2_Operacja (tv2os_Id, tv2os_IdKomponentu, tv2os_NazwaFunkcji, tv2os_IdOperacji) "
              L"VALUES (1, 1, 'PoAktywacji', 40) "
              L"INSERT ui_SkrotModul (uis_IdModulu, uis_IdOperacji, uis_TypOperacji, uis_Klawisz, uis_Ctrl) "
              L"VALUES (1, 40, 11, ASCII('J'), 1)",
              VariantToSql(script)));
  Start(L"nowa");
  EXPECT_EQ(test::Grid(window().wnd()).CurrentRow(), 5);
  window().Press({.code = 'J', .ctrl = true});
  EXPECT_EQ(test::Grid(window().wnd()).CurrentRow(), 9);
  EXPECT_THAT(user_.TakeMessageTexts(), testing::IsEmpty());
}

}  // namespace
}  // namespace app
