#pragma once

#include <memory>

#include "module/startwizard/wizard_dlg.h"
#include "platform/com/object.h"
#include "platform/tessaran/interfaces/service.h"

// The service through which the host runs the first start of a company:
//   Load (the sheet is made, hidden), Activate (it is shown once Run's checks have let the user in), Run
//   (until the set-up is done or cancelled), Unload
// Run answers S_OK only when the set-up was carried out and the wizard closed. Between Load and Unload the
// host may pass the sheet its keys, commands and messages; outside them every call that needs the sheet
// answers E_UNEXPECTED. Making an object from the view is no part of a wizard: AddObject and RunAddCommand
// are accepted and do nothing, while an embedded load and the view's notices are not offered.
class CCoKvoStartWizard
    : public com::Implements<IFlgWizard, IFlgRefresh, IFlgService, IFlgServiceView, IFlgText> {
 public:
  CCoKvoStartWizard();
  ~CCoKvoStartWizard() override;

  // IOleWindow
  HRESULT GetWindow(HWND* window) override;

  // IFlgServiceView
  HRESULT Load(IFlgWnd* parent, IUnknown* instance) override;
  HRESULT LoadEmbedded(IFlgWnd*, IUnknown*, UINT) override { return E_NOTIMPL; }
  HRESULT Unload() override;
  HRESULT Activate() override;
  HRESULT Deactivate() override { return S_OK; }
  HRESULT QueryViewState() override;
  HRESULT AddObject(const CLSID&, const Variant&) override { return S_OK; }
  HRESULT RunAddCommand() override { return S_OK; }
  HRESULT ExecCommand(UINT id, bool test) override;
  HRESULT UpdateCommand(UINT id, IFlgCmdUI* state) override;
  HRESULT PreTranslateMessage(const ui::Key& key) override;
  HRESULT ProcessWindowMessage(UINT message, const ui::MessageArgs& args, LONG* result) override;
  HRESULT NotifyView(LONG, LONG, LONG) override { return E_NOTIMPL; }

  // IFlgService
  HRESULT Init(IUnknown*, const Variant&) override { return S_OK; }
  HRESULT IsSameService(const CLSID& clsid, const Variant& parameter) override;
  HRESULT GetScriptObject(com::Ptr<IDispatch>* object) override;
  HRESULT IsProgramModule(bool* program) override;

  // IFlgText
  HRESULT GetText(LONG kind, CString* text) override;
  HRESULT GetTextDirect(const Variant&, IFlgDataFactory*, CString*) override { return S_OK; }
  HRESULT GetTextDirectSql(const Variant&, CString*) override { return S_OK; }

  // IFlgWizard
  HRESULT Run() override;

  // IFlgRefresh
  HRESULT Refresh(const CLSID&, ObjectChange, const Variant&) override { return S_OK; }
  HRESULT SetRefreshActive(bool) override { return S_OK; }

  // The sheet, for tests; null outside Load..Unload.
  CWizardDlg* sheet() const { return sheet_.get(); }

 private:
  bool HasWindow() const { return sheet_ && sheet_->IsWindow(); }

  std::unique_ptr<CWizardDlg> sheet_;
  com::Ptr<IFlgWnd> parent_;
  com::Ptr<IUnknown> instance_;
};
