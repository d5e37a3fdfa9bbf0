#include "module/moduleui/dialogs/object_dlg.h"

#include "module/host/object/window_events.h"
#include "module/host/reporting/report_error.h"
#include "module/host/reporting/show_messages.h"
#include "module/moduleui/dialogs/obj_details_dlg.h"
#include "platform/tessaran/messages.h"
#include "platform/tessaran/reporting/error_info.h"
#include "platform/tessaran/windows/grid/base_cnt.h"
#include "platform/ui/waiting/wait_cursor.h"

CFlgObjectDlg::CFlgObjectDlg(CComFlgObject* object, UINT template_id, CWnd* owner)
    : CFlgDialog(template_id, owner) {
  CFlgObjectDlg::SetObject(object);
}

CFlgObjectDlg::~CFlgObjectDlg() {
  if (IsWindow()) LeaveObject();
}

void CFlgObjectDlg::SetObject(CComFlgObject* object) {
  object_ = object;
  SetErrorList(object ? &object->errors() : nullptr);
  if (object) SetReadOnly(!IsObjectEditable());
}

bool CFlgObjectDlg::IsObjectEditable() const {
  return object_ && object_->state() != ObjectState::kNone && object_->state() != ObjectState::kRead;
}

void CFlgObjectDlg::BindField(UINT control_id, TextView column, LONG part) {
  bound_fields_.push_back({control_id, CString(column), part});
}

void CFlgObjectDlg::OnLoadData(CFlgDataExchange& dx) {
  if (!object_) return;
  for (const BoundField& field : bound_fields_) {
    DLX_Field(dx, field.control_id, object_->GetRecordset(field.part), field.column);
  }
}

void CFlgObjectDlg::OnSaveData(CFlgDataExchange& dx) {
  if (!object_) return;
  for (const BoundField& field : bound_fields_) {
    DSX_Field(dx, field.control_id, object_->GetRecordset(field.part), field.column);
  }
}

void CFlgObjectDlg::OnInitDialog() {
  if (object_) JoinObject();
  CFlgDialog::OnInitDialog();
  if (CString caption; IsPopup() && GetObjectCaption(caption)) SetWindowText(caption);
  if (!Fire(&ObjectWindowEvents::PoZaladowaniuInterfejsu)) EndDialog(IDCANCEL);
}

void CFlgObjectDlg::JoinObject() {
  const auto* parent = dynamic_cast<CFlgObjectDlg*>(owner());
  main_window_ = IsPopup() && !(parent && parent->object_ == object_);
  hiding_fired_ = false;
  if (IsPopup() || !object_->window()) {
    former_window_ = object_->window();
    object_->set_window(this);
  }
  if (!IsPopup()) return;

  if (const ui::Menu menu = object_->GetMenu(); !menu.empty()) SetMenu(menu);
  if (!main_window_) return;
  if (ui::Menu menu; object_->PrepareTv2Menu(menu) == S_OK) SetScriptMenu(std::move(menu));
  if (IsReadOnly() && !object_->notice().text.empty()) SetNotice(object_->notice().text);
}

void CFlgObjectDlg::LeaveObject() {
  if (object_ && object_->window() == this) object_->set_window(std::exchange(former_window_, nullptr));
}

bool CFlgObjectDlg::GetObjectCaption(CString& caption) {
  const auto item = com::Query<IFlgParameterItem>(object_);
  CString text;
  if (!item || item->GetDescription(&text) != S_OK) return false;
  caption = std::move(text);
  return true;
}

void CFlgObjectDlg::OnShowWindow(bool shown) {
  CFlgDialog::OnShowWindow(shown);
  if (!shown) return FireHidden();
  hiding_fired_ = false;
  Fire(&ObjectWindowEvents::PoPokazaniuInterfejsu);
}

void CFlgObjectDlg::OnDestroy() {
  FireHidden();
  CFlgDialog::OnDestroy();
}

void CFlgObjectDlg::PostNcDestroy() {
  LeaveObject();
  CFlgDialog::PostNcDestroy();
}

void CFlgObjectDlg::OnOK() {
  // A page only passes the button on to its sheet.
  if (object_ && IsPopup()) object_->BeforeOK();
  if (FireButton(kScriptButtonOk)) CFlgDialog::OnOK();
}

void CFlgObjectDlg::OnCancel() {
  if (FireButton(kScriptButtonCancel)) CFlgDialog::OnCancel();
}

