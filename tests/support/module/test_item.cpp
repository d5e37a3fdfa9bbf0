#include "tests/support/module/test_item.h"

#include "app/components/elements/element_classes.h"
#include "module/host/object/data_sets.h"

namespace test {

LONG Item::id() const { return Obiekt_PodajRecordset(item_)->GetValue(0).ToLong(); }

_RecordsetPtr Item::RowWith(TextView column) const {
  return Obiekt_PodajRecordset(item_,
                               column.starts_with(L"adr_") ? app::kAddressPart : CFlgDataSets::kMainPart);
}

Variant Item::Get(TextView column) const { return RowWith(column)->GetValue(column); }

const Item& Item::Set(std::initializer_list<Column> columns) const {
  for (const Column& column : columns) RowWith(column.name)->PutValue(column.name, column.value);
  return *this;
}

HRESULT Item::Save() const {
  const HRESULT hr = item_->Validate();
  return FAILED(hr) ? hr : item_->Update();
}

CString Item::Fault() const {
  LONG count = 0;
  CString text;
  com::Check(item_->GetErrorCount(&count));
  if (count > 0) com::Check(item_->GetErrorText(count - 1, &text));
  return text;
}

}  // namespace test
