#include "module/api/object_types.h"
#include "module/api/rights.h"
#include "tests/module/registries/windows/registry_window_test.h"
#include "tests/support/module/test_frame.h"

namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class RegistryListTest : public test::RegistryWindowTest {
 protected:
  void Open() {
    frame_.Unload();
    frame_.Open(com::Create<IUnknown>(L"Kalvero.KartotekiWlasne.1"), instance());
  }

  test::Grid Grid() { return test::Grid(frame_); }
  std::vector<CString> Names() { return Grid().Column(L"Nazwa"); }
  void Select(TextView name) { Grid().ClickRow(Grid().RowOf(L"Nazwa", name)); }
  std::string Blocked() { return Rows(L"SELECT kw_Nazwa FROM pk_Kartoteka WHERE kw_Zablokowana=1"); }

  const LONG projects_ = AddOwnRegistry(L"Projekty", {L"Alfa"});
  const LONG domestic_ = AddFilteredRegistry(L"Krajowi", kSourceCustomers, {});
  test::Frame frame_;
  test::Window window_ = user_.Show(frame_);
};

TEST_F(RegistryListTest, FiltersByKindAndRemembersTheFilter) {
  Open();
  EXPECT_EQ(Grid().RowCount(), 19);
  const int domestic = Grid().RowOf(L"Nazwa", L"Krajowi");
  EXPECT_EQ(Grid().Cell(domestic, L"Typ"), L"filtrowana");
  EXPECT_EQ(Grid().Cell(domestic, L"Kartoteka źródłowa"), L"Odbiorcy");
  EXPECT_EQ(Grid().Cell(Grid().RowOf(L"Nazwa", L"Odbiorcy"), L"Typ"), L"stała");

  window_.Select(kControlKartotekiTyp, L"stała");
  EXPECT_EQ(Grid().RowCount(), 17);
  window_.Select(kControlKartotekiTyp, L"filtrowana");
  EXPECT_THAT(Names(), ElementsAre(L"Krajowi"));
  window_.Select(kControlKartotekiTyp, L"zwykła");
  Open();
  EXPECT_THAT(Names(), ElementsAre(L"Projekty"));
}

TEST_F(RegistryListTest, CtrlPPrintsTheListAsItIsFiltered) {
  Open();
  window_.Select(kControlKartotekiTyp, L"zwykła");
  user_.ExpectPrint();
  window_.Press({.code = 'P', .ctrl = true});
  const std::vector<std::string> pages = user_.PrintedPages();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_THAT(pages[0], AllOf(HasSubstr("Kartoteki powiązane"), HasSubstr("Projekty"),
                              Not(HasSubstr("Krajowi")), Not(HasSubstr("Odbiorcy"))));

  window_.Select(kControlKartotekiTyp, L"filtrowana");
  user_.ExpectPrint();
  window_.ChooseMenu(kCmdPrint);
  EXPECT_THAT(user_.PrintedPages().at(0), AllOf(HasSubstr("Krajowi"), Not(HasSubstr("Projekty"))));
}

TEST_F(RegistryListTest, HidesOrdersInTheApplicationThatHasNone) {
  Open();
  EXPECT_THAT(Names(), Contains(L"Zlecenia"));
  Sql(L"UPDATE pd_Sesja SET ss_apid=19");
  window_.Press({VK_F5});
  EXPECT_EQ(Grid().RowCount(), 18);
  EXPECT_THAT(Names(), Not(Contains(L"Zlecenia")));
}

TEST_F(RegistryListTest, OpensEachRegistryInTheDialogOfItsKind) {
  Open();
  const std::pair<TextView, CString> kinds[] = {{L"Odbiorcy", L"Kartoteka stała"},
                                                {L"Projekty", L"Kartoteka zwykła"},
                                                {L"Krajowi", L"Kartoteka filtrowana"}};
  for (const auto& [name, caption] : kinds) {
    Select(name);
    ExpectCancelled(caption);
    window_.Press({.code = VK_RETURN, .alt = true});
    ExpectCancelled(caption);
    window_.Press({VK_F3});
    ExpectCancelled(base::Format(L"Elementy kartoteki „%ls”", name));
    window_.Press({VK_RETURN});
  }
}

