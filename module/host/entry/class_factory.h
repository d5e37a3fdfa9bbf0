#pragma once

#include "module/host/entry/borvalin_module.h"

// The form in which the module hands out an object of class X: it keeps the module loaded while it lives.
template <class X>
class CFlgComObject final : private ModuleLock, public X {
 public:
  using X::X;
};

// Makes an object for a class factory. `outer` is the aggregating object, if there is one. Raises.
using Creator = com::Ptr<IUnknown> (*)(IUnknown* outer);

template <class X>
com::Ptr<IUnknown> CreateStandalone(IUnknown* outer) {
  com::Require(!outer, CLASS_E_NOAGGREGATION);
  return com::Make<CFlgComObject<X>>();
}

template <class X>
com::Ptr<IUnknown> CreateAggregatable(IUnknown* outer) {
  com::Ptr<com::Object> object = com::Make<CFlgComObject<X>>();
  if (!outer) return object;
  return com::Make<com::Aggregate>(std::move(object), outer);
}

// A cached factory: it locks the module while anyone besides the module's cache holds it.
class CFlgComClassFactory : public com::Implements<IClassFactory> {
 public:
  explicit CFlgComClassFactory(Creator creator) : creator_(creator) {}

  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) override;
  HRESULT LockServer(bool lock) override;

 protected:
  // The factories of scripted classes make their pairs of objects here.
  virtual com::Ptr<IUnknown> Create(IUnknown* outer) { return creator_(outer); }

 private:
  Creator creator_;
};

template <class Factory>
com::Ptr<IClassFactory> MakeFactory(Creator creator) {
  return com::Make<Factory>(creator);
}
