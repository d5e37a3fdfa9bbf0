#pragma once

#include "platform/ado/ado.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/interfaces/item.h"

namespace test {

struct Column {
  TextView name;
  Variant value;
};

// A data object, as a caller of the module sees it.
class Item {
 public:
  explicit Item(com::Ptr<IFlgItem> item) : item_(std::move(item)) {}
  explicit Item(const CLSID& clsid) : Item(com::Create<IFlgItem>(clsid)) {}

  IFlgItem* operator->() const { return item_; }
  IFlgItem* item() const { return item_; }
  LONG id() const;

  // A column is looked for in the main row, and then in a registry element's address.
  Variant Get(TextView column) const;
  const Item& Set(std::initializer_list<Column> columns) const;
  // Validate, then Update.
  HRESULT Save() const;
  // The text of the last fault that validation found.
  CString Fault() const;

 private:
  _RecordsetPtr RowWith(TextView column) const;

  com::Ptr<IFlgItem> item_;
};

}  // namespace test
