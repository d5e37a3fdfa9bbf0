#include "database/company.h"
#include "tests/app/commands/program.h"
#include "tests/support/common/checks.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

TEST(CommandLineTest, TheHelpIsPolishThroughoutAndTellsWhereTheDataIs) {
  const test::TempHome home;
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"--help"}, {"sql", "--help"}, {"script", "--help"}}) {
    const test::Outcome help = test::RunProgram(arguments);
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_THAT(help.out, AllOf(HasSubstr("Użycie: kalvero"), HasSubstr("Wypisuje tę pomoc"),
                                Not(HasSubstr("REQUIRED")), Not(HasSubstr("Usage")), Not(HasSubstr("TEXT"))))
        << arguments[0];
  }
  const std::string main = test::RunProgram({"--help"}).out;
  EXPECT_THAT(main, AllOf(HasSubstr("$XDG_DATA_HOME/kalvero"), HasSubstr("~/.local/share/kalvero"),
                          HasSubstr("postgresql://"), HasSubstr("gniazda"), HasSubstr("--version")));
  EXPECT_THAT(test::RunProgram({"script", "--help"}).out, HasSubstr("PLIK (wymagany)"));
}

TEST(CommandLineTest, TheVersionNamesTheProgramsAndTheSchemas) {
  const test::TempHome home;
  const test::Outcome version = test::RunProgram({"--version"});
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_THAT(version.out, testing::MatchesRegex("Kalvero QX [0-9]+\\.[0-9]+, schemat bazy danych w wersji " +
                                                 std::to_string(database::kSchemaVersion) + "\n"));
  EXPECT_EQ(version.err, "");
}

}  // namespace
