#include "platform/tessaran/windows/dialog/flg_dialog.h"

#include "platform/base/scope_exit.h"
#include "platform/tessaran/reporting/error_info.h"
#include "platform/tessaran/reporting/tip_msg_box.h"
#include "platform/tessaran/windows/dialog/dialog_parts.h"
#include "platform/tessaran/windows/dialog/error_pane.h"

// The pages go while the error list that they may share still exists. No profile is saved: the hooks that
// would fill it are gone.
CFlgDialog::~CFlgDialog() {
  initialized_ = false;
  SetErrorList(nullptr);
  DestroyWindow();
}

ui::Item CFlgDialog::Compose(const ui::DialogTemplate& source) const {
  ui::DialogTemplate whole = source;
  const bool fills = source.body.kind == ui::Item::Kind::kCard;
  std::vector<ui::Item> parts = {ui::Notice(kDialogNotice), fills ? source.body.Grow() : source.body};
  if (IsPopup()) parts.push_back(ui::Custom<CErrorPane>(kDialogErrorPane).Hidden());
  whole.body = ui::Column(std::move(parts)).Spacing(10);
  if (!whole.buttons.empty()) {
    const bool placed =
        std::ranges::any_of(whole.buttons, [](const ui::Item& item) { return item.grow > 0; });
    if (!placed) whole.buttons.insert(whole.buttons.begin(), ui::Stretch());
    whole.buttons.insert(whole.buttons.begin(),
                         ui::Link(kDialogScriptButton, L"Skrypty", ui::Icon::kScript).Hidden());
  }
  return CDialog::Compose(whole);
}

void CFlgDialog::OnInitDialog() {
  // A dialog that runs again starts without the changes of its last run.
  modified_ = false;
  LoadProfile();
  SubclassControls();
  LoadData();
  initialized_ = true;
  ApplyReadOnly();
  SetNotice(notice_);
  ApplyScriptMenu();
}

void CFlgDialog::OnDestroy() {
  const bool was_initialized = std::exchange(initialized_, false);
  made_read_only_.clear();
  // A shared list outlives the dialog.
  for (FLG_OBJECT_ERROR_INFO& record : *errors_) {
    if (record.holder == this) record.holder = nullptr;
  }
  if (!was_initialized || profile_section_.empty()) return;
  RemoveErrors();
  SaveProfile();
}

void CFlgDialog::LoadData() {
  const base::ScopeExit restore(
      [this, was_loading = std::exchange(loading_, true)] { loading_ = was_loading; });
  CFlgDataExchange dx(*errors_, *this, template_id());
  OnLoadData(dx);
}

void CFlgDialog::SaveData() {
  CFlgDataExchange dx(*errors_, *this, template_id());
  OnSaveData(dx);
}

bool CFlgDialog::Apply() {
  RemoveErrors();
  errors_->clear();
  bool applied = false;
  ui::RunShowingErrors(this, [&] { applied = HandleApply(); });
  if (applied) modified_ = false;
  return applied;
}

bool CFlgDialog::HandleApply() {
  if (IsReadOnly()) return true;
  SaveData();
  if (ReportErrors()) return false;
  if (skip_check_) return true;
  if (!BeforeUpdate()) return false;
  const HRESULT hr = OnUpdate();
  if (SUCCEEDED(hr)) return true;
  const CGetErrorInfo error(hr);
  if (!ReportErrors()) TipMsgBox(this, error.Description(), L"Błąd", MB_ICONERROR);
  return false;
}

void CFlgDialog::OnOK() {
  if (IsPopup()) {
    if (!Apply()) return;
    HandleOK();
  }
  CDialog::OnOK();
}

void CFlgDialog::OnCancel() {
  if (IsPopup()) HandleCancel();
  CDialog::OnCancel();
}

// Only a dialog that could have saved the changes has any to lose.
bool CFlgDialog::CanCloseUnasked() {
  if (!asks_before_discarding_ || !IsModified() || IsReadOnly() || !GetDlgItem(IDOK)) return true;
  return TipMsgBox(this, L"Wprowadzone zmiany nie zostały zapisane. Czy zamknąć okno bez ich zapisania?",
                   GetWindowText(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

void CFlgDialog::HandleOK() {
  for (CWnd* child : GetChildren()) {
    if (auto* page = dynamic_cast<CFlgDialog*>(child)) page->HandleOK();
  }
}

void CFlgDialog::HandleCancel() {
  for (CWnd* child : GetChildren()) {
    if (auto* page = dynamic_cast<CFlgDialog*>(child)) page->HandleCancel();
  }
}

void CFlgDialog::SetReadOnly(bool read_only) {
  CDialog::SetReadOnly(read_only);
  if (initialized_) ApplyReadOnly();
}

void CFlgDialog::ApplyReadOnly() {
  for (CWnd* child : GetChildren()) {
    const UINT id = child->GetDlgCtrlID();
    if (!IsReadOnly()) {
      if (made_read_only_.erase(child) > 0) child->SetReadOnly(false);
    } else if (!child->IsReadOnly() && !no_disable_.contains(id) && id != kDialogScriptButton) {
      if (OnSetCtrlsReadOnly(*child)) made_read_only_.insert(child);
    }
  }
}

bool CFlgDialog::OnSetCtrlsReadOnly(CWnd& control) {
  control.SetReadOnly(true);
  return true;
}

void CFlgDialog::SetNotice(TextView text) {
  notice_ = CString(text);
  if (CWnd* notice = GetDlgItem(kDialogNotice)) notice->SetWindowText(notice_);
}

void CFlgDialog::SetScriptMenu(ui::Menu menu) {
  script_menu_ = std::move(menu);
  ApplyScriptMenu();
}

void CFlgDialog::ApplyScriptMenu() {
  auto* button = dynamic_cast<CButton*>(GetDlgItem(kDialogScriptButton));
  if (!button) return;
  button->SetMenu(script_menu_);
  button->OnMenuChoice([this](UINT command) { OnScriptMenu(command); });
  button->ShowWindow(!script_menu_.empty());
}

void CFlgDialog::SetModified(bool modified) {
  modified_ = modified;
  if (!modified) return;
  OnModified();
  if (auto* sheet = dynamic_cast<CFlgDialog*>(GetParent())) sheet->SetModified();
}

void CFlgDialog::OnNotify(CWnd& control, ui::Event event) {
  if (event != ui::Event::kChanged || loading_) return CDialog::OnNotify(control, event);
  ForgetError(control);
  // The control's own handler comes first, so that OnModified sees what it has stored.
  const UINT id = control.GetDlgCtrlID();
  CDialog::OnNotify(control, event);
  if (!modifying_ids_ || modifying_ids_->contains(id)) SetModified();
}
