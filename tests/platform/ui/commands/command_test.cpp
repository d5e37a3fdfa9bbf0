#include "platform/ui/commands/command.h"

#include "platform/ui/controls/buttons.h"
#include "platform/ui/frame.h"
#include "tests/support/common/checks.h"
#include "tests/support/ui/user.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

enum : UINT { kAdd = 10, kDelete, kUnknown, kEdit, kLink, kView, kList };

// Routes what it does not handle to a second target.
template <class Base>
struct Routing : Base {
  bool OnCmdMsg(UINT id, CCmdUI* update) override {
    return Base::OnCmdMsg(id, update) || next.OnCmdMsg(id, update);
  }

  CCmdTarget next;
};

TEST(CommandTest, AnUpdateHandlerFurtherAlongTheRouteDecides) {
  Routing<CCmdTarget> target;
  std::vector<UINT> ran;
  target.OnCommandRange(kAdd, kDelete, [&](UINT id) { ran.push_back(id); });
  target.next.OnUpdateCommand(kDelete, [](CCmdUI& state) {
    state.Enable(false);
    state.SetCheck(true);
    state.SetText(L"Usuń konto");
  });

  const ui::Menu menu = ui::UpdateMenu(
      {{.text = L"Konto", .items = {{kAdd, L"a"}, {kDelete, L"b"}, {kUnknown, L"c"}}}}, target);
  EXPECT_TRUE(ui::FindMenuItem(menu, kAdd)->enabled);
  EXPECT_FALSE(ui::FindMenuItem(menu, kUnknown)->enabled);
  const ui::MenuItem& remove = *ui::FindMenuItem(menu, kDelete);
  EXPECT_TRUE(!remove.enabled && remove.checked && remove.text == L"Usuń konto");

  for (const UINT id : {kAdd, kDelete, kUnknown}) EXPECT_EQ(target.SendCommand(id), id == kAdd);
  EXPECT_THAT(ran, ElementsAre(kAdd));
}

class FrameTest : public testing::Test {
 protected:
  FrameTest() {
    frame_.Create(L"Okno",
                  ui::Column({ui::Link(kDelete, L"Usuń"), ui::Link(kLink, L"Dodaj"), ui::Slot(kView).Grow()}),
                  {600, 400});
    view_.CreatePanel(ui::Column({ui::Edit(kEdit), ui::ListBox(kList)}));
    frame_.PlaceChild(kView, view_);
    frame_.next.OnCommandRange(kAdd, kDelete, [this](UINT id) { ran_.push_back(id); });
    frame_.next.OnUpdateCommand(kDelete, [this](CCmdUI& state) { state.Enable(can_delete_); });
  }

  test::User user_;
  Routing<CFrameWnd> frame_;
  CWnd view_;
  std::vector<UINT> ran_;
  bool can_delete_ = true;
};

TEST_F(FrameTest, ShortcutsTravelUpFromTheFocusButLeaveEditingKeysToEdits) {
  frame_.SetAccelerators(
      {{{VK_DELETE}, kDelete}, {{VK_RETURN}, kDelete}, {{.code = 'N', .ctrl = true}, kAdd}});
  test::Window window = user_.Show(frame_);

  window.Type(kEdit, L"abc");
  for (const UINT key : {VK_HOME, VK_DELETE, VK_RETURN}) window.Press({key});
  window.Press({.code = 'N', .ctrl = true});
  EXPECT_EQ(window.Text(kEdit), L"bc");
  EXPECT_THAT(ran_, ElementsAre(kAdd));

  window.Focus(kList);
  window.Press({.code = VK_DELETE, .shift = true});
  window.Press({VK_DELETE});
  can_delete_ = false;
  window.Press({VK_DELETE});
  EXPECT_THAT(ran_, ElementsAre(kAdd, kDelete));
  EXPECT_EQ(frame_.GetFocusedChild(), &view_);
}

TEST_F(FrameTest, MenusAndLinksFollowTheCommandState) {
  frame_.SetMenu({{.text = L"&Konto",
                   .items = {{kAdd, L"Dodaj"}, {}, {.text = L"Więcej", .items = {{kDelete, L"Usuń"}}}}}});
  frame_.Get<CHyperLink>(kLink).SetMenu({{kAdd, L"Dodaj"}, {kDelete, L"Usuń"}});
  test::Window window = user_.Show(frame_);
  window.ChooseMenu(kDelete);
  window.Click(kDelete);

  can_delete_ = false;
  window.Type(kEdit, L"x");
  EXPECT_FALSE(window.IsEditable(kDelete));
  EXPECT_THROW(window.ChooseMenu(kDelete), std::logic_error);
  user_.ExpectMenu(kAdd);
  window.Click(kLink);
  EXPECT_FALSE(ui::FindMenuItem(user_.last_menu(), kDelete)->enabled);
  EXPECT_THAT(ran_, ElementsAre(kDelete, kDelete, kAdd));
}

TEST_F(FrameTest, AFailingHandlerIsShownAndTheWindowGoesOn) {
  frame_.OnCommand(kLink, [] { throw _com_error(E_FAIL, L"Nie wyszło."); });
  test::Window window = user_.Show(frame_);
  window.Click(kLink);
  window.Click(kDelete);
  EXPECT_THAT(user_.TakeMessageTexts(), ElementsAre(L"Nie wyszło."));
  EXPECT_THAT(ran_, ElementsAre(kDelete));
}

TEST_F(FrameTest, ClosingDestroysChildrenThatDeleteThemselvesAndDropsWhatWasPosted) {
  struct View : CWnd {
    explicit View(std::vector<CString>& log) : log(log) {}
    void OnDestroy() override { log.push_back(Get(kEdit).GetWindowText()); }
    void PostNcDestroy() override {
      log.push_back(L"gone");
      delete this;
    }
    std::vector<CString>& log;
  };
  std::vector<CString> log;
  view_.Post([&] { log.push_back(L"posted"); });
  view_.DestroyWindow();
  auto* view = new View(log);
  view->CreatePanel(ui::Edit(kEdit));
  frame_.PlaceChild(kView, *view);

  test::Window window = user_.Show(frame_);
  window.Type(kEdit, L"żółć");
  window.Close();
  EXPECT_FALSE(frame_.IsWindow());
  EXPECT_THAT(log, ElementsAre(L"żółć", L"gone"));
}

TEST_F(FrameTest, AContextMenuRequestReachesTheFirstWindowThatTakesIt) {
  struct View : CWnd {
    bool OnContextMenu(std::optional<ui::Point> position) override {
      RunPopupMenu({{kAdd, L"Dodaj"}}, *GetParent(), position);
      return true;
    }
  } view;
  view_.DestroyWindow();
  view.CreatePanel(ui::ListBox(kList));
  frame_.PlaceChild(kView, view);
  test::Window window = user_.Show(frame_);
  window.Focus(kList);
  user_.ExpectMenu(kAdd);
  window.OpenContextMenu();
  EXPECT_THAT(ran_, ElementsAre(kAdd));
  EXPECT_THAT(user_.TakeMessages(), IsEmpty());
}

}  // namespace
