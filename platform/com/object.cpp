#include "platform/com/object.h"

namespace com {
namespace {

// The count of an object that is being destroyed: references taken and given back meanwhile cannot
// bring it to zero a second time.
constexpr ULONG kDying = 0xC0000001;

// Asks an object for itself as an Object, uncounted. Answered before an aggregated object would pass the
// question to its outer object, so that each object answers for itself.
constexpr IID kObjectItself{"{B4EFCEDA-F5E8-4E04-8FC9-31A53B482FA2}"};

}  // namespace

Object::~Object() = default;

HRESULT Object::QueryInterface(const IID& iid, void** object) {
  if (iid == kObjectItself) {
    if (!object) return E_POINTER;
    *object = this;
    return S_OK;
  }
  return outer_ ? outer_->QueryInterface(iid, object) : QueryOwnInterface(iid, object);
}

Object* Object::Of(IUnknown* unknown) {
  if (!unknown) return nullptr;
  void* answer = nullptr;
  // An implementation of its own may pass questions that it does not know to another object: the answer
  // counts only when it is the very object asked.
  if (SUCCEEDED(unknown->QueryInterface(kObjectItself, &answer))) {
    auto* found = static_cast<Object*>(answer);
    if (dynamic_cast<void*>(found) == dynamic_cast<void*>(unknown)) return found;
  }
  return dynamic_cast<Object*>(unknown);
}

ULONG Object::AddRef() { return outer_ ? outer_->AddRef() : ++references_; }

ULONG Object::Release() { return outer_ ? outer_->Release() : ReleaseOwn(); }

void* Object::FindInterface(const IID& iid) {
  return iid == IUnknown::kIid ? static_cast<IUnknown*>(this) : nullptr;
}

HRESULT Object::QueryOwnInterface(const IID& iid, void** object) {
  if (!object) return E_POINTER;
  *object = FindInterface(iid);
  if (!*object) return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

ULONG Object::ReleaseOwn() {
  if (--references_ > 0) return references_;
  references_ = kDying;
  // An object is often released while a failure is on its way to the caller.
  const ErrorInfoKeeper keeper;
  FinalRelease();
  life_token_.reset();
  delete this;
  return 0;
}

std::weak_ptr<void> Object::LifeToken() {
  if (!life_token_) life_token_ = std::make_shared<char>();
  return life_token_;
}

Aggregate::Aggregate(Ptr<Object> inner, IUnknown* outer) : inner_(inner) {
  inner->AddRef();
  inner = nullptr;
  inner_->outer_ = outer;
}

Aggregate::~Aggregate() { inner_->ReleaseOwn(); }

HRESULT Aggregate::QueryInterface(const IID& iid, void** object) {
  return iid == IUnknown::kIid ? Object::QueryInterface(iid, object) : inner_->QueryOwnInterface(iid, object);
}

}  // namespace com
