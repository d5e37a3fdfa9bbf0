// The chart of the demo company printed from the main window, as a new user prints it: to a PDF file.

#include "platform/base/encoding.h"
#include "tests/app/window/workplace.h"

namespace app {
namespace {

using testing::AllOf;
using testing::HasSubstr;

class ChartPrintTest : public test::WorkplaceTest {};

// A page found alone says what it is part of, and a name takes the width that the marks beside it leave.
TEST_F(ChartPrintTest, EveryPageSaysWhatItIsAndANameKeepsToOneLine) {
  Start(kDemoCompany);
  const std::string year =
      "Rok obrotowy " + Rows(
                            L"SELECT YEAR(robr_DataOd) FROM pd_RokObrotowy WHERE robr_Id = "
                            L"(SELECT MAX(robr_Id) FROM pd_RokObrotowy)");
  user_.ExpectPrint();
  window().Press({.code = 'P', .ctrl = true});
  EXPECT_EQ(user_.last_print_title(), L"Plan kont");
  const std::vector<std::string> pages = user_.PrintedPages();
  ASSERT_GE(pages.size(), 2u);
  for (std::size_t page = 0; page < pages.size(); ++page) {
    EXPECT_THAT(pages[page], AllOf(HasSubstr("Plan kont"), HasSubstr("Modrzewnik sp. z o.o."),
                                   HasSubstr(year), HasSubstr("Numer"), HasSubstr("Nazwa")))
        << page;
  }
  EXPECT_THAT(pages.front(), AllOf(HasSubstr("Umorzenie urządzeń technicznych i maszyn"),
                                   HasSubstr("Urządzenia techniczne i maszyny")));
}

}  // namespace
}  // namespace app
