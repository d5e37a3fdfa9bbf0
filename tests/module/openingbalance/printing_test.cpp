#include "module/api/rights.h"
#include "tests/module/openingbalance/balance_test.h"
#include "tests/support/ui/user.h"

namespace test {
namespace {

using testing::AllOf;
using testing::HasSubstr;

class BalancePrintTest : public BalanceTest {
 protected:
  BalancePrintTest() {
    AddAccount(L"100", {{L"ko_Nazwa", L"Kasa"}});
    AddAccount(L"201", {{L"ko_Nazwa", L"Rozrachunki z odbiorcami"}});
    AddAccount(L"202", {{L"ko_Nazwa", L"Rozrachunki z dostawcami"}});
    Enter({L"100 Wn 1500", L"201 Wn 250.5", L"202 Ma 1750.5"});
  }

  User user_;
};

TEST_F(BalancePrintTest, PrintoutListsTheAccountsTotalsUnderTheBalancesYear) {
  Sql(L"UPDATE pd__Podmiot SET pd_Nazwa = 'Stolarnia Dąb'");
  const LONG next_year = AddFiscalYear(2026);
  host_->SelectFiscalYear(next_year);

  user_.ExpectPrint();
  ASSERT_EQ(FetchBalance()->Print(nullptr, instance()), S_OK);
  const std::vector<std::string> pages = user_.PrintedPages();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_THAT(pages[0],
              AllOf(HasSubstr("BILANS OTWARCIA roku 2025"), HasSubstr("Stolarnia Dąb"),
                    HasSubstr("Rok obrotowy: 2025 (01.01.2025 - 31.12.2025)"), HasSubstr("Nazwa konta")));
  const std::size_t cash = pages[0].find("Kasa"), suppliers = pages[0].find("dostawcami"),
                    total = pages[0].find("Razem");
  EXPECT_TRUE(cash < suppliers && suppliers < total && total != std::string::npos) << pages[0];
  EXPECT_THAT(pages[0].substr(total), AllOf(HasSubstr("1 750,50"), HasSubstr("1 750,50")));
  EXPECT_THAT(pages[0], HasSubstr("250,50"));
}

TEST_F(BalancePrintTest, CancelledPrintoutPrintsNothing) {
  user_.ExpectPrintDialog(std::nullopt);
  EXPECT_EQ(FetchBalance()->Print(nullptr, instance()), S_FALSE);
}

TEST_F(BalancePrintTest, PrintoutNeedsItsRight) {
  LogInWithRights({kRightBOWprowadzanie});
  EXPECT_EQ(FetchBalance()->Print(nullptr, instance()), E_ACCESSDENIED);
}

}  // namespace
}  // namespace test
