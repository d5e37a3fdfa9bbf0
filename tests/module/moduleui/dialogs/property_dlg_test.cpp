#include "module/moduleui/dialogs/property_dlg.h"

#include "tests/module/moduleui/dialogs/test_sheet.h"

namespace test::dialogs {
namespace {

using testing::ElementsAre;

using PropertyDlgTest = SheetTest;

TEST_F(PropertyDlgTest, AFieldErrorSelectsItsPageAndControlAndClearsOnceCorrected) {
  const auto till = com::Make<Till>();
  com::Check(till->New(factory(), {}));
  TillSheet sheet(*till);
  const int result = Run(sheet, [&](Window& w) {
    EXPECT_FALSE(sheet.other.IsWindow());
    w.Click(IDOK);
    EXPECT_EQ(sheet.tab().GetCurSel(), 0);
    EXPECT_TRUE(w.HasFocus(kSymbol));
    EXPECT_EQ(w.ErrorAt(kSymbol), L"Podaj symbol.");
    w.ClickText(L"Miasto");
    EXPECT_EQ(w.ErrorAt(kCity), L"Podaj miasto.");

    w.SelectTab(L"Podstawowe");
    w.Type(kSymbol, L"K2");
    EXPECT_FALSE(w.Shows(L"Podaj symbol."));
    w.Click(IDOK);
    EXPECT_EQ(sheet.tab().GetCurSel(), 1);
    EXPECT_TRUE(w.HasFocus(kCity));
    w.Type(kCity, L"Nysa");
    EXPECT_EQ(w.ErrorAt(kCity), L"");
    w.Click(IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(Stored(), "K1|Opole; K2|Nysa");
}

TEST_F(PropertyDlgTest, ErrorsFindTheirPageByIndexOrHolderAndTheRestGoIntoABox) {
  TillSheet sheet(*till_, nullptr, 1);
  Run(sheet, [&](Window& w) {
    EXPECT_EQ(w.Text(kCity), L"Opole");
    w.SelectTab(L"Podstawowe");
    for (const Variant& key : {Variant(1), Variant(L"pole")}) {
      till_->more_checks = [&] { till_->AddErrorEx(key, &sheet.other, kCity, L"Złe pole.", E_FAIL); };
      w.Click(IDOK);
      EXPECT_EQ(sheet.tab().GetCurSel(), 1);
      EXPECT_EQ(w.ErrorAt(kCity), L"Złe pole.");
      w.SelectTab(L"Podstawowe");
    }
    till_->more_checks = [&] { till_->AddError(0, 0, L"Rok jest zamknięty.", E_FAIL); };
    w.Click(IDOK);
    EXPECT_THAT(user_.TakeMessageTexts(), ElementsAre(L"Rok jest zamknięty."));
  });
}

TEST_F(PropertyDlgTest, APageThatCannotSaveItsControlsFailsTheApply) {
  TillSheet sheet(*till_);
  const int result = Run(sheet, [&](Window& w) {
    w.Type(kSymbol, L"K2");
    w.SelectTab(L"Inne");
    sheet.other.on_save = [] { throw _com_error(E_FAIL, L"Nie można odczytać pola."); };
    w.Click(IDOK);
    EXPECT_THAT(user_.TakeMessageTexts(), ElementsAre(L"Nie można odczytać pola."));
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(Stored(), "K1|Opole");
}

TEST_F(PropertyDlgTest, AnUnlockedObjectOpensReadOnlyAndSaysWhy) {
  com::Check(till_->UnlockItem());
  till_->notice().text = L"Rok obrotowy jest zamknięty.";
  till_->before_update = [] { return E_UNEXPECTED; };
  TillSheet sheet(*till_);
  const int result = Run(sheet, [&](Window& w) {
    EXPECT_TRUE(w.Shows(L"Rok obrotowy jest zamknięty."));
    EXPECT_FALSE(w.IsEditable(kSymbol));
    w.SelectTab(L"Inne");
    EXPECT_FALSE(w.IsEditable(kCity));
    w.Click(IDOK);
  });
  EXPECT_EQ(result, IDOK);
}

TEST_F(PropertyDlgTest, ARefusedChangeOfPageKeepsTheFormerOne) {
  TillSheet sheet(*till_);
  Run(sheet, [&](Window& w) {
    const auto expect_refusal = [&] {
      w.SelectTab(L"Inne");
      EXPECT_EQ(sheet.tab().GetCurSel(), 0);
      EXPECT_EQ(sheet.tab().GetSelectedTab(), 0);
      EXPECT_TRUE(sheet.main.IsWindowVisible());
      EXPECT_FALSE(sheet.other.IsWindowVisible());
    };
    sheet.other.on_load = [] { throw _com_error(E_FAIL, L"Brak danych."); };
    expect_refusal();
    EXPECT_THAT(user_.TakeMessageTexts(), ElementsAre(L"Brak danych."));
    sheet.other.on_load = nullptr;

    sheet.main.may_leave = false;
    expect_refusal();
    sheet.main.may_leave = true;
    sheet.other.may_enter = false;
    expect_refusal();
  });
}

TEST_F(PropertyDlgTest, KeysSwitchPagesAndCommandsReachTheSelectedOne) {
  TillSheet sheet(*till_);
  TillPage third(*till_, 903);
  sheet.AddPage(third);
  std::vector<UINT> on_page;
  third.OnCommandRange(kSheetButton - 1, kSheetButton, [&](UINT id) { on_page.push_back(id); });
  const std::pair<ui::Key, int> steps[] = {
      {{.code = VK_TAB, .ctrl = true}, 1},   {{.code = VK_NEXT, .ctrl = true}, 2},
      {{.code = VK_NEXT, .ctrl = true}, 0},  {{.code = VK_TAB, .ctrl = true, .shift = true}, 2},
      {{.code = VK_PRIOR, .ctrl = true}, 1}, {{.code = '4', .alt = true}, 1},
      {{.code = '1', .alt = true}, 0},       {{.code = '3', .alt = true}, 2},
  };
  Run(sheet, [&](Window& w) {
    EXPECT_FALSE(sheet.SendCommand(kSheetButton - 1));
    for (const auto& [key, page] : steps) {
      w.Press(key);
      EXPECT_EQ(sheet.tab().GetCurSel(), page) << key.code;
    }
    sheet.SendCommand(kSheetButton - 1);
    sheet.SendCommand(kSheetButton);
  });
  EXPECT_THAT(on_page, ElementsAre(kSheetButton - 1));
}

TEST_F(PropertyDlgTest, RemovingTheShownPageTakesItOffTheScreen) {
  TillSheet sheet(*till_, nullptr, 1);
  Run(sheet, [&](Window& w) {
    sheet.RemovePage(1);
    EXPECT_FALSE(sheet.other.IsWindowVisible());
    EXPECT_EQ(w.Text(kSymbol), L"K1");
    sheet.RemovePage(0);
    EXPECT_FALSE(sheet.main.IsWindowVisible());
    EXPECT_EQ(sheet.tab().GetCurSel(), CTabCtrl::kNone);

    sheet.AddPage(sheet.other);
    sheet.AddPageAt(sheet.main, 0);
    EXPECT_THAT(w.Items(kSheetTabStrip), ElementsAre(L"Podstawowe", L"Inne"));
    EXPECT_EQ(sheet.tab().GetSelectedTab(), 1);
    EXPECT_EQ(w.Text(kCity), L"Opole");
  });
}

TEST_F(PropertyDlgTest, UserTabsFollowTheFixedPages) {
  struct Sheet : TillSheet {
    using TillSheet::TillSheet;
    UserTabs CreateUserTabs(CComFlgObjectFO& host) override {
      auto& till = dynamic_cast<Till&>(host);
      return {std::make_shared<TillPage>(till, 903), std::make_shared<TillPage>(till, 904)};
    }
    void OnEnterUserTabs() override { moves += "in "; }
    void OnLeaveUserTabs() override { moves += "out "; }
    std::string moves;
  } sheet(*till_);
  Run(sheet, [&](Window& w) {
    for (const UINT digit : {'3', '4', '2', '4'}) w.Press({.code = digit, .alt = true});
    EXPECT_EQ(sheet.moves, "in out in ");
    sheet.RemoveUserTabs(3);
    EXPECT_EQ(sheet.GetUserTabCount(), 2);
    sheet.RemoveUserTabs(2);
    EXPECT_EQ(sheet.tab().GetPageCount(), 2);
    EXPECT_TRUE(sheet.other.IsWindowVisible());
  });
}

TEST_F(PropertyDlgTest, ASheetWithoutAnObjectChecksItsPagesAndItself) {
  struct NamePage : CFlgPropertyPage {
    NamePage() : CFlgPropertyPage(kMainPage) {}
    ui::DialogTemplate Template() const override { return {L"Nazwa", ui::Edit(kSymbol)}; }
    void OnSaveData(CFlgDataExchange& dx) override {
      if (DV_Required(dx, kSymbol)) DSX_Text(dx, kSymbol, name);
    }
    CString name;
  };
  struct Sheet : CFlgPropertyDlg {
    Sheet() : CFlgPropertyDlg(kSheet) { AddPageAt(page, 0); }
    ui::DialogTemplate Template() const override { return SheetTemplate(L"Informator", {}); }
    HRESULT CheckData() override { return page.name == L"odrzuć" ? E_FAIL : S_OK; }
    HRESULT OnUpdate() override {
      return page.name == L"zepsuj" ? com::Fail(E_FAIL, L"Nie zapisano.") : S_OK;
    }
    NamePage page;
  } sheet;
  const int result = Run(sheet, [&](Window& w) {
    EXPECT_NE(sheet.tabs(), nullptr);
    w.Click(IDOK);
    EXPECT_NE(w.ErrorAt(kSymbol), L"");
    for (const TextView name : {L"odrzuć", L"zepsuj", L"dobra"}) {
      w.Type(kSymbol, name);
      w.Click(IDOK);
    }
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_THAT(user_.TakeMessageTexts(), ElementsAre(L"Nie zapisano."));
  EXPECT_EQ(sheet.tabs(), nullptr);
}

}  // namespace
}  // namespace test::dialogs
