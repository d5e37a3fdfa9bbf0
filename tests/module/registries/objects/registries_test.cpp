#include "module/api/class_ids.h"
#include "module/api/errors.h"
#include "module/api/rights.h"
#include "module/api/source_kinds.h"
#include "module/registries/objects/kartoteka_wlasna.h"
#include "tests/support/common/checks.h"
#include "tests/support/module/test_registries.h"

namespace {

using testing::HasSubstr;

class RegistriesTest : public test::RegistryTest {
 protected:
  HRESULT Delete(const CLSID& clsid, LONG id) { return test::Item(clsid)->Delete(factory(), id); }
};

TEST_F(RegistriesTest, AnOwnRegistryNeedsAUniqueNameAndALength) {
  const test::Item registry = NewItem(CLSID_CoKartotekaWlasna);
  const struct {
    TextView name;
    LONG length;
    CString fault;
  } cases[] = {{L" ", 2, L"Proszę wpisać nazwę"},
               {L" odbiorcy ", 2, L"już istnieje"},
               {L"Działy", 0, L"od 1 do 46"},
               {L"Działy", 47, L"od 1 do 46"}};
  for (const auto& c : cases) {
    EXPECT_EQ(registry.Set({{L"kw_Nazwa", c.name}, {L"kw_DlugoscAnalityki", c.length}}).Save(),
              kErrInvalidRegistry);
    EXPECT_THAT(registry.Fault(), HasSubstr(c.fault));
  }
  ASSERT_EQ(registry.Set({{L"kw_Nazwa", L"O'Dział"}, {L"kw_DlugoscAnalityki", 3}}).Save(), S_OK);
  EXPECT_EQ(Rows(L"SELECT kw_Id, kw_Typ, kw_Nazwa FROM pk_Kartoteka WHERE kw_Id>100"), "102|1|O'Dział");
  EXPECT_EQ(NewElement(registry.id(), L"a").Get(L"kwp_NrAnalityki"), Variant(L"001"));

  LogInWithRights({kRightEditRegistry});
  EXPECT_RAISES(NewItem(CLSID_CoKartotekaWlasna), E_ACCESSDENIED);
}

TEST_F(RegistriesTest, ElementsAndLinksSettleAnOwnRegistry) {
  const LONG filled = AddOwnRegistry(L"Pełna", {L"a"});
  const LONG linked = AddOwnRegistry(L"Podłączona", {});
  AddLinkedAccount(L"500", {kSourceWarehouses, linked});
  for (const LONG id : {filled, linked}) {
    EXPECT_EQ(EditItem(CLSID_CoKartotekaWlasna, id).Set({{L"kw_DlugoscAnalityki", 3}}).Save(),
              kErrRegistryInUse);
    EXPECT_EQ(EditItem(CLSID_CoKartotekaWlasna, id).Set({{L"kw_Nazwa", std::to_wstring(id)}}).Save(), S_OK);
  }
  {
    const test::Item registry = EditItem(CLSID_CoKartotekaWlasna, filled);
    Obiekt_PodajRecordset(registry.item(), CCoKartotekaWlasna::kElementsPart)
        ->PutValue(L"kwp_NrAnalityki", L"05");
    EXPECT_EQ(registry.Save(), kErrInvalidRegistry);
  }

  EXPECT_EQ(Delete(CLSID_CoKartotekaWlasna, linked), kErrRegistryInUse);
  EXPECT_THAT(com::ErrorText(kErrRegistryInUse), HasSubstr(L"podłączona do konta"));
  EXPECT_EQ(Delete(CLSID_CoKartotekaWlasna, filled), S_OK);
  EXPECT_EQ(Rows(L"SELECT kwp_Id FROM pk_KartotekaPozycja"), "");
}

TEST_F(RegistriesTest, AFixedRegistryCanOnlyBeRenamed) {
  EXPECT_RAISES(NewItem(CLSID_CoKartotekaStala), kErrRegistryBuiltIn);
  for (const CLSID& clsid : {CLSID_CoKartotekaStala, CLSID_CoKartotekaFiltrowana}) {
    EXPECT_EQ(Delete(clsid, kSourceVehicles), kErrRegistryBuiltIn);
  }
  EXPECT_EQ(EditItem(CLSID_CoKartotekaStala, kSourceVehicles).Set({{L"kw_DlugoscAnalityki", 2}}).Save(),
            kErrRegistryBuiltIn);
  EXPECT_EQ(EditItem(CLSID_CoKartotekaFiltrowana, kSourceVehicles).Save(), kErrInvalidRegistry);
  EXPECT_EQ(EditItem(CLSID_CoKartotekaStala, kSourceVehicles).Set({{L"kw_Nazwa", L"Flota"}}).Save(), S_OK);
}

TEST_F(RegistriesTest, AFilteredRegistryNeedsAFixedSourceAndWholeFilters) {
  const LONG own = AddOwnRegistry(L"Własna", {});
  const auto fault_of = [&](std::initializer_list<test::Column> columns) {
    const test::Item registry = NewItem(CLSID_CoKartotekaFiltrowana);
    EXPECT_EQ(registry.Set({{L"kw_Nazwa", L"Nowa"}, {L"kw_IdZrodla", kSourceCustomers}}).Set(columns).Save(),
              kErrInvalidRegistry);
    return registry.Fault();
  };
  EXPECT_THAT(fault_of({{L"kw_IdZrodla", Variant::Null()}}), HasSubstr(L"kartotekę źródłową"));
  EXPECT_THAT(fault_of({{L"kw_IdZrodla", own}}), HasSubstr(L"kartotekę źródłową"));
  EXPECT_THAT(fault_of({{L"kw_IdZrodla", kSourceCashDesks}}), HasSubstr(L"tylko warunkiem SQL"));
  EXPECT_THAT(fault_of({{L"kw_Filtruj2", true}}), HasSubstr(L"wartość filtru"));
  EXPECT_THAT(fault_of({{L"kw_FiltrujSql", true}}), HasSubstr(L"warunek SQL"));
  for (const TextView filter : {L"kh_Id >", L"kh_Brak = 1", L"kh_Id=1) OR (1=1", L"1=1) --"}) {
    EXPECT_THAT(fault_of({{L"kw_FiltrujSql", true}, {L"kw_FiltrSql", filter}}),
                HasSubstr(L"Błąd zwrócony przez SQL Server:\n"));
  }
  // Statements run again after a failed check.
  EXPECT_EQ(Rows(L"SELECT kw_Nazwa FROM pk_Kartoteka WHERE kw_Id>100"), "Własna");
}

TEST_F(RegistriesTest, AFilterIsSettledOnceItsRegistryIsLinked) {
  AddElement(kSourceWarehouses, L"Główny");
  AddElement(kSourceWarehouses, L"Boczny");
  const LONG id = AddFilteredRegistry(L"Na B", kSourceWarehouses,
                                      {{L"kw_FiltrujSql", true}, {L"kw_FiltrSql", L"mag_Nazwa LIKE 'B%'"}});
  AddLinkedAccount(L"330", {id});
  EXPECT_EQ(Chart(), "330; 330-002");

  EXPECT_EQ(EditItem(CLSID_CoKartotekaFiltrowana, id).Set({{L"kw_FiltrSql", L"1=1"}}).Save(),
            kErrRegistryInUse);
  EXPECT_EQ(EditItem(CLSID_CoKartotekaFiltrowana, id).Set({{L"kw_Nazwa", L"Boczne"}}).Save(), S_OK);
  EXPECT_EQ(Delete(CLSID_CoKartotekaFiltrowana, id), kErrRegistryInUse);
}

}  // namespace
