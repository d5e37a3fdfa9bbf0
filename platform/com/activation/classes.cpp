#include "platform/com/activation/classes.h"

#include <map>
#include <set>

#include "platform/base/encoding.h"
#include "platform/com/activation/registry_file.h"
#include "platform/com/activation/server_library.h"

namespace {

using GetClassObject = decltype(DllGetClassObject);

struct OwnClass {
  CLSID clsid;
  CString prog_id;
  com::Ptr<IClassFactory> factory;
};

struct ClassTable {
  // By cookie, so in order of registration.
  std::map<ULONG, OwnClass> own;
  // The cookies of each class id's registrations; the last one counts.
  std::map<CLSID, std::set<ULONG>> own_by_clsid;
  ULONG last_cookie = 0;
  // What the registry file has answered since it last changed.
  std::map<CLSID, GetClassObject*> servers;
  unsigned generation = 0;
};

// Never destroyed: static registrations of other libraries may outlive this one's statics.
ClassTable& Classes() {
  static ClassTable& table = *new ClassTable;
  return table;
}

template <class Matches>
const OwnClass* FindOwn(Matches matches) {
  for (auto entry = Classes().own.rbegin(); entry != Classes().own.rend(); ++entry) {
    if (matches(entry->second)) return &entry->second;
  }
  return nullptr;
}

const OwnClass* FindOwnClass(const CLSID& clsid) {
  const ClassTable& table = Classes();
  const auto cookies = table.own_by_clsid.find(clsid);
  return cookies == table.own_by_clsid.end() ? nullptr : &table.own.at(*cookies->second.rbegin());
}

CString RegisteredValue(const CLSID& clsid, const CString& key) {
  if (auto value = com::RegistryFile::Read().Value(key)) return *value;
  throw _com_error(REGDB_E_CLASSNOTREG, L"Klasa " + clsid.ToText() + L" nie jest zarejestrowana.");
}

GetClassObject* ServerOf(const CLSID& clsid) {
  ClassTable& table = Classes();
  if (std::exchange(table.generation, com::RegistryFile::Generation()) != com::RegistryFile::Generation()) {
    table.servers.clear();
  }
  GetClassObject*& server = table.servers[clsid];
  if (!server) {
    const com::ServerLibrary library(base::ToUtf8(RegisteredValue(clsid, com::ServerKey(clsid))));
    server = library.Export<GetClassObject>("DllGetClassObject");
  }
  return server;
}

com::Ptr<IClassFactory> FactoryOf(const CLSID& clsid) {
  if (const OwnClass* own = FindOwnClass(clsid)) return own->factory;
  void* factory = nullptr;
  com::Check(ServerOf(clsid)(clsid, IClassFactory::kIid, &factory));
  return com::Ptr<IClassFactory>::Adopt(factory);
}

class FunctionFactory final : public com::Implements<IClassFactory> {
 public:
  explicit FunctionFactory(std::function<com::Ptr<IUnknown>()> create) : create_(std::move(create)) {}

  HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) override {
    return outer ? CLASS_E_NOAGGREGATION
                 : com::Guarded([&] { return create_()->QueryInterface(iid, object); });
  }

  // The class is part of the program, which is never unloaded.
  HRESULT LockServer(bool) override { return S_OK; }

 private:
  std::function<com::Ptr<IUnknown>()> create_;
};

}  // namespace

HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer, const IID& iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  return com::Guarded([&] { return FactoryOf(clsid)->CreateInstance(outer, iid, object); });
}

HRESULT CLSIDFromProgID(TextView prog_id, CLSID* clsid) {
  return com::Guarded([&] {
    const CString name(prog_id);
    const OwnClass* own = FindOwn([&](const OwnClass& candidate) {
      return !name.empty() && (base::EqualsNoCase(candidate.prog_id, name) ||
                               base::EqualsNoCase(candidate.prog_id, name + L".1"));
    });
    const std::optional<CLSID> found =
        own ? own->clsid : GUID::Parse(com::RegistryFile::Read().Value(name + L"\\CLSID").value_or(L""));
    return found ? com::Store(clsid, *found)
                 : com::Fail(CO_E_CLASSSTRING, L"Nieznana klasa „" + name + L"”.");
  });
}

HRESULT ProgIDFromCLSID(const CLSID& clsid, CString* prog_id) {
  return com::Guarded([&] {
    const OwnClass* own = FindOwnClass(clsid);
    if (own && own->prog_id.empty()) return REGDB_E_CLASSNOTREG;
    return com::Store(prog_id,
                      own ? own->prog_id : RegisteredValue(clsid, com::ClassKey(clsid) + L"\\ProgID"));
  });
}

namespace com {

CLSID ClassIdOf(TextView name) {
  if (const auto written = GUID::Parse(name)) return *written;
  CLSID clsid;
  Check(CLSIDFromProgID(name, &clsid));
  return clsid;
}

ClassRegistration::ClassRegistration(const CLSID& clsid, TextView prog_id, Ptr<IClassFactory> factory)
    : cookie_(++Classes().last_cookie) {
  Classes().own.emplace(cookie_, OwnClass{clsid, CString(prog_id), std::move(factory)});
  Classes().own_by_clsid[clsid].insert(cookie_);
}

ClassRegistration::ClassRegistration(const CLSID& clsid, TextView prog_id,
                                     std::function<Ptr<IUnknown>()> create)
    : ClassRegistration(clsid, prog_id, Ptr<IClassFactory>(Make<FunctionFactory>(std::move(create)))) {}

ClassRegistration::ClassRegistration(ClassRegistration&& other) noexcept
    : cookie_(std::exchange(other.cookie_, 0)) {}

ClassRegistration::~ClassRegistration() {
  ClassTable& table = Classes();
  const auto own = table.own.find(cookie_);
  if (own == table.own.end()) return;
  const auto cookies = table.own_by_clsid.find(own->second.clsid);
  cookies->second.erase(cookie_);
  if (cookies->second.empty()) table.own_by_clsid.erase(cookies);
  table.own.erase(own);
}

}  // namespace com
