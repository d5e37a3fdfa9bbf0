#include "platform/tessaran/windows/grid/filter_dlg.h"

#include "platform/tessaran/sql.h"
#include "platform/ui/message_box.h"
#include "tests/support/common/checks.h"
#include "tests/support/ui/user.h"

namespace test {
namespace {

constexpr UINT kFirst = CFilterDlg::kFirstValueId;

CString Day(TextView text) { return VariantToSql(*base::DateTime::Parse(text)); }

TEST(FilterDlgTest, ValuesEnterTheStatementOnlyAsLiterals) {
  User user;
  CFilterDlg dialog(L"SELECT {Nazwa}, 1-{ Poziom:liczba=-2 }, {nazwa}, {Saldo:kwota} WHERE {okres:k_Data}",
                    CFilterDlg::kValuesAndDateRange, nullptr, L"Zestawienie");
  user.ExpectDialog([](Window& window) {
    EXPECT_EQ(window.Caption(), L"Zestawienie");
    EXPECT_FALSE(window.Has(kFirst + 3));
    window.Type(kFirst, L"a'{okres:x}");
    window.Type(CFilterDlg::kDateFromId, L"01.03.2026");
    window.Type(CFilterDlg::kDateToId, L"28.02.2026");
    window.Click(IDOK);
    EXPECT_NE(window.ErrorAt(CFilterDlg::kDateToId), L"");
    window.Type(CFilterDlg::kDateToId, L"31.03.2026");
    window.Click(IDOK);
  });

  ASSERT_EQ(dialog.DoModal(), IDOK);
  CString text = dialog.GetText();
  dialog.UpdateDateRangeIfPresent(text);
  const CString typed = VariantToSql(L"a'{okres:x}");
  EXPECT_EQ(text, base::Format(L"SELECT %ls, 1-(-2), %ls, NULL WHERE (k_Data >= %ls AND k_Data < %ls)", typed,
                               typed, Day(L"2026-03-01"), Day(L"2026-04-01")));
}

TEST(FilterDlgTest, AsksNothingWithoutParameters) {
  User user;
  for (const wchar_t* sql : {L"SELECT 'it''s {x}', [a{b}] -- {c}\n/* {d} */", L"SELECT {} + {",
                             L"SELECT [a]]{b}] /* /* */ it's */ '{c}'", L"SELECT '{x}"}) {
    CFilterDlg dialog(sql, CFilterDlg::kValuesAndDateRange, nullptr, L"");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetText(), sql);
  }
}

TEST(FilterDlgTest, CancelLeavesTheText) {
  User user;
  CFilterDlg dialog(L"SELECT {x}", CFilterDlg::kValuesAndDateRange, nullptr, L"");
  user.ExpectDialog([](Window& window) { window.Click(IDCANCEL); });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.GetText(), L"SELECT {x}");
}

}  // namespace
}  // namespace test
