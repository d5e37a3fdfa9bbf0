#include "module/api/class_ids.h"
#include "platform/base/encoding.h"
#include "platform/tessaran/service_commands.h"
#include "platform/tessaran/sql.h"
#include "platform/tessaran/windows/grid/base_cnt.h"
#include "tests/module/chartui/small_chart.h"
#include "tests/support/module/test_frame.h"

namespace {

// The chart with two own fields of accounts, a choice from a list, and a choice without one, which has no
// column.
class ChartOwnFieldsTest : public test::SmallChartTest {
 protected:
  ChartOwnFieldsTest() {
    Sql(L"INSERT INTO pw_Pole (pwp_TypObiektu, pwp_Typ, pwp_Pole, pwp_Nazwa, pwp_Select) VALUES "
        L"(-138, 3, 'pwd_Tekst01', 'Symbol', NULL), (-138, 4, 'pwd_Kwota01', 'Limit', NULL), "
        L"(-138, 6, 'pwd_Liczba01', 'Rodzaj', NULL), (-12, 3, 'pwd_Tekst02', 'Kontrahenta', NULL), "
        L"(-138, 6, 'pwd_Liczba02', 'Waluta limitu', 'SELECT wl_Id, wl_Symbol FROM sl_Waluta')");
    Sql(L"INSERT INTO pw_Dane (pwd_Id, pwd_TypObiektu, pwd_IdObiektu, pwd_Tekst01, pwd_Kwota01, "
        L"pwd_Liczba02) "
        L"SELECT 1, -138, ko_Id, 'KR', 1500, (SELECT wl_Id FROM sl_Waluta WHERE wl_Symbol = 'EUR') "
        L"FROM pk_Borvalin WHERE ko_Nr = '401-01'");
    // Another kind's row of the same id, which the list must not take for the account's.
    Sql(L"INSERT INTO pw_Dane (pwd_Id, pwd_TypObiektu, pwd_IdObiektu, pwd_Tekst01) "
        L"SELECT 2, -12, ko_Id, 'obcy' FROM pk_Borvalin WHERE ko_Nr = '100'");
    frame_.Open(com::Create<IUnknown>(CLSID_CoBorvalinSvc), instance());
  }

  // In the work area of the service's view, which is the work area of the frame.
  CBaseCnt& container() {
    return dynamic_cast<CBaseCnt&>(test::Window(window_.Control(kWorkAreaId)).Control(kWorkAreaId));
  }

  // Shows the column as the user does from the header's menu.
  void ShowColumn(TextView caption) {
    const auto& columns = container().GetConfig().columns;
    const auto column = std::ranges::find(columns, CString(caption), &CDrvColInfo::caption);
    ASSERT_NE(column, columns.end()) << base::ToUtf8(caption);
    container().SendCommand(kCmdGridToggleColumn + static_cast<UINT>(column - columns.begin()));
  }

  test::Frame frame_;
  test::Window window_ = user_.Show(frame_);
};

TEST_F(ChartOwnFieldsTest, TheAccountsOwnFieldsAreColumnsThatTheUserMayShow) {
  test::Grid grid(frame_);
  EXPECT_THAT(grid.Headers(), testing::Not(testing::Contains(CString(L"Symbol"))));
  ShowColumn(L"Symbol");
  ShowColumn(L"Limit");
  EXPECT_THAT(grid.Column(L"Symbol"), testing::ElementsAre(L"", L"", L"KR", L"", L""))
      << "one row per account";
  EXPECT_EQ(grid.Cell(grid.RowOf(L"Numer", L"401-01"), L"Limit"), L"1 500,00");
  ShowColumn(L"Waluta limitu");
  EXPECT_THAT(grid.Column(L"Waluta limitu"), testing::ElementsAre(L"", L"", L"EUR", L"", L""))
      << "the text of the entry";
  const auto& columns = container().GetConfig().columns;
  EXPECT_EQ(std::ranges::count(columns, CString(L"Rodzaj"), &CDrvColInfo::caption), 0);
  EXPECT_EQ(std::ranges::count(columns, CString(L"Kontrahenta"), &CDrvColInfo::caption), 0);
}

}  // namespace
