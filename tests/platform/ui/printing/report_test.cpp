#include "platform/ui/printing/report.h"

#include <iterator>
#include <sstream>

#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "tests/support/common/checks.h"
#include "tests/support/ui/user.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

using Align = ui::ReportColumn::Align;

// 150 accounts, three columns and a total: more than a page holds.
ui::Report Accounts() {
  ui::Report report{.title = L"Plan kont",
                    .header = {L"Przedsiębiorstwo Łąka sp. z o.o.", L"Rok obrotowy 2026"},
                    .columns = {{L"Numer", Align::kLeft, true}, {L"Nazwa"}, {L"Saldo", Align::kRight}},
                    .totals = {L"Razem", L"", L"1 500,00"}};
  for (int number = 1; number <= 150; ++number) {
    report.rows.push_back(
        {.cells = {base::Format(L"%03d", number), base::Format(L"Konto numer %d", number), L"10,00"},
         .indent = number % 2,
         .bold = number % 10 == 0});
  }
  return report;
}

std::size_t Find(const std::string& text, const std::string& part) { return text.find(part); }

std::vector<std::string> Words(const std::string& text) {
  std::istringstream stream(text);
  return {std::istream_iterator<std::string>(stream), {}};
}

class ReportTest : public testing::Test {
 protected:
  test::User user_;
};

TEST_F(ReportTest, PrintsEveryRowOnceInOrderOnPagesThatRepeatTheCaptions) {
  user_.ExpectPrint();
  ASSERT_TRUE(ui::PrintReport(nullptr, Accounts()));
  EXPECT_EQ(user_.last_print_title(), L"Plan kont");

  const std::vector<std::string> pages = user_.PrintedPages();
  ASSERT_GE(pages.size(), 3u);
  EXPECT_THAT(pages.front(),
              AllOf(HasSubstr("Przedsiębiorstwo Łąka sp. z o.o."), HasSubstr("Rok obrotowy 2026")));
  std::string all;
  for (std::size_t page = 0; page < pages.size(); ++page) {
    const std::string number = base::ToUtf8(base::Format(L"Strona %d z %d", page + 1, pages.size()));
    EXPECT_THAT(pages[page], AllOf(HasSubstr("Plan kont"), HasSubstr("Numer"), HasSubstr("Nazwa"),
                                   HasSubstr("Saldo"), HasSubstr(number)))
        << page;
    // A page found alone says what it is part of.
    EXPECT_THAT(pages[page],
                AllOf(HasSubstr("Przedsiębiorstwo Łąka sp. z o.o."), HasSubstr("Rok obrotowy 2026")))
        << page;
    all += pages[page];
  }
  EXPECT_THAT(pages.back(), HasSubstr("1 500,00"));

  std::size_t last = 0;
  for (int number = 1; number <= 150; ++number) {
    const std::string row = "Konto numer " + std::to_string(number) + " ";
    const std::size_t found = Find(all, row);
    ASSERT_NE(found, std::string::npos) << row;
    EXPECT_GT(found, last) << row;
    EXPECT_EQ(Find(all.substr(found + 1), row), std::string::npos) << row;
    last = found;
  }
}

TEST_F(ReportTest, ANarrowColumnKeepsItsTextWholeWhileALongOneWraps) {
  std::vector<CString> words;
  CString name;
  for (int word = 1; word <= 60; ++word) {
    words.push_back(base::Format(L"słowo%d", word));
    name += words.back() + L" ";
  }
  const ui::Report report{.title = L"Konta",
                          .columns = {{L"Numer"}, {L"Nazwa"}, {L"Saldo", Align::kRight}},
                          .rows = {{.cells = {L"201-01-02-0003", name, L"-1 234 567,89"}}}};
  user_.ExpectPrint();
  ASSERT_TRUE(ui::PrintReport(nullptr, report));
  const std::vector<std::string> pages = user_.PrintedPages();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_THAT(pages[0], AllOf(HasSubstr("201-01-02-0003"), HasSubstr("-1 234 567,89")));
  const std::vector<std::string> printed = Words(pages[0]);
  for (const CString& word : words) EXPECT_THAT(printed, testing::Contains(base::ToUtf8(word)));
}

