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
  // The text that names a record of the kind, as its type-ahead list shows it: a SELECT of one value
  // with %ld for the id.
  TextView text_sql;
};

// The look-up kinds: contractors, goods, accounts, employees and documents.
const LookupKind& LookupKindOf(FoFieldType type);
// Null for a type that names no other record.
const LookupKind* FindLookupKind(FoFieldType type);

// The text that names the record of that id, as the user knows it; empty for a record that is gone.
CString LookupText(const LookupKind& kind, LONG id);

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
