#include "platform/base/encoding.h"
#include "tests/module/openingbalance/balance_test.h"

namespace test {
namespace {

// A sink of the transfer's events that writes down what it hears.
class Listener final : public com::Implements<IPrzenoszenieBOEvents> {
 public:
  explicit Listener(std::string name) : name_(std::move(name)) {}

  HRESULT Message(TextView text) override { return Hear("Message", text); }
  HRESULT Percent(LONG percent) override { return Hear("Percent", std::to_wstring(percent)); }
  HRESULT StartProgress() override { return Hear("StartProgress", {}); }
  HRESULT FinishProgress() override { return Hear("FinishProgress", {}); }
  HRESULT Start(TextView text) override { return Hear("Start", text); }
  HRESULT Finish(TextView text) override { return Hear("Finish", text); }

  static inline std::vector<std::string> heard;

 private:
  HRESULT Hear(const char* event, TextView text) {
    heard.push_back(name_ + " " + event + (text.empty() ? "" : " " + base::ToUtf8(text)));
    return E_FAIL;
  }

  std::string name_;
};

using BalanceEventsTest = BalanceTest;

TEST_F(BalanceEventsTest, EventsReachEverySinkInTheOrderOfConnection) {
  const auto balance = NewBalance();
  const auto first = com::Make<Listener>("a");
  const auto second = com::Make<Listener>("b");
  ULONG cookie_a = 0, cookie_b = 0;
  ASSERT_EQ(balance->Advise(IPrzenoszenieBOEvents::kIid, first, &cookie_a), S_OK);
  ASSERT_EQ(balance->Advise(IPrzenoszenieBOEvents::kIid, second, &cookie_b), S_OK);
  EXPECT_EQ(balance->Advise(IFlgItem::kIid, first, &cookie_a), CONNECT_E_NOCONNECTION);
  EXPECT_EQ(balance->Advise(IPrzenoszenieBOEvents::kIid, com::Make<Listener>("c").get(), nullptr), E_POINTER);

  Listener::heard.clear();
  balance->FirePercent(50);
  balance->FireMessage(L"Przenoszenie bilansu zamknięcia konta 201...");
  ASSERT_EQ(balance->Unadvise(cookie_a), S_OK);
  EXPECT_EQ(balance->Unadvise(cookie_a), CONNECT_E_NOCONNECTION);
  balance->FireFinish(L"Proces przenoszenia zakończony poprawnie.");
  EXPECT_THAT(Listener::heard, testing::ElementsAre("a Percent 50", "b Percent 50",
                                                    "a Message Przenoszenie bilansu zamknięcia konta 201...",
                                                    "b Message Przenoszenie bilansu zamknięcia konta 201...",
                                                    "b Finish Proces przenoszenia zakończony poprawnie."));
}

}  // namespace
}  // namespace test
