#include "module/moduleui/dialogs/wizard_page.h"

#include "tests/support/common/checks.h"
#include "tests/support/ui/user.h"

namespace {

constexpr UINT kPageSlot = 100;
constexpr UINT kName = 101;

class NamePage : public CFlgWizardPage {
 public:
  explicit NamePage(bool exchanges_data) : CFlgWizardPage(901, nullptr, exchanges_data) {
    SetWhiteBackground(true);
  }

  ui::DialogTemplate Template() const override {
    return {.body = ui::Form({ui::Field(L"&Nazwa:", ui::Edit(kName).Width(80)), ui::Memo(102, 40)})};
  }

  CString name;

 protected:
  void OnLoadData(CFlgDataExchange& dx) override { DLX_Text(dx, kName, name); }
  void OnSaveData(CFlgDataExchange& dx) override {
    if (DV_Required(dx, kName)) DSX_Text(dx, kName, name);
  }
};

class WizardPageTest : public testing::Test {
 protected:
  test::Window Open(NamePage& page) {
    wizard_.CreatePanel(ui::Column({ui::Slot(kPageSlot).Grow()}));
    page.Create(wizard_);
    wizard_.PlaceChild(kPageSlot, page);
    return user_.Show(wizard_);
  }

  test::User user_;
  CWnd wizard_;
};

TEST_F(WizardPageTest, KeepsTheUserUntilTheErrorIsCorrected) {
  NamePage page(true);
  test::Window w = Open(page);
  EXPECT_FALSE(page.SavePage());
  EXPECT_EQ(w.ErrorAt(kName), L"");
  EXPECT_EQ(page.CheckPage(), CFlgWizardPage::kStayOnPage);
  EXPECT_NE(w.ErrorAt(kName), L"");
  EXPECT_EQ(page.ClearErrors(), CFlgWizardPage::kNeighbourPage);
  EXPECT_EQ(w.ErrorAt(kName), L"");

  EXPECT_FALSE(page.CanLeavePage());
  w.Type(kName, L"Firma");
  EXPECT_EQ(page.CheckPage(), CFlgWizardPage::kNeighbourPage);
  EXPECT_EQ(page.name, L"Firma");
  page.name = L"Inna";
  EXPECT_TRUE(page.LoadPage());
  EXPECT_EQ(w.Text(kName), L"Inna");
}

TEST_F(WizardPageTest, WithoutExchangeEnteringAndLeavingMoveNoData) {
  NamePage page(false);
  test::Window w = Open(page);
  page.name = L"Inna";
  EXPECT_TRUE(page.LoadPage());
  EXPECT_TRUE(page.SavePage());
  EXPECT_EQ(w.Text(kName), L"");
}

TEST_F(WizardPageTest, ScrollsInAWizardSmallerThanItsContents) {
  NamePage page(true);
  Open(page);
  wizard_.SetSize({300, 200});
  test::ProcessEvents();
  EXPECT_EQ(wizard_.GetSize(), (ui::Size{300, 200}));
  EXPECT_GT(page.Get(kName).GetSize().width, 300);
}

}  // namespace
