#include "app/instance/module_loader.h"
#include "module/api/class_ids.h"
#include "platform/base/encoding.h"
#include "platform/base/files.h"
#include "platform/com/activation/classes.h"
#include "platform/com/activation/registry_file.h"
#include "platform/com/activation/server_library.h"
#include "platform/com/stream.h"
#include "platform/tessaran/hook_support.h"
#include "tests/support/common/checks.h"
#include "tests/support/common/folders.h"

namespace {

using com::RegistryFile;

// The real library, and a registry of the test's own.
class ModuleLoadTest : public testing::Test {
 protected:
  void SetUp() override { app::LoadModule(); }

  HRESULT Call(const char* name) { return library_.Export<HRESULT()>(name)(); }

  HRESULT GetFactory(const CLSID& clsid, const IID& iid, com::Ptr<IClassFactory>& factory) {
    void* found = nullptr;
    const HRESULT hr = library_.Export<decltype(DllGetClassObject)>("DllGetClassObject")(clsid, iid, &found);
    factory = com::Ptr<IClassFactory>::Adopt(found);
    return hr;
  }

  test::TempHome home_;
  com::ServerLibrary library_{app::ModulePath()};
};

TEST_F(ModuleLoadTest, ObjectsAndFactoriesKeepTheModuleLoaded) {
  EXPECT_EQ(CHookSupp::ControlUsers(), 1);
  EXPECT_EQ(CHookSupp::GridUsers(), 1);
  auto object = com::Create<IUnknown>(L"Kalvero.ParametryNowegoKonta");
  EXPECT_EQ(Call("DllCanUnloadNow"), S_FALSE);
  object = nullptr;
  EXPECT_EQ(Call("DllCanUnloadNow"), S_OK);

  com::Ptr<IClassFactory> factory, again;
  ASSERT_EQ(GetFactory(CLSID_CoKontoParam, IClassFactory::kIid, factory), S_OK);
  ASSERT_EQ(GetFactory(CLSID_CoKontoParam, IClassFactory::kIid, again), S_OK);
  EXPECT_EQ(factory.get(), again.get());
  EXPECT_EQ(Call("DllCanUnloadNow"), S_FALSE);
  EXPECT_EQ(factory->LockServer(true), S_OK);
  factory = again = nullptr;
  EXPECT_EQ(Call("DllCanUnloadNow"), S_FALSE);
  ASSERT_EQ(GetFactory(CLSID_CoKontoParam, IClassFactory::kIid, factory), S_OK);
  EXPECT_EQ(std::exchange(factory, nullptr)->LockServer(false), S_OK);
  EXPECT_EQ(Call("DllCanUnloadNow"), S_OK);
}

TEST_F(ModuleLoadTest, RefusalsLeaveNothingBehind) {
  com::Ptr<IClassFactory> factory;
  EXPECT_EQ(GetFactory(APPID_Borvalin, IClassFactory::kIid, factory), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(GetFactory(CLSID_CoKontoParam, IPersist::kIid, factory), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_RAISES(com::Create<IClassFactory>(CLSID_CoKontoParam), E_NOINTERFACE);
  void* object = nullptr;
  EXPECT_EQ(CoCreateInstance(CLSID_CoKontoParam, com::MakeMemoryStream(), IUnknown::kIid, &object),
            CLASS_E_NOAGGREGATION);
  EXPECT_EQ(Call("DllCanUnloadNow"), S_OK);
}

TEST_F(ModuleLoadTest, RegistersAndUnregistersItsKeys) {
  const CString key = com::ClassKey(CLSID_CoKontoParam);
  RegistryFile registry = RegistryFile::Read();
  EXPECT_EQ(registry.Value(L"Kalvero.ParametryNowegoKonta\\CurVer"), L"Kalvero.ParametryNowegoKonta.1");
  EXPECT_EQ(registry.Value(key), L"CoKontoParam Class");
  EXPECT_EQ(registry.Value(key + L"\\InprocServer32", L"ThreadingModel"), L"Apartment");
  EXPECT_EQ(registry.Value(L"AppID\\Borvalin.DLL", L"AppID"), APPID_Borvalin.ToText());
  EXPECT_FALSE(registry.HasKey(key + L"\\Programmable"));
  for (const CLSID& clsid : {CLSID_CoKPInformator, CLSID_CoKarotekiPowiazaneKonta}) {
    EXPECT_TRUE(registry.HasKey(com::ClassKey(clsid) + L"\\Programmable"));
  }

  ASSERT_EQ(Call("DllUnregisterServer"), S_OK);
  registry = RegistryFile::Read();
  EXPECT_FALSE(registry.HasKey(key));
  EXPECT_TRUE(registry.HasKey(L"CLSID") && registry.HasKey(L"AppID"));
  EXPECT_RAISES(com::Create<IUnknown>(CLSID_CoKontoParam), REGDB_E_CLASSNOTREG);
}

TEST_F(ModuleLoadTest, OnlyAStaleEntryIsWrittenAgain) {
  const unsigned generation = RegistryFile::Generation();
  app::LoadModule();
  EXPECT_EQ(RegistryFile::Generation(), generation);

  RegistryFile::Update([](RegistryFile& registry) {
    registry.SetValue(com::ServerKey(CLSID_CoKontoParam), L"", L"/moved.so");
  });
  EXPECT_RAISES(com::Create<IUnknown>(CLSID_CoKontoParam), CO_E_DLLNOTFOUND);
  app::LoadModule();
  EXPECT_TRUE(com::Create<IUnknown>(CLSID_CoKontoParam));
}

TEST_F(ModuleLoadTest, BrokenFileIsAnErrorThatNamesIt) {
  const std::string whole = base::ReadFile(app::ModulePath());
  const auto broken = home_.path() / "broken.so";
  for (const std::string& contents :
       {std::string(), std::string("not a library"), whole.substr(0, whole.size() / 3)}) {
    base::ReplaceFile(broken, contents);
    EXPECT_RAISES(com::RegisterIfStale(broken, CLSID_CoKontoParam), CO_E_ERRORINDLL);
    EXPECT_THAT(base::ToUtf8(com::ErrorText(CO_E_ERRORINDLL)), testing::HasSubstr("broken.so"));
  }
}

}  // namespace
