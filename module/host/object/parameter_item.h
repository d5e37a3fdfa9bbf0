#pragma once

#include <vector>

#include "module/host/object/flg_object.h"
#include "module/host/sql/ado_komenda.h"
#include "platform/tessaran/sql.h"

// A data object that can stand for one item of the register of parameters (par__Ewid). When the class names
// the column that holds the item's id, and the object was given an item id, Fetch and Delete find the row by
// that column and ignore the id that they are passed.
template <class Base>
class CFlgParameterItemImpl : public com::Extends<Base, IFlgParameterItem> {
 public:
  HRESULT Fetch(IFlgDataFactory* factory, const Variant& id) override {
    return com::Guarded([&] { return Base::Fetch(factory, Prepare() ? item_id_ : id); });
  }

  HRESULT Delete(IFlgDataFactory* factory, const Variant& id) override {
    return com::Guarded([&] { return Base::Delete(factory, Prepare() ? item_id_ : id); });
  }

  HRESULT SetItemId(const Variant& id) override {
    return com::Guarded([&] { item_id_ = id.Target(); });
  }

  HRESULT NewFromItem(IFlgDataFactory* factory, IFlgDataSet* source) override {
    if (!IsKeptByItem() || !table_by_item_.empty()) return S_OK;
    if (!source) return E_POINTER;
    return com::Guarded([&] {
      Variant source_id;
      com::Check(source->GetCtx(&source_id));
      com::Check(this->New(factory, Variant::Null()));
      this->CopyDataFrom(source);
      com::Check(this->PostDuplicate(source_id));
      this->SetField(item_column_, item_id_);
    });
  }

  HRESULT GetDescription(CString* text) override {
    if (!text) return E_INVALIDARG;
    if (item_id_.IsNull()) return S_FALSE;
    return com::Guarded([&] {
      CAdoKomenda command(this->GetConnection(), adVarChar, kNameLength);
      command.DodajParametr(item_id_.ToLong());
      const Variant name = command.Wykonaj(L"SELECT ?=pe_Nazwa\nFROM par__Ewid\nWHERE pe_Id = ?\n");
      return name.vt() == VT_BSTR ? com::Store(text, name.text()) : E_FAIL;
    });
  }

  HRESULT GetValueByKey(IFlgDataFactory* factory, const Variant& item_id, Variant* key) override {
    if (!key) return E_INVALIDARG;
    *key = Variant::Null();
    if (item_column_.empty()) return S_OK;
    return com::Guarded([&] {
      const tagDataInfo& main = declared_table_.front();
      CAdoKomenda command(SelectConnection(factory));
      command.DodajParametr(item_id.LongOr(0));
      const Variant found = command.Wykonaj(
          SqlText(L"SELECT ?=%ls FROM %ls WHERE %ls = ?", main.bstrKey, main.bstrTable, item_column_));
      return found.vt() == VT_I4 ? com::Store(key, found) : E_FAIL;
    });
  }

 protected:
  // `item_column` is a constant, like the class's table.
  explicit CFlgParameterItemImpl(const FlgObjectClass& object_class, TextView item_column = {})
      : com::Extends<Base, IFlgParameterItem>(object_class),
        item_column_(item_column),
        declared_table_(object_class.data_sets) {}

 private:
  static constexpr LONG kNameLength = 50;

  bool IsKeptByItem() const { return !item_column_.empty() && !item_id_.IsNull(); }

  // Makes the item's column the key, if the row is to be found by it.
  bool Prepare() {
    if (!IsKeptByItem()) return false;
    if (table_by_item_.empty()) {
      table_by_item_.assign(declared_table_.begin(), declared_table_.end());
      table_by_item_.front().bstrKey = item_column_;
      com::Check(this->SetDataInfo(table_by_item_));
    }
    return true;
  }

  TextView item_column_;
  std::span<const tagDataInfo> declared_table_;
  std::vector<tagDataInfo> table_by_item_;
  Variant item_id_ = Variant::Null();
};
