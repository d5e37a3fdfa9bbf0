#pragma once

#include <optional>

#include "module/host/object/flg_object.h"
#include "module/host/userfields/fo_helper.h"

// A data object to whose type users may attach objects of their own definition, shown as tabs. A derived
// class that overrides one of the hooks below calls this class's version from its own.
class CComFlgObjectFO : public CComFlgObject {
 public:
  // Null when the edition or the user's product profile has no user-defined objects.
  CFoHelper* GetFoHelper() { return fo_helper_ ? &*fo_helper_ : nullptr; }
  // The script object of the attached definition with that id or key. E_NOTIMPL without a helper.
  HRESULT GetFoFieldValue(const Variant& key, Variant* value);

  HRESULT AfterUpdate() override;
  HRESULT BeforeDelete() override;

 protected:
  explicit CComFlgObjectFO(const FlgObjectClass& object_class);

  HRESULT InitNew(const Variant& parameter) override;
  HRESULT PostFetch(const Variant& id) override;
  HRESULT PostDuplicate(const Variant& source_id) override;
  HRESULT OnLocked() override;
  HRESULT OnUnlocked() override;
  HRESULT OnValidate() override;

 private:
  template <class Step>
  HRESULT RunFoStep(Step step);

  std::optional<CFoHelper> fo_helper_;
};
