#include "module/moduleui/panes/grid_info.h"

#include "module/api/rights.h"
#include "module/host/helpers/permissions.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/service_commands.h"
#include "platform/tessaran/sql.h"

void CGridInfoImpl::SetPosition(const GridPosition& position) {
  position_ = position;
  ShowLine();
}

LONG CGridInfoImpl::GetDisplayMode() {
  LONG mode = 0;
  com::Ignore(com::Guarded([&] {
    const _RecordsetPtr user = HostTable(CRtInstance::GetInstance(), kHostTableCurrentUser);
    mode = std::max(0, user->GetValue(L"uz_RodzajInfoOWierszachListy").LongOr(0));
  }));
  return mode;
}

CString CGridInfoImpl::BuildText(LONG mode) const {
  CString text;
  if (mode & kCurrentRow) text = std::to_wstring(position_.row_count == 0 ? 0 : position_.current_row);
  if (mode & kSelectedCount) text += (text.empty() ? L"" : L"/") + std::to_wstring(position_.selected_count);
  if (mode & kRowCount) text += L"/" + std::to_wstring(position_.row_count);
  return text;
}

void CGridInfoImpl::ShowLine() {
  if (CWnd* label = owner_.GetDlgItem(label_id_))
    label->SetWindowText(position_.row_count < 0 ? CString() : BuildText(GetDisplayMode()));
}

void CGridInfoImpl::RunMenu(std::optional<ui::Point> at) {
  if (position_.row_count < 0) return;
  const LONG mode = GetDisplayMode();
  const auto item = [mode](UINT id, TextView text, DisplayMode bit) {
    return ui::MenuItem{.id = id, .text = CString(text), .checked = (mode & bit) != 0};
  };
  const UINT command = owner_.TrackPopupMenu(
      {item(kCmdToggleCurrentRow, L"Pokazuj nr bieżącego wiersza", kCurrentRow),
       item(kCmdToggleSelectedCount, L"Pokazuj liczbę zaznaczonych wierszy", kSelectedCount),
       item(kCmdToggleRowCount, L"Pokazuj liczbę wierszy\t", kRowCount)},
      at);
  if (command == kCmdToggleRowCount) {
    ToggleMode(mode, kRowCount);
  } else if (command != 0 &&
             SUCCEEDED(SprawdzDostep(CRtInstance::GetInstance(), kAccessListSettings, &owner_))) {
    ToggleMode(mode, command == kCmdToggleCurrentRow ? kCurrentRow : kSelectedCount);
  }
}

void CGridInfoImpl::ToggleMode(LONG mode, LONG bit) {
  const IFlgInstancePtr instance = CRtInstance::GetInstance();
  Execute(CRtInstance::GetConnection(),
          L"UPDATE pd_Uzytkownik SET uz_RodzajInfoOWierszachListy = %ld WHERE uz_Id = %ld", mode ^ bit,
          CurrentUserId(instance));
  NotifyRefresh(instance, CLSID_NULL);
  ShowLine();
}
