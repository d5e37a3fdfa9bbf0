#pragma once

#include "module/host/entry/class_factory.h"
#include "module/host/scripts/object_impl.h"

// A scripted class is a pair: `Obj`, a data object or a service, and `QXAObj`, its script object. Either half
// can be created first, and then it owns the other.
//
// QXAObj is constructed from an Obj* and keeps it as a com::Weak, so a script that outlives the pair gets an
// error. Obj has the virtual members `IDispatch* GetQXAObject()` and `void FreeQXAResources()`.

// The script object that an Obj carries.
template <class Obj, class QXAObj>
class _Tv2QXAComponentInner final : private ModuleLock, public QXAObj {
 public:
  explicit _Tv2QXAComponentInner(Obj* object) : QXAObj(object) {}
};

// An Obj with its script object, which is made when it is first asked for.
template <class Obj, class QXAObj>
class _Tv2FlgComponentInner : public Obj {
 public:
  IDispatch* GetQXAObject() override {
    if (!script_object_) script_object_ = com::Make<_Tv2QXAComponentInner<Obj, QXAObj>>(this);
    return script_object_.get();
  }

 protected:
  void FinalRelease() override {
    this->FreeQXAResources();
    if (script_object_) com::Ignore(script_object_->Disconnect());
    Obj::FinalRelease();
  }

 private:
  com::Ptr<QXAObj> script_object_;
};

// The pair as the host and other modules create it.
template <class Obj, class QXAObj>
using _Tv2FlgComponentOuter = CFlgComObject<_Tv2FlgComponentInner<Obj, QXAObj>>;

// The pair as scripts create it. User components are given the script object that the Obj carries, not this
// one, so they do not keep the pair alive.
template <class Obj, class QXAObj>
class _Tv2QXAComponentOuter final : private ModuleLock, public QXAObj {
 public:
  explicit _Tv2QXAComponentOuter(com::Ptr<Obj> object) : QXAObj(object.get()), object_(std::move(object)) {}

 private:
  void FinalRelease() override {
    object_.get()->FreeQXAResources();
    QXAObj::FinalRelease();
  }

  com::Ptr<Obj> object_;
};

// The factories of the two classes. Their entries in the object map name RefuseCreation as the creator.
template <class Obj, class QXAObj>
class _Tv2FlgClassFactory final : public CFlgComClassFactory {
 public:
  using CFlgComClassFactory::CFlgComClassFactory;

 private:
  com::Ptr<IUnknown> Create(IUnknown* outer) override {
    com::Require(!outer, CLASS_E_NOAGGREGATION);
    return com::Make<_Tv2FlgComponentOuter<Obj, QXAObj>>();
  }
};

template <class Obj, class QXAObj>
class _Tv2QXAClassFactory final : public CFlgComClassFactory {
 public:
  using CFlgComClassFactory::CFlgComClassFactory;

 private:
  com::Ptr<IUnknown> Create(IUnknown* outer) override {
    com::Require(!outer, CLASS_E_NOAGGREGATION);
    return com::Make<_Tv2QXAComponentOuter<Obj, QXAObj>>(com::Make<_Tv2FlgComponentOuter<Obj, QXAObj>>());
  }
};

inline com::Ptr<IUnknown> RefuseCreation(IUnknown* /*outer*/) { throw _com_error(CLASS_E_CLASSNOTAVAILABLE); }
