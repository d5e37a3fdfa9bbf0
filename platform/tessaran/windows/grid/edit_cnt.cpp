#include "platform/tessaran/windows/grid/edit_cnt.h"

#include "platform/base/format.h"
#include "platform/tessaran/windows/grid/view/view.h"
#include "platform/ui/message_box.h"

bool CEditGrid::CanEditColumn(LONG column) const {
  return config().columns.at(column).editable && FieldOf(column) != grid::kNoField &&
         !GetCellFormat(column).HasChoices() && !GetContainer().IsReadOnly();
}

LONG CEditGrid::GetMaxLength(LONG column) const {
  if (GetCellFormat(column).kind() != CellFormat::Kind::kText) return 0;
  return std::max(rows().GetField(FieldOf(column))->GetDefinedSize(), 0);
}

bool CEditGrid::StoreCell(LONG row, LONG column, TextView text) {
  bool accepted = false;
  ui::RunShowingErrors(&GetContainer(), [&] {
    com::Require(CanEditColumn(column), E_ACCESSDENIED);
    if (text == GetCellText(row, column)) {
      accepted = true;
      return;
    }
    const LONG limit = GetMaxLength(column);
    if (limit > 0 && std::ssize(text) > limit) {
      throw _com_error(E_INVALIDARG,
                       base::Format(L"Tekst jest za długi. Dopuszczalna liczba znaków: %ld.", limit));
    }
    Variant value = GetCellFormat(column).Parse(text);
    if (!OnValidateCell(row, column, value)) return;
    SetValueToRow(row, config().columns[column].Name(), value);
    accepted = true;
    GetContainer().NotifyParent(ui::Event::kChanged);
  });
  return accepted;
}

CEditCnt::CEditCnt(std::unique_ptr<CEditGrid> grid) { AttachGrid(std::move(grid)); }

bool CEditCnt::CommitEdit() {
  grid::View* view = grid::View::Of(*this);
  return !view || view->CommitEdit();
}

void CEditCnt::ApplyState(bool enabled, bool read_only) {
  if (grid::View* view = grid::View::Of(*this); view && read_only) view->CancelEdit();
  CBaseCnt::ApplyState(enabled, read_only);
}
