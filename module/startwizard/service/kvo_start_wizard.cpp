#include "module/startwizard/service/kvo_start_wizard.h"

#include "module/api/startwizard/components.h"

CCoKvoStartWizard::CCoKvoStartWizard() = default;

CCoKvoStartWizard::~CCoKvoStartWizard() = default;

HRESULT CCoKvoStartWizard::GetWindow(HWND* window) {
  if (!window) return E_INVALIDARG;
  *window = HasWindow() ? sheet_.get() : nullptr;
  return S_OK;
}

HRESULT CCoKvoStartWizard::Load(IFlgWnd* parent, IUnknown* instance) {
  if (!parent || !instance) return E_INVALIDARG;
  return com::Guarded([&] {
    parent_ = parent;
    instance_ = instance;
    auto sheet = std::make_unique<CWizardDlg>(instance_.get());
    sheet->CreatePopup();
    sheet_ = std::move(sheet);
  });
}

HRESULT CCoKvoStartWizard::Unload() {
  return com::Guarded([&] {
    if (HasWindow()) {
      sheet_->EndDialog(IDCANCEL);
      sheet_->DestroyWindow();
    }
    sheet_.reset();
    parent_ = nullptr;
    instance_ = nullptr;
  });
}

// Before Run has let the user in, the sheet stays hidden: the warnings come before any of its pages.
HRESULT CCoKvoStartWizard::Activate() {
  if (!HasWindow()) return E_UNEXPECTED;
  return com::Guarded([&] {
    if (sheet_->Sprawdzony()) sheet_->ShowWindow(true);
  });
}

HRESULT CCoKvoStartWizard::QueryViewState() {
  if (!HasWindow()) return E_UNEXPECTED;
  return com::Guarded([&] {
    if (sheet_->IsDone()) return S_OK;
    const int answer = ui::ShowMessage({.owner = sheet_.get(),
                                        .caption = L"Kalvero QX",
                                        .text = sheet_->GetCancelQuestion(),
                                        .style = MB_YESNO | MB_DEFBUTTON2});
    if (answer == IDYES) sheet_->EndDialog(IDCANCEL);
    return S_FALSE;
  });
}

HRESULT CCoKvoStartWizard::ExecCommand(UINT id, bool test) {
  if (!HasWindow()) return S_FALSE;
  return com::Guarded([&] {
    if (test) return std::ranges::count(sheet_->CommandIds(), id) > 0 ? S_OK : S_FALSE;
    return sheet_->SendCommand(id) ? S_OK : S_FALSE;
  });
}

HRESULT CCoKvoStartWizard::UpdateCommand(UINT id, IFlgCmdUI* state) {
  if (!state) return E_INVALIDARG;
  if (!HasWindow()) return S_FALSE;
  return com::Guarded([&] {
    if (std::ranges::count(sheet_->CommandIds(), id) == 0) return S_FALSE;
    com::Check(state->Enable(sheet_->IsCommandEnabled(id)));
    return S_OK;
  });
}

HRESULT CCoKvoStartWizard::PreTranslateMessage(const ui::Key& key) {
  if (!HasWindow()) return S_FALSE;
  return com::Guarded([&] { return sheet_->PreTranslateMessage(key) ? S_OK : S_FALSE; });
}

HRESULT CCoKvoStartWizard::ProcessWindowMessage(UINT message, const ui::MessageArgs& args, LONG* result) {
  if (!result) return E_INVALIDARG;
  if (!HasWindow() || !sheet_->HandlesMessage(message)) return S_FALSE;
  return com::Guarded([&] { *result = sheet_->SendMessage(message, args); });
}

// Its identity is never set, so that it is the same only as a service of its class without a parameter.
HRESULT CCoKvoStartWizard::IsSameService(const CLSID& clsid, const Variant& parameter) {
  return clsid == CLSID_CoKvoStartWizard && parameter.IsEmpty() ? S_OK : S_FALSE;
}

HRESULT CCoKvoStartWizard::GetScriptObject(com::Ptr<IDispatch>* object) {
  if (!object) return E_INVALIDARG;
  *object = nullptr;
  return S_OK;
}

HRESULT CCoKvoStartWizard::IsProgramModule(bool* program) {
  if (!program) return E_INVALIDARG;
  *program = false;
  return S_OK;
}

HRESULT CCoKvoStartWizard::GetText(LONG /*kind*/, CString* text) {
  if (!text) return E_INVALIDARG;
  *text = L"Wizard";
  return S_OK;
}

// Outside Load..Unload there is no wizard to run.
HRESULT CCoKvoStartWizard::Run() {
  if (!HasWindow()) return E_UNEXPECTED;
  return sheet_->Run();
}
