#include "module/scripting/collections/iterator.h"

const com::MemberTable& QXAIterator::Members() const {
  static const com::MemberTable table{
      com::Get(L"Liczba", &QXAIterator::Liczba),
      com::Enumerator([](QXAIterator& self) {
        com::Check(self.Reset());
        return com::Ptr<IEnumVARIANT>(&self);
      }),
  };
  return table;
}

QXAIteratorRS::QXAIteratorRS(_Recordset* rows, const Variant& column) {
  if (!rows || !rows->IsOpen()) return;
  rows_ = rows->Copy();
  rows_->PutFilter(rows->GetFilter());
  rows_->PutSort(rows->GetSort());
  field_ = column.vt() == VT_BSTR ? rows_->GetField(column.text()) : rows_->GetField(column.ToLong());
}

HRESULT QXAIteratorRS::Next(Variant* item) {
  if (!item) return E_POINTER;
  *item = {};
  return com::Guarded([&] {
    if (!rows_ || rows_->IsEOF()) return S_FALSE;
    *item = field_->GetValue();
    return Skip(1);
  });
}

HRESULT QXAIteratorRS::Skip(ULONG count) {
  return rows_ ? com::Guarded([&] { rows_->Move(static_cast<LONG>(count)); }) : S_FALSE;
}

HRESULT QXAIteratorRS::Reset() {
  return rows_ && SUCCEEDED(com::Guarded([this] { rows_->MoveFirst(); })) ? S_OK : S_FALSE;
}