TEST_F(RegistryListTest, FollowsAddingRenamingAndDeleting) {
  Open();
  ExpectNamed(kControlKartotekaNazwa, L"Budowy");
  window_.Press({VK_INSERT});
  EXPECT_EQ(Grid().Cell(Grid().CurrentRow(), L"Nazwa"), L"Budowy");
  ExpectNamed(kControlKartotekaNazwa, L"Hurtownie");
  user_.ExpectMenu(kCmdDodajFiltrowana);
  window_.Click(kCmdAdd);
  EXPECT_EQ(Grid().Cell(Grid().CurrentRow(), L"Typ"), L"filtrowana");
  ExpectCancelled(L"Kartoteka zwykła");
  window_.Press({.code = 'N', .ctrl = true});

  Select(L"Odbiorcy");
  ExpectNamed(kControlKartotekaNazwa, L"Klienci");
  window_.Click(kCmdEdit);
  EXPECT_EQ(Grid().Cell(Grid().RowOf(L"Nazwa", L"Krajowi"), L"Kartoteka źródłowa"), L"Klienci");
  EXPECT_THAT(presenter_.TakeTexts(), IsEmpty());

  for (const TextView name : {L"Projekty", L"Krajowi", L"Klienci"}) {
    Select(name);
    user_.AnswerNextMessage(IDYES);
    window_.Press({VK_DELETE});
  }
  EXPECT_EQ(presenter_.TakeTexts().size(), 1u);
  EXPECT_THAT(Names(),
              testing::AllOf(Contains(L"Klienci"), Not(Contains(L"Projekty")), Not(Contains(L"Krajowi"))));
}

TEST_F(RegistryListTest, BlocksAndUnblocks) {
  Open();
  Select(L"Projekty");
  frame_.SendCommand(kCmdZablokujKartoteke);
  EXPECT_EQ(Blocked(), "Projekty");
  frame_.SendCommand(kCmdOdblokujKartoteke);
  EXPECT_THAT(presenter_.TakeTexts(),
              ElementsAre(L"Kartoteka została zablokowana.", L"Kartoteka została odblokowana."));
  EXPECT_EQ(LockCount(), 0);

  LockElsewhere(kObjectKartoteka, projects_);
  frame_.SendCommand(kCmdZablokujKartoteke);
  EXPECT_THAT(presenter_.TakeTexts(), ElementsAre(HasSubstr(L"Obcy")));
  EXPECT_EQ(Blocked(), "");
}

TEST_F(RegistryListTest, RowCommandsNeedARowAndTheRight) {
  constexpr UINT kCommands[] = {kCmdElementyKartoteki, kCmdZablokujKartoteke, kCmdOdblokujKartoteke};
  Block(domestic_);
  LogInWithRights({kRightRegistryList});
  Open();
  Select(L"Krajowi");
  for (const UINT link : {kCmdAdd, kCmdEdit, kCmdShow, kCmdElementyKartoteki})
    EXPECT_FALSE(window_.IsEditable(link)) << "the link of " << link;
  for (const UINT tool : {kCmdAdd, kCmdEdit}) EXPECT_FALSE(window_.IsToolEnabled(tool)) << tool;
  for (const UINT command : kCommands) {
    frame_.SendCommand(command);
    EXPECT_THAT(presenter_.TakeTexts(), ElementsAre(HasSubstr(L"Kartoteki - "))) << command;
  }
  EXPECT_EQ(Blocked(), "Krajowi");

  Sql(L"DELETE FROM pk_Kartoteka WHERE kw_Nazwa='Krajowi'");
  window_.Select(kControlKartotekiTyp, L"filtrowana");
  for (const UINT command : kCommands) EXPECT_FALSE(frame_.IsCommandEnabled(command)) << command;

  frame_.Unload();
  LogInWithRights({});
  EXPECT_THROW(Open(), _com_error);
}

TEST_F(RegistryListTest, TheTitlesLinksSayWhatTheyDoAndTheirKeys) {
  Open();
  const struct {
    UINT link;
    CString says;
  } links[] = {{kCmdAdd, L"(Insert)"},
               {kCmdEdit, L"(Alt+Enter)"},
               {kCmdShow, L"(F3)"},
               {kCmdElementyKartoteki, L"(Enter)"}};
  for (const auto& [link, says] : links) EXPECT_THAT(window_.TipOf(link), HasSubstr(says)) << link;
}

TEST_F(RegistryListTest, FiltersByFlag) {
  Sql(
      base::Format(L"INSERT INTO fl__Flagi (flg_Id, flg_IdGrupy, flg_Numer, flg_Text) VALUES (900, 26, 9, "
                   L"'Do przejrzenia')\n"
                   L"INSERT INTO fl_Wartosc (flw_IdGrupyFlag, flw_TypObiektu, flw_IdObiektu, flw_IdFlagi) "
                   L"VALUES (26, 0, %ld, 900)",
                   projects_));
  Open();
  window_.Select(kControlKartotekiFlaga, L"Do przejrzenia");
  EXPECT_THAT(Names(), ElementsAre(L"Projekty"));
}

}  // namespace
