#pragma once

#include "platform/com/unknown.h"

// What a tab page or a field dialog is bound to: the object that keeps the row of values, counted, and the
// element that it shows (a tab or a field), which it does not own.
template <class T>
class CFactoryObjectWithElement {
 public:
  virtual ~CFactoryObjectWithElement() = default;

  virtual void SetObject(IUnknown* object) { bound_ = object; }
  virtual void SetElement(T* element) { element_ = element; }
  com::Ptr<IUnknown> GetObject() const { return bound_; }
  T* GetElement() const { return element_; }

 protected:
  com::Ptr<IUnknown> bound_;
  T* element_ = nullptr;
};
