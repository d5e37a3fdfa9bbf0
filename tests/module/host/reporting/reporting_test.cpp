#include "module/api/rights.h"
#include "module/host/reporting/report_error.h"
#include "module/host/reporting/show_messages.h"
#include "platform/tessaran/messages.h"
#include "platform/ui/layout.h"
#include "platform/ui/window.h"
#include "tests/module/host/object/test_order.h"
#include "tests/support/ui/user.h"

namespace test {
namespace {

TEST(MapDbErrorTest, ChoosesTheCodeAndWhetherToDescribeIt) {
  const struct {
    std::uint32_t given;
    std::uint32_t answered;
    bool reported;
    // Only the database can say which value it did not take.
    bool with_cause = false;
  } cases[] = {
      {1, 1, false},
      {0x800411E3, 0x800411E3, false},
      {0x80070005, 0x80070005, false},
      {0x800A0CC1, 0x800A0CC1, false},
      {0x80040F19, 0x80040F19, false},
      {0x80040E09, 0x80040F1D, true},
      {0x80040E14, 0x80040F34, true},
      {0x80040E21, 0x80040F1B, true, true},
      {0x80040E2F, 0x80040F1C, true},
      {0x80040E31, 0x80040F1E, true},
      {0x80040E38, 0x80040F1A, true},
      {0x80040E97, 0x80040F1F, true},
      {0x800A0BCD, 0x80040F2F, true},
      {0x80041318, 0x80041318, false},
      {0x80041169, 0x80041169, true},
      {0x80004005, 0x80040F20, true},
  };
  for (const auto& c : cases) {
    const HRESULT given = com::Fail(com::Code(c.given), L"Przyczyna.");
    const HRESULT answered = MapDbError(CLSID_NULL, IFlgItem::kIid, given, kReadFailedText);
    EXPECT_EQ(answered, com::Code(c.answered));
    const CString framework = CDrvSmartMessage(answered).Format(kReadFailedText);
    EXPECT_EQ(com::GetErrorInfo()->description, !c.reported    ? L"Przyczyna."
                                                : c.with_cause ? framework + L" Przyczyna."
                                                               : framework);
  }
}

using ShowMessagesTest = OrderTest;

TEST_F(ShowMessagesTest, FailureIsShownWithTheObjectsDetails) {
  const auto order = Fetched();
  EXPECT_EQ(ShowObjectMessages(instance(), nullptr, com::Fail(E_ABORT, L"Przerwano."), order), E_ABORT);
  EXPECT_EQ(com::PeekErrorInfo(E_ABORT), nullptr) << "a later failure is not explained by this one";
  ASSERT_EQ(order->SetDescription(L"Zamówienie Z1"), S_OK);
  EXPECT_EQ(ShowObjectMessages(instance(), nullptr, kErrScriptFailed, order), kErrScriptFailed);

  ASSERT_EQ(presenter_.messages.size(), 2u);
  EXPECT_EQ(presenter_.messages[0].caption, app::kProgramName);
  EXPECT_EQ(presenter_.messages[0].text, L"Przerwano.");
  EXPECT_EQ(presenter_.messages[0].details, L"");
  EXPECT_EQ(presenter_.messages[1].text, CDrvSmartMessage(kErrScriptFailed).Format());
  EXPECT_EQ(presenter_.messages[1].details, L"Zamówienie Z1");
  EXPECT_RAISES(PokazKomunikatOknuV(nullptr, nullptr, L"%d", 1), E_POINTER);
}

TEST_F(ShowMessagesTest, ControlOfAMissingFeatureSaysWhy) {
  constexpr UINT kControl = 1000;
  const User user;
  CWnd panel;
  panel.CreatePanel(ui::Check(kControl, L"Opcja"));
  CWnd& control = panel.Get(kControl);
  DenyAccess(kAccessListSettings);

  EXPECT_EQ(PokazOstrzezenieKontrolki(&control, instance(), kAccessListSettings, false), E_ACCESSDENIED);
  EXPECT_TRUE(control.IsWindowEnabled());
  EXPECT_EQ(control.GetMark(ui::MarkKind::kInfoIcon).value().text, com::ErrorText(E_ACCESSDENIED));
  EXPECT_EQ(PokazOstrzezenieKontrolki(&control, instance(), kAccessListSettings, true), E_ACCESSDENIED);
  EXPECT_FALSE(control.IsWindowEnabled());

  Sql(L"UPDATE pd_Dostep SET dst_Wlaczony = 1");
  EXPECT_EQ(PokazOstrzezenieKontrolki(&control, instance(), kAccessListSettings, true), S_OK);
  EXPECT_FALSE(control.GetMark(ui::MarkKind::kInfoIcon));
}

}  // namespace
}  // namespace test
