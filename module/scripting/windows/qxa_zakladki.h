#pragma once

#include "module/host/entry/borvalin_module.h"
#include "module/host/object/flg_object.h"
#include "module/host/scripts/object_impl.h"
#include "module/moduleui/dialogs/embedded_script_object.h"

class CFlgPropertyDlg;

// The tabs of a sheet as scripts see them. Its members answer E_UNEXPECTED while its owner has no open sheet,
// and CO_E_OBJNOTCONNECTED once the owner is gone.
class _Tv2QXAZakladki : private ModuleLock, public _QXAImpl<QXA::Zakladki> {
 public:
  HRESULT InterfaceSupportsErrorInfo(const IID& iid) override;
  const com::MemberTable& Members() const override;

 private:
  using Position = std::optional<LONG>;

  // Null without an open sheet. Raises once the owner is gone.
  virtual _Tv2Zakladki* FindTabs() const = 0;
  _Tv2Zakladki& tabs() const;
  // `control` is a ProgID or a class id in braces.
  HRESULT DodajKontrolke(IDispatch* init_object, TextView control, std::optional<CString> caption,
                         Position position);
  HRESULT DodajGrid(TextView name, TextView sql, const Variant& parameters, TextView caption,
                    Position position);
};

// Those of a data object's dialog.
class QXAZakladkiComponent final : public _Tv2QXAZakladki {
 public:
  explicit QXAZakladkiComponent(CComFlgObject* object) : object_(object) {}

 private:
  _Tv2Zakladki* FindTabs() const override;

  com::Weak<CComFlgObject> object_;
};

// Makes those of a sheet without a data object, for CFlgPropertyDlg::GetTabsScriptObject.
std::unique_ptr<EmbeddedScriptObject> EmbedQXAZakladki(CFlgPropertyDlg& sheet);

// The controls of a data object's dialog. No dialog of this module opens its controls to scripts, so every
// member answers E_NOTIMPL.
class QXAKontrolkiComponent final
    : private ModuleLock,
      public com::Dispatched<com::Implements<QXA::Kontrolki, ISupportErrorInfo>> {
 public:
  HRESULT InterfaceSupportsErrorInfo(const IID& iid) override;
  const com::MemberTable& Members() const override;
};
