#include "platform/tessaran/windows/grid/choice_cnt.h"

#include "tests/platform/tessaran/windows/grid/list_fixture.h"

namespace test {
namespace {

const CDrvColInfo kColumns[] = {
    {.expression = L"id", .use = ColumnUse::kData},
    {.expression = L"nr", .caption = L"Konto"},
};
const CDrvTableInfo kKey[] = {{.key_column = L"id"}};

class ChoiceCntTest : public testing::Test {
 protected:
  ChoiceCntTest() {
    rows_->AppendField(L"id", adInteger);
    rows_->AppendField(L"nr", adVarWChar, 10);
    rows_->OpenFabricated();
    for (const auto& [id, number] : {std::pair{7, L"201"}, {3, L"100"}, {5, L"131"}}) {
      rows_->AddNew();
      rows_->PutValue(L"id", id);
      rows_->PutValue(L"nr", number);
      rows_->Update();
    }
    list_.frame.OnControl(kGridId, ui::Event::kChanged, [this] { ++changes_; });
    list_.cnt.SetMainRecordset(rows_);
    list_.cnt.SetConfig({.sort_column = L"nr"}, kColumns, kKey, nullptr, L"");
    list_.Open(user_);
  }

  std::vector<LONG> Checked() const {
    std::vector<LONG> ids;
    for (const Variant& id : list_.cnt.ChoiceGrid().GetCheckedIDs()) ids.push_back(id.ToLong());
    return ids;
  }

  User user_;
  _RecordsetPtr rows_ = ado::NewRecordset();
  GridWindow<CChoiceCnt> list_;
  int changes_ = 0;
};

TEST_F(ChoiceCntTest, TheUserTicksRowsByMouseAndSpaceAndTheTicksFollowTheRows) {
  Grid grid = list_.grid();
  list_.cnt.SelectAll();
  EXPECT_EQ(Checked(), (std::vector<LONG>{3, 5, 7})) << "in the order of the list";

  grid.ClickCheck(2);
  EXPECT_FALSE(grid.IsChecked(2));
  EXPECT_EQ(list_.rows().GetCurrentRow(), 2);
  list_.window().Press({VK_SPACE});
  EXPECT_TRUE(grid.IsChecked(2));
  grid.ClickRow(3);
  list_.window().Press({VK_SPACE});
  EXPECT_EQ(Checked(), (std::vector<LONG>{3, 5}));
  EXPECT_EQ(changes_, 3);

  grid.ClickHeader(L"Konto");
  EXPECT_EQ(grid.Column(L"Konto"), (std::vector<CString>{L"201", L"131", L"100"}));
  EXPECT_EQ(Checked(), (std::vector<LONG>{5, 3})) << "after a new sort";
  list_.cnt.RefreshGrid();
  EXPECT_FALSE(grid.IsChecked(1));
  EXPECT_EQ(list_.cnt.GetCheckedCount(), 2);

  list_.cnt.RemoveAll();
  EXPECT_EQ(list_.cnt.GetCheckedCount(), 0);
  EXPECT_FALSE(grid.IsChecked(3));
}

}  // namespace
}  // namespace test
