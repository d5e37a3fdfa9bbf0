#include "module/resources/chart_window.h"
#include "app/components/lists/flag_chooser.h"
#include "module/api/object_types.h"
#include "module/api/rights.h"
#include "module/resources/informer_dialog.h"
#include "module/resources/konto_dialog.h"
#include "module/resources/parameter_dialogs.h"
#include "module/resources/registry_windows.h"
#include "platform/tessaran/sql.h"
#include "tests/module/chartui/small_chart.h"
#include "tests/support/module/test_frame.h"

namespace {

using test::Grid;
using test::Window;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr ui::Key kAddOnSameLevel{.code = VK_INSERT, .shift = true};
constexpr ui::Key kAddOnNextLevel{.code = VK_INSERT, .ctrl = true};

class ChartWindowTest : public test::SmallChartTest {
 protected:
  ChartWindowTest() { Open(); }

  void Open() { frame_.Open(com::Create<IUnknown>(CLSID_CoBorvalinSvc), instance()); }
  Grid grid() { return Grid(frame_); }
  std::vector<CString> Numbers() { return grid().Column(L"Numer"); }
  CString Current() { return grid().Cell(grid().CurrentRow(), L"Numer"); }
  void GoTo(TextView number) { grid().ClickRow(grid().RowOf(L"Numer", number)); }

  void Add(const ui::Key& key, TextView number) {
    user_.ExpectTypedIn(number);
    window_.Press(key);
  }

  void Link(TextView number, LONG registry_id) {
    com::Check(test::Account().konto()->PodlaczKP(instance(), AccountId(number), registry_id, false, false));
  }

