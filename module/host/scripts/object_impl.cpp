#include "module/host/scripts/object_impl.h"

#include "module/api/class_ids.h"
#include "module/host/reporting/report_error.h"
#include "platform/com/activation/classes.h"

namespace {

constexpr LONG kNoKey = -1;

com::Ptr<QXA::Aplikacja> ApplicationOf(IObjectImpl& object) {
  com::Ptr<IUnknown> application;
  com::Check(object.GetApplication(&application));
  return com::Demand<QXA::Aplikacja>(application);
}

com::Ptr<IDispatch> ParentOf(IObjectImpl& object) {
  com::Require(object.owner(), E_UNEXPECTED);
  return com::Demand<IDispatch>(object.owner());
}

}  // namespace

HRESULT IObjectImpl::SetOwner(QXE::IObject* owner) {
  if (owner) disconnected_ = false;
  owner_ = owner;
  return S_OK;
}

HRESULT IObjectImpl::AttachChild(QXE::IObject* child) { return child ? child->SetOwner(this) : E_POINTER; }

HRESULT IObjectImpl::ReleaseChild(QXE::IObject* child) {
  return child ? child->SetOwner(nullptr) : E_POINTER;
}

HRESULT IObjectImpl::Disconnect() {
  // The copy keeps the owner alive through its own call: this object may hold its last reference.
  if (const com::Ptr<QXE::IObject> owner = owner_) com::Ignore(owner->ReleaseChild(this));
  disconnected_ = true;
  return S_OK;
}

void IObjectImpl::FinalRelease() { com::Ignore(IObjectImpl::Disconnect()); }

HRESULT IObjectImpl::GetContext(com::Ptr<QXE::IApplicationContext>* context) {
  return owner_ ? owner_->GetContext(context) : E_POINTER;
}

HRESULT IObjectImpl::GetInstance(IFlgInstancePtr* instance) {
  return owner_ ? owner_->GetInstance(instance) : E_POINTER;
}

HRESULT IObjectImpl::GetApplication(com::Ptr<IUnknown>* application) {
  return owner_ ? owner_->GetApplication(application) : E_POINTER;
}

HRESULT IObjectImpl::GetOwner(com::Ptr<QXE::IObject>* owner) {
  return owner_ ? com::Store(owner, owner_) : E_UNEXPECTED;
}

HRESULT IObjectImpl::GetId(Variant* id) { return com::Store(id, kNoKey); }

HRESULT IObjectImpl::InterfaceSupportsErrorInfo(const IID& iid) {
  return iid == ScriptInterface() || iid == QXE::IObject::kIid ? S_OK : S_FALSE;
}

HRESULT IObjectImpl::Invoke(DISPID id, unsigned flags, std::span<Variant> args, Variant* result) {
  const com::Ptr<IDispatch> alive(this);
  const HRESULT hr = disconnected_ ? CO_E_OBJNOTCONNECTED : Dispatched::Invoke(id, flags, args, result);
  return FAILED(hr) ? ReportError(hr) : hr;
}

const com::MemberTable& IObjectImpl::Members() const {
  static const com::MemberTable table{
      com::Get(L"Aplikacja", [](IObjectImpl& self) { return ApplicationOf(self); }),
      com::Get(L"Rodzic", [](IObjectImpl& self) { return ParentOf(self); }),
      com::Get(L"OpisObiektu", [](IObjectImpl&) { return L"Obiekt QX dla Aplikacji"; }),
      com::Get(L"OpisObiektuXml", [](IObjectImpl&) { return L"<xml>Obiekt QX dla Aplikacji</xml>"; }),
      com::Get(L"Zarezerwowane", [](IObjectImpl&) { return LONG{0}; }),
  };
  return table;
}

HRESULT IObjectImpl::ReportError(HRESULT hr) const {
  return ReportErrorText(CLSID_DefaultScriptErrorSource, ScriptInterface(), hr, com::ErrorText(hr));
}

IFlgInstancePtr IObjectImpl::GetInstance() {
  IFlgInstancePtr instance;
  com::Check(GetInstance(&instance));
  return instance;
}

com::Ptr<IFlgWnd> IObjectImpl::GetParentWindow() {
  com::Ptr<QXE::IApplicationContext> context;
  com::Check(GetContext(&context));
  return context;
}

com::Ptr<QXE::IObject> IObjectImpl::CreateChild(const CLSID& clsid) {
  const auto child = com::Create<QXE::IObject>(clsid);
  com::Check(AttachChild(child));
  return child;
}
