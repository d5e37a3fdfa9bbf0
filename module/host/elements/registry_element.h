#pragma once

#include "module/api/registries/nadawanie_analityk.h"
#include "module/host/object/flg_object.h"

// One way in which a row can be an element of a registry. A contractor has two: supplier and customer.
struct ElementRole {
  bool AppliesTo(_Recordset& row) const { return !applies || applies(row); }

  LONG source_kind = 0;
  TextView number_column;
  // Whether the main row has the role; null when every row has it.
  bool (*applies)(_Recordset& row) = nullptr;
};

// The base of every data object whose rows are elements of registries. Its saves and deletes take the
// element's accounts along, in the same transaction. An element with postings keeps its number and its roles,
// and cannot be deleted.
class RegistryElement : public com::Extends<CComFlgObject, INumberedElement> {
 public:
  HRESULT Update() override;
  HRESULT Delete(IFlgDataFactory* factory, const Variant& id) override;
  HRESULT CanDelete() override;
  HRESULT AfterUpdate() override;
  HRESULT BeforeDelete() override;
  HRESULT SetAnalyticNumber(TextView analytic, const Variant& role) override;

 protected:
  // `roles` is not copied.
  RegistryElement(const FlgObjectClass& object_class, std::span<const ElementRole> roles)
      : Extends(object_class), roles_(roles) {}

  // Puts the next free number, if there is one, into the role.
  void ProposeNumber(const ElementRole& role);
  // Completes the numbers and reports their faults through RefuseNumber.
  void ValidateNumbers();

  virtual void RefuseNumber(const ElementRole& role, TextView message, HRESULT hr) = 0;
  // Whose sequence the role's numbers belong to.
  virtual LONG RegistryKey(const ElementRole& role) { return role.source_kind; }

 private:
  void ValidateNumber(const ElementRole& role);
  bool HasEntries(const ElementRole& role);

  std::span<const ElementRole> roles_;
};
