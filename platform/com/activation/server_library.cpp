#include "platform/com/activation/server_library.h"

#include <dlfcn.h>
#include <elf.h>

#include <fstream>

#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/com/activation/registry_file.h"

namespace com {
namespace {

namespace fs = std::filesystem;

constexpr TextView kBuildValue = L"Build";

_com_error LoadError(HRESULT code, const fs::path& path, TextView reason) {
  return _com_error(
      code, base::Format(L"Nie można załadować modułu %ls: %ls", base::FromUtf8(path.string()), reason));
}

// The loader maps a cut-off library without complaint and the process then dies on its missing pages. The
// section table comes last in the file, so the file is whole when that is.
bool IsWhole(const fs::path& path) {
  Elf64_Ehdr header{};
  std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(&header), sizeof header);
  return header.e_shoff + std::uintmax_t{header.e_shnum} * header.e_shentsize <= fs::file_size(path);
}

CString BuildStamp(const fs::path& path) {
  return base::Format(L"%ld-%ld", fs::file_size(path), fs::last_write_time(path).time_since_epoch().count());
}

}  // namespace

ServerLibrary::ServerLibrary(fs::path path) : path_(std::move(path)) {
  std::error_code unknown;
  if (!fs::is_regular_file(path_, unknown)) throw LoadError(CO_E_DLLNOTFOUND, path_, L"brak pliku.");
  if (!IsWhole(path_)) throw LoadError(CO_E_ERRORINDLL, path_, L"plik jest uszkodzony.");
  handle_ = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) throw LoadError(CO_E_ERRORINDLL, path_, base::FromUtf8(dlerror()));
}

void* ServerLibrary::Address(const char* name) const {
  void* address = dlsym(handle_, name);
  if (!address) throw LoadError(CO_E_ERRORINDLL, path_, L"brak funkcji " + base::FromUtf8(name) + L'.');
  return address;
}

CString ClassKey(const CLSID& clsid) { return L"CLSID\\" + clsid.ToText(); }

CString ServerKey(const CLSID& clsid) { return ClassKey(clsid) + L"\\InprocServer32"; }

void RegisterIfStale(const fs::path& library, const CLSID& clsid) {
  const ServerLibrary loaded(library);
  const RegistryFile registry = RegistryFile::Read();
  const CString key = ServerKey(clsid);
  const CString stamp = BuildStamp(library);
  if (registry.Value(key) == base::FromUtf8(fs::canonical(library).string()) &&
      registry.Value(key, kBuildValue) == stamp) {
    return;
  }
  Check(loaded.Export<decltype(DllRegisterServer)>("DllRegisterServer")());
  RegistryFile::Update([&](RegistryFile& updated) { updated.SetValue(key, kBuildValue, stamp); });
}

}  // namespace com
