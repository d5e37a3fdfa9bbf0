// How a script changes, saves and deletes a data object.

#include "module/host/scripts/object_script.h"

#include <algorithm>

#include "platform/base/scope_exit.h"

namespace {

// The part that holds an object's named attributes.
constexpr LONG kAttributesPart = 1;

// While it lives, the object saves and deletes inside the transaction that the script has opened, if any.
class COwnerTransactionProbe {
 public:
  explicit COwnerTransactionProbe(CComFlgObject& object)
      : object_(object),
        switched_off_(object.uses_transaction() && ActiveConnection(object.factory())->InTransaction()) {
    if (switched_off_) com::Check(object_.SetUseTransaction(false));
  }
  COwnerTransactionProbe(const COwnerTransactionProbe&) = delete;
  COwnerTransactionProbe& operator=(const COwnerTransactionProbe&) = delete;
  ~COwnerTransactionProbe() {
    if (switched_off_) com::Ignore(object_.SetUseTransaction(true));
  }

 private:
  CComFlgObject& object_;
  const bool switched_off_;
};

// Writes the object's flag as a step of its save, so that a refused save leaves no flag behind.
class FlagWriter final : public com::Implements<IStateChangeObserver> {
 public:
  explicit FlagWriter(CComFlgObject& object) : object_(object) {}

  HRESULT OnSaving() override { return S_OK; }
  HRESULT OnSaved() override { return object_.ZapiszFlage(); }
  HRESULT OnDeleted() override { return S_OK; }
  HRESULT OnCommitted() override { return S_OK; }
  HRESULT OnRolledBack() override { return S_OK; }

 private:
  CComFlgObject& object_;
};

// The field's own message says more than that of its code.
void Validate(CComFlgObject& object) {
  const std::size_t known = object.errors().size();
  const HRESULT hr = object.Validate();
  if (FAILED(hr) && object.errors().size() > known) throw _com_error(hr, object.errors()[known].message);
  com::Check(hr);
}

}  // namespace

com::Ptr<CComFlgObject> _Tv2ObiektBase::DataObject() {
  if (const auto object = object_.Lock(); object && !writes_.empty()) FollowRollback(*object);
  com::Ptr<CComFlgObject> object = object_.Lock();
  com::Require(object, CO_E_OBJNOTCONNECTED);
  return object;
}

void _Tv2ObiektBase::WatchWrite(CComFlgObject& object, bool inserted) {
  auto fate = ActiveConnection(object.factory())->GetSession().WatchFate();
  if (writes_.empty() || writes_.back().fate != fate) writes_.push_back({std::move(fate), inserted});
}

void _Tv2ObiektBase::FollowRollback(CComFlgObject& object) {
  const auto undone = [](const Write& write) { return *write.fate == tsql::Fate::kRolledBack; };
  const auto first = std::ranges::find_if(writes_, undone);
  if (first != writes_.end() && first->inserted) {
    // Its id is free again, and may already be that of another object.
    Unlock();
    object_ = {};
  } else if (first != writes_.end()) {
    // Unlocking makes a deleted object a stored one again.
    if (object.state() == ObjectState::kNone) com::Check(object.UnlockItem());
    object.Reread();
    changes_lost_ = true;
    held_changes_at_loss_ = object.held_changes();
  }
  std::erase_if(writes_, [](const Write& write) { return *write.fate != tsql::Fate::kPending; });
}

// A script that merely repeats its save would take the success for its changes being stored.
void _Tv2ObiektBase::RefuseLostSave(const CComFlgObject& object) const {
  if (!changes_lost_ || object.held_changes() != held_changes_at_loss_) return;
  throw _com_error(
      kErrChangedByAnotherUser,
      L"Zmiany obiektu wycofano razem z transakcją. Przed zapisem trzeba je wprowadzić ponownie.");
}

HRESULT _Tv2ObiektBase::Disconnect() {
  const KeptValues dropped = std::exchange(kept_, {});
  return IObjectImpl::Disconnect();
}

HRESULT _Tv2ObiektBase::GetInnerObject(com::Ptr<IUnknown>* inner) {
  return com::Guarded([&] { return com::Store(inner, DataObject()); });
}

HRESULT _Tv2ObiektBase::GetId(Variant* id) {
  return com::Guarded([&] { return DataObject()->GetCtx(id); });
}

void _Tv2ObiektBase::FinalRelease() {
  com::Ignore(com::Guarded([this] { Unlock(); }));
  IObjectImpl::FinalRelease();
}

void _Tv2ObiektBase::Unlock() {
  const com::Ptr<CComFlgObject> object = object_.Lock();
  if (object && object->lock().IsLocked()) com::Check(object->UnlockItem());
}

