#include <dlfcn.h>

#include "module/api/class_ids.h"
#include "module/host/entry/object_map.h"
#include "platform/base/encoding.h"
#include "platform/com/activation/registry_file.h"
#include "platform/com/activation/server_library.h"

namespace {

using com::RegistryFile;

constexpr TextView kModuleName = L"Borvalin";
constexpr TextView kFileKey = L"AppID\\Borvalin.DLL";

CString AppKey() { return L"AppID\\" + APPID_Borvalin.ToText(); }
CString TypeLibraryKey() { return L"TypeLib\\" + LIBID_Borvalin.ToText(); }

CString VersionIndependent(TextView prog_id) { return base::Left(prog_id, prog_id.rfind(L'.')); }

// The file that this code was loaded from.
CString ModulePath() {
  Dl_info info{};
  com::Require(dladdr(&_AtlModule, &info) != 0, E_UNEXPECTED);
  return base::FromUtf8(std::filesystem::canonical(info.dli_fname).string());
}

void RegisterClass(RegistryFile& registry, const ObjectMapEntry& entry, const CString& path) {
  const CString independent = VersionIndependent(entry.prog_id);
  for (const CString& prog_id : {CString(entry.prog_id), independent}) {
    registry.SetValue(prog_id, L"", entry.description);
    registry.SetValue(prog_id + L"\\CLSID", L"", entry.clsid.ToText());
  }
  registry.SetValue(independent + L"\\CurVer", L"", entry.prog_id);

  const CString key = com::ClassKey(entry.clsid);
  registry.RemoveKey(key);
  registry.SetValue(key, L"", entry.description);
  registry.SetValue(key, L"AppID", APPID_Borvalin.ToText());
  registry.SetValue(key + L"\\ProgID", L"", entry.prog_id);
  registry.SetValue(key + L"\\VersionIndependentProgID", L"", independent);
  if (entry.programmable) registry.CreateKey(key + L"\\Programmable");
  registry.SetValue(com::ServerKey(entry.clsid), L"", path);
  registry.SetValue(com::ServerKey(entry.clsid), L"ThreadingModel", L"Apartment");
  registry.SetValue(key + L"\\TypeLib", L"", LIBID_Borvalin.ToText());
}

void Register(RegistryFile& registry) {
  const CString path = ModulePath();
  registry.SetValue(AppKey(), L"", kModuleName);
  registry.SetValue(kFileKey, L"AppID", APPID_Borvalin.ToText());
  for (const ObjectMapEntry& entry : ObjectMap()) RegisterClass(registry, entry, path);
  registry.SetValue(TypeLibraryKey() + L"\\1.0", L"", kModuleName);
  registry.SetValue(TypeLibraryKey() + L"\\1.0\\0", L"", path);
}

void Unregister(RegistryFile& registry) {
  registry.RemoveKey(AppKey());
  registry.RemoveKey(kFileKey);
  for (const ObjectMapEntry& entry : ObjectMap()) {
    registry.RemoveKey(entry.prog_id);
    registry.RemoveKey(VersionIndependent(entry.prog_id));
    registry.RemoveKey(com::ClassKey(entry.clsid));
  }
  registry.RemoveKey(TypeLibraryKey());
}

}  // namespace

HRESULT DllRegisterServer() {
  return com::Guarded([] { RegistryFile::Update(Register); });
}

HRESULT DllUnregisterServer() {
  return com::Guarded([] { RegistryFile::Update(Unregister); });
}
