#include "platform/tessaran/windows/grid/edit_cnt.h"

#include "platform/tessaran/windows/dialog/flg_dialog.h"
#include "tests/platform/tessaran/windows/grid/list_fixture.h"

namespace test {
namespace {

const CDrvColInfo kColumns[] = {
    {.expression = L"nr", .caption = L"Numer"},
    {.expression = L"nazwa", .caption = L"Nazwa", .editable = true},
    {.expression = L"kwota", .caption = L"Kwota", .editable = true},
};

class EditCntTest : public testing::Test {
 protected:
  EditCntTest() {
    rows_->AppendField(L"nr", adVarWChar, 3);
    rows_->AppendField(L"nazwa", adVarWChar, 8);
    rows_->AppendField(L"kwota", adCurrency);
    rows_->OpenFabricated();
    for (const wchar_t* number : {L"2", L"0", L"1"}) Add(number);
    rows_->PutSort(L"nr");
    list_.frame.OnControl(kGridId, ui::Event::kChanged, [this] { ++changes_; });
    list_.cnt.SetMainRecordset(rows_);
  }

  void Open(std::span<const CDrvColInfo> columns = kColumns) {
    list_.cnt.SetConfig({}, columns, {}, nullptr, L"");
    list_.Open(user_);
  }

  void Add(TextView number) {
    rows_->AddNew();
    rows_->PutValue(L"nr", number);
    rows_->Update();
  }

  Variant Stored(LONG position, TextView column) {
    rows_->PutAbsolutePosition(position);
    return rows_->GetValue(column);
  }

  User user_;
  _RecordsetPtr rows_ = ado::NewRecordset();
  GridWindow<CEditCnt> list_;
  int changes_ = 0;
};

TEST_F(EditCntTest, TypingGoesIntoTheRecordset) {
  Open();
  Window window = list_.window();

  window.TypeKeys(L"Majątek trwały");
  window.Press({VK_RETURN});
  window.TypeKeys(L"Nie");
  window.Press({VK_ESCAPE});
  window.Press({VK_F2});
  window.Press({VK_RETURN});
  window.TypeKeys(L"Ostatni");
  EXPECT_TRUE(list_.cnt.CommitEdit());

  EXPECT_EQ(Stored(1, L"nazwa"), L"Majątek ");
  EXPECT_EQ(Stored(2, L"nazwa"), Variant::Null());
  EXPECT_EQ(Stored(3, L"nazwa"), L"Ostatni");
  EXPECT_EQ(changes_, 2);
  EXPECT_FALSE(list_.grid().IsEditing());
}

TEST_F(EditCntTest, ARefusedTextStaysInTheEditor) {
  Open();
  Grid grid = list_.grid();

  grid.EditCell(2, L"Kwota", L"12x");
  EXPECT_EQ(user_.TakeMessageTexts(), Texts{L"„12x” nie jest poprawną kwotą."});
  EXPECT_FALSE(list_.cnt.CommitEdit());
  grid.ClickRow(1);
  ASSERT_TRUE(grid.IsEditing());
  EXPECT_EQ(list_.rows().GetCurrentRow(), 2);

  list_.window().Press({VK_END});
  list_.window().Press({VK_BACK});
  grid.ClickRow(1);
  EXPECT_EQ(Stored(2, L"kwota"), base::Money::FromInteger(12));
  EXPECT_EQ(changes_, 1);
}

class GridDialog : public CFlgDialog {
 public:
  static constexpr UINT kEditId = 1000;

  explicit GridDialog(_Recordset* rows) : CFlgDialog(1) {
    cnt.SetMainRecordset(rows);
    cnt.SetConfig({}, kColumns, {}, nullptr, L"");
  }

  ui::DialogTemplate Template() const override {
    return {.body = ui::Column({ui::Edit(kEditId), ui::Slot(kGridId).Grow()}),
            .buttons = ui::OkCancelButtons()};
  }

  CEditCnt cnt;

 protected:
  void SubclassControls() override { cnt.Init(*this, kGridId); }
  bool BeforeUpdate() override { return cnt.CommitEdit(); }
};

TEST_F(EditCntTest, InADialogItKeepsOnlyTheKeysThatItUses) {
  GridDialog dialog(rows_);
  user_.ExpectDialog([&](Window& window) {
    window.Focus(GridDialog::kEditId);
    window.Press({VK_TAB});
    for (const UINT opening : {VK_F2, VK_F7}) {
      for (const UINT closing : {VK_ESCAPE, VK_RETURN}) {
        window.Press({opening});
        window.Press({closing});
        ASSERT_TRUE(window.IsOpen() && window.HasFocus(kGridId));
      }
    }
    EXPECT_FALSE(dialog.IsModified());
    window.Press({VK_TAB});
    EXPECT_TRUE(window.HasFocus(IDOK));

    Grid(dialog).EditCell(3, L"Kwota", L"x");
    window.Click(IDOK);
    ASSERT_TRUE(window.IsOpen());
    window.Press({VK_ESCAPE});
    Grid(dialog).EditCell(3, L"Kwota", L"5");
    EXPECT_TRUE(dialog.IsModified());
    window.Press({VK_RETURN});
  });

  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.cnt.GetValueFromCurrentRow(L"kwota"), base::Money::FromInteger(5));
}

TEST_F(EditCntTest, CancellingADialogDropsWhatIsBeingTyped) {
  GridDialog dialog(rows_);
  user_.ExpectDialog([&](Window& window) {
    Grid(dialog).DoubleClick(1, L"Kwota");
    window.TypeKeys(L"x");
    window.Close();
  });

  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  ProcessEvents();
  EXPECT_EQ(user_.TakeMessageTexts(), Texts());
}

TEST_F(EditCntTest, AReadOnlyGridIsOnlyBrowsed) {
  list_.cnt.SetReadOnly(true);
  Open();

  list_.grid().DoubleClick(1, L"Nazwa");
  EXPECT_FALSE(list_.grid().IsEditing());
  list_.window().TypeKeys(L"2");
  EXPECT_EQ(list_.grid().CurrentRow(), 3);
  EXPECT_EQ(changes_, 0);
}

TEST_F(EditCntTest, FollowsTheOwnersChangesWithColumnsOfItsOwnMaking) {
  Open({});
  Grid grid = list_.grid();
  EXPECT_EQ(grid.Headers(), (Texts{L"nr", L"nazwa", L"kwota"}));
  EXPECT_TRUE(list_.cnt.GetConfig().columns[2].summed);
  grid.ClickRow(3);
  grid.ClickHeader(L"nr");
  grid.ClickHeader(L"nr");

  Add(L"3");
  rows_->MoveFirst();
  rows_->Delete();
  ProcessEvents();
  list_.cnt.RefreshGrid();
  EXPECT_EQ(grid.Column(L"nr"), (Texts{L"3", L"2", L"1"}));
  EXPECT_EQ(list_.rows().GetRecordset()->GetValue(L"nr"), L"2");
}

}  // namespace
}  // namespace test
