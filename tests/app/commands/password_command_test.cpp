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

constexpr std::string_view kWho = "SELECT 1 AS x\n";

class PasswordCommandTest : public testing::Test {
 protected:
  PasswordCommandTest() {
    EXPECT_EQ(test::RunProgram({"sql", "--company", "firma"},
                               "INSERT INTO pd_Uzytkownik (uz_Id, uz_Identyfikator) VALUES (9, 'Anna')")
                  .exit_code,
              0);
  }

  std::string File(std::string_view name, std::string_view content) {
    const std::filesystem::path file = home_.path() / name;
    base::ReplaceFile(file, content);
    return file;
  }

  // Whether the user logs in with that password.
  bool LogsIn(const char* user, std::string_view password) {
    return test::RunProgram(
               {"sql", "--company", "firma", "--user", user, "--password-file", File("p", password)}, kWho)
               .exit_code == 0;
  }

  std::string StoredPassword(int id) {
    return test::RunProgram({"sql", "--company", "firma", "--password-file", File("szef", "Szefa")},
                            "SELECT uz_Haslo AS h FROM pd_Uzytkownik WHERE uz_Id = " + std::to_string(id))
        .out;
  }

  test::TempHome home_;
};

TEST_F(PasswordCommandTest, SetsAUsersPasswordAsASaltedHashFromAFile) {
  const test::Outcome set = test::RunProgram(
      {"password", "--company", "firma", "Anna", "--new-password-file", File("nowe", "Zielony kot\n")});
  EXPECT_EQ(set.err, "");
  EXPECT_EQ(set.out, "Ustawiono hasło użytkownika Anna.\n");
  EXPECT_TRUE(LogsIn("Anna", "Zielony kot"));
  EXPECT_FALSE(LogsIn("Anna", "zielony kot"));
  EXPECT_FALSE(LogsIn("Anna", ""));

  // The main user sets his own; the same password gives another hash each time.
  ASSERT_EQ(
      test::RunProgram({"password", "--company", "firma", "Szef", "--new-password-file", File("n", "Szefa")})
          .exit_code,
      0);
  const std::string first = StoredPassword(1);
  ASSERT_EQ(test::RunProgram({"password", "--company", "firma", "--password-file", File("szef", "Szefa"),
                              "Szef", "--new-password-file", File("n", "Szefa")})
                .exit_code,
            0);
  EXPECT_THAT(first, AllOf(HasSubstr("$argon2id$"), Not(HasSubstr("Szefa"))));
  EXPECT_NE(StoredPassword(1), first);
  EXPECT_TRUE(LogsIn("Szef", "Szefa"));
}

TEST_F(PasswordCommandTest, RefusesWhatItMayNotDoAndChangesNothing) {
  ASSERT_EQ(
      test::RunProgram({"password", "--company", "firma", "Szef", "--new-password-file", File("n", "Szefa")})
          .exit_code,
      0);
  const std::string boss = File("szef", "Szefa");
  const struct {
    std::vector<std::string> arguments;
    const char* refusal;
  } kRefused[] = {
      // Without a terminal the new password comes only from a file.
      {{"password", "--company", "firma", "--password-file", boss, "Anna"}, "--new-password-file"},
      // Only the main user sets another user's password, and only once he has logged in.
      {{"password", "--company", "firma", "--user", "Anna", "Szef", "--new-password-file", File("a", "x")},
       "tylko on sam albo główny użytkownik"},
      {{"password", "--company", "firma", "--password-file", File("zle", "szefa"), "Anna",
        "--new-password-file", File("a", "x")},
       "Nieprawidłowe hasło"},
      {{"password", "--company", "firma", "--password-file", boss, "Obcy", "--new-password-file",
        File("a", "x")},
       "Nieznany użytkownik: Obcy."},
      {{"password", "--company", "firma", "--password-file", boss, "Anna", "--new-password-file",
        File("a", "\n")},
       "nie może być puste"},
      {{"password", "--company", "firma", "--password-file", boss}, "NAZWA"},
  };
  for (const auto& [arguments, refusal] : kRefused) {
    const test::Outcome outcome = test::RunProgram(arguments);
    EXPECT_NE(outcome.exit_code, 0) << refusal;
    EXPECT_EQ(outcome.out, "");
    EXPECT_THAT(outcome.err, HasSubstr(refusal));
  }
  EXPECT_EQ(StoredPassword(9), "h\nNULL\n");
  EXPECT_TRUE(LogsIn("Szef", "Szefa"));
}

// At a terminal the new password is asked for twice, and what is typed does not show.
TEST_F(PasswordCommandTest, AtATerminalTheNewPasswordIsTypedTwiceWithoutEcho) {
  const std::string program = test::BuildDirectory() / "kalvero";
  const auto type = [&](std::vector<std::string_view> lines) {
    int terminal = -1;
    const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child == 0) {
      execl(program.c_str(), program.c_str(), "password", "--company", "firma", "Anna", nullptr);
      _exit(127);
    }
    std::string seen;
    char buffer[256];
    std::size_t answered = 0;
    for (ssize_t count; (count = read(terminal, buffer, sizeof buffer)) > 0;) {
      seen.append(buffer, count);
      const std::size_t asked = std::ranges::count(seen, ':');
      for (; answered < lines.size() && answered < asked; ++answered) {
        const std::string line = std::string(lines[answered]) + "\n";
        EXPECT_EQ(write(terminal, line.data(), line.size()), std::ssize(line));
      }
    }
    int status = 0;
    waitpid(child, &status, 0);
    close(terminal);
    return std::pair(WEXITSTATUS(status), seen);
  };

  const auto [differing, told] = type({"Zielony kot", "Zielony pies"});
  EXPECT_EQ(differing, 1);
  EXPECT_THAT(told, AllOf(HasSubstr("Nowe hasło użytkownika Anna: "), HasSubstr("Powtórz nowe hasło: "),
                          HasSubstr("Podane hasła się różnią"), Not(HasSubstr("Zielony"))));
  EXPECT_EQ(StoredPassword(9), "h\nNULL\n");

  const auto [same, shown] = type({"Zielony kot", "Zielony kot"});
  EXPECT_EQ(same, 0) << shown;
  EXPECT_THAT(shown, AllOf(HasSubstr("Ustawiono hasło użytkownika Anna."), Not(HasSubstr("Zielony"))));
  EXPECT_TRUE(LogsIn("Anna", "Zielony kot"));
}

}  // namespace
