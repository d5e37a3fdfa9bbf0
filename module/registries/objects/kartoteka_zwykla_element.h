#pragma once

#include "module/host/elements/registry_element.h"

// An element of an own registry. New takes the registry's id and proposes the next analytic number; an
// element that is saved without one has no accounts.
class CCoKartotekaZwyklaElement : public RegistryElement {
 public:
  CCoKartotekaZwyklaElement();

  LONG registry_id() { return GetFieldLong(L"kwp_IdKartoteki"); }

 protected:
  HRESULT InitNew(const Variant& parameter) override;
  HRESULT PostDuplicate(const Variant& source_id) override;
  HRESULT OnValidate() override;
  int Edit(CWnd* parent) override;
  CString GetDeleteName() override;
  CString GetLockName() override;
  void RefuseNumber(const ElementRole& role, TextView message, HRESULT hr) override;
  LONG RegistryKey(const ElementRole& /*role*/) override { return registry_id(); }
};
