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

}  // namespace
