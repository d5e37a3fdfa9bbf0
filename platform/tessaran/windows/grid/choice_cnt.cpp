#include "platform/tessaran/windows/grid/choice_cnt.h"

namespace {

CString IdKey(const Variant& id) { return id.IsEmpty() ? CString() : id.TextOr({}); }

}  // namespace

bool CChoiceGrid::IsRowChecked(LONG row) const { return checked_.contains(IdKey(GetIdFromRow(row))); }

void CChoiceGrid::SetRowChecked(LONG row, bool checked) {
  const Variant id = GetIdFromRow(row);
  if (id.IsEmpty()) return;
  checked ? static_cast<void>(checked_.insert(IdKey(id))) : static_cast<void>(checked_.erase(IdKey(id)));
  RepaintRows();
  GetContainer().NotifyParent(ui::Event::kChanged);
}

void CChoiceGrid::SelectAll() { SetAll(true); }

void CChoiceGrid::RemoveAll() { SetAll(false); }

void CChoiceGrid::SetAll(bool checked) {
  for (LONG row = 1; row <= GetRecordCountFromRecordset(); ++row) {
    const CString id = IdKey(GetIdFromRow(row));
    checked ? static_cast<void>(checked_.insert(id)) : static_cast<void>(checked_.erase(id));
  }
  RepaintRows();
}

LONG CChoiceGrid::GetCheckedCount() const {
  LONG count = 0;
  for (LONG row = 1; row <= GetRecordCountFromRecordset(); ++row) count += IsRowChecked(row) ? 1 : 0;
  return count;
}

std::vector<Variant> CChoiceGrid::GetCheckedIDs() const {
  std::vector<Variant> ids;
  for (LONG row = 1; row <= GetRecordCountFromRecordset(); ++row) {
    if (IsRowChecked(row)) ids.push_back(GetIdFromRow(row));
  }
  return ids;
}

CChoiceCnt::CChoiceCnt() { AttachGrid(std::make_unique<CChoiceGrid>()); }

bool CChoiceCnt::PreTranslateMessage(const ui::Key& key) {
  const LONG row = GridByRef().GetCurrentRow();
  if (key != ui::Key{VK_SPACE} || row == 0) return CListCnt::PreTranslateMessage(key);
  ChoiceGrid().SetRowChecked(row, !ChoiceGrid().IsRowChecked(row));
  return true;
}
