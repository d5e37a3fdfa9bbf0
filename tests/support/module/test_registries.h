#pragma once

#include "tests/support/module/test_chart.h"

namespace test {

// The data object of a registry or of an element, as a caller sees it.
class Item {
 public:
  explicit Item(com::Ptr<IFlgItem> item) : item_(std::move(item)) {}
  explicit Item(const CLSID& clsid) : Item(com::Create<IFlgItem>(clsid)) {}

  IFlgItem* operator->() const { return item_; }
  IFlgItem* item() const { return item_; }
  LONG id() const;

  // A column is looked for in the main row, and then in the element's address.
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

// A chart test whose registries and elements go through their data objects. `key` is a source kind or the id
// of an own registry. Helpers that answer no HRESULT raise their failures.
class RegistryTest : public ChartTest {
 protected:
  Item NewItem(const CLSID& clsid, const Variant& parameter = {});
  // Fetched and locked.
  Item EditItem(const CLSID& clsid, LONG id);
  LONG AddFilteredRegistry(TextView name, LONG source_kind, std::initializer_list<Column> filters);

  // Named, and with the proposed analytic number.
  Item NewElement(LONG key, TextView name);
  LONG AddElement(LONG key, TextView name, std::initializer_list<Column> columns = {});
  Item EditElement(LONG key, LONG id);
  HRESULT ChangeElement(LONG key, LONG id, std::initializer_list<Column> columns);
  HRESULT DeleteElement(LONG key, LONG id);

  HRESULT LinkAccount(TextView number, const std::vector<LONG>& registries, bool settlement = false,
                      LONG year_id = 0);
  // Adds a synthetic account and links it.
  void AddLinkedAccount(TextView number, const std::vector<LONG>& registries, bool settlement = false,
                        LONG year_id = 0);
};

}  // namespace test
