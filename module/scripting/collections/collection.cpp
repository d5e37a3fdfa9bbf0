#include "module/scripting/collections/collection.h"

#include "module/host/entry/borvalin_module.h"
#include "platform/tsql/session.h"

namespace {

// Walks a clone of the collection's rows, so that walks may nest. The whole walk reads one snapshot of the
// database, which also lets what its objects ask again and again be read once, and their own rows be taken
// from those of the collection.
class QXAEnumVARIANTComponent final : private ModuleLock, public com::Implements<IEnumVARIANT> {
 public:
  explicit QXAEnumVARIANTComponent(_KolekcjaImpl* collection)
      : snapshot_(collection->HoldSnapshot()),
        offer_(collection->OfferRows()),
        collection_(collection),
        rows_(collection->GetRecordset()->Clone()) {
    rows_->PutFilter(collection->GetRecordset()->GetFilter());
  }

  HRESULT Next(Variant* item) override {
    if (!item) return E_POINTER;
    return com::Guarded([&] {
      if (rows_->IsEOF()) return S_FALSE;
      *item = collection_->Element(rows_->GetAbsolutePosition());
      return Skip(1);
    });
  }

  HRESULT Skip(ULONG count) override {
    return com::Guarded([&] { rows_->Move(static_cast<LONG>(count)); });
  }

  HRESULT Reset() override {
    return com::Guarded([this] { rows_->MoveFirst(); });
  }

  HRESULT Clone(com::Ptr<IEnumVARIANT>* /*copy*/) override { return E_NOTIMPL; }

 private:
  std::shared_ptr<void> snapshot_;
  std::shared_ptr<void> offer_;
  com::Ptr<_KolekcjaImpl> collection_;
  _RecordsetPtr rows_;
};

com::Ptr<IEnumVARIANT> Enumerate(_KolekcjaImpl& collection) {
  return com::Make<QXAEnumVARIANTComponent>(&collection);
}

}  // namespace

std::shared_ptr<void> _KolekcjaImpl::HoldSnapshot() { return GetConnection()->GetSession().HoldSnapshot(); }

HRESULT _KolekcjaImpl::Disconnect() {
  return com::Guarded([this] {
    const com::Ptr<QXE::IObject> alive(this);
    ZwolnijElementy();
    return QXAItemOwner::Disconnect();
  });
}

const com::MemberTable& _KolekcjaImpl::Members() const {
  static const com::MemberTable table(
      QXAItemOwner::Members(), {
                                   com::Get(L"Element", &_KolekcjaImpl::Element).AsDefault(),
                                   com::Get(L"Liczba", &_KolekcjaImpl::Liczba),
                                   com::Enumerator([](_KolekcjaImpl& self) { return Enumerate(self); }),
                               });
  return table;
}
