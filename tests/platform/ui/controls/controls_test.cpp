#include "platform/ui/controls/buttons.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/lookup_edit.h"
#include "tests/platform/ui/body_dialog.h"
#include "tests/support/common/checks.h"
#include "tests/support/ui/user.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

enum : UINT { kControl = 10, kOther, kThird };

class ControlsTest : public testing::Test {
 protected:
  // Shows the control above an edit, to which Tab leaves it, and records what it reports.
  test::Window Show(const ui::Item& control) {
    panel_.CreatePanel(ui::Column({control, ui::Edit(kOther)}));
    panel_.OnControl(kControl, ui::Event::kChanged, [this] { ++changes_; });
    return user_.Show(panel_);
  }

  test::User user_;
  CWnd panel_;
  int changes_ = 0;
};

TEST_F(ControlsTest, AmountsAndDatesAreReadAsTypedAndRewrittenInPolish) {
  const std::tuple<ui::Item, TextView, TextView> cases[] = {
      {ui::AmountEdit(kControl), L"-1234567.5", L"-1 234 567,50"},
      {ui::AmountEdit(kControl), L"-123,", L"-123,00"},
      {ui::AmountEdit(kControl), L"1x2,349", L"12,34"},
      {ui::AmountEdit(kControl), L"99999999999999999999", L"99999999999999999999"},
      {ui::DateEdit(kControl), L"2026-02-03", L"03.02.2026"},
      {ui::DateEdit(kControl), L"3.2.2026", L"03.02.2026"},
      {ui::DateEdit(kControl), L"30.02.2026", L"30.02.2026"},
      {ui::NumberEdit(kControl), L"1a,5", L"15"},
  };
  for (const auto& [control, typed, shown] : cases) {
    test::Window window = Show(control);
    window.Type(kControl, typed);
    window.Press({VK_TAB});
    EXPECT_EQ(window.Text(kControl), shown);
  }
  Show(ui::NumberEdit(kControl)).Type(kControl, L"2147483648");
  EXPECT_EQ(panel_.Get<CNumberEdit>(kControl).GetNumber(), std::nullopt);
}

// A date fills its field, which would take no more typing.
TEST_F(ControlsTest, ADateTypedAfterAClickIntoAFilledDateFieldReplacesIt) {
  test::Window window = Show(ui::DateEdit(kControl));
  panel_.Get<CDateEdit>(kControl).SetDate(base::DateTime::FromParts({.year = 2028, .month = 1, .day = 1}));
  window.Focus(kOther);
  window.ClickWhereSeen(kControl);
  window.TypeKeys(L"01.03.2028");
  EXPECT_EQ(window.Text(kControl), L"01.03.2028");

  // Once in the field, a click puts the caret where it falls.
  window.ClickWhereSeen(kControl);
  window.Press({VK_DELETE});
  EXPECT_EQ(window.Text(kControl), L"1.03.2028");
}

TEST_F(ControlsTest, ALengthLimitStopsTypingButNeverCutsStoredText) {
  for (const ui::Item& control : {ui::Edit(kControl), ui::Memo(kControl)}) {
    test::Window window = Show(control);
    CWnd& edit = window.Control(kControl);
    dynamic_cast<CEdit*>(&edit) ? panel_.Get<CEdit>(kControl).LimitText(3)
                                : panel_.Get<CMemo>(kControl).LimitText(3);
    changes_ = 0;
    edit.SetWindowText(L"długi tekst");
    EXPECT_EQ(changes_, 0);
    window.Focus(kControl);
    window.Press({VK_END});
    window.TypeKeys(L"x");
    EXPECT_EQ(window.Text(kControl), L"długi tekst");

    window.Type(kControl, L"");
    window.TypeKeys(L"żółty");
    EXPECT_EQ(window.Text(kControl), L"żół");
    EXPECT_GT(changes_, 0);
  }
}

TEST_F(ControlsTest, ListsCarryTheirDataAndReportOnlyTheUsersChanges) {
  for (const ui::Item& control : {ui::Combo(kControl), ui::ComboLink(kControl), ui::ListBox(kControl)}) {
    test::Window window = Show(control);
    auto& list = panel_.Get<CItemList>(kControl);
    changes_ = 0;
    list.AddItem({L"(wszystkie)", -2});
    list.AddItem({L"bez flagi", std::numeric_limits<LONG>::min()});
    EXPECT_EQ(list.GetSelectedData(), std::nullopt);
    EXPECT_TRUE(list.SelectData(-2));
    window.Select(kControl, L"(wszystkie)");
    EXPECT_EQ(changes_, 0);

    window.Select(kControl, L"bez flagi");
    EXPECT_EQ(list.GetSelectedData(), std::numeric_limits<LONG>::min());
    EXPECT_GT(std::exchange(changes_, 0), 0);
    EXPECT_FALSE(list.SelectData(7));
    EXPECT_EQ(list.GetSelectedData(), std::nullopt);
    list.ResetContent();
    EXPECT_EQ(changes_, 0);
  }
}

