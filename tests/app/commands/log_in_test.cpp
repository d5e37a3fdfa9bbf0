#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/instance/password.h"
#include "platform/base/encoding.h"
#include "platform/base/files.h"
#include "tests/app/commands/program.h"
#include "tests/support/common/checks.h"

namespace {

using testing::HasSubstr;
using testing::Not;

constexpr std::string_view kQuery = "SELECT uz_Identyfikator AS kto FROM pd_Uzytkownik WHERE uz_Id = 1\n";

class LogInTest : public testing::Test {
 protected:
  LogInTest() {
    const std::string set = "UPDATE pd_Uzytkownik SET uz_Haslo = '" +
                            base::ToUtf8(app::HashPassword(L"Żółty kot")) + "' WHERE uz_Id = 1";
    EXPECT_EQ(test::RunProgram({"sql", "--company", "firma"}, set).exit_code, 0);
  }

  std::string PasswordFile(std::string_view content) {
    const std::filesystem::path file = home_.path() / "haslo";
    base::ReplaceFile(file, content);
    return file;
  }

  test::TempHome home_;
};

TEST_F(LogInTest, CommandsWithoutATerminalTakeThePasswordFromAFileOnly) {
  const test::Outcome right = test::RunProgram(
      {"sql", "--company", "firma", "--password-file", PasswordFile("Żółty kot\r\n")}, kQuery);
  EXPECT_EQ(right.err, "");
  EXPECT_EQ(right.out, "kto\nSzef\n");

  base::ReplaceFile(home_.path() / "test.vbs", "WScript.Echo Kalvero.Uzytkownik");
  EXPECT_EQ(test::RunProgram({"script", "--company", "firma", "--password-file", PasswordFile("Żółty kot"),
                              home_.path() / "test.vbs"})
                .out,
            "Szef\n");

  const struct {
    std::vector<std::string> arguments;
    const char* refusal;
  } refused[] = {
      {{"sql", "--company", "firma"}, "--password-file"},
      {{"sql", "--company", "firma", "--password-file", PasswordFile("żółty kot\n")}, "Nieprawidłowe hasło"},
      {{"sql", "--company", "firma", "--user", "szef", "--password-file", PasswordFile("")},
       "Nieprawidłowe hasło"},
      {{"script", "--company", "firma", "--password-file", PasswordFile("kot"), home_.path() / "test.vbs"},
       "Nieprawidłowe hasło"},
  };
  for (const auto& [arguments, refusal] : refused) {
    const test::Outcome outcome = test::RunProgram(arguments, kQuery);
    EXPECT_EQ(outcome.exit_code, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_THAT(outcome.err, HasSubstr(refusal));
  }
}

// At a terminal the program asks, and what is typed does not show.
TEST_F(LogInTest, AtATerminalThePasswordIsAskedForWithoutEcho) {
  int terminal = -1;
  const std::string program = test::BuildDirectory() / "kalvero";
  const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
  ASSERT_GE(child, 0);
  if (child == 0) {
    execl(program.c_str(), program.c_str(), "sql", "--company", "firma", nullptr);
    _exit(127);
  }
  std::string seen;
  const auto await = [&](std::string_view text) {
    char buffer[256];
    while (seen.find(text) == std::string::npos) {
      const ssize_t count = read(terminal, buffer, sizeof buffer);
      if (count <= 0) return false;
      seen.append(buffer, count);
    }
    return true;
  };
  ASSERT_TRUE(await("Hasło użytkownika Szef: ")) << seen;
  const std::string typed = "Żółty kot\n";
  ASSERT_EQ(write(terminal, typed.data(), typed.size()), std::ssize(typed));
  ASSERT_EQ(write(terminal, kQuery.data(), kQuery.size()), std::ssize(kQuery));
  ASSERT_EQ(write(terminal, "\x04", 1), 1);
  EXPECT_TRUE(await("Szef\r\n")) << seen;
  int status = 0;
  waitpid(child, &status, 0);
  close(terminal);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_THAT(seen, Not(HasSubstr("kot")));
}

}  // namespace