bool CFlgObjectDlg::HandleApply() {
  if (!IsObjectEditable()) return true;
  SaveAllControls();
  if (IsCheckSkipped()) return !ReportErrors();
  const HRESULT checked = CheckObject();
  RemoveErrors();
  if (ReportErrors() || FAILED(checked) || !BeforeUpdate()) return false;
  const HRESULT saved = OnUpdate();
  if (FAILED(saved)) ShowObjectError(saved);
  return SUCCEEDED(saved);
}

HRESULT CFlgObjectDlg::CheckObject() {
  if (!object_) return S_OK;
  const HRESULT hr = object_->Validate();
  // A validation that broke down marks no field, and OK would seem to do nothing.
  const bool has_text = com::PeekErrorInfo(hr) || (IsDrvError(hr) && hr != kErrAlreadyReported);
  if (FAILED(hr) && !HasErrors() && has_text) ShowObjectError(hr);
  return hr;
}

HRESULT CFlgObjectDlg::OnUpdate() {
  if (!object_) return S_OK;
  if (!save_object_) return S_FALSE;
  const CWaitCursor wait;
  return object_->Update();
}

void CFlgObjectDlg::ShowObjectError(HRESULT hr) {
  if (!object_) return;
  const CGetErrorInfo error(hr);
  CString details;
  com::Ignore(object_->GetInfoText(&details));
  const auto instance = GetInstanceOrDefault(object_->GetInstance());
  com::Ignore(details.empty()
                  ? instance->ShowMessage(L"Błąd", error.Description(), this)
                  : instance->ShowMessageWithDetails(L"Błąd", error.Description(), details, this));
}

void CFlgObjectDlg::ShowObjectDetails() {
  if (!object_) return;
  const CObjTestRsSource source(com::Query<IFlgDataSetup>(object_));
  CObjDetailsDlg(object_->GetInstance(), source, this).DoModal();
}

bool CFlgObjectDlg::OnSetCtrlsReadOnly(CWnd& control) {
  if (!CFlgDialog::OnSetCtrlsReadOnly(control)) return false;
  if (object_ && dynamic_cast<CBaseCnt*>(&control)) object_->SetGridReadOnly(control);
  return true;
}

bool CFlgObjectDlg::OnCmdMsg(UINT id, CCmdUI* update) {
  return (object_ && object_->OnCmdMsg(id, update)) || CFlgDialog::OnCmdMsg(id, update);
}

bool CFlgObjectDlg::PreTranslateMessage(const ui::Key& key) {
  return (object_ && object_->PreTranslateMessage(key)) || CFlgDialog::PreTranslateMessage(key);
}

bool CFlgObjectDlg::OnContextMenu(std::optional<ui::Point> position) {
  const ui::Menu menu = object_ ? object_->GetMenu() : ui::Menu();
  if (menu.empty() || menu.front().items.empty()) return false;
  RunPopupMenu(menu.front().items, *this, position);
  return true;
}

void CFlgObjectDlg::OnScriptMenu(UINT command) {
  const HRESULT hr = object_ ? object_->StartTv2MenuCommand(command) : S_OK;
  if (SUCCEEDED(hr)) return;
  com::Ignore(
      ShowObjectMessages(GetInstanceOrDefault(object_->GetInstance()), this, ReportScriptFailure(hr)));
}

bool CFlgObjectDlg::Fire(const ScriptEvent& event) {
  ObjectWindowEvents* events = main_window_ && object_ ? object_->Tv2ObiektZdarzenia() : nullptr;
  if (!events) return true;
  LONG action = kScriptGoOn;
  const HRESULT hr = event(*events, &action);
  if (FAILED(hr)) com::Ignore(ShowObjectMessages(GetInstanceOrDefault(object_->GetInstance()), this, hr));
  return SUCCEEDED(hr) && action != kScriptCancel;
}

bool CFlgObjectDlg::FireButton(LONG button) {
  return Fire([button](ObjectWindowEvents& events, LONG* action) {
    return events.PoKliknieciuPrzycisku(button, action);
  });
}

// A modal dialog is hidden and then destroyed, which scripts hear of once.
void CFlgObjectDlg::FireHidden() {
  if (!std::exchange(hiding_fired_, true)) Fire(&ObjectWindowEvents::PoUkryciuInterfejsu);
}
