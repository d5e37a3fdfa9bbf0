#pragma once

#include "module/userobjects/fields/field_data.h"
#include "module/userobjects/fields/select_base.h"

// What a look-up field names, and how its window finds it.
struct LookupKind {
  FoFieldType type;
  CLSID type_ahead;
  CLSID lookup;
  TextView table;
  TextView key_column;
  HRESULT not_found;
  // Passed to the look-up window.
  LONG lookup_parameter;
};

// The look-up kinds: contractors, goods, accounts, employees and documents.
const LookupKind& LookupKindOf(FoFieldType type);

// The id of a record of another kind: a contractor, a goods item, an account, an employee or a document.
class CFactoryObjectInstynktField final : public CFactoryObjectFieldWithData,
                                          public CFactoryObjectSelectFieldBase<IFactoryObjectFieldSelect> {
 public:
  explicit CFactoryObjectInstynktField(const LookupKind& kind)
      : CFactoryObjectFieldWithData(kind.type), kind_(kind) {}

  const LookupKind& kind() const { return kind_; }

  // The kind's "not found" code for a whole number that names no record; any other value passes.
  HRESULT CheckValue(const Variant& value) override;

 protected:
  bool HasChoiceMark() const override { return true; }

 private:
  const LookupKind& kind_;
};
