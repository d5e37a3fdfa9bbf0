#include <list>

#include "platform/base/files.h"
#include "platform/sqlite/server.h"
#include "tests/app/commands/program.h"
#include "tests/support/common/checks.h"

namespace {

namespace fs = std::filesystem;
using test::Outcome;
using test::Program;
using test::RunProgram;
using testing::HasSubstr;

class SqlCommandTest : public testing::Test {
 protected:
  // Not in the demo company, which takes longer to make.
  static std::vector<std::string> Command() { return {"sql", "--company", "firma"}; }
  static Outcome Sql(std::string_view script) { return RunProgram(Command(), script); }

  static void ExpectRefusal(const Outcome& outcome, std::string_view text) {
    EXPECT_GT(outcome.exit_code, 0);
    EXPECT_THAT(outcome.err, HasSubstr(text));
    EXPECT_EQ(std::ranges::count(outcome.err, '\n'), 1) << outcome.err;
  }

  test::TempHome home_;
};

TEST_F(SqlCommandTest, PrintsEachResultAndNothingElse) {
  const Outcome outcome =
      Sql("CREATE TABLE t (n int, flag bit, amount money, day datetime, name varchar(20), d numeric(5,2))\n"
          " go -- the first batch\r\n"
          "INSERT INTO t VALUES (NULL, -1, 12.5, '20240131 08:05:03', 'żółć', 1.5)\n"
          "SELECT * FROM t /* it's not a\nGO\n*/ SELECT 'a\nGO\nb' AS [it's] SELECT n FROM t WHERE 1 = 0");
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.out,
            "n\tflag\tamount\tday\tname\td\n"
            "NULL\t1\t12.5000\t2024-01-31 08:05:03.000\tżółć\t1.50\n"
            "it's\na\nGO\nb\n"
            "n\n");
  EXPECT_EQ(fs::status(base::UserDataDirectory()).permissions(), fs::perms::owner_all);
}

TEST_F(SqlCommandTest, PrintsADatetime2WithItsOwnDecimals) {
  const Outcome outcome =
      Sql("DECLARE @x datetime2(7) = '2027-01-02 03:04:05.1234567'\n"
          "SELECT @x AS a, CAST(@x AS datetime2(2)) AS b, CAST(@x AS datetime2(0)) AS c, DATEADD(day, 1, @x) "
          "AS d");
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(outcome.out,
            "a\tb\tc\td\n"
            "2027-01-02 03:04:05.1234567\t2027-01-02 03:04:05.12\t2027-01-02 03:04:05\t2027-01-03 "
            "03:04:05.1234567\n");
}

TEST_F(SqlCommandTest, StopsAtAnErrorAndNamesItsLineInTheScript) {
  const fs::path script = home_.path() / "script.sql";
  base::ReplaceFile(script, "SELECT 1 AS a\nGO\n\nSELECT *\nFROM FROM\nGO\nSELECT 2 AS b");
  const Outcome outcome = RunProgram({"sql", "--company", "firma", script});
  ExpectRefusal(outcome, "Wiersz 5:");
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(outcome.out, "a\n1\n");
  EXPECT_THAT(outcome.err, testing::HasSubstr("w wierszu 5 "));

  ExpectRefusal(Sql("SELECT 1\nFROM\n\n-- nothing more\n"), "Wiersz 2:");

  const Outcome partial = Sql("SELECT 123456789012345.678 AS d\nSELECT 1 / 0\nSELECT 2");
  ExpectRefusal(partial, "Wiersz 2:");
  EXPECT_EQ(partial.out, "d\n123456789012345.678\n");
}

TEST_F(SqlCommandTest, OptionsChooseTheCompanyBeforeOrAfterTheCommand) {
  const fs::path data = home_.path() / "other";
  EXPECT_EQ(RunProgram({"--data", data, "--company", "Żak", "sql"}, "CREATE TABLE t (n int)").exit_code, 0);
  EXPECT_EQ(RunProgram({"sql", "--company", "żak", "--data", data}, "SELECT n FROM t").out, "n\n");
  EXPECT_EQ(RunProgram({"sql", "--company", "ŻAK  ", "--data", data}, "SELECT n FROM t").out, "n\n");
  EXPECT_EQ(std::ranges::distance(fs::directory_iterator(data)), 4);
  EXPECT_EQ(RunProgram({"sql", "--company", "Inna", "--data", data}, "SELECT n FROM t").exit_code, 1);
  EXPECT_FALSE(fs::exists(base::UserDataDirectory()));
}

