#include "module/scripting/collections/object_set.h"

#include "module/scripting/collections/sql_fragments.h"
#include "platform/tessaran/sql.h"

std::shared_ptr<ado::RowsOnHand> QXAObjectSet::ReadRows() {
  if (!filter_.empty()) RequireCondition(filter_);
  if (!order_.empty()) RequireOrderList(order_);
  // A line comment at the end of either ends with its line, as it did where it was checked.
  const CString condition = filter_.empty() ? CString() : SqlText(L"AND (%ls\n)", filter_);
  const CString order = order_.empty() ? CString() : SqlText(L"ORDER BY %ls\n", order_);
  return ado::RowsOnHand::Read(GetConnection(), GetSql(condition, order));
}

_RecordsetPtr QXAObjectSet::GetRecordset() {
  if (rows_) return rows_->rows();
  rows_ = ReadRows();
  return rows_->rows();
}

// The objects stay those of the first use; rows that were read before this snapshot are read again.
std::shared_ptr<void> QXAObjectSet::OfferRows() {
  GetRecordset();
  return (rows_->Holds(GetConnection()) ? rows_ : ReadRows())->Offer();
}

com::Ptr<IDispatch> QXAObjectSet::Element(LONG index) {
  const _RecordsetPtr rows = GetRecordset();
  rows->PutAbsolutePosition(index);
  return ElementWgKlucza(rows->GetValue(L"#Id"));
}

bool QXAObjectSet::Istnieje(const Variant& key) {
  Variant id;
  com::Check(com::Query<QXE::IObjectManager>(owner())->ResolveId(key, &id));
  if (id.vt() != VT_I4) return false;
  GetRecordset();
  return rows_->HasKey(id.ToLong());
}

com::Ptr<IDispatch> QXAObjectSet::ElementWgKlucza(const Variant& key) {
  com::Ptr<IDispatch> item;
  if (Istnieje(key)) com::Check(com::Query<QXE::IObjectManager>(owner())->LoadObject(key, &item));
  return item;
}

CString& QXAObjectSet::ContextValue(LONG index) {
  com::Require(index == kFilter || index == kOrder, E_UNEXPECTED);
  return index == kFilter ? filter_ : order_;
}

// The out is checked before the index.
HRESULT QXAObjectSet::GetValue(LONG index, Variant* value) {
  if (!value) return E_INVALIDARG;
  return com::Guarded([&] { *value = ContextValue(index); });
}

HRESULT QXAObjectSet::SetValue(LONG index, const Variant& value) {
  return com::Guarded([&] { ContextValue(index) = value.ToText(); });
}

const com::MemberTable& QXAObjectSet::Members() const {
  static const com::MemberTable table(
      _KolekcjaImpl::Members(), {
                                    com::Get(L"ElementWgKlucza", &QXAObjectSet::ElementWgKlucza),
                                    com::Method(L"Istnieje", &QXAObjectSet::Istnieje),
                                    com::Get(L"Filtr", [](QXAObjectSet& self) { return self.filter_; }),
                                    com::Get(L"Porzadek", [](QXAObjectSet& self) { return self.order_; }),
                                });
  return table;
}
