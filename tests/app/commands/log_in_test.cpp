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

// The program run at a terminal of its own, which the test reads and types at.
class AtTerminal {
 public:
  explicit AtTerminal(const std::vector<std::string>& arguments) {
    const std::string program = test::BuildDirectory() / "kalvero";
    child_ = forkpty(&terminal_, nullptr, nullptr, nullptr);
    if (child_ == 0) {
      std::vector<char*> argv = {const_cast<char*>(program.c_str())};
      for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
      argv.push_back(nullptr);
      execv(program.c_str(), argv.data());
      _exit(127);
    }
  }
  ~AtTerminal() {
    if (terminal_ >= 0) close(terminal_);
  }

  bool started() const { return child_ > 0; }
  // Reads until the terminal has shown `text` so many times in all; false when the program ends first.
  bool Await(std::string_view text, int times = 1) {
    char buffer[256];
    while (Count(text) < times) {
      const ssize_t count = read(terminal_, buffer, sizeof buffer);
      if (count <= 0) return false;
      seen_.append(buffer, count);
    }
    return true;
  }
  bool Type(std::string_view text) { return write(terminal_, text.data(), text.size()) == std::ssize(text); }
  // The program's exit code, once it has ended.
  int Wait() {
    char buffer[256];
    for (ssize_t count = 0; (count = read(terminal_, buffer, sizeof buffer)) > 0;)
      seen_.append(buffer, count);
    int status = 0;
    waitpid(child_, &status, 0);
    return WEXITSTATUS(status);
  }
  const std::string& seen() const { return seen_; }

 private:
  int Count(std::string_view text) const {
    int count = 0;
    for (std::size_t at = seen_.find(text); at != std::string::npos; at = seen_.find(text, at + 1)) ++count;
    return count;
  }

  int terminal_ = -1;
  pid_t child_ = -1;
  std::string seen_;
};

constexpr std::string_view kPrompt = "Hasło użytkownika Szef: ";

// At a terminal the program asks, and what is typed does not show.
TEST_F(LogInTest, AtATerminalThePasswordIsAskedForWithoutEcho) {
  AtTerminal terminal({"sql", "--company", "firma"});
  ASSERT_TRUE(terminal.started());
  ASSERT_TRUE(terminal.Await(kPrompt)) << terminal.seen();
  ASSERT_TRUE(terminal.Type("Żółty kot\n"));
  ASSERT_TRUE(terminal.Type(kQuery));
  ASSERT_TRUE(terminal.Type("\x04"));
  EXPECT_TRUE(terminal.Await("Szef\r\n")) << terminal.seen();
  EXPECT_EQ(terminal.Wait(), 0);
  EXPECT_THAT(terminal.seen(), Not(HasSubstr("kot")));
}

// A wrong password typed at the terminal is asked for again, three times in all.
TEST_F(LogInTest, AtATerminalAWrongPasswordIsAskedForAgainThreeTimesInAll) {
  const struct {
    std::vector<std::string> typed;
    int exit_code;
  } cases[] = {
      {{"żółty kot", "Żółty kot"}, 0},
      {{"kot", "pies", ""}, 1},
  };
  for (const auto& [typed, exit_code] : cases) {
    SCOPED_TRACE(typed.size());
    AtTerminal terminal({"sql", "--company", "firma"});
    ASSERT_TRUE(terminal.started());
    for (std::size_t i = 0; i < typed.size(); ++i) {
      ASSERT_TRUE(terminal.Await(kPrompt, static_cast<int>(i) + 1)) << terminal.seen();
      ASSERT_TRUE(terminal.Type(typed[i] + "\n"));
    }
    if (exit_code == 0) {
      ASSERT_TRUE(terminal.Type(kQuery));
      ASSERT_TRUE(terminal.Type("\x04"));
      EXPECT_TRUE(terminal.Await("kto\r\nSzef\r\n")) << terminal.seen();
    }
    EXPECT_EQ(terminal.Wait(), exit_code) << terminal.seen();
    const std::string again = "Nieprawidłowe hasło.\r\n" + std::string(kPrompt);
    std::size_t asked_again = 0;
    for (std::size_t at = terminal.seen().find(again); at != std::string::npos;
         at = terminal.seen().find(again, at + 1))
      ++asked_again;
    EXPECT_EQ(asked_again, typed.size() - 1) << terminal.seen();
    if (exit_code != 0) EXPECT_THAT(terminal.seen(), HasSubstr("Nieprawidłowe hasło użytkownika Szef."));
  }
}

}  // namespace
