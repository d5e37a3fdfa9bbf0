#include "tests/module/moduleui/test_service.h"

namespace test::goods {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using GridViewTest = ServiceTest;

constexpr UINT kRowInfo = CFlgFilterDlg::kRowInfoId;

TEST_F(GridViewTest, AddsEditsShowsCopiesAndDeletes) {
  Open();
  ExpectNameDialog(L"klej");
  window_.Press({VK_INSERT});
  EXPECT_THAT(Names(), ElementsAre(L"gwóźdź", L"klej", L"młotek", L"transport"));
  EXPECT_EQ(window_.Text(kRowInfo), L"2/1/4");

  ExpectNameDialog(L"wkręt");
  window_.Press({VK_RETURN});
  EXPECT_EQ(grid().Cell(grid().CurrentRow(), L"Nazwa"), L"wkręt");

  user_.ExpectDialog([](Window& dialog) {
    EXPECT_EQ(dialog.Text(kName), L"wkręt");
    EXPECT_FALSE(dialog.IsEditable(kName));
    dialog.Click(IDCANCEL);
  });
  window_.Press({VK_F3});

  window_.Press({VK_DELETE});
  EXPECT_EQ(grid().RowCount(), 4) << "the question was not answered with yes";
  user_.AnswerNextMessage(IDYES);
  window_.Press({VK_DELETE});
  EXPECT_THAT(Names(), ElementsAre(L"gwóźdź", L"młotek", L"transport"));

  ExpectNameDialog(L"przewóz");
  window_.ChooseMenu(kCmdAddFromSelected);
  user_.ExpectMenu(kCmdAdd + 1);
  ExpectNameDialog(L"montaż");
  window_.Click(kCmdAdd);
  EXPECT_EQ(Rows(L"SELECT g_Name FROM t_Goods WHERE g_Kind = 1 ORDER BY g_Id"), "transport; przewóz; montaż");
  EXPECT_THAT(presenter_.TakeTexts(), IsEmpty());
}

TEST_F(GridViewTest, RowCommandsNeedARow) {
  Open();
  ExpectNameDialog(L"gwoździk");
  window_.Click(kCmdEdit);

  Sql(L"DELETE FROM t_Goods");
  window_.Press({VK_F5});
  ProcessEvents();
  EXPECT_EQ(window_.Text(kRowInfo), L"0/0/0");
  EXPECT_FALSE(window_.IsEditable(kCmdEdit));
  for (const UINT command :
       {kCmdEdit, kCmdDelete, kCmdShow, kCmdPrint, kCmdAddFromSelected, kCmdSetFlag, kCmdOwn}) {
    EXPECT_FALSE(frame_.IsCommandEnabled(command)) << command;
    EXPECT_EQ(service_->ExecCommand(command, false), S_OK) << "and it opens nothing";
  }
  EXPECT_TRUE(frame_.IsCommandEnabled(kCmdAdd));
  EXPECT_FALSE(frame_.IsCommandEnabled(12345));
}

TEST_F(GridViewTest, ShowsWhyAnObjectCannotBeEdited) {
  Open();
  LockElsewhere(kLockType, 1);
  window_.Press({VK_RETURN});
  EXPECT_THAT(presenter_.TakeTexts(), ElementsAre(HasSubstr(L"Obcy")));
}

TEST_F(GridViewTest, FiltersAndSaysWhenANewRowIsHidden) {
  Open();
  window_.Select(kKind, L"usługi");
  EXPECT_THAT(Names(), ElementsAre(L"transport"));
  EXPECT_EQ(service_->view()->GetFilterPane()->GetWindowText(), L"Rodzaj: usługi z flagą: (wszystkie)");

  ExpectNameDialog(L"klej");
  EXPECT_EQ(service_->RunAddCommand(), S_OK);
  EXPECT_THAT(Names(), ElementsAre(L"transport"));
  EXPECT_THAT(presenter_.TakeTexts(), ElementsAre(L"Pozycja nie będzie widoczna przy aktualnym filtrze."));

  user_.ExpectMenu(kCmdRestoreFilters);
  Window(*service_->view()->GetFilterPane()).Click(CFlgFilterDlg::kMenuButtonId);
  EXPECT_EQ(window_.Text(kKind), L"(wszystkie)");
  EXPECT_EQ(grid().RowCount(), 4);
}

TEST_F(GridViewTest, RestoresItsLayoutUnlessThatIsDamaged) {
  Open();
  window_.Select(kKind, L"towary");
  service_->view()->GetGridHelper()->GetGridContainer(1)->SetActiveFilterSql(L"g_Name LIKE 'm%'");
  Open();
  EXPECT_EQ(window_.Text(kKind), L"towary");
  EXPECT_THAT(Names(), ElementsAre(L"młotek"));

  // Cut short after the first choice; and with choices that are not offered.
  for (const TextView data : {L"0x010000000100000007", L"0x010000006300000063000000"}) {
    frame_.Unload();
    Sql(base::Format(L"UPDATE drv_ViewConfig SET vwcg_Data = %ls, vwcg_FiltersData = 0xFFFFFF7F41", data));
    Open();
    EXPECT_EQ(window_.Text(kKind), L"(wszystkie)");
    EXPECT_EQ(grid().RowCount(), 3);
  }
  EXPECT_THAT(user_.TakeMessageTexts(), IsEmpty());
}

TEST_F(GridViewTest, FollowsOnlyTheClassesThatItShows) {
  Open();
  Sql(L"DELETE FROM t_Goods WHERE g_Id = 1");
  Notify(kServiceClass, ObjectChange::kRefresh);
  EXPECT_EQ(grid().RowCount(), 3);
  Notify(kRelatedClass, ObjectChange::kUpdated, 7);
  EXPECT_EQ(grid().RowCount(), 2);
}

TEST_F(GridViewTest, AHiddenWindowMissesNoRow) {
  Open();
  service_->view()->ShowWindow(false);
  Sql(L"INSERT INTO t_Goods VALUES (4, 'a', 0), (5, 'b', 0)");
  Notify(kObjectClass, ObjectChange::kInserted, 4);
  Notify(kObjectClass, ObjectChange::kInserted, 5);
  service_->view()->ShowWindow(true);
  EXPECT_EQ(grid().RowCount(), 3);
  ASSERT_EQ(service_->Activate(), S_OK);
  EXPECT_EQ(grid().RowCount(), 5);

  ASSERT_EQ(service_->SetRefreshActive(false), S_OK);
  Sql(L"DELETE FROM t_Goods WHERE g_Id = 4");
  Notify(kObjectClass, ObjectChange::kDeleted, 4);
  EXPECT_EQ(grid().RowCount(), 5);
  ASSERT_EQ(service_->SetRefreshActive(true), S_OK);
  EXPECT_EQ(grid().RowCount(), 4);
  EXPECT_THAT(presenter_.TakeTexts(), IsEmpty());
}

TEST_F(GridViewTest, ARowThatIsGoneIsNotSaidToBeHidden) {
  Open();
  Notify(kObjectClass, ObjectChange::kDeleted, 8);
  ASSERT_EQ(service_->SetRefreshActive(false), S_OK);
  for (const auto change : {ObjectChange::kInserted, ObjectChange::kUpdated, ObjectChange::kDeleted})
    Notify(kObjectClass, change, 9);
  ASSERT_EQ(service_->SetRefreshActive(true), S_OK);
  EXPECT_THAT(presenter_.TakeTexts(), IsEmpty());
}

TEST_F(GridViewTest, PrintsTheCurrentRowAndAddsTwoInARow) {
  Open();
  grid().ClickRow(2);
  user_.ExpectDialog([](Window& dialog) {
    EXPECT_EQ(dialog.Text(kName), L"młotek");
    dialog.Click(IDOK);
  });
  window_.Press({.code = 'P', .ctrl = true});

  ExpectNameDialog(L"a");
  ExpectNameDialog(L"b");
  Variant id;
  EXPECT_EQ(dynamic_cast<CFlgGridView&>(*service_->view()).ExecNewRepeat(kCmdAdd, &id), S_OK);
  EXPECT_EQ(Rows(base::Format(L"SELECT g_Name FROM t_Goods WHERE g_Id = %ld", id.ToLong())), "b");
  EXPECT_EQ(grid().RowCount(), 5);
  EXPECT_THAT(presenter_.TakeTexts(), IsEmpty());
}

TEST_F(GridViewTest, KeysLeadToTheFilterPaneAndTheViewHasAMenuOfItsOwn) {
  Open();
  window_.Press({.code = VK_F8, .shift = true});
  EXPECT_TRUE(service_->view()->GetFilterPane()->GetFocusedChild());

  user_.ExpectMenu(kCmdEdit);
  ExpectNameDialog(L"gwoździk");
  EXPECT_TRUE(service_->view()->OnContextMenu({}));
  EXPECT_EQ(Names().front(), L"gwoździk");
}

TEST_F(GridViewTest, KeepsOneScriptObjectPerGridUntilTheWindowGoes) {
  struct Holder : EmbeddedScriptObject {
    com::Ptr<IDispatch> Dispatch() override { return nullptr; }
    std::shared_ptr<int> alive;
  };
  const auto alive = std::make_shared<int>(0);
  const auto make = [&](CBaseGrid&) {
    auto holder = std::make_unique<Holder>();
    holder->alive = alive;
    ++*alive;
    return holder;
  };
  Open();
  CErpGridHelper& grids = *service_->view()->GetGridHelper();
  for (const LONG number : {1, 1}) grids.GetGridScriptObject(number, make);
  for (const LONG number : {0, 2})
    EXPECT_EQ(com::Guarded([&] { grids.GetGridScriptObject(number, make); }), E_INVALIDARG);
  EXPECT_EQ(*alive, 1);
  frame_.Unload();
  EXPECT_EQ(alive.use_count(), 1);
}

TEST_F(GridViewTest, TheUserChoosesTheNumbersOfTheRowLine) {
  Open();
  window_.Press({.code = 'A', .ctrl = true});
  const auto toggle = [this](UINT command) {
    user_.ExpectMenu(command);
    service_->view()->GetFilterPane()->OnContextMenu({});
    return window_.Text(kRowInfo);
  };
  EXPECT_EQ(toggle(kCmdToggleCurrentRow), L"3/3");
  EXPECT_EQ(toggle(kCmdToggleSelectedCount), L"/3");
  DenyAccess(kAccessListSettings);
  EXPECT_EQ(toggle(kCmdToggleSelectedCount), L"/3");
  EXPECT_EQ(presenter_.TakeTexts().size(), 1u);
  EXPECT_EQ(toggle(kCmdToggleRowCount), L"");
  EXPECT_EQ(Rows(L"SELECT uz_RodzajInfoOWierszachListy FROM pd_Uzytkownik"), "0");
}

TEST_F(GridViewTest, TheTitleLeadsToTheAssociatedServices) {
  LogIn(kMainUser,
        LR"(<cfg><assoc><assoc_service progid="Test.GoodsService.1">
      <menu_item label="Brak" progid="Nie.Ma"/>
      <menu_item label="Ukryta" progid="Test.Goods.1" visible="0"/>
      <menu_sep/>
      <menu_popup label="Inne" visible="0">
        <menu_item label="Towar" progid="Test.Goods.1" params="7" accel_key="F5" accel_modifier="6"/>
      </menu_popup>
    </assoc_service></assoc></cfg>)");
  Open();
  user_.ExpectMenu(2);
  Window(*service_->view()->GetDlgItem(kTitlePaneId)).Click(CFlgTitleWnd::kCaptionId);
  ASSERT_EQ(user_.last_menu().size(), 2u);
  EXPECT_EQ(user_.last_menu()[1].items.at(0).text, L"Towar\tCtrl+Shift+F5");
  EXPECT_THAT(frame_.site().opened, ElementsAre(std::pair(kObjectClass, Variant(L"7"))));
}

}  // namespace
}  // namespace test::goods
