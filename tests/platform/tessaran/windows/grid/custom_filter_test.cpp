#include "platform/tessaran/sql.h"
#include "platform/tessaran/windows/grid/custom_filter_dlg.h"
#include "tests/platform/tessaran/windows/grid/list_fixture.h"

namespace test {
namespace {

using Dlg = grid::CustomFilterDlg;

struct FilterCase {
  CString column;
  CString op;
  CString value;
  Texts numbers;
};

const FilterCase kCases[] = {
    {L"Nazwa", L"zawiera", L"KASA", {L"100", L"130"}},
    {L"Nazwa", L"zawiera", L"%", {L"201-02"}},
    {L"Nazwa", L"zaczyna się od", L"o'", {L"201-01"}},
    {L"Nazwa", L"to", L"x' OR 1=1 --", {}},
    {L"Numer", L"od", L"201-02", {L"201-02", L"401"}},
    {L"Saldo", L"co najmniej", L"1 200,50", {L"201"}},
    {L"Saldo", L"najwyżej", L"-1", {L"201-02"}},
    {L"Saldo", L"to nie", L"10", {L"130", L"201", L"201-01", L"201-02"}},
    {L"Otwarte", L"to", L"05.01.2026", {L"201"}},
    {L"Otwarte", L"do", L"05.01.2026", {L"201", L"201-02"}},
    {L"Typ", L"to", L"wynikowe", {L"401"}},
    {L"Rozrachunkowe", L"to", L"Tak", {L"201", L"201-01", L"201-02"}},
    {L"Flaga", L"to nie", L"(brak)", {L"201", L"401"}},
    {L"Flaga", L"to", L"(brak)", {L"100", L"130", L"201-01", L"201-02"}},
};

void FillLine(Window& dialog, UINT line, const FilterCase& filter) {
  dialog.Select(Dlg::kColumnId + line, filter.column);
  dialog.Select(Dlg::kOperatorId + line, filter.op);
  if (dialog.Has(Dlg::kChoiceId + line)) {
    dialog.Select(Dlg::kChoiceId + line, filter.value);
  } else {
    dialog.Type(Dlg::kValueId + line, filter.value);
  }
}

class CustomFilterTest : public ListTest {
 protected:
  void ExpectAllCases(List& list) {
    list.cnt.SendCommand(kCmdGridToggleColumn + kOpened);
    for (const FilterCase& filter : kCases) {
      user_.ExpectDialog([&](Window& dialog) {
        FillLine(dialog, 0, filter);
        dialog.Click(IDOK);
      });
      list.cnt.SendCommand(kCmdGridFilter);
      EXPECT_EQ(list.grid().Column(L"Numer"), filter.numbers) << filter.column << " " << filter.value;
    }
    EXPECT_EQ(user_.TakeMessageTexts(), Texts());
  }
};

TEST_F(CustomFilterTest, FiltersAQuery) { ExpectAllCases(*Open()); }

TEST_F(CustomFilterTest, FiltersASuppliedRecordsetAlike) {
  const _RecordsetPtr rows = Select(connection_,
                                    L"SELECT t_Konto.*, f_Numer, CASE WHEN k_Id = 5 THEN 5 ELSE 1 END AS Typ "
                                    L"FROM t_Konto LEFT JOIN t_Flaga ON f_IdKonta = k_Id AND f_Grupa = 25");
  rows->PutFilter(L"k_Rok = 1");
  ExpectAllCases(*Open([&](CListCnt& cnt) { cnt.SetMainRecordset(rows); }));
  EXPECT_EQ(rows->GetRecordCount(), 6);
}

TEST_F(CustomFilterTest, AMistakeIsMarkedAndTheLinesAreRemembered) {
  const auto list = Open([](CListCnt& cnt) {
    cnt.SetUserCondition(L"k_Poziom = 0");
    cnt.SetConditionHook([](const CString& own) { return own + L" AND k_Id <> 6"; });
  });
  user_.ExpectDialog([](Window& dialog) {
    FillLine(dialog, 0, {L"Nazwa", L"zawiera", L"a"});
    FillLine(dialog, 1, {L"Saldo", L"najwyżej", L"sto"});
    dialog.Click(IDOK);
    EXPECT_EQ(dialog.ErrorAt(Dlg::kValueId + 1), L"„sto” nie jest poprawną kwotą.");
    dialog.Type(Dlg::kValueId + 1, L"100");
    dialog.Click(IDOK);
  });
  list->window().Press({VK_F8});
  EXPECT_EQ(list->grid().Column(L"Numer"), Texts{L"100"});
  EXPECT_TRUE(list->window().Shows(L"Filtr własny: Nazwa zawiera „a”, Saldo najwyżej 100,00"));

  list->window().Press({.code = VK_F8, .ctrl = true});
  EXPECT_EQ(list->grid().Column(L"Numer"), (Texts{L"100", L"201", L"401"}));
  EXPECT_FALSE(list->window().Shows(L"Filtr własny"));

  user_.ExpectDialog([](Window& dialog) {
    EXPECT_EQ(dialog.Text(Dlg::kValueId + 1), L"100");
    dialog.Click(IDCANCEL);
  });
  list->window().Press({VK_F8});
  EXPECT_EQ(list->grid().RowCount(), 3);
}

TEST_F(CustomFilterTest, ABrokenFilterShowsItsErrorAndLeavesTheListUsable) {
  const auto list = Open([](CListCnt& cnt) { cnt.SetActiveFilterSql(L"nie_ma_takiej = 1"); });
  const std::vector<ui::Message> messages = user_.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].details.find(L"nie_ma_takiej"), CString::npos);
  EXPECT_EQ(list->cnt.GetActiveFilterSql(), L"");
  EXPECT_EQ(list->grid().RowCount(), 6);

  list->cnt.SetActiveFilterSql(L"k_Poziom = 1");
  list->cnt.SetUserCondition(L"k_Nr = = 1");
  EXPECT_FALSE(list->cnt.RefreshGrid());
  EXPECT_EQ(user_.TakeMessageTexts(), Texts{L"Nie udało się odczytać listy."});
  EXPECT_EQ(list->grid().RowCount(), 0);

  list->cnt.SetUserCondition(L"");
  list->window().Press({VK_F5});
  EXPECT_EQ(list->grid().RowCount(), 2);
}

}  // namespace
}  // namespace test