TEST_F(SqlCommandTest, ACompanyNameIsNeverAPath) {
  EXPECT_EQ(RunProgram({"sql", "--data", home_.path() / "inside", "--company", "../outside"}).exit_code, 0);
  EXPECT_EQ(std::ranges::distance(fs::directory_iterator(home_.path())), 1);
}

TEST_F(SqlCommandTest, RefusesBadInputInOneLine) {
  ExpectRefusal(RunProgram({"sql", "--nonsense"}), "--nonsense");
  ExpectRefusal(RunProgram({"sql", "--data"}), "--data");
  ExpectRefusal(RunProgram({"sql", home_.path() / "missing.sql"}), "missing.sql");
  ExpectRefusal(RunProgram({"sql", "--company", ""}), "nazwa");
  ExpectRefusal(Sql("SELECT '\xBF\xF3\xB3\xE6'"), "UTF-8");

  Sql("UPDATE SchemaVersion SET Version = 9999");
  ExpectRefusal(Sql("SELECT 1"), "9999");
}

TEST_F(SqlCommandTest, ADamagedCompanyIsRefusedAndLeftAsItIs) {
  Sql("");
  const std::string rubbish(10'000, 'x');
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(base::UserDataDirectory())) {
    if (entry.is_regular_file() && entry.file_size() > 100'000) files.push_back(entry.path());
  }
  ASSERT_EQ(files.size(), 1);
  base::ReplaceFile(files[0], rubbish);
  ExpectRefusal(Sql("SELECT 1"), "uszkodz");
  EXPECT_EQ(base::ReadFile(files[0]), rubbish);
}

// A company that something has changed is the user's to look into: it is neither dropped nor made anew.
TEST_F(SqlCommandTest, AnUnfinishedOrVersionlessCompanyIsRefusedWithItsFileAndKept) {
  Sql("CREATE TABLE kept (n int) INSERT kept VALUES (1)");
  const std::string file = (base::UserDataDirectory() / "firma.db").native();
  const auto change = [](TextView batch) {
    sqlite::OpenServer(base::UserDataDirectory())->Connect(L"firma")->Execute(batch);
  };
  change(L"UPDATE SchemaVersion SET Complete = 0");
  const Outcome unfinished = Sql("SELECT 1");
  ExpectRefusal(unfinished, file);
  EXPECT_THAT(unfinished.err, HasSubstr("niedokończona"));
  change(L"UPDATE SchemaVersion SET Complete = 1");
  EXPECT_EQ(Sql("SELECT n FROM kept").out, "n\n1\n");

  change(L"DROP TABLE SchemaVersion");
  const Outcome versionless = Sql("SELECT 1");
  ExpectRefusal(versionless, file);
  EXPECT_THAT(versionless.err, HasSubstr("nie ma tabeli SchemaVersion"));
  EXPECT_THAT(versionless.err, testing::Not(HasSubstr("założyć")));
}

TEST_F(SqlCommandTest, SimultaneousFirstUsesShareOneDemoCompany) {
  std::list<Program> programs;
  for (int i = 0; i < 4; ++i) {
    programs.emplace_back(std::vector<std::string>{"sql"})
        .Write("INSERT INTO drv_blokada (obid, obextra, obtype, workstation, username) VALUES (" +
               std::to_string(i) + ", 0, 0, '', '')");
  }
  for (Program& program : programs) EXPECT_EQ(program.Finish().err, "");
  EXPECT_EQ(RunProgram({"sql"}, "SELECT COUNT(*) AS n FROM drv_blokada").out, "n\n4\n");
}

TEST_F(SqlCommandTest, AnOpenTransactionIsUnseenMakesWritersTimeOutAndDiesWithItsProcess) {
  Program holder(Command());
  holder.Write(
      "CREATE TABLE t (n int)\nGO\nINSERT INTO t VALUES (1)\nGO\n"
      "BEGIN TRANSACTION UPDATE t SET n = 2 SELECT 'holding'\nGO\n");
  ASSERT_TRUE(holder.Await("holding"));

  EXPECT_EQ(Sql("SELECT n FROM t").out, "n\n1\n");
  ExpectRefusal(Sql("SET LOCK_TIMEOUT 50\nUPDATE t SET n = 3"), "Wiersz 2:");

  Program waiter(Command());
  waiter.Write("SELECT 'ready'\nGO\nUPDATE t SET n = n + 10 SELECT n FROM t\nGO\n");
  ASSERT_TRUE(waiter.Await("ready"));
  holder.Kill();
  EXPECT_THAT(waiter.Finish().out, testing::EndsWith("n\n11\n"));
}

}  // namespace
