// CFlgDialog: how errors reach their controls and the pane.

#include "platform/tessaran/reporting/tip_msg_box.h"
#include "platform/tessaran/windows/dialog/dialog_parts.h"
#include "platform/tessaran/windows/dialog/error_pane.h"
#include "platform/tessaran/windows/dialog/flg_dialog.h"
#include "platform/ui/controls/edits.h"

namespace {

ui::Severity SeverityOf(ErrorIcon icon) {
  if (icon == ErrorIcon::kError) return ui::Severity::kError;
  return icon == ErrorIcon::kWarning ? ui::Severity::kWarning : ui::Severity::kInformation;
}

CErrorPane* PaneOf(const CWnd& dialog) {
  return dynamic_cast<CErrorPane*>(dialog.GetDlgItem(kDialogErrorPane));
}

CString FieldName(const CWnd& control) {
  CString name = control.GetLabelText();
  if (name.empty() && dynamic_cast<const CCheckBox*>(&control))
    name = ui::PlainCaption(control.GetWindowText());
  return name.empty() ? L"Pokaż" : name;
}

void RemoveMarks(const CWnd& window) {
  for (CWnd* child : window.GetChildren()) {
    child->SetMark(ui::MarkKind::kFieldError, std::nullopt);
    RemoveMarks(*child);
  }
}

}  // namespace

CFlgDialog& CFlgDialog::TopDialog() {
  auto* top = dynamic_cast<CFlgDialog*>(GetTopLevelParent());
  return top ? *top : *this;
}

CWnd* CFlgDialog::FindErrorControl(LONG page, HWND holder, LONG control_id) {
  if (control_id <= 0) return nullptr;
  const bool on_a_page = page != 0 && static_cast<UINT>(page) != template_id();
  CWnd* parent = on_a_page ? GetDescendantWindow(page) : nullptr;
  if (!parent) parent = holder ? holder : this;
  CWnd* control = parent->GetDlgItem(control_id);
  // A record without a page may still mean a control on one.
  return control || on_a_page ? control : parent->GetDescendantWindow(control_id);
}

bool CFlgDialog::ReportErrors() {
  if (!HasErrors()) return false;
  ShowErrors();
  AddErrorsToToolWnd();
  return true;
}

void CFlgDialog::ShowErrors() {
  // A copy, because showing a page loads it, which may add records.
  const CObjErrorInfoArray records = *errors_;
  for (const FLG_OBJECT_ERROR_INFO& record : records) SendErrorMsgToCtrl(record);
  const auto first = std::ranges::find_if(records, [](const auto& record) { return record.control_id > 0; });
  if (first != records.end()) IndicateErrorControl(first->page, first->holder, first->control_id);
}

void CFlgDialog::SendErrorMsgToCtrl(const FLG_OBJECT_ERROR_INFO& record) {
  CWnd* control = FindErrorControl(record.page, record.holder, record.control_id);
  if (!control) {
    TipMsgBox(this, record.message, record.caption, MB_ICONERROR);
    return;
  }
  // A second record may reach the control under another page id.
  const std::optional<ui::Mark>& earlier = control->GetMark(ui::MarkKind::kFieldError);
  const bool adds = earlier && earlier->text.find(record.message) == CString::npos;
  if (earlier && !adds) return;
  const CString text = adds ? earlier->text + L"\n\n" + record.message : record.message;
  control->SetMark(ui::MarkKind::kFieldError, ui::Mark{SeverityOf(record.icon), record.caption, text});
  if (auto* edit = dynamic_cast<CEdit*>(control); edit && record.select) edit->SelectAll();
}

void CFlgDialog::IndicateErrorControl(LONG page, HWND holder, LONG control_id) {
  CWnd* control = FindErrorControl(page, holder, control_id);
  if (!control) return;
  // The pane says the same, so the tip, which hides other fields, shows only where the focus cannot point.
  if (control->HasFocus() || !control->IsWindowEnabled()) {
    control->ShowMarkTip();
  } else {
    control->SetFocus();
  }
}

void CFlgDialog::AddErrorsToToolWnd() {
  CFlgDialog& top = TopDialog();
  CErrorPane* pane = PaneOf(top);
  if (!pane) return;
  std::vector<CErrorPane::Line> lines;
  for (const FLG_OBJECT_ERROR_INFO& record : *errors_) {
    const CWnd* control = FindErrorControl(record.page, record.holder, record.control_id);
    // The page's object may be gone by the time of a click; its id leads to it safely.
    const LONG page =
        control && control->GetParent() != &top ? static_cast<LONG>(control->GetParent()->GetDlgCtrlID()) : 0;
    lines.push_back({control, control ? FieldName(*control) : CString(), record.message,
                     [&top, page, id = record.control_id] { top.IndicateErrorControl(page, nullptr, id); }});
  }
  pane->SetLines(std::move(lines));
}

void CFlgDialog::RemoveErrors() {
  RemoveMarks(*this);
  if (CErrorPane* pane = PaneOf(TopDialog())) pane->SetLines({});
}

void CFlgDialog::ForgetError(CWnd& control) {
  if (!control.GetMark(ui::MarkKind::kFieldError)) return;
  control.SetMark(ui::MarkKind::kFieldError, std::nullopt);
  if (CErrorPane* pane = PaneOf(TopDialog())) pane->RemoveLinesOf(control);
}