void _Tv2ObiektBase::SprawdzEdycje() {
  const auto object = DataObject();
  com::Require(object->SprawdzProfilProduktow(), kErrNotInProductProfile);
  NoteChange();
  if (object->state() != ObjectState::kRead) return;
  if (!com::Check(object->CanEdit())) throw _com_error(kErrObjectLocked, object->notice().text);
  com::Check(object->LockItem());
}

Variant _Tv2ObiektBase::ReadColumn(TextView column, VARTYPE type) {
  Variant value = DataObject()->GetFieldValue(column);
  com::Require(value.vt() == type, E_UNEXPECTED);
  return value;
}

void _Tv2ObiektBase::WriteColumn(TextView column, const Variant& value) {
  SprawdzEdycje();
  const auto object = DataObject();
  com::Require(object->GetNamedFlags(column) == 0, kErrChangeBlocked);
  object->SetField(column, value);
}

void _Tv2ObiektBase::Wyswietl(bool read_only) {
  const com::Ptr<IFlgItemView> view = DataObject();
  com::Check(read_only ? view->Show(GetParentWindow(), GetInstance())
                       : view->Edit(GetParentWindow(), GetInstance()));
}

void _Tv2ObiektBase::Zapisz() {
  const auto object = DataObject();
  RefuseLostSave(*object);
  SprawdzEdycje();
  if (object->state() == ObjectState::kEditing && object->rights().edit != 0) {
    com::Check(GetInstance()->CheckPermission(object->rights().edit, nullptr));
  }
  Validate(*object);

  const auto flag_writer = com::Make<FlagWriter>(*object);
  com::Check(object->Advise(flag_writer));
  const base::ScopeExit unadvise([&] { return object->Unadvise(flag_writer); });
  const COwnerTransactionProbe probe(*object);
  const bool inserted = object->IsNew();
  com::Check(object->Update());
  WatchWrite(*object, inserted);
}

void _Tv2ObiektBase::Drukuj(bool with_window) {
  com::Require(with_window, E_NOTIMPL);
  com::Check(DataObject()->Print(GetParentWindow(), GetInstance()));
}

void _Tv2ObiektBase::Usun(bool with_window) {
  const auto object = DataObject();
  const COwnerTransactionProbe probe(*object);
  com::Check(with_window ? object->DeleteItem(GetParentWindow(), GetInstance())
                         : object->Delete(GetDataFactory(), Variant(object->id())));
  if (object->state() == ObjectState::kNone) WatchWrite(*object, false);
}

void _Tv2ObiektBase::Zamknij() {
  Unlock();
  com::Check(Disconnect());
}

void _Tv2ObiektBase::PutAtrybut(TextView name, const Variant& value) {
  SprawdzEdycje();
  com::Check(DataObject()->SetAttribute(kAttributesPart, name, value.ToText()));
}

const com::MemberTable& _Tv2ObiektBase::Members() const {
  using Self = _Tv2ObiektBase;
  using Switch = std::optional<bool>;
  static const com::MemberTable table(
      WithExtraMembers(IObjectImpl::Members()),
      {
          com::Get(L"Id", &Self::GetId).AsDefault(),
          com::Method(L"Wyswietl", [](Self& self, Switch read_only) { self.Wyswietl(read_only == true); }),
          com::Method(L"Zapisz", &Self::Zapisz),
          com::Method(L"Drukuj", [](Self& self, Switch with_window) { self.Drukuj(with_window == true); }),
          com::Method(L"Usun", [](Self& self, Switch with_window) { self.Usun(with_window == true); }),
          com::Method(L"Zamknij", &Self::Zamknij),
          com::Get(L"Atrybut",
                   [](Self& self, TextView name, Variant* value) {
                     return self.DataObject()->GetAttribute(kAttributesPart, name, value);
                   }),
          com::Put(L"Atrybut", &Self::PutAtrybut),
          com::Get(L"MoznaEdytowac", [](Self& self) { return self.DataObject()->CanEdit() == S_OK; }),
          com::Get(L"MoznaUsunac", [](Self& self) { return self.DataObject()->CanDelete() == S_OK; }),
          com::Get(L"Flaga", [](Self& self, CString* name) { return self.DataObject()->PodajFlage(name); }),
          com::Put(L"Flaga",
                   [](Self& self, TextView name) {
                     self.SprawdzEdycje();
                     return self.DataObject()->UstawFlage(name);
                   }),
          com::Get(L"KomentarzFlagi",
                   [](Self& self, CString* text) { return self.DataObject()->PodajKomentarzFlagi(text); }),
          com::Put(L"KomentarzFlagi",
                   [](Self& self, TextView text) {
                     self.SprawdzEdycje();
                     return self.DataObject()->UstawKomentarzFlagi(text);
                   }),
      });
  return table;
}
