#include "module/host/object/parameter_item.h"
#include "module/moduleui/dialogs/obj_details_dlg.h"
#include "platform/tessaran/errors.h"
#include "platform/tessaran/reporting/error_info.h"
#include "tests/module/moduleui/dialogs/test_sheet.h"
#include "tests/support/ui/grid.h"

namespace test::dialogs {
namespace {

using testing::ElementsAre;

class TillDlg : public CFlgObjectDlg {
 public:
  explicit TillDlg(Till* till, CWnd* owner = nullptr) : CFlgObjectDlg(till, kMainPage, owner) {
    BindField(kSymbol, L"t_Symbol");
  }

  ui::DialogTemplate Template() const override {
    return {L"Kasa", ui::Form({ui::Field(L"&Symbol:", ui::Edit(kSymbol))}), ui::OkCancelButtons()};
  }
};

using ObjectDlgTest = SheetTest;

TEST_F(ObjectDlgTest, SavesOnceTheErrorIsCorrected) {
  TillDlg dialog(till_);
  const int result = Run(dialog, [&](Window& w) {
    EXPECT_EQ(till_->window(), &dialog);
    w.Type(kSymbol, L"");
    w.Click(IDOK);
    EXPECT_EQ(w.ErrorAt(kSymbol), L"Podaj symbol.");
    EXPECT_EQ(Stored(), "K1|Opole");
    w.Type(kSymbol, L"K2");
    w.Click(IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(Stored(), "K2|Opole");
  EXPECT_EQ(till_->window(), nullptr);
}

TEST_F(ObjectDlgTest, OkMayLeaveSavingToTheCallerOrHaveNoObject) {
  TillDlg dialog(till_);
  dialog.SetSaveObject(false);
  const auto type_and_ok = [](Window& w) {
    w.Type(kSymbol, L"K2");
    w.Click(IDOK);
  };
  EXPECT_EQ(Run(dialog, type_and_ok), IDOK);
  EXPECT_EQ(till_->GetFieldString(L"t_Symbol"), L"K2");
  EXPECT_EQ(Stored(), "K1|Opole");

  TillDlg unbound(nullptr);
  EXPECT_EQ(Run(unbound, type_and_ok), IDOK);
}

TEST_F(ObjectDlgTest, WithTheCheckSkippedOnlyTheControlsCanRefuseOk) {
  TillSheet sheet(*till_);
  sheet.SetSkipCheck(true);
  const int result = Run(sheet, [&](Window& w) {
    w.Type(kSymbol, L"");
    w.Type(kLimit, L"99999999999999999999");
    w.Click(IDOK);
    EXPECT_NE(w.ErrorAt(kLimit), L"");
    EXPECT_THAT(user_.TakeMessageTexts(), testing::IsEmpty());
    w.Type(kLimit, L"5");
    w.Click(IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(till_->GetFieldString(L"t_Symbol"), L"");
  EXPECT_EQ(Stored(), "K1|Opole");
}

TEST_F(ObjectDlgTest, TheObjectNamesTheDialogAndMakesItsGridsReadOnly) {
  static constexpr tagDataInfo kDataSets[] = {{0, 0, 0, L"Till", L"t_Till", L"t_Id"}};
  struct Settings : CFlgParameterItemImpl<CComFlgObject> {
    Settings() : CFlgParameterItemImpl({.data_sets = kDataSets}, L"t_Id") {}
    void SetGridReadOnly(CWnd& grid) override { grids.push_back(&grid); }
    std::vector<CWnd*> grids;
  };
  struct Dialog : CFlgObjectDlg {
    using CFlgObjectDlg::CFlgObjectDlg;
    ui::DialogTemplate Template() const override {
      return {L"Parametry", ui::Column({ui::Edit(kSymbol), ui::Slot(kLimit)}), ui::OkCancelButtons()};
    }
    void SubclassControls() override {
      rows.SetMainRecordset(object()->GetRecordset());
      rows.Init(*this, kLimit);
    }
    CListCnt rows;
  };
  Sql(L"INSERT INTO par__Ewid VALUES (1, 'Kasa główna')");
  const auto settings = com::Make<Settings>();
  com::Check(settings->SetItemId(1));
  com::Check(settings->Fetch(factory(), 1));
  Dialog dialog(settings, kSheet);
  Run(dialog, [](Window& w) { EXPECT_EQ(w.Caption(), L"Kasa główna"); });
  EXPECT_THAT(settings->grids, ElementsAre(&dialog.rows));
}

TEST_F(ObjectDlgTest, ShowsWhyValidatingOrSavingFailedAndStaysOpen) {
  TillDlg dialog(till_);
  const int result = Run(dialog, [&](Window& w) {
    till_->more_checks = [] { throw _com_error(E_FAIL, L"Brak połączenia."); };
    w.Click(IDOK);
    EXPECT_THAT(presenter_.TakeTexts(), ElementsAre(L"Brak połączenia."));

    till_->more_checks = [] { com::Require(false, kErrChangeBlocked); };
    w.Click(IDOK);
    EXPECT_THAT(presenter_.TakeTexts(), ElementsAre(L"Tych danych nie można zmienić."));

    till_->more_checks = nullptr;
    till_->before_update = [&] {
      com::Ignore(till_->SetDescription(L"Szczegóły"));
      return E_FAIL;
    };
    w.Click(IDOK);
    ASSERT_EQ(presenter_.messages.size(), 1);
    EXPECT_EQ(presenter_.messages[0].caption, L"Błąd");
    EXPECT_EQ(presenter_.messages[0].details, L"Szczegóły");
  });
  EXPECT_EQ(result, IDCANCEL);
}

TEST_F(ObjectDlgTest, OnlyTheMainWindowFiresScriptEvents) {
  TillSheet sheet(*till_);
  Run(sheet, [&](Window& w) {
    w.SelectTab(L"Inne");
    TillDlg inner(till_, &sheet.other);
    Run(inner, [](Window&) {});
    EXPECT_EQ(till_->window(), &sheet);
    w.Press({VK_RETURN});
  });
  EXPECT_THAT(till_->script.heard, ElementsAre("loaded", "shown", "button1", "hidden"));
}

TEST_F(ObjectDlgTest, ScriptsMayRefuseTheButtonsAndTheWindow) {
  const auto refuse = [](const std::string&, LONG* action) { return com::Store(action, kScriptCancel); };
  TillDlg dialog(till_);
  Run(dialog, [&](Window& w) {
    w.Type(kSymbol, L"K2");
    till_->script.react = refuse;
    w.Click(IDOK);
    w.Click(IDCANCEL);
    till_->script.react = [](const std::string&, LONG*) { return kErrScriptFailed; };
    w.Click(IDOK);
    EXPECT_TRUE(w.IsOpen());
    EXPECT_EQ(presenter_.TakeTexts().size(), 1);
    till_->script.react = nullptr;
  });
  EXPECT_EQ(Stored(), "K1|Opole");

  till_->script.heard.clear();
  till_->script.react = refuse;
  EXPECT_EQ(TillSheet(*till_).DoModal(), IDCANCEL);
  EXPECT_THAT(till_->script.heard, ElementsAre("loaded", "hidden"));
  EXPECT_EQ(till_->tabs(), nullptr);
}

TEST_F(ObjectDlgTest, OffersTheMenusOfTheObject) {
  constexpr UINT kCount = 500;
  int counted = 0;
  till_->menu = {{.text = L"&Kasa", .items = {{kCount, L"&Przelicz"}}}};
  till_->script_menu = {{31678, L"Skrypt"}};
  till_->commands.OnCommand(kCount, [&] { ++counted; });
  TillDlg dialog(till_);
  Run(dialog, [&](Window& w) {
    w.ChooseMenu(kCount);
    user_.ExpectMenu(kCount);
    EXPECT_TRUE(dialog.OnContextMenu({}));
    user_.ExpectMenu(31678);
    w.ClickText(L"Skrypty");
  });
  EXPECT_EQ(counted, 2);
  EXPECT_THAT(presenter_.TakeTexts(),
              ElementsAre(testing::StartsWith(CGetErrorInfo(kErrScriptFailed).Description())));
}

TEST_F(ObjectDlgTest, DetailsShowEachDataSetAsEditedAndLeaveItsCursor) {
  till_->SetField(L"t_Symbol", L"K9");
  till_->GetRecordset(1)->MoveLast();
  user_.ExpectDialog([](Window& w) {
    EXPECT_THAT(w.Items(CObjDetailsDlg::kDataSets), ElementsAre(L"Till", L"Drawer"));
    EXPECT_THAT(Grid(w.wnd()).Column(L"t_Symbol"), ElementsAre(L"K9"));
    w.Select(CObjDetailsDlg::kDataSets, L"Drawer");
    EXPECT_THAT(Grid(w.wnd()).Column(L"d_Name"), ElementsAre(L"górna", L"dolna"));
    w.Click(IDCANCEL);
  });
  TillDlg(till_).ShowObjectDetails();
  EXPECT_EQ(till_->GetFieldString(L"d_Name", 1), L"dolna");
}

}  // namespace
}  // namespace test::dialogs
