// What a user is told who opens an object that someone else is editing.

#include "module/api/class_ids.h"
#include "module/api/object_types.h"
#include "module/api/source_kinds.h"
#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "tests/support/module/test_registries.h"

namespace {

using LockNamesTest = test::RegistryTest;

TEST_F(LockNamesTest, ARefusalNamesTheObjectAndTheFullNameOfItsHolder) {
  Sql(L"INSERT pd_Uzytkownik (uz_Id, uz_Identyfikator, uz_Imie, uz_Nazwisko) VALUES (90, 'Obcy', 'Jan', "
      L"'Nowak')");
  const LONG registry = AddOwnRegistry(L"Działy", {L"Zarząd"});
  const LONG customer = AddElement(kSourceCustomers, L"Alfa");
  const LONG synthetic = AddAccount(L"136");
  const struct {
    CLSID clsid;
    LONG type;
    LONG id;
    TextView name;
  } cases[] = {
      {CLSID_CoKonto, kObjectKonto, AddAccount(L"136-02"), L"Konto 136-02"},
      {CLSID_CoKartotekaWlasna, kObjectKartoteka, registry, L"Kartoteka Działy"},
      {CLSID_CoKartotekaZwyklaElement, kObjectKartotekaElement, 1, L"Element kartoteki Zarząd"},
      {CLSID_Kontrahent, kObjectKontrahent, customer, L"Kontrahent Alfa"},
      {CLSID_CoKontaSpecjalne, kObjectKontaSpecjalne, year_, L"Parametry roku 2025"},
  };
  for (const auto& [clsid, type, id, name] : cases) {
    SCOPED_TRACE(base::ToUtf8(name));
    LockElsewhere(type, id);
    const test::Item item(clsid);
    ASSERT_EQ(item->Fetch(factory(), id), S_OK);
    EXPECT_EQ(item->LockItem(), kErrObjectLocked);
    EXPECT_EQ(
        com::ErrorText(kErrObjectLocked),
        base::Format(L"Obiekt „%ls” jest zablokowany przez użytkownika Jan Nowak na stanowisku INNE.", name));
  }

  // The row of another account is no name for the one that is attached by its id.
  const test::Item attached(CLSID_CoKonto);
  ASSERT_EQ(attached->Fetch(factory(), synthetic), S_OK);
  EXPECT_EQ(attached->AttachAndLock(factory(), AccountId(L"136-02")), kErrObjectLocked);
  EXPECT_EQ(com::ErrorText(kErrObjectLocked),
            L"Obiekt jest zablokowany przez użytkownika Jan Nowak na stanowisku INNE.");
}

}  // namespace
