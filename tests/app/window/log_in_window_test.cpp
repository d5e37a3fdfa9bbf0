#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>

#include "app/commands/window_command.h"
#include "app/instance/password.h"
#include "app/window/ids.h"
#include "platform/tessaran/sql.h"
#include "platform/ui/commands/keys.h"
#include "platform/ui/waiting/timer.h"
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

  void SetPassword() {
    Execute(company_.Connect(), L"UPDATE pd_Uzytkownik SET uz_Haslo = '%ls' WHERE uz_Id = 1",
            SqlOkStringW(app::HashPassword(L"Żółty kot")));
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

// A wrong password is asked for again in the same window, three times in all; the third ends the log-in.
TEST_F(LogInWindowTest, AWrongPasswordIsAskedForAgainThreeTimesInAll) {
  SetPassword();
  // The window shows the refusal of the password before, if any, and takes the next one.
  const auto attempt = [](test::Window& dialog, TextView refusal, TextView typed) {
    EXPECT_EQ(dialog.Has(app::kControlPasswordRefusal), !refusal.empty());
    if (!refusal.empty()) {
      EXPECT_EQ(dialog.Text(app::kControlPasswordRefusal), refusal);
      EXPECT_EQ(dialog.Text(app::kControlPassword), L"");
      EXPECT_TRUE(dialog.HasFocus(app::kControlPassword));
    }
    dialog.Type(app::kControlPassword, typed);
    dialog.Click(IDOK);
  };
  user_.ExpectDialog([&](test::Window& dialog) {
    attempt(dialog, L"", L"żółty kot");
    attempt(dialog, L"Nieprawidłowe hasło. Pozostało prób: 2.", L"Żółty kot");
  });
  const std::optional<app::HostOptions> second_time = LogIn();
  ASSERT_TRUE(second_time);
  EXPECT_EQ(second_time->password, L"Żółty kot");

  user_.ExpectDialog([&](test::Window& dialog) {
    attempt(dialog, L"", L"kot");
    attempt(dialog, L"Nieprawidłowe hasło. Pozostało prób: 2.", L"pies");
    attempt(dialog, L"Nieprawidłowe hasło. Pozostało prób: 1.", L"");
  });
  try {
    LogIn();
    ADD_FAILURE() << "The third wrong password let the user in";
  } catch (const _com_error& refusal) {
    EXPECT_EQ(refusal.Error(), E_ACCESSDENIED);
    EXPECT_EQ(refusal.ErrorMessage(), CString(L"Nieprawidłowe hasło użytkownika Szef."));
  }

  // Giving up while asked again keeps the user out without a word.
  user_.ExpectDialog([&](test::Window& dialog) {
    attempt(dialog, L"", L"kot");
    dialog.Click(IDCANCEL);
  });
  EXPECT_FALSE(LogIn());
}

// During the delay after a wrong password the window stays on the screen, says that the password is being
// checked and shows the busy cursor; it takes no input, so neither Enter nor Esc cuts the delay short.
TEST_F(LogInWindowTest, TheWindowStaysOnTheScreenWithoutInputDuringTheDelay) {
  SetPassword();
  user_.ExpectDialog([](test::Window& dialog) {
    struct Seen {
      bool open = false;
      std::vector<bool> usable;
      CString line;
      bool busy = false;
    } seen;
    ui::Timer look;
    dialog.Type(app::kControlPassword, L"kot");
    const auto start = std::chrono::steady_clock::now();
    look.StartOnce(std::chrono::milliseconds(300), [&] {
      seen = {.open = dialog.IsOpen(),
              .usable = {dialog.IsEditable(app::kControlPassword), dialog.IsEditable(IDOK),
                         dialog.IsEditable(IDCANCEL)},
              .line = dialog.Has(app::kControlPasswordRefusal) ? dialog.Text(app::kControlPasswordRefusal)
                                                               : CString(),
              .busy = QGuiApplication::overrideCursor() &&
                      QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor};
      dialog.Press({VK_RETURN});
      dialog.Press({VK_ESCAPE});
    });
    dialog.Click(IDOK);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_TRUE(seen.open);
    EXPECT_EQ(seen.usable, std::vector<bool>({false, false, false}));
    EXPECT_EQ(seen.line, L"Sprawdzanie hasła…");
    EXPECT_TRUE(seen.busy);

    ASSERT_TRUE(dialog.IsOpen());
    EXPECT_EQ(dialog.Text(app::kControlPasswordRefusal), L"Nieprawidłowe hasło. Pozostało prób: 2.");
    EXPECT_FALSE(QGuiApplication::overrideCursor());
    dialog.Type(app::kControlPassword, L"Żółty kot");
    dialog.Click(IDOK);
  });
  const std::optional<app::HostOptions> logged_in = LogIn();
  ASSERT_TRUE(logged_in);
  EXPECT_EQ(logged_in->password, L"Żółty kot");
}

}  // namespace
