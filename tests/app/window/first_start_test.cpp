// A company's first start as a new user meets it: the program on a new company, through the loaded module.

#include "module/resources/start_wizard.h"
#include "platform/tessaran/windows/wizard/wizard_sheet.h"
#include "tests/app/window/workplace.h"

namespace app {
namespace {

using Texts = std::vector<CString>;
using testing::HasSubstr;

class FirstStartTest : public test::WorkplaceTest {
 protected:
  // The warning, whose "Tak" is pressed once it may be.
  void ExpectWarning() {
    user_.ExpectDialog([](test::Window& warning) {
      EXPECT_EQ(warning.Caption(), L"Kalvero QX");
      EXPECT_THAT(warning.Text(kControlOstrzezenieTekst), HasSubstr(L"pierwsze uruchomienie Kalveroa QX"));
      EXPECT_FALSE(warning.IsEditable(IDOK));
      warning.Click(IDCANCEL);
    });
  }
};

TEST_F(FirstStartTest, ANewCompanyStartsWithTheWizardAndGivingItUpEndsTheProgram) {
  ExpectWarning();
  EXPECT_FALSE(StartAsTheProgramDoes(L"nowa"));
  EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM pd_RokObrotowy"), "0");

  // Only the main user may set it up.
  Sql(L"INSERT INTO pd_Uzytkownik (uz_Id, uz_Identyfikator) VALUES (2, 'Obcy')");
  EXPECT_FALSE(StartAsTheProgramDoes(L"nowa", L"Obcy"));
  EXPECT_EQ(user_.TakeMessageTexts(),
            Texts{L"Pierwsze uruchomienie programu wymaga zalogowania na konto Szefa."});

  // The wizard is the same at the next start, and leaving it asks first.
  user_.ExpectDialog([](test::Window& warning) {
    for (int second = 0; second < 10; ++second) warning.wnd().SendMessage(kMsgOdliczanie);
    EXPECT_EQ(warning.Text(IDOK), L"Tak");
    warning.Click(IDOK);
  });
  user_.ExpectDialog([&](test::Window& wizard) {
    EXPECT_EQ(wizard.Items(1010).back(), L"Podsumowanie");
    EXPECT_EQ(wizard.Text(kIdWizardFinish), L"W&ykonaj");
    user_.AnswerNextMessage(IDYES);
    wizard.Press({VK_ESCAPE});
    EXPECT_EQ(user_.TakeMessageTexts(), Texts{L"Czy na pewno zakończyć pracę programu?"});
  });
  EXPECT_FALSE(StartAsTheProgramDoes(L"nowa"));
}

TEST_F(FirstStartTest, ACompanyThatHasAYearOpensAtOnce) {
  EXPECT_TRUE(StartAsTheProgramDoes(L"demo"));
  EXPECT_TRUE(window().IsOpen());
}

}  // namespace
}  // namespace app
