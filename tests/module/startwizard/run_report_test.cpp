#include "module/startwizard/run_report.h"

#include "platform/base/encoding.h"
#include "platform/base/files.h"
#include "tests/support/common/checks.h"
#include "tests/support/common/folders.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

constexpr LONG kKalvero = 32;

base::DateTime Moment() { return *base::DateTime::FromParts({2027, 1, 4, 9, 5, 7}); }

class RunReportTest : public testing::Test {
 protected:
  fs::path Folder() const { return home_.path() / "data" / "Dravik QX"; }

  test::TempHome home_;
};

TEST_F(RunReportTest, HoldsTheSummaryListBetweenItsHeadingAndItsEnd) {
  const CString lines[] = {L"1. Aktualizowanie danych podmiotu...", L"2. Tworzenie roku obrotowego...\n",
                           L"3. Proces zakończony poprawnie"};
  const fs::path path = ZapiszRaport(kKalvero, lines, Moment());
  EXPECT_EQ(path, Folder() / "Kalvero QX_wiz.txt");
  EXPECT_EQ(base::ReadFile(path),
            "Raport z przebiegu kreatora startowego\n04.01.2027 09:05:07\n\n"
            "1. Aktualizowanie danych podmiotu...\n2. Tworzenie roku obrotowego...\n\n"
            "3. Proces zakończony poprawnie\n\nKoniec.");

  // A later run replaces it; a program of another code has its own.
  ZapiszRaport(kKalvero, {}, Moment());
  EXPECT_EQ(base::ReadFile(path), "Raport z przebiegu kreatora startowego\n04.01.2027 09:05:07\n\n\nKoniec.");
  EXPECT_EQ(ZapiszRaport(1, {}, Moment()), Folder() / "Marlok QX_wiz.txt");
  EXPECT_EQ(ZapiszRaport(128, {}, Moment()), Folder() / "_wiz.txt");
  EXPECT_EQ(fs::status(Folder()).permissions(), fs::perms::owner_all);
}

TEST_F(RunReportTest, AReportThatCannotBeWrittenSaysWhere) {
  base::ReplaceFile(Folder(), "not a folder");
  try {
    ZapiszRaport(kKalvero, {}, Moment());
    ADD_FAILURE() << "the report was written";
  } catch (const _com_error& error) {
    EXPECT_THAT(base::ToUtf8(error.Description()), HasSubstr("Nie zapisano raportu"));
    EXPECT_THAT(base::ToUtf8(error.Description()), HasSubstr((Folder() / "Kalvero QX_wiz.txt").string()));
  }
}

TEST(ProgramNameTest, EachCodeHasItsProduct) {
  const std::pair<LONG, const wchar_t*> names[] = {{1, L"Marlok QX"},
                                                   {2, L"Tovrand QX"},
                                                   {4, L"mikroPelvanik QX"},
                                                   {8, L"Wendor QX"},
                                                   {16, L"Program serwisowy"},
                                                   {32, L"Kalvero QX"},
                                                   {64, L"Pelvanik QX"},
                                                   {2048, L"Hublan QX"},
                                                   {0, L""},
                                                   {512, L""}};
  for (const auto& [code, name] : names) EXPECT_EQ(ProgramName(code), name) << code;
}

}  // namespace
