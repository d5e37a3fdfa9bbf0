#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

#include "platform/com/error.h"
#include "platform/com/guid.h"
#include "platform/com/hresult.h"

// The root of all interfaces. It is a virtual base, so an object has one IUnknown and one count.
// Only platform/com calls these three; other code holds a com::Ptr and asks with com::Query.
struct IUnknown {
  static constexpr IID kIid{"{00000000-0000-0000-C000-000000000046}"};

  virtual HRESULT QueryInterface(const IID& iid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  virtual ~IUnknown() = default;
};

namespace com {

// Declares an interface:
//   struct IShape : com::Interface<"{...}"> { virtual HRESULT Area(double* area) = 0; };
//   struct ICircle : com::Interface<"{...}", IShape> { ... };
// An in-argument is a plain pointer that the callee does not own; an out-argument points at an owning
// value (com::Ptr, Variant, CString).
template <GUID Id, class Base = IUnknown>
struct Interface : virtual Base {
  static constexpr IID kIid = Id;
  using BaseInterface = Base;
};

// A counted reference. Calling through an empty one raises E_POINTER.
template <class T>
class Ptr {
 public:
  Ptr() = default;
  Ptr(std::nullptr_t) {}
  Ptr(T* object) : object_(object) {
    if (object_) object_->AddRef();
  }
  Ptr(const Ptr& other) : Ptr(other.object_) {}
  Ptr(Ptr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  template <class U>
  requires std::convertible_to<U*, T*> Ptr(const Ptr<U>& other) : Ptr(other.get()) {}
  ~Ptr() {
    if (object_) std::exchange(object_, nullptr)->Release();
  }

  Ptr& operator=(Ptr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }

  // Takes over the reference that QueryInterface handed out.
  static Ptr Adopt(void* object) {
    Ptr adopted;
    adopted.object_ = static_cast<T*>(object);
    return adopted;
  }

  T* get() const { return object_; }
  operator T*() const { return object_; }
  T* operator->() const {
    Require(object_, E_POINTER);
    return object_;
  }
  T& operator*() const { return *operator->(); }

 private:
  T* object_ = nullptr;
};

// The object's interface I; empty when it has none or there is no object.
template <class I>
Ptr<I> Query(IUnknown* object) {
  void* found = nullptr;
  if (object) Ignore(object->QueryInterface(I::kIid, &found));
  return Ptr<I>::Adopt(found);
}

// As Query, but raises E_POINTER or E_NOINTERFACE.
template <class I>
Ptr<I> Demand(IUnknown* object) {
  Require(object, E_POINTER);
  Ptr<I> found = Query<I>(object);
  Require(found, E_NOINTERFACE);
  return found;
}

// Whether the object has the interface of that id, for code that knows no more than the id.
inline bool Supports(IUnknown* object, const IID& iid) {
  void* found = nullptr;
  if (!object || FAILED(object->QueryInterface(iid, &found))) return false;
  object->Release();
  return true;
}

// Whether two interface pointers lead to one object.
inline bool SameObject(IUnknown* a, IUnknown* b) {
  return Query<IUnknown>(a).get() == Query<IUnknown>(b).get();
}

}  // namespace com

struct ISupportErrorInfo : com::Interface<"{DF0B3D60-548F-101B-8E65-08002B2BD119}"> {
  virtual HRESULT InterfaceSupportsErrorInfo(const IID& iid) = 0;
};

struct IPersist : com::Interface<"{0000010C-0000-0000-C000-000000000046}"> {
  virtual HRESULT GetClassID(CLSID* clsid) = 0;
};
