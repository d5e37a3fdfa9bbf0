#include <QLineEdit>

#include "app/commands/window_command.h"
#include "app/instance/password.h"
#include "app/window/ids.h"
#include "platform/tessaran/sql.h"
#include "tests/support/database/test_company.h"
#include "tests/support/ui/user.h"

namespace {

class LogInWindowTest : public testing::Test {
 protected:
  std::optional<app::HostOptions> LogIn(LONG session_mode = kSessionModeNormal) {
    return app::WindowLogIn({.data_location = company_.location(),
                             .company = CString(test::TestCompany::kName),
                             .session_mode = session_mode},
                            *company_.server());
  }

  test::User user_;
  test::TestCompany company_;
};

TEST_F(LogInWindowTest, OnlyAUserWithAPasswordIsAskedForItAndMayStayOut) {
  const std::optional<app::HostOptions> without = LogIn();
  ASSERT_TRUE(without);
  EXPECT_FALSE(without->password);
  EXPECT_EQ(without->session_mode, kSessionModeNormal);
  EXPECT_EQ(LogIn(kSessionModeUnchecked)->session_mode, kSessionModeUnchecked);

  Execute(company_.Connect(), L"UPDATE pd_Uzytkownik SET uz_Haslo = '%ls' WHERE uz_Id = 1",
          SqlOkStringW(app::HashPassword(L"Żółty kot")));
  user_.ExpectDialog([](test::Window& dialog) {
    EXPECT_EQ(dialog.Caption(), L"Logowanie");
    EXPECT_TRUE(dialog.Shows(L"Użytkownik Szef ma hasło."));
    const auto* edit = dynamic_cast<QLineEdit*>(dialog.Control(app::kControlPassword).widget());
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    dialog.Type(app::kControlPassword, L"Żółty kot");
    dialog.Click(IDOK);
  });
  const std::optional<app::HostOptions> typed = LogIn();
  ASSERT_TRUE(typed);
  EXPECT_EQ(typed->password, L"Żółty kot");

  user_.ExpectDialog([](test::Window& dialog) { dialog.Click(IDCANCEL); });
  EXPECT_FALSE(LogIn());
}

// A wrong password is asked for again, three times in all, each refusal after a longer wait than the one
// before; the third ends the log-in.
TEST_F(LogInWindowTest, AWrongPasswordIsAskedForAgainThreeTimesInAll) {
  Execute(company_.Connect(), L"UPDATE pd_Uzytkownik SET uz_Haslo = '%ls' WHERE uz_Id = 1",
          SqlOkStringW(app::HashPassword(L"Żółty kot")));
  const auto answer = [&](TextView typed, TextView refusal) {
    user_.ExpectDialog([typed = CString(typed), refusal = CString(refusal)](test::Window& dialog) {
      EXPECT_EQ(dialog.Has(app::kControlPasswordRefusal), !refusal.empty());
      if (!refusal.empty()) EXPECT_EQ(dialog.Text(app::kControlPasswordRefusal), refusal);
      dialog.Type(app::kControlPassword, typed);
      dialog.Click(IDOK);
    });
  };
  answer(L"żółty kot", L"");
  answer(L"Żółty kot", L"Nieprawidłowe hasło. Pozostało prób: 2.");
  const std::optional<app::HostOptions> second_time = LogIn();
  ASSERT_TRUE(second_time);
  EXPECT_EQ(second_time->password, L"Żółty kot");

  answer(L"kot", L"");
  answer(L"pies", L"Nieprawidłowe hasło. Pozostało prób: 2.");
  answer(L"", L"Nieprawidłowe hasło. Pozostało prób: 1.");
  try {
    LogIn();
    ADD_FAILURE() << "The third wrong password let the user in";
  } catch (const _com_error& refusal) {
    EXPECT_EQ(refusal.Error(), E_ACCESSDENIED);
    EXPECT_EQ(refusal.ErrorMessage(), CString(L"Nieprawidłowe hasło użytkownika Szef."));
  }

  // Giving up while asked again keeps the user out without a word.
  answer(L"kot", L"");
  user_.ExpectDialog([](test::Window& dialog) { dialog.Click(IDCANCEL); });
  EXPECT_FALSE(LogIn());
}

}  // namespace