TEST_F(ControlsTest, AChoiceThatIsTakenBackIsReportedOnce) {
  test::Window window = Show(ui::Combo(kControl));
  auto& combo = panel_.Get<CComboBox>(kControl);
  combo.AddItem({L"stara", 1});
  combo.AddItem({L"nowa", 2});
  combo.SelectData(1);
  panel_.OnControl(kControl, ui::Event::kChanged, [&] { combo.SelectData(1); });
  window.Select(kControl, L"nowa");
  EXPECT_EQ(changes_, 1);
  EXPECT_EQ(window.Text(kControl), L"stara");
}

TEST_F(ControlsTest, AFailedSearchDoesNotSettleTheTextAsTheFormerItem) {
  test::Window window = Show(ui::LookupEdit(kControl));
  auto& edit = panel_.Get<CLookupEdit>(kControl);
  edit.SetValue(1, L"100");
  window.Type(kControl, L"200");
  edit.SetSource(
      {.suggest = [](const CString&) -> std::vector<ui::LookupItem> { throw _com_error(E_FAIL); }});
  for (int attempt = 0; attempt < 2; ++attempt) EXPECT_THROW(edit.Commit(), _com_error);
}

TEST_F(ControlsTest, RadioButtonsExcludeEachOtherWithinTheirRowOnly) {
  test::Window window = Show(ui::Column({ui::Row({ui::Radio(kControl, L"a"), ui::Radio(kThird, L"b")}),
                                         ui::Row({ui::Radio(kThird + 1, L"c")})}));
  for (const UINT id : {UINT{kControl}, kThird + 1, UINT{kThird}}) window.Click(id);
  EXPECT_TRUE(!window.IsChecked(kControl) && window.IsChecked(kThird) && window.IsChecked(kThird + 1));
}

class LookupEditTest : public testing::Test {
 protected:
  LookupEditTest() {
    dialog_.on_init = [this] {
      edit().SetSource({.suggest = Suggest, .look_up = [this](const CString& typed) {
                          searched_ = typed;
                          return ui::LookupItem{9, L"Z listy"};
                        }});
    };
    dialog_.OnControl(kControl, ui::Event::kChosen, [this] { chosen_.push_back(edit().GetValue()); });
  }

  static std::vector<ui::LookupItem> Suggest(const CString& typed) {
    std::vector<ui::LookupItem> items = {{1, L"201", L"Odbiorcy"}, {2, L"201-01"}, {3, L"300"}};
    std::erase_if(items, [&](const ui::LookupItem& item) { return !item.text.starts_with(typed); });
    return items;
  }

  CLookupEdit& edit() { return dialog_.Get<CLookupEdit>(kControl); }

  int Run(std::function<void(test::Window&)> script) {
    user_.ExpectDialog(std::move(script));
    return dialog_.DoModal();
  }

  test::User user_;
  test::BodyDialog dialog_{ui::Column({ui::LookupEdit(kControl), ui::Edit(kOther)})};
  std::vector<Variant> chosen_;
  CString searched_;
};

TEST_F(LookupEditTest, OffersMatchesThatArePickedByKeyOrMouse) {
  const int result = Run([&](test::Window& w) {
    w.Type(kControl, L"20");
    EXPECT_THAT(w.Items(kControl), ElementsAre(L"201 – Odbiorcy", L"201-01"));
    for (const UINT key : {VK_DOWN, VK_DOWN, VK_RETURN}) w.Press({key});
    EXPECT_EQ(w.Text(kControl), L"201-01");

    w.Type(kControl, L"2");
    w.Select(kControl, L"201 – Odbiorcy");
    EXPECT_EQ(w.Text(kControl), L"201");

    w.Type(kControl, L"2");
    w.Press({VK_ESCAPE});
    EXPECT_THAT(w.Items(kControl), IsEmpty());
    w.Press({VK_F4});
    EXPECT_EQ(w.Text(kControl), L"Z listy");
    w.Press({VK_RETURN});
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(searched_, L"2");
  EXPECT_THAT(chosen_, ElementsAre(2, 1, 9));
}

TEST_F(LookupEditTest, LeavingSettlesTheTextAndEnterDoesNotPassOneThatNamesNothing) {
  Run([&](test::Window& w) {
    for (const TextView typed : {L"201", L"3", L"", L"3", L"20"}) {
      w.Type(kControl, typed);
      w.Press({VK_TAB});
      EXPECT_TRUE(w.HasFocus(kOther));
    }
    EXPECT_EQ(w.Text(kControl), L"20");
    EXPECT_NE(w.InfoAt(kControl), L"");
    w.Focus(kControl);
    w.Press({VK_RETURN});
    EXPECT_TRUE(w.IsOpen());
    w.Close();
  });
  EXPECT_THAT(chosen_, ElementsAre(1, 3, Variant::Null(), 3, Variant::Null()));
}

}  // namespace
