#pragma once

#include <functional>

#include "platform/com/object.h"

struct IClassFactory : com::Interface<"{00000001-0000-0000-C000-000000000046}"> {
  // With an outer object only IUnknown may be asked for.
  virtual HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) = 0;
  virtual HRESULT LockServer(bool lock) = 0;
};

// Creation by class id. A class is looked for among those that the process registered itself, then in
// the user's registry file, whose entry names the library to load.
HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer, const IID& iid, void** object);
HRESULT CLSIDFromProgID(TextView prog_id, CLSID* clsid);
HRESULT ProgIDFromCLSID(const CLSID& clsid, CString* prog_id);

namespace com {

// These raise their failures.
template <class I>
Ptr<I> Create(const CLSID& clsid) {
  void* object = nullptr;
  Check(CoCreateInstance(clsid, nullptr, I::kIid, &object));
  return Ptr<I>::Adopt(object);
}

// `name` is a ProgID or a class id in braces.
CLSID ClassIdOf(TextView name);

template <class I>
Ptr<I> Create(TextView name) {
  return Create<I>(ClassIdOf(name));
}

// Makes a class of this process creatable for as long as the registration lives. A later registration
// of the same class id hides an earlier one. `prog_id` may be empty; one that ends in ".1" also answers
// without its version.
class ClassRegistration {
 public:
  ClassRegistration(const CLSID& clsid, TextView prog_id, Ptr<IClassFactory> factory);
  ClassRegistration(const CLSID& clsid, TextView prog_id, std::function<Ptr<IUnknown>()> create);
  ClassRegistration(ClassRegistration&& other) noexcept;
  ClassRegistration& operator=(ClassRegistration&&) = delete;
  ~ClassRegistration();

 private:
  ULONG cookie_;
};

}  // namespace com
