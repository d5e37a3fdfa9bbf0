#include "platform/ado/recordset/field.h"

#include "platform/ado/data_types.h"
#include "platform/ado/errors.h"
#include "platform/ado/recordset/recordset.h"

namespace ado {
namespace {

class RecordsetField final : public com::Dispatched<com::Implements<Field>> {
 public:
  RecordsetField(Recordset* recordset, LONG index) : recordset_(recordset), index_(index) {}

  CString GetName() override { return Column().name; }
  DataTypeEnum GetType() override { return DataTypeOf(Column().type); }
  LONG GetDefinedSize() override { return DefinedSizeOf(Column().type); }

  LONG GetAttributes() override {
    const tsql::Column& column = Column();
    LONG attributes = 0;
    if (recordset_->IsUpdatable(index_)) attributes |= adFldUpdatable;
    if (column.nullable) attributes |= adFldIsNullable | adFldMayBeNull;
    if (IsLong(column.type)) attributes |= adFldLong;
    if (column.key) attributes |= adFldKeyColumn;
    return attributes;
  }

  Variant GetValue() override { return recordset_->GetValue(index_); }
  void PutValue(const Variant& value) override { recordset_->PutValue(index_, value); }
  Variant GetOriginalValue() override { return recordset_->GetOriginalValue(index_); }

  const com::MemberTable& Members() const override {
    static const com::MemberTable table{
        com::Get(L"Name", &Field::GetName),
        com::Get(L"Type", &Field::GetType),
        com::Get(L"DefinedSize", &Field::GetDefinedSize),
        com::Get(L"Attributes", &Field::GetAttributes),
        com::Get(L"Value", &Field::GetValue).AsDefault(),
        com::Put(L"Value", &Field::PutValue).AsDefault(),
        com::Get(L"OriginalValue", &Field::GetOriginalValue),
    };
    return table;
  }

 private:
  const tsql::Column& Column() const {
    // The recordset may have been opened anew, with fewer columns.
    const Columns& columns = recordset_->GetRows().columns();
    if (index_ >= std::ssize(columns)) Refuse(adErrItemNotFound);
    return columns[index_];
  }

  com::Ptr<Recordset> recordset_;
  LONG index_;
};

}  // namespace

FieldPtr MakeField(Recordset* recordset, LONG index) { return com::Make<RecordsetField>(recordset, index); }

}  // namespace ado
