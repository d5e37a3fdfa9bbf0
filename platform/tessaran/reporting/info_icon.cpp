#include "platform/tessaran/reporting/info_icon.h"

void ShowInfoIcon(HWND control, TextView title, TextView text, ui::Severity severity) {
  if (control) control->SetMark(ui::MarkKind::kInfoIcon, ui::Mark{severity, CString(title), CString(text)});
}

void HideInfoIcon(HWND control) {
  if (control) control->SetMark(ui::MarkKind::kInfoIcon, std::nullopt);
}
