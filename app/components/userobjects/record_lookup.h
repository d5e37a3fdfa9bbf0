#pragma once

#include "app/components/userobjects/type_ahead.h"
#include "platform/tessaran/interfaces/lookup.h"

namespace app {

// The look-up window of a kind of record that look-up fields name: the records whose text or description
// holds what the user types, of which Enter or a double click chooses one. A context that is a text narrows
// the list by that condition, as the type-ahead list's does; the administrator writes it. After a choice the
// list holds its id and its text.
class RecordLookup : public com::Implements<IFlgLookup, IFlgView> {
 public:
  // The controls of its window.
  static constexpr UINT kSearch = 100;
  static constexpr UINT kRecords = 101;

  explicit RecordLookup(const TypeAheadKind& kind) : kind_(kind) {}

  HRESULT Init(IUnknown* instance, const Variant& context) override;
  HRESULT GetList(_RecordsetPtr* rows) override;
  HRESULT get_SearchText(CString* text) override { return com::Store(text, search_text_, E_INVALIDARG); }
  HRESULT put_SearchText(TextView text) override { return com::Store(&search_text_, CString(text)); }
  // Its window has no events of its own.
  HRESULT SetShowHook(IFlgTv2Events* /*hook*/, LONG /*value*/) override { return E_NOTIMPL; }

  HRESULT GetWindow(HWND* window) override { return com::Store(window, window_, E_INVALIDARG); }
  HRESULT Show(IUnknown* parent) override;

 private:
  const TypeAheadKind& kind_;
  _ConnectionPtr connection_;
  CString condition_;
  CString search_text_;
  _RecordsetPtr chosen_;
  // While it is shown.
  HWND window_ = nullptr;
};

}  // namespace app
