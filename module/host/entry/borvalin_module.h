#pragma once

#include <map>

#include "platform/com/activation/classes.h"

// The module object: it counts what keeps the module loaded and keeps the class factories.
class CBorvalinModule {
 public:
  LONG Lock() { return ++locks_; }
  LONG Unlock() { return --locks_; }
  LONG GetLockCount() const { return locks_; }

  // The factory of a class of the object map, made on first request.
  HRESULT GetClassObject(const CLSID& clsid, const IID& iid, void** object);

 private:
  LONG locks_ = 0;
  std::map<CLSID, com::Ptr<IClassFactory>> factories_;
};

extern CBorvalinModule _AtlModule;

// Hands the host the module object.
extern "C" void BorvalinModule(CBorvalinModule** module);

// Keeps the module loaded while it lives.
class ModuleLock {
 public:
  ModuleLock() { _AtlModule.Lock(); }
  ModuleLock(const ModuleLock&) = delete;
  ModuleLock& operator=(const ModuleLock&) = delete;
  ~ModuleLock() { _AtlModule.Unlock(); }
};
