#include "tests/module/host/object/test_order.h"

namespace test {
namespace {

using testing::ElementsAre;
using ViewTest = OrderTest;

TEST_F(ViewTest, EditHoldsTheLockForTheLengthOfTheDialog) {
  const std::pair<int, HRESULT> cases[] = {
      {IDOK, S_OK}, {IDCANCEL, S_FALSE}, {0, S_FALSE}, {4, kErrEditRetry}};
  const auto order = Fetched();
  for (const auto& c : cases) {
    order->dialog = [&] {
      EXPECT_EQ(order->state(), ObjectState::kEditing);
      EXPECT_EQ(Locks(), "900|1|Szef");
      return c.first;
    };
    EXPECT_EQ(order->Edit(nullptr, instance()), c.second);
    EXPECT_EQ(order->TakeSteps(), "CanEdit OnLocked BeforeEdit OnUnlocked");
    EXPECT_EQ(Locks(), "");
  }

  const auto added = NewOrder(L"Z2");
  EXPECT_EQ(added->Edit(nullptr, instance()), S_OK);
  EXPECT_EQ(added->TakeSteps(), "BeforeEdit");
  EXPECT_EQ(added->Edit(nullptr, nullptr), E_INVALIDARG);
}

TEST_F(ViewTest, FailedEditGivesTheLockBack) {
  const auto order = Fetched();
  order->dialog = []() -> int { throw _com_error(DB_E_TIMEOUT); };
  EXPECT_EQ(order->Edit(nullptr, instance()), kErrLockTimeout);
  EXPECT_EQ(Locks(), "");

  order->dialog = []() -> int { throw std::logic_error("?"); };
  EXPECT_EQ(order->Edit(nullptr, instance()), E_FAIL);
  EXPECT_EQ(com::ErrorText(E_FAIL), L"Niezdefiniowany błąd");
  EXPECT_EQ(Locks(), "");

  order->FailAt("BeforeEdit", E_ABORT);
  EXPECT_EQ(order->Edit(nullptr, instance()), E_ABORT);
  EXPECT_EQ(Locks(), "");
}

TEST_F(ViewTest, CanEditDecidesWhichWindowOpens) {
  const struct {
    HRESULT can_edit;
    HRESULT result;
    const char* steps;
  } cases[] = {
      {S_FALSE, S_OK, "CanEdit OnUnlocked BeforeShow"},
      {kErrChangeBlocked, S_OK, "CanEdit OnLocked BeforeEdit OnUnlocked"},
      {E_ABORT, kErrDatabase, "CanEdit"},
  };
  for (const auto& c : cases) {
    const auto order = Fetched();
    order->FailAt("CanEdit", c.can_edit);
    EXPECT_EQ(order->Edit(nullptr, instance()), c.result);
    EXPECT_EQ(order->TakeSteps(), c.steps);
  }
}

TEST_F(ViewTest, DeleteItemAsksFirst) {
  std::vector<CString> questions;
  int answer = IDNO;
  const ui::MessageHandler user([&](const ui::Message& message) {
    EXPECT_EQ(message.style, 308u);
    questions.push_back(message.text);
    return answer;
  });
  const auto order = Fetched();
  EXPECT_EQ(order->DeleteItem(nullptr, instance()), S_FALSE);
  EXPECT_EQ(Locks(), "");

  answer = IDYES;
  order->delete_name = L"zamówienie 100%";
  order->on_step = [](const std::string& step) {
    if (step == "OnUnlocked") com::Ignore(com::Fail(E_FAIL, L"Inny błąd."));
    return step == "CanDelete" ? com::Fail(E_ABORT, L"Ma dostawy.") : S_OK;
  };
  EXPECT_EQ(order->DeleteItem(nullptr, instance()), E_ABORT);
  EXPECT_EQ(com::ErrorText(E_ABORT), L"Ma dostawy.");
  EXPECT_EQ(Stored(), kStoredOrder);

  order->on_step = nullptr;
  order->set_confirm_delete(false);
  EXPECT_EQ(order->DeleteItem(nullptr, instance()), S_OK);
  EXPECT_EQ(Stored(), " /  / ");
  EXPECT_EQ(Locks(), "");
  EXPECT_THAT(questions,
              ElementsAre(L"Czy na pewno usunąć wybraną pozycję?", L"Czy na pewno usunąć zamówienie 100%?"));
}

TEST_F(ViewTest, OnlyAFinishedPrintIsAnnounced) {
  NoticeRecorder notices(instance());
  const auto order = Fetched();
  EXPECT_EQ(order->Print(nullptr, instance()), S_OK);
  order->dialog = [] { return IDCANCEL; };
  EXPECT_EQ(order->Print(nullptr, instance()), S_FALSE);
  EXPECT_THAT(notices.Take(), ElementsAre(NoticeRecorder::Notice{Order::kClsid, ObjectChange::kPrinted, 1}));
}

}  // namespace
}  // namespace test
