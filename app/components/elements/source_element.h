#pragma once

#include "app/components/elements/element_classes.h"

namespace app {

// Where validation puts the errors of an element: field i of its class is the control kFirstElementControl +
// i.
inline constexpr LONG kPageSourceElement = 11078;
inline constexpr LONG kFirstElementControl = 4200;

// The data object of a contractor, an employee, a cash desk or any other element of a fixed registry. New
// takes an IKPDodajParam, or nothing for an element that starts without an analytic number.
class SourceElement : public RegistryElement {
 public:
  // `description` is one of ElementClasses().
  explicit SourceElement(const ElementClass& description);

  const ElementClass& description() const { return description_; }

  HRESULT Update() override;

 protected:
  HRESULT InitNew(const Variant& parameter) override;
  HRESULT PostFetch(const Variant& id) override;
  HRESULT PostDuplicate(const Variant& source_id) override;
  HRESULT OnValidate() override;
  int Edit(CWnd* parent) override;
  CString GetDeleteName() override;
  CString GetLockName() override;
  void RefuseNumber(const ElementRole& role, TextView message, HRESULT hr) override;

 private:
  void EnsureAddress();
  void ApplyParameters(IKPDodajParam& parameters);
  void ValidateField(const ElementField& field);
  Variant Country();
  void Refuse(TextView column, TextView message, HRESULT hr);
  CString ElementName();

  const ElementClass& description_;
};

com::Ptr<SourceElement> MakeSourceElement(const ElementClass& description);

}  // namespace app
