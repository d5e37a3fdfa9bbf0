#include "platform/ado/collection.h"

#include "platform/ado/data_types.h"

namespace ado {

const com::MemberTable& Collection::Members() const {
  static const com::MemberTable table{
      com::Get(L"Count", &Collection::Count),
      com::Get(L"Item", &Collection::Item).AsDefault(),
      com::Put(L"Item", &Collection::PutItem).AsDefault(),
      com::Enumerator(&Collection::Enumerate),
  };
  return table;
}

Variant Collection::Item(const Variant& key) {
  const Variant plain = PlainValue(key);
  return plain.vt() == VT_BSTR ? ItemNamed(plain.text()) : ItemAt(plain.ToLong());
}

void Collection::PutItem(const Variant& key, const Variant& value) {
  com::PutProperty(Item(key).Query<IDispatch>(), L"Value", value);
}

com::Ptr<IEnumVARIANT> Collection::Enumerate() {
  std::vector<Variant> items;
  for (LONG index = 0; index < Count(); ++index) items.push_back(ItemAt(index));
  return com::MakeEnumerator(std::move(items));
}

}  // namespace ado
