#include "platform/base/encoding.h"
#include "platform/tessaran/windows/grid/grid_report.h"
#include "tests/platform/tessaran/windows/grid/list_fixture.h"

namespace test {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

class PrintTest : public ListTest {
 protected:
  PrintTest() {
    Sql(L"UPDATE pd__Podmiot SET pd_Nazwa = 'Przedsiębiorstwo Łąka sp. z o.o.'");
    AddFiscalYear(2026);
  }

  // The line of the printout that holds the text; empty when none does.
  static std::string LineWith(const std::string& printed, const CString& text) {
    const std::size_t found = printed.find(base::ToUtf8(text));
    if (found == std::string::npos) return {};
    const std::size_t begin = printed.rfind('\n', found) + 1;
    return printed.substr(begin, printed.find('\n', found) - begin);
  }

  // Where each of the texts stands in the printout, in the order given.
  static std::vector<std::size_t> Positions(const std::string& printed, const Texts& texts) {
    std::vector<std::size_t> positions;
    for (const CString& text : texts) positions.push_back(printed.find(base::ToUtf8(text)));
    return positions;
  }
};

TEST_F(PrintTest, PrintsTheRowsAsTheyAreFilteredAndSortedUnderTheCompanyAndTheYear) {
  const auto list = Open([](CListCnt& cnt) {
    cnt.SetUserCondition(L"k_Nr <> '130'");
    cnt.SetSubTitle(L"Konta bez banku");
    cnt.SetSummaryGrid(true);
  });
  Grid grid = list->grid();
  grid.ClickHeader(L"Nazwa");
  grid.ClickHeader(L"Nazwa");
  ASSERT_EQ(grid.Column(L"Nazwa"), (Texts{L"Zużycie", L"Odbiorcy", L"O'Neil", L"Łąka 100%", L"Kasa"}));

  user_.ExpectPrint();
  EXPECT_TRUE(list->cnt.PrintGrid());
  EXPECT_EQ(user_.last_print_title(), L"Konta");
  const std::vector<std::string> pages = user_.PrintedPages();
  ASSERT_EQ(pages.size(), 1u);
  const std::string& page = pages[0];

  EXPECT_THAT(page, AllOf(HasSubstr("Konta\n"), HasSubstr("Przedsiębiorstwo Łąka sp. z o.o."),
                          HasSubstr("Rok obrotowy 2026"), HasSubstr("Konta bez banku")));
  // The whole caption, where the window's header has only "R"; not the hidden column.
  const std::vector<std::size_t> captions =
      Positions(page, {L"Numer", L"Nazwa", L"Typ", L"Rozrachunkowe", L"Saldo", L"Flaga"});
  EXPECT_TRUE(std::ranges::is_sorted(captions) && captions.back() != std::string::npos) << page;
  EXPECT_THAT(page, Not(HasSubstr("Otwarte")));

  for (int row = 1; row <= grid.RowCount(); ++row) {
    const std::string line = LineWith(page, grid.Cell(row, L"Nazwa"));
    for (const TextView column : {L"Numer", L"Typ", L"Rozrachunkowe", L"Saldo", L"Flaga"})
      EXPECT_THAT(line, HasSubstr(base::ToUtf8(grid.Cell(row, column))))
          << row << " " << base::ToUtf8(column);
  }
  const std::vector<std::size_t> rows = Positions(page, grid.Column(L"Nazwa"));
  EXPECT_TRUE(std::ranges::is_sorted(rows) && rows.back() != std::string::npos) << page;
  EXPECT_THAT(page, AllOf(HasSubstr("Sprawdzone"), HasSubstr("Pilne"), Not(HasSubstr("Bank 201 i kasa"))));
  EXPECT_GT(page.find("Razem"), rows.back());
  const CString total = list->rows().GetCellFormat(kBalance).Text(base::Money::Parse(L"1215.50"));
  EXPECT_THAT(LineWith(page, L"Razem"), HasSubstr(base::ToUtf8(total)));
}

TEST_F(PrintTest, IndentsOnlyInTheListsOwnOrder) {
  const auto list = Open();
  const auto indented = [&] {
    std::vector<bool> columns;
    for (const ui::ReportColumn& column : GridReport(list->cnt).columns) columns.push_back(column.indented);
    return columns;
  };
  EXPECT_EQ(GridReport(list->cnt).rows.at(3).indent, 1);
  EXPECT_EQ(indented(), (std::vector<bool>{true, false, false, false, false, false}));
  list->grid().ClickHeader(L"Nazwa");
  EXPECT_EQ(indented(), std::vector<bool>(6, false));
}

TEST_F(PrintTest, NamesTheCustomFilterAndTheGivenTitleAndPrintsNothingWhenCancelled) {
  const auto list = Open([](CListCnt& cnt) {
    cnt.SetActiveFilterName(L"Rozrachunkowe");
    cnt.SetActiveFilterSql(L"k_Rozrachunkowe = 1");
  });
  user_.ExpectPrint();
  EXPECT_TRUE(list->cnt.PrintGrid(L"Rozrachunki"));
  const std::string page = user_.PrintedPages().at(0);
  EXPECT_THAT(page, AllOf(HasSubstr("Rozrachunki\n"), HasSubstr("Filtr własny: Rozrachunkowe"),
                          HasSubstr("O'Neil"), Not(HasSubstr("Kasa"))));

  user_.ExpectPrintDialog(std::nullopt);
  EXPECT_FALSE(list->cnt.PrintGrid());
  EXPECT_RAISES(CListCnt().PrintGrid(), E_UNEXPECTED);
}

}  // namespace
}  // namespace test
