#include "module/moduleui/dialogs/property_dlg.h"

#include "module/moduleui/dialogs/tabs/tab_sets.h"
#include "platform/tessaran/reporting/error_info.h"
#include "platform/tessaran/reporting/tip_msg_box.h"

com::Ptr<IDispatch> CFlgPropertyDlg::GetTabsScriptObject(const ScriptObjectMaker& make) {
  if (!tabs_script_object_) tabs_script_object_ = make(*this);
  return tabs_script_object_->Dispatch();
}

void CFlgPropertyDlg::OnInitDialog() {
  tabs_ = std::make_unique<CFlgPropertyOkno>(*this);
  CFlgPropertyDlgTempl::OnInitDialog();
}

void CFlgPropertyDlg::OnDestroy() {
  CFlgPropertyDlgTempl::OnDestroy();
  if (const auto tabs = std::move(tabs_)) tabs->Close();
}

bool CFlgPropertyDlg::HandleApply() {
  if (IsReadOnly()) return true;
  SaveData();
  ApplyPages();
  if (IsCheckSkipped()) return !ReportErrors();
  const HRESULT checked = CheckData();
  RemoveErrors();
  if (ReportErrors() || FAILED(checked) || !BeforeUpdate()) return false;
  const HRESULT saved = OnUpdate();
  if (SUCCEEDED(saved)) return true;
  const CGetErrorInfo error(saved);
  if (!ReportErrors()) TipMsgBox(this, error.Description(), L"Błąd", MB_ICONERROR);
  return false;
}
