#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "platform/com/unknown.h"

namespace com {

// The reference count and the interface look-up of every object. All objects live on one thread.
class Object : public virtual IUnknown {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  HRESULT QueryInterface(const IID& iid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;

  // The object whose interface `unknown` is, not counted; null for null and for an implementation that is no
  // Object. What dynamic_cast finds, without walking the object's classes: an object's links back to its
  // owners are made often, and the owners have many classes.
  static Object* Of(IUnknown* unknown);

 protected:
  Object() = default;
  ~Object() override;

  // The interface of that id, not counted, or null. Implements and Extends write this; override it only
  // for an interface that is offered on a condition.
  virtual void* FindInterface(const IID& iid);
  // Runs once the object is whole and counted. It may throw, which undoes the creation.
  virtual void FinalConstruct() {}
  // Runs at the last release, while the object is still whole. It must not throw.
  virtual void FinalRelease() {}

 private:
  template <class T, class... Args>
  friend Ptr<T> Make(Args&&... args);
  template <class T>
  friend class Weak;
  friend class Aggregate;

  HRESULT QueryOwnInterface(const IID& iid, void** object);
  ULONG ReleaseOwn();
  std::weak_ptr<void> LifeToken();

  ULONG references_ = 0;
  IUnknown* outer_ = nullptr;
  std::shared_ptr<void> life_token_;
};

namespace detail {

template <class I>
void* FindInChain(I* object, const IID& iid) {
  if constexpr (std::is_same_v<I, IUnknown>) {
    return nullptr;
  } else {
    return iid == I::kIid ? object : FindInChain<typename I::BaseInterface>(object, iid);
  }
}

}  // namespace detail

// The list of bases is the interface map; the interfaces that they derive from are answered too.
//   class Circle : public com::Implements<ICircle, IPersist> { ... };
//   class Wheel : public com::Extends<Circle, IWheel> { ... };
template <class Base, class... Interfaces>
class Extends : public Base, public virtual Interfaces... {
 protected:
  using Base::Base;

  void* FindInterface(const IID& iid) override {
    void* found = nullptr;
    if (((found = detail::FindInChain<Interfaces>(this, iid)) || ...)) return found;
    return Base::FindInterface(iid);
  }
};

template <class... Interfaces>
using Implements = Extends<Object, Interfaces...>;

// The one way to make an object.
template <class T, class... Args>
Ptr<T> Make(Args&&... args) {
  Ptr<T> object(new T(std::forward<Args>(args)...));
  static_cast<Object*>(object.get())->FinalConstruct();
  return object;
}

// A reference that does not keep its object alive: for links back to an owner.
template <class T>
class Weak {
 public:
  Weak() = default;
  Weak(T* object) : object_(object) {
    Object* counted = nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
      counted = object;
    } else {
      counted = Object::Of(object);
    }
    if (counted) life_token_ = counted->LifeToken();
  }

  // Empty once the object's FinalRelease has run.
  Ptr<T> Lock() const { return life_token_.expired() ? nullptr : object_; }

 private:
  T* object_ = nullptr;
  std::weak_ptr<void> life_token_;
};

// The inner unknown of an aggregated object: the outer object owns it and asks it for interfaces, whose
// own IUnknown methods then go to the outer object.
class Aggregate final : public Object {
 public:
  // `inner` must be the only reference to its object.
  Aggregate(Ptr<Object> inner, IUnknown* outer);

  HRESULT QueryInterface(const IID& iid, void** object) override;

 private:
  ~Aggregate() override;

  Object* inner_;
};

}  // namespace com
