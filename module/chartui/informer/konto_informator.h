#pragma once

#include "module/api/accounts/konto_lookup.h"
#include "platform/com/object.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/interfaces/lookup.h"

// Opens the informer of an account for a caller outside the chart's windows.
class CCoKontoInformator : public com::Implements<IKontoInformator, IFlgView> {
 public:
  HRESULT put_IdKonta(LONG account_id) override { return com::Store(&account_id_, account_id); }
  HRESULT UstawDaty(const Variant& from, const Variant& to, const Variant& as_of) override;
  HRESULT put_AllowEdit(bool allow) override { return com::Store(&allow_edit_, allow); }

  HRESULT GetWindow(HWND* window) override { return com::Store(window, window_); }
  // In the running instance; E_INVALIDARG without one. S_OK however the user leaves.
  HRESULT Show(IUnknown* parent) override;

 private:
  LONG account_id_ = kNoId;
  Variant from_;
  Variant to_;
  Variant as_of_;
  bool allow_edit_ = true;
  HWND window_ = nullptr;
};
