#pragma once

#include <filesystem>

#include "platform/com/error.h"

// What a loadable module exports.
extern "C" {
HRESULT DllGetClassObject(const CLSID& clsid, const IID& iid, void** object);
HRESULT DllCanUnloadNow();
HRESULT DllRegisterServer();
HRESULT DllUnregisterServer();
}

namespace com {

// A loaded module. It stays loaded until the process ends.
class ServerLibrary {
 public:
  // Raises CO_E_DLLNOTFOUND for a missing file and CO_E_ERRORINDLL for one that cannot be loaded.
  explicit ServerLibrary(std::filesystem::path path);

  // `library.Export<decltype(DllCanUnloadNow)>("DllCanUnloadNow")()`. Raises CO_E_ERRORINDLL.
  template <class Function>
  Function* Export(const char* name) const {
    return reinterpret_cast<Function*>(Address(name));
  }

 private:
  void* Address(const char* name) const;

  std::filesystem::path path_;
  void* handle_;
};

// The registry key of a class, and its subkey that names the library.
CString ClassKey(const CLSID& clsid);
CString ServerKey(const CLSID& clsid);

// Loads the library and has it register itself, unless the registry already leads from `clsid`, one of its
// classes, to this very build of it.
void RegisterIfStale(const std::filesystem::path& library, const CLSID& clsid);

}  // namespace com
