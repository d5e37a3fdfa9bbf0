#pragma once

#include "module/userobjects/fields/field_data.h"

// A number that a numbering format gives (CLSID_FoNumbering). On an object's tab the value is the number's
// text; on a parameter form it is the id of a format, which the host gets as the format's next number.
class CFactoryObjectNumberField final : public CFactoryObjectFieldWithData {
 public:
  CFactoryObjectNumberField() : CFactoryObjectFieldWithData(FoFieldType::kNumber) {}

  bool GetWidocznoscParametr() const override { return true; }
  // Empty without a host or without a format.
  Variant GetDisplayValue(CComFlgObject* host) const override;
  // Also refuses a number that another row holds, with kErrNumberTaken.
  void Validate(CComFlgObject& holder, CString* column) override;
};