// Columns as wide as the chart's, with a name too long for the page: the narrowed columns wrap between words.
TEST_F(ReportTest, NarrowedColumnsBreakTheirTextsOnlyBetweenWords) {
  ui::Report report{.title = L"Plan kont",
                    .columns = {{L"Numer", Align::kLeft, true},
                                {L"Nazwa"},
                                {L"Typ konta"},
                                {L"Konto rozrachunkowe", Align::kCenter},
                                {L"Waluta"},
                                {L"Podłączona kartoteka"},
                                {L"Flaga"}}};
  const CString name = L"Umorzenie budynków, lokali i obiektów inżynierii lądowej i wodnej";
  for (const CString registry : {L"Kasy gotówkowe", L"Rachunki podmiotu", L""}) {
    report.rows.push_back({.cells = {L"100-1-001", name, L"B", L"Nie", L"PLN", registry, L""}, .indent = 2});
  }
  user_.ExpectPrint();
  ASSERT_TRUE(ui::PrintReport(nullptr, report));
  const std::vector<std::string> pages = user_.PrintedPages();
  ASSERT_EQ(pages.size(), 1u);
  const std::vector<std::string> printed = Words(pages[0]);
  for (const char* word :
       {"rozrachunkowe", "Podłączona", "kartoteka", "gotówkowe", "podmiotu", "inżynierii", "100-1-001"}) {
    EXPECT_THAT(printed, testing::Contains(std::string(word))) << pages[0];
  }
}

// Amounts beside columns that must be narrowed: the unbroken columns keep every amount on one line, and the
// others give way.
TEST_F(ReportTest, AnUnbrokenColumnKeepsEachTextOnOneLineWhereTheOthersNarrow) {
  ui::Report report{.title = L"Bilans otwarcia",
                    .columns = {{L"Konto"},
                                {L"Nazwa konta"},
                                {L"Podłączona kartoteka"},
                                {L"Opis"},
                                {L"Uwagi"},
                                {L"Wn", Align::kRight, false, false, true},
                                {L"Ma", Align::kRight, false, false, true}},
                    .totals = {L"Razem", L"", L"", L"", L"", L"123 456 789 012,34", L"98 765 432 109,87"}};
  const CString name = L"Umorzenie budynków, lokali i obiektów inżynierii lądowej i wodnej oraz maszyn";
  for (const CString registry : {L"Kasy gotówkowe i rachunki bankowe podmiotu", L"Kontrahenci krajowi"}) {
    report.rows.push_back(
        {.cells = {L"100-1-001", name, registry, name, registry, L"61 728 394 506,17", L"0,00"}});
  }
  user_.ExpectPrint();
  ASSERT_TRUE(ui::PrintReport(nullptr, report));
  const std::vector<std::string> pages = user_.PrintedPages();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_THAT(pages[0], AllOf(HasSubstr("61 728 394 506,17"), HasSubstr("123 456 789 012,34"),
                              HasSubstr("98 765 432 109,87")))
      << pages[0];
  for (const char* word : {"Podłączona", "kartoteka", "gotówkowe", "inżynierii", "100-1-001"})
    EXPECT_THAT(Words(pages[0]), testing::Contains(std::string(word))) << pages[0];
}