  test::Frame frame_;
  Window window_ = user_.Show(frame_);
};

TEST_F(ChartWindowTest, ListsTheCurrentYearWithSubAccountsUnderTheirParents) {
  EXPECT_THAT(Numbers(), ElementsAre(L"100", L"401", L"401-01", L"401-02", L"900"));
  EXPECT_THAT(grid().Column(L"Typ"), ElementsAre(L"B", L"W", L"W", L"W", L"P"));
  EXPECT_TRUE(grid().IsBold(2));
  EXPECT_FALSE(grid().IsBold(3));
  EXPECT_EQ(grid().Indent(3, L"Numer"), 1);

  const LONG next_year = AddFiscalYear(2026);
  AddAccount(L"700", {}, next_year);
  EXPECT_EQ(grid().RowCount(), 5);
  host_->SelectFiscalYear(next_year);
  EXPECT_THAT(Numbers(), ElementsAre(L"700"));
  EXPECT_TRUE(window_.Shows(L"rok obrotowy 2026"));
  EXPECT_THAT(presenter_.TakeTexts(), IsEmpty());
}

// The deepest accounts are leaves, in the regular weight; a filter that leaves them out leaves parents, in
// bold, with the longest numbers, after a leaf whose number is as long.
TEST_F(ChartWindowTest, FitsTheNumberColumnAsMeasuringEachOfItsCellsWould) {
  for (const TextView number : {L"401-02-001", L"401-02-002"}) AddAccount(number);
  Open();
  const auto measured = [&] {
    return std::max(grid().WidestCellWidth(L"Numer"), grid().HeaderWidth(L"Numer"));
  };
  EXPECT_EQ(grid().ColumnWidth(L"Numer"), measured());
  window_.Select(kControlChartLevel, L"analityka 1");
  ASSERT_THAT(Numbers(), ElementsAre(L"401-01", L"401-02"));
  EXPECT_TRUE(grid().IsBold(2));
  EXPECT_EQ(grid().ColumnWidth(L"Numer"), measured());
}

TEST_F(ChartWindowTest, AddsAccountsOnEachLevelWithoutReadingTheListAgain) {
  // Only reading the list again could bring this change into it.
  Sql(L"UPDATE pk_Borvalin SET ko_Nazwa = 'Po cichu' WHERE ko_Nr = '900'");

  EXPECT_FALSE(frame_.IsCommandEnabled(kCmdAddOnSameLevel)) << "100 is a synthetic account";
  Add({VK_INSERT}, L"130");
  EXPECT_EQ(Current(), L"130");
  Add(kAddOnNextLevel, L"01");
  EXPECT_EQ(Current(), L"130-01");
  Add(kAddOnSameLevel, L"2");
  EXPECT_EQ(Current(), L"130-02");
  Add(kAddOnNextLevel, L"a");

  EXPECT_THAT(Numbers(), ElementsAre(L"100", L"130", L"130-01", L"130-02", L"130-02-A", L"401", L"401-01",
                                     L"401-02", L"900"));
  EXPECT_TRUE(grid().IsBold(4)) << "130-02 has become a parent";
  EXPECT_EQ(grid().Cell(9, L"Nazwa"), L"Obce");
  EXPECT_THAT(presenter_.TakeTexts(), IsEmpty());
}

TEST_F(ChartWindowTest, TheTitlesLinksSayWhatTheyDoAndTheirKeys) {
  const struct {
    UINT link;
    CString key;
  } links[] = {{kCmdAdd, L"(Insert)"},
               {kCmdEdit, L"(Enter)"},
               {kCmdDelete, L"(Delete)"},
               {kCmdShow, L"(F3)"},
               {kCmdAccountInformer, L"(Ctrl+I)"}};
  for (const auto& [link, key] : links) EXPECT_THAT(window_.TipOf(link), HasSubstr(key)) << link;
}

TEST_F(ChartWindowTest, FiltersNarrowTheListAndAreRemembered) {
  Link(L"100", AddOwnRegistry(L"Działy", {L"Zarząd"}));
  Sql(L"INSERT fl_Wartosc (flw_IdGrupyFlag, flw_IdObiektu, flw_IdFlagi) "
      L"SELECT 25, ko_Id, 1 FROM pk_Borvalin WHERE ko_Nr = '401-02'");
  const CString flag = SelectValue(connection_, L"SELECT flg_Text FROM fl__Flagi WHERE flg_Id = 1").ToText();
  const struct {
    UINT control;
    CString choice;
    std::vector<CString> numbers;
  } cases[] = {
      {kControlChartKind, L"pozabilansowe (P)", {L"900"}},
      {kControlChartKind, L"bilansowo-wynikowe (BW)", {}},
      {kControlChartLevel, L"syntetyczne", {L"100", L"401", L"900"}},
      {kControlChartRegistryAccounts, L"tylko one", {L"100-01"}},
      {kControlChartFlag, flag, {L"401-02"}},
  };
  for (const auto& [control, choice, numbers] : cases) {
    const CString former = window_.Text(control);
    window_.Select(control, choice);
    EXPECT_EQ(Numbers(), numbers) << choice;
    window_.Select(control, former);
  }

  window_.Select(kControlChartLevel, L"analityka 1");
  window_.Select(kControlChartRegistryAccounts, L"ukryte");
  Open();
  EXPECT_THAT(Numbers(), ElementsAre(L"401-01", L"401-02"));
}

TEST_F(ChartWindowTest, SaysOnceThatTheFilterHidesTheUsersOwnAccount) {
  window_.Select(kControlChartLevel, L"syntetyczne");
  AddAccount(L"401-03");
  EXPECT_THAT(presenter_.TakeTexts(), IsEmpty());

  GoTo(L"100");
  Add(kAddOnNextLevel, L"1");
  EXPECT_THAT(presenter_.TakeTexts(), ElementsAre(L"Pozycja nie będzie widoczna przy aktualnym filtrze."));
}

TEST_F(ChartWindowTest, SubAccountsFollowWhatIsDoneToTheirParent) {
  GoTo(L"401");
  user_.ExpectDialog([](Window& dialog) {
    dialog.Select(kControlKontoTyp, L"bilansowo-wynikowe");
    dialog.Click(IDOK);
  });
  window_.Press({VK_RETURN});
  EXPECT_THAT(grid().Column(L"Typ"), ElementsAre(L"B", L"BW", L"BW", L"BW", L"P"));

  user_.AnswerNextMessage(IDYES);
  window_.Press({VK_DELETE});
  EXPECT_THAT(user_.TakeMessageTexts(), ElementsAre(HasSubstr(L"konto 401 (Zużycie) wraz ze wszystkimi")));
  EXPECT_THAT(Numbers(), ElementsAre(L"100", L"900"));
  EXPECT_THAT(presenter_.TakeTexts(), IsEmpty());
}

TEST_F(ChartWindowTest, RefusalsAreSaidInWords) {
  AddPosting(L"100");
  LockElsewhere(kObjectKonto, AccountId(L"900"));
  const struct {
    TextView number;
    UINT command;
    CString words;
  } cases[] = {
      {L"100", kCmdAddOnNextLevel, L"Nie można dodać analityki do konta, na którym są zapisy."},
      {L"100", kCmdDelete, L"Nie można usunąć konta, na którym są zapisy"},
      {L"401", kCmdLinkRegistries, L"które ma konta analityczne"},
      {L"401", kCmdUnlinkRegistries, L"Konto nie jest powiązane z kartoteką."},
      {L"900", kCmdEdit, L"Obiekt „Konto 900” jest zablokowany przez użytkownika Obcy na stanowisku INNE."},
  };
  for (const auto& [number, command, words] : cases) {
    GoTo(number);
    frame_.SendCommand(command);
    EXPECT_THAT(presenter_.TakeTexts(), ElementsAre(HasSubstr(words)));
    EXPECT_THAT(user_.TakeMessageTexts(), IsEmpty()) << "nothing is asked first";
  }
}

TEST_F(ChartWindowTest, LinksTheChosenRegistryAndListsItsAccounts) {
  AddOwnRegistry(L"Działy", {L"Zarząd", L"Biuro"});
  GoTo(L"401-01");
  user_.ExpectDialog([](Window& dialog) { dialog.Close(); });
  frame_.SendCommand(kCmdLinkRegistries);
  EXPECT_EQ(grid().RowCount(), 5);

  user_.ExpectDialog([](Window& dialog) {
    dialog.Type(kLevelControls[0].edit, L"Działy");
    dialog.Click(IDOK);
  });
  frame_.SendCommand(kCmdLinkRegistries);
  EXPECT_THAT(Numbers(),
              ElementsAre(L"100", L"401", L"401-01", L"401-01-01", L"401-01-02", L"401-02", L"900"));
  EXPECT_EQ(Current(), L"401-01");
  EXPECT_THAT(presenter_.TakeTexts(), IsEmpty());
}

TEST_F(ChartWindowTest, ALinkThatTakesTheCurrencyAwayIsAskedAboutFirst) {
  AddAccount(L"203", {{L"ko_Walutowe", true}, {L"ko_Waluta", L"EUR"}});
  GoTo(L"203");
  user_.ExpectDialog([](Window& dialog) {
    dialog.Type(kLevelControls[0].edit, L"Odbiorcy");
    dialog.Click(kControlPoziomyRozrachunkowe);
    dialog.Click(IDOK);
  });
  frame_.SendCommand(kCmdLinkRegistries);
  EXPECT_THAT(user_.TakeMessageTexts(), ElementsAre(HasSubstr(L"usunięcie informacji o walutowości")));
  EXPECT_EQ(Rows(L"SELECT ko_Powiazane, ko_Waluta FROM pk_Borvalin WHERE ko_Nr = '203'"), "0|EUR");
}

TEST_F(ChartWindowTest, OpensTheYearsParametersAndClassificationEditableOnlyInAnOpenYear) {
  for (const bool open : {true, false}) {
    if (!open) CloseFiscalYear(year_);
    user_.ExpectDialog([=](Window& dialog) {
      EXPECT_EQ(dialog.IsEditable(kControlKorektaZaokraglen), open);
      dialog.Close();
    });
    frame_.SendCommand(kCmdYearParameters);
    user_.ExpectDialog([=](Window& dialog) {
      EXPECT_THAT(dialog.Caption(), HasSubstr(L"Klasyfikacja kont"));
      EXPECT_EQ(dialog.wnd().IsReadOnly(), !open);
      dialog.Close();
    });
    frame_.SendCommand(kCmdClassification);
  }
  EXPECT_THAT(presenter_.TakeTexts(), IsEmpty());
}

TEST_F(ChartWindowTest, UnlinksOnlyOnceTheUserAgrees) {
  Link(L"100", AddOwnRegistry(L"Działy", {L"Zarząd", L"Biuro"}));
  GoTo(L"100");
  EXPECT_EQ(grid().Cell(1, L"Podłączona kartoteka"), L"Działy");

  frame_.SendCommand(kCmdUnlinkRegistries);
  EXPECT_THAT(user_.TakeMessageTexts(), ElementsAre(AllOf(HasSubstr(L"100 (Kasa)"), HasSubstr(L": 2."))));
  EXPECT_EQ(grid().RowCount(), 7);

  user_.AnswerNextMessage(IDYES);
  frame_.SendCommand(kCmdUnlinkRegistries);
  EXPECT_EQ(grid().RowCount(), 5);
  EXPECT_EQ(grid().Cell(1, L"Podłączona kartoteka"), L"");
}

TEST_F(ChartWindowTest, CommandsCheckTheirRights) {
  frame_.Unload();
  LogInWithRights({kRightChartList});
  Open();
  for (const UINT command :
       {kCmdLinkRegistries, kCmdUnlinkRegistries, kCmdYearParameters, kCmdClassification}) {
    EXPECT_TRUE(frame_.SendCommand(command));
    EXPECT_THAT(presenter_.TakeTexts(), ElementsAre(HasSubstr(L"uprawnie"))) << command;
  }
}

TEST_F(ChartWindowTest, ButtonsOfWhatTheUserHasNoRightToAreDisabledButItsKeysSayWhy) {
  frame_.Unload();
  LogInWithRights({kRightChartList, kRightEditAccount, kRightShow});
  Open();
  GoTo(L"401");
  for (const UINT link : {kCmdAdd, kCmdDelete}) EXPECT_FALSE(window_.IsEditable(link)) << link;
  for (const UINT link : {kCmdEdit, kCmdShow}) EXPECT_TRUE(window_.IsEditable(link)) << link;
  for (const UINT tool : {kCmdAddSynthetic, kCmdAddOnNextLevel, kCmdLinkRegistries, kCmdYearParameters})
    EXPECT_FALSE(window_.IsToolEnabled(tool)) << tool;

  window_.Press({VK_INSERT});
  window_.Press({VK_DELETE});
  EXPECT_THAT(presenter_.TakeTexts(), ElementsAre(HasSubstr(L"uprawnie"), HasSubstr(L"uprawnie")));
  EXPECT_THAT(Numbers(), ElementsAre(L"100", L"401", L"401-01", L"401-02", L"900"));
}

TEST_F(ChartWindowTest, F2FlagsTheCurrentAccount) {
  GoTo(L"401-02");
  user_.ExpectDialog([](Window& dialog) {
    dialog.Select(app::FlagChooser::kFlags, L"Do wyjaśnienia");
    dialog.Type(app::FlagChooser::kComment, L"czyj licznik?");
    dialog.Click(IDOK);
  });
  window_.Press({VK_F2});
  EXPECT_THAT(grid().Column(L"FW"), ElementsAre(L"", L"", L"", L"Do wyjaśnienia", L""));
  EXPECT_EQ(Current(), L"401-02");
  EXPECT_EQ(Rows(L"SELECT ko_Nr, flw_Komentarz FROM fl_Wartosc JOIN pk_Borvalin ON ko_Id = flw_IdObiektu"),
            "401-02|czyj licznik?");
  EXPECT_EQ(LockCount(), 0);
}

TEST_F(ChartWindowTest, EnterAndF2ActOnTheAccountShownAsCurrentAfterCtrlHome) {
  GoTo(L"401-02");
  window_.Press({.code = VK_HOME, .ctrl = true});
  EXPECT_EQ(Current(), L"100");
  user_.ExpectDialog([](Window& dialog) {
    dialog.Select(app::FlagChooser::kFlags, L"Do wyjaśnienia");
    dialog.Click(IDOK);
  });
  window_.Press({VK_F2});
  EXPECT_THAT(grid().Column(L"FW"), ElementsAre(L"Do wyjaśnienia", L"", L"", L"", L""));
  user_.ExpectDialog([](Window& dialog) {
    EXPECT_EQ(dialog.Text(kControlKontoNumer), L"100");
    dialog.Click(IDCANCEL);
  });
  window_.Press({VK_RETURN});
}

TEST_F(ChartWindowTest, ShiftF2TakesTheFlagOffTheCurrentAccount) {
  Sql(L"INSERT fl_Wartosc (flw_IdGrupyFlag, flw_IdObiektu, flw_IdFlagi) "
      L"SELECT 25, ko_Id, 1 FROM pk_Borvalin WHERE ko_Poziom = 1");
  Open();
  GoTo(L"401-02");
  user_.AnswerNextMessage(IDYES);
  window_.Press({.code = VK_F2, .shift = true});
  user_.TakeMessages();
  EXPECT_THAT(grid().Column(L"FW"), ElementsAre(L"", L"", L"Do wyjaśnienia", L"", L""));
}

TEST_F(ChartWindowTest, CtrlPPrintsTheChartAsItIsFilteredAndSorted) {
  Sql(L"UPDATE pd__Podmiot SET pd_Nazwa = 'Przedsiębiorstwo Łąka sp. z o.o.'");
  window_.Select(kControlChartKind, L"wynikowe (W)");
  grid().ClickHeader(L"Nazwa");
  ASSERT_THAT(grid().Column(L"Nazwa"), ElementsAre(L"Energia", L"Materiały", L"Zużycie"));

  user_.ExpectPrint();
  window_.Press({.code = 'P', .ctrl = true});
  const std::vector<std::string> pages = user_.PrintedPages();
  ASSERT_EQ(pages.size(), 1u);
  const std::string& page = pages[0];
  EXPECT_THAT(page, AllOf(HasSubstr("Plan kont\n"), HasSubstr("Przedsiębiorstwo Łąka sp. z o.o."),
                          HasSubstr("Rok obrotowy 2025"), HasSubstr("Numer"), HasSubstr("Nazwa")));
  const std::size_t energy = page.find("401-02"), materials = page.find("401-01"), use = page.find("401 ");
  EXPECT_TRUE(energy < materials && materials < use && use != std::string::npos) << page;
  EXPECT_THAT(page, AllOf(Not(HasSubstr("Kasa")), Not(HasSubstr("Obce"))));

  // Also from the menu, and with no row to stand on.
  window_.Select(kControlChartKind, L"pozabilansowe (P)");
  Sql(L"DELETE FROM pk_Borvalin WHERE ko_Nr = '900'");
  window_.Press({VK_F5});
  ASSERT_EQ(grid().RowCount(), 0);
  user_.ExpectPrint();
  window_.ChooseMenu(kCmdPrint);
  EXPECT_THAT(user_.PrintedPages().at(0), AllOf(HasSubstr("Plan kont"), Not(HasSubstr("Obce"))));
}

class ChartWithoutAYearTest : public test::ModuleTest {
 protected:
  test::User user_;
  test::Frame frame_;
};

TEST_F(ChartWithoutAYearTest, SaysWhatIsMissingAndOffersNothingThatNeedsAYear) {
  Window window = user_.Show(frame_);
  frame_.Open(com::Create<IUnknown>(CLSID_CoBorvalinSvc), instance());
  EXPECT_TRUE(window.Shows(L"Firma nie ma jeszcze roku obrotowego"));
  for (const UINT command :
       {kCmdAddSynthetic, kCmdYearParameters, kCmdClassification, kCmdCarryClosingBalance}) {
    EXPECT_FALSE(frame_.IsCommandEnabled(command)) << command;
  }
}

TEST_F(ChartWindowTest, CarryingOverAClosingBalanceThatNoYearHasSaysWhy) {
  window_.ChooseMenu(kCmdCarryClosingBalance);
  EXPECT_THAT(presenter_.TakeTexts(), ElementsAre(HasSubstr(L"Nie ma poprzedniego roku obrotowego.")));
}

TEST_F(ChartWindowTest, AClosedYearCanOnlyBeLookedAt) {
  CloseFiscalYear(year_);
  Open();
  GoTo(L"401-01");
  EXPECT_TRUE(window_.Shows(L"Rok obrotowy 2025 jest zamknięty"));
  EXPECT_FALSE(window_.IsEditable(kCmdAdd)) << "the title's link";
  for (const UINT command : {kCmdAddSynthetic, kCmdAddOnSameLevel, kCmdAddOnNextLevel, kCmdDelete,
                             kCmdLinkRegistries, kCmdUnlinkRegistries, kCmdCarryClosingBalance}) {
    EXPECT_FALSE(frame_.IsCommandEnabled(command)) << command;
  }

  user_.ExpectDialog([](Window& informer) {
    EXPECT_EQ(informer.Text(kControlInformatorKonto), L"401-01  Materiały");
    EXPECT_FALSE(informer.IsEditable(kControlInformatorPopraw));
    informer.Close();
  });
  window_.Press({.code = 'I', .ctrl = true});
}

}  // namespace
