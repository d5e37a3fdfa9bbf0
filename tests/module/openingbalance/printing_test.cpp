#include "module/api/rights.h"
#include "platform/base/encoding.h"
#include "platform/ui/formats.h"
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

// The total "169 120,50" was once printed over two lines. The amounts of the account and of the total, a
// name beside them short or long, each stand whole on a line of the printout.
TEST_F(BalancePrintTest, NoAmountIsBrokenOverTwoLines) {
  struct Case {
    const wchar_t* name;
    const wchar_t* debit;
    const char* printed;
    const char* total;
  };
  const Case cases[] = {
      {L"Kasa", L"168870", "168 870,00", "169 120,50"},
      {L"Środki trwałe w budowie i zaliczki na środki trwałe w budowie oraz inwestycje w obce środki trwałe "
       L"i wartości niematerialne",
       L"1234567.89", "1 234 567,89", "1 234 818,39"},
      {L"Rachunek", L"99999999.99", "99 999 999,99", "100 000 250,49"},
  };
  for (const Case& c : cases) {
    Sql(L"UPDATE pk_Borvalin SET ko_Nazwa = '" + CString(c.name) + L"' WHERE ko_Nr = '100'");
    Sql(L"UPDATE dkr_Pozycja SET dko_KwotaWn = " + CString(c.debit) + L", dko_KwotaWnWaluta = " +
        CString(c.debit) + L" WHERE dko_Konto = '100' AND dko_Grupa = 1");
    user_.ExpectPrint();
    ASSERT_EQ(FetchBalance()->Print(nullptr, instance()), S_OK);
    const std::string page = user_.PrintedPages().at(0);
    EXPECT_THAT(page, AllOf(HasSubstr(c.printed), HasSubstr(c.total))) << page;
  }
}

// Paper outlives the balance it shows: it says whether that was approved, and who printed it when.
TEST_F(BalancePrintTest, ThePrintoutSaysWhetherTheBalanceIsApprovedAndWhoPrintedItWhen) {
  const std::string today = base::ToUtf8(ui::DateText(base::DateTime::Now()));
  editor = [](CCoBilansOtwarcia& balance) {
    com::Check(balance.UstawKwotyPozycji(L"201", kStronaWn, Zl(250), Zl(250), L"PLN", false));
    com::Check(balance.UstawKwotyPozycji(L"100", kStronaWn, Zl(1500.5), Zl(1500.5), L"PLN", false));
    com::Check(SaveAsTheEditorDoes(balance));
    return WynikEdytoraBO{IDOK, true};
  };
  const std::function<void()> steps[] = {
      [] {},
      [this] { ASSERT_EQ(NewBalance()->Zatwierdz(nullptr, instance(), 1), S_OK); },
      [this] {
        user_.AnswerNextMessage(IDYES);
        ASSERT_EQ(NewBalance()->Koryguj(nullptr, instance()), S_OK);
        user_.TakeMessages();
      },
  };
  const std::string states[] = {"Bilans niezatwierdzony", "Bilans zatwierdzony " + today,
                                "Bilans zatwierdzony " + today + ", skorygowany " + today};
  for (std::size_t step = 0; step < std::size(steps); ++step) {
    steps[step]();
    user_.ExpectPrint();
    ASSERT_EQ(FetchBalance()->Print(nullptr, instance()), S_OK);
    const std::string page = user_.PrintedPages().at(0);
    EXPECT_THAT(page, HasSubstr(states[step] + "\n")) << page;
    EXPECT_THAT(page,
                testing::ContainsRegex("Wydrukowano " + today + " [0-9][0-9]:[0-9][0-9], użytkownik: Szef"));
  }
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