// Captions wrap before the texts under them do.
TEST_F(ReportTest, ALongCaptionOverShortTextsWrapsSoThatTheNamesNeedNot) {
  ui::Report report{.title = L"Plan kont",
                    .columns = {{L"Numer"},
                                {L"Nazwa"},
                                {L"Konto rozrachunkowe", Align::kCenter},
                                {L"Podłączona kartoteka"},
                                {L"Flaga podstawowa"}}};
  const CString names[] = {L"Umorzenie budynków, lokali i obiektów inżynierii",
                           L"Rozliczenie zakupu środków trwałych i wartości"};
  for (const CString& name : names) report.rows.push_back({.cells = {L"300-4", name, L"Nie", L"", L""}});
  user_.ExpectPrint();
  ASSERT_TRUE(ui::PrintReport(nullptr, report));
  const std::vector<std::string> pages = user_.PrintedPages();
  ASSERT_EQ(pages.size(), 1u);
  for (const CString& name : names) EXPECT_THAT(pages[0], HasSubstr(base::ToUtf8(name))) << pages[0];
  for (const char* word : {"rozrachunkowe", "Podłączona", "podstawowa"})
    EXPECT_THAT(Words(pages[0]), testing::Contains(std::string(word)));
}

// The chart's columns with a name longer than the page has room for: the marks beside the names give way to
// their short captions, and a name of common length keeps to one line.
TEST_F(ReportTest, WhereThePageLacksRoomTheMarksGiveWayToTheName) {
  ui::Report report{
      .title = L"Plan kont",
      .columns = {{L"Numer", Align::kLeft, true},
                  {.caption = L"Nazwa", .stretch = true},
                  {.caption = L"Typ konta", .short_caption = L"Typ"},
                  {.caption = L"Konto rozrachunkowe", .align = Align::kCenter, .short_caption = L"Rozrach."},
                  {L"Waluta"},
                  {.caption = L"Podłączona kartoteka", .short_caption = L"Kartoteka"},
                  {L"Flaga"}}};
  const CString names[] = {L"Urządzenia techniczne i maszyny",
                           L"Rozliczenie zakupu środków trwałych, wartości niematerialnych i prawnych oraz "
                           L"inwestycji w obce środki trwałe w budowie"};
  for (const CString& name : names)
    report.rows.push_back({.cells = {L"010-3", name, L"B", L"Nie", L"PLN", L"Rachunki podmiotu", L""}});
  user_.ExpectPrint();
  ASSERT_TRUE(ui::PrintReport(nullptr, report));
  const std::string page = user_.PrintedPages().at(0);
  EXPECT_THAT(page, AllOf(HasSubstr("Urządzenia techniczne i maszyny"), HasSubstr("Rozrach."),
                          Not(HasSubstr("rozrachunkowe"))))
      << page;
}

// A ligature would read back as one character, which a search for the word does not find.
TEST_F(ReportTest, TheTextReadsBackLetterByLetter) {
  const ui::Report report{
      .title = L"Plan kont",
      .columns = {{L"Nazwa"}},
      .rows = {{.cells = {L"Wartość firmy"}, .bold = true}, {.cells = {L"Koszty finansowe"}}}};
  user_.ExpectPrint();
  ASSERT_TRUE(ui::PrintReport(nullptr, report));
  const std::string page = user_.PrintedPages().at(0);
  EXPECT_THAT(page, testing::AllOf(HasSubstr("Wartość firmy"), HasSubstr("Koszty finansowe"))) << page;
}

TEST_F(ReportTest, ACancelledDialogPrintsNothingAndAFileThatCannotBeWrittenIsNamed) {
  const test::TempFolder folder;
  user_.ExpectPrintDialog(std::nullopt);
  EXPECT_FALSE(ui::PrintReport(nullptr, Accounts()));

  const std::filesystem::path unwritable = folder.path() / "brak" / "wydruk.pdf";
  user_.ExpectPrintDialog(ui::PrintTarget{.pdf_file = unwritable});
  try {
    ui::PrintReport(nullptr, Accounts());
    ADD_FAILURE() << "Printed to a folder that does not exist.";
  } catch (const _com_error& error) {
    EXPECT_EQ(error.Error(), ui::kErrPrintFailed);
    EXPECT_THAT(base::ToUtf8(error.Description()), HasSubstr(unwritable.string()));
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
