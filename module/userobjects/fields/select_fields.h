#pragma once

#include "module/userobjects/fields/field_data.h"
#include "module/userobjects/fields/select_base.h"

// Answers the rows of a field's SQL with "1 = 1" for its "{filtr}", over the host's active connection.
_RecordsetPtr OpenWholeList(const IFactoryObjectFieldSelect& field);

// A choice among the rows of the field's SQL, whose first column is the id that the field keeps.
template <class I>
class CFactoryObjectSelectField : public CFactoryObjectFieldWithData,
                                  public CFactoryObjectSelectFieldBase<I> {
 public:
  // kErrChoiceNotInList for a whole number that the list does not hold; any other value passes.
  HRESULT CheckValue(const Variant& value) override;

 protected:
  explicit CFactoryObjectSelectField(FoFieldType type) : CFactoryObjectFieldWithData(type) {}
};

class CFactoryObjectChoiceField final : public CFactoryObjectSelectField<IFactoryObjectFieldSelect> {
 public:
  CFactoryObjectChoiceField() : CFactoryObjectSelectField(FoFieldType::kChoice) {}

 protected:
  bool HasChoiceMark() const override { return true; }
};

// A choice among the entries of one of the users' dictionaries.
class CFactoryObjectSlownikField final : public CFactoryObjectSelectField<IFactoryObjectFieldSlownik> {
 public:
  CFactoryObjectSlownikField() : CFactoryObjectSelectField(FoFieldType::kDictionary) {}

  LONG GetSlownikId() const override { return slownik_id_; }
  void SetSlownikId(LONG dictionary_id) override { slownik_id_ = dictionary_id; }

 private:
  LONG slownik_id_ = 0;
};

// A choice of a member of the staff.
class CFactoryObjectPersonelField final : public CFactoryObjectSelectField<IFactoryObjectFieldSelect> {
 public:
  CFactoryObjectPersonelField() : CFactoryObjectSelectField(FoFieldType::kStaff) {}

 protected:
  bool HasChoiceMark() const override { return true; }
};
