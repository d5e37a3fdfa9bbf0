// What scripts see of a user-defined object, and how its events reach them.

#include <algorithm>

#include "app/components/userobjects/user_object.h"
#include "module/host/userfields/value_fit.h"
#include "platform/com/member_table.h"

namespace app {
namespace {

// A user-defined object as scripts see it:
//   Wartosc(name) rw   the value of a field
//   Zdarzenia w        an object whose procedures hear the object's events
class FoScriptObject final : public com::Dispatched<com::Implements<IUnknown>> {
 public:
  // It keeps the host too, whose object this is and whose save writes it.
  explicit FoScriptObject(FoObject& object) : object_(&object), host_(object.main_item()) {}

  void Disconnect() {
    object_ = nullptr;
    host_ = nullptr;
  }

  const com::MemberTable& Members() const override {
    static const com::MemberTable table{
        com::Get(L"Wartosc", &FoScriptObject::GetWartosc),
        com::Put(L"Wartosc", &FoScriptObject::PutWartosc),
        com::Put(L"Zdarzenia",
                 [](FoScriptObject& self, const Variant& listener) {
                   self.object().SetEventListener(listener.Query<IDispatch>());
                 }),
    };
    return table;
  }

 private:
  // The host lets an object go when it reads its objects again, and the object lets this go when the
  // transaction that the host saved it in is rolled back.
  FoObject& object() {
    com::Require(object_ && object_->main_item(), CO_E_OBJNOTCONNECTED);
    return *object_;
  }

  Variant GetWartosc(TextView name) {
    Variant value;
    com::Check(object().FieldByName(name)->ReadFromRecordset(object_, &value));
    return value;
  }

  // The first change opens the host for editing, as any change of the host does; the fields that follow this
  // one are computed anew.
  void PutWartosc(TextView name, const Variant& value) {
    FoObject& changed = object();
    const FoFieldPtr field = changed.FieldByName(name);
    RequireScriptMaySet(*field);
    if (const com::Ptr<IFlgItem> host = host_) {
      ObjectState state = ObjectState::kNone;
      com::Check(host->GetItemState(&state));
      if (state == ObjectState::kRead) com::Check(host->LockItem());
    }
    com::Check(field->WriteToRecordset(object_, value));
    // The host's script object counts it among the changes that a save is to store.
    if (auto* holder = dynamic_cast<CComFlgObject*>(host_.get())) holder->NoteHeldChange();
    changed.definition()->NotifyFieldChanged(object_, name);
  }

  com::Ptr<FoObject> object_;
  com::Ptr<IFlgItem> host_;
};

}  // namespace

void FoObject::LetScriptObjectGo() {
  if (const com::Ptr<IDispatch> living = script_object_.Lock()) {
    if (auto* script = dynamic_cast<FoScriptObject*>(living.get())) script->Disconnect();
  }
  script_object_ = {};
}

HRESULT FoObject::GetScriptObject(com::Ptr<IDispatch>* object) {
  if (!object) return E_POINTER;
  return com::Guarded([&] {
    com::Ptr<IDispatch> living = script_object_.Lock();
    if (!living) {
      living = com::Make<FoScriptObject>(*this);
      script_object_ = living.get();
    }
    *object = living;
  });
}

}  // namespace app
