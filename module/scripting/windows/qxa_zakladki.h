#pragma once

#include "module/host/entry/borvalin_module.h"
#include "module/host/object/flg_object.h"
#include "module/scripting/core/object_impl.h"

// The tabs of a data object's dialog as scripts see them. Its members answer E_UNEXPECTED while the object
// has no dialog with tabs, and CO_E_OBJNOTCONNECTED once the object is gone.
class QXAZakladkiComponent final : private ModuleLock, public _QXAImpl<QXA::Zakladki> {
 public:
  explicit QXAZakladkiComponent(CComFlgObject* object) : object_(object) {}

  HRESULT InterfaceSupportsErrorInfo(const IID& iid) override;
  const com::MemberTable& Members() const override;

 private:
  using Position = std::optional<LONG>;

  _Tv2Zakladki& tabs() const;
  // `control` is a ProgID or a class id in braces.
  HRESULT DodajKontrolke(IDispatch* init_object, TextView control, std::optional<CString> caption,
                         Position position);
  HRESULT DodajGrid(TextView name, TextView sql, const Variant& parameters, TextView caption,
                    Position position);

  com::Weak<CComFlgObject> object_;
};

// The controls of a data object's dialog. No dialog of this module opens its controls to scripts, so every
// member answers E_NOTIMPL.
class QXAKontrolkiComponent final
    : private ModuleLock,
      public com::Dispatched<com::Implements<QXA::Kontrolki, ISupportErrorInfo>> {
 public:
  HRESULT InterfaceSupportsErrorInfo(const IID& iid) override;
  const com::MemberTable& Members() const override;
};
