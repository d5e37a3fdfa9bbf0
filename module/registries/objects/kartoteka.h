#pragma once

#include "module/host/object/flg_object.h"

// What the data objects of the three kinds of registry share: a row of pk_Kartoteka with a unique name.
class Kartoteka : public CComFlgObject {
 public:
  // Whether an account of any year is linked to the registry. What its elements are is settled then.
  bool IsInUse();

  HRESULT CanDelete() override;

 protected:
  // `type` and `built_in` are what kw_Typ and kw_Wbudowana hold for the class.
  Kartoteka(const CLSID& clsid, std::span<const tagDataInfo> data_sets, LONG type, bool built_in);

  HRESULT InitNew(const Variant& parameter) override;
  HRESULT OnValidate() final;
  CString GetDeleteName() override;
  CString GetLockName() override;

  // The checks of the kind, which report through Refuse.
  virtual void ValidateDefinition() = 0;
  void Refuse(LONG control, TextView message, HRESULT hr);
  // Whether the column differs from what was loaded. Nothing in a new registry does.
  bool IsChanged(TextView column);

  static constexpr tagDataInfo kRegistryRow{
      .bstrName = L"Kartoteka", .bstrTable = L"pk_Kartoteka", .bstrKey = L"kw_Id"};

 private:
  void ValidateName();

  LONG type_;
  bool built_in_;
};
