#include "module/api/class_ids.h"
#include "module/chartdata/registries/descriptions.h"
#include "module/chartdata/registries/element_consistency.h"
#include "module/chartdata/registries/element_query.h"
#include "module/chartdata/registries/new_element.h"
#include "module/chartdata/source_kinds.h"
#include "platform/base/encoding.h"
#include "tests/module/chartdata/chart_data_test.h"

namespace {

class RegistriesTest : public ChartDataTest {
 protected:
  // Alfa is Polish; Beta is German, in a group and has a feature; Gamma is Chinese and has no number.
  void SetUp() override {
    AddContractor(1, L"Alfa", L"00001");
    AddContractor(2, L"Beta", L"00002");
    AddContractor(3, L"Gamma", L" ");
    Sql(L"INSERT sl_GrupaKh (grk_Id, grk_Nazwa) VALUES (90, 'Hurt') INSERT sl_CechaKh (ckh_Id, ckh_Nazwa) "
        L"VALUES (91, 'Pewny') "
        L"INSERT kh_CechaKh VALUES (2, 91) UPDATE kh__Kontrahent SET kh_IdGrupa=90, kh_Rodzaj=1 WHERE "
        L"kh_Id=2 "
        L"UPDATE adr__Ewid SET adr_IdPanstwo=20, adr_NIP='DE1' WHERE adr_Id=1002 UPDATE adr__Ewid SET "
        L"adr_IdPanstwo=28 WHERE adr_Id=1003");
  }

  std::string Elements(ElementsRequest request) {
    if (request.year_id == 0) request.year_id = year_;
    return Rows(KP_ZapytanieListyElementow(factory(), request) + L" ORDER BY Analityka");
  }
};

TEST_F(RegistriesTest, EverySourceKindCanBeListedAndRead) {
  for (const KartotekaSourceKind& kind : KP_TabelaRodzajowZrodel().subspan(1)) {
    SCOPED_TRACE(kind.id);
    EXPECT_RAISES(Elements({.registry_id = kind.id, .pseudo_rows = true}), S_OK);
    EXPECT_RAISES(ReadElement(connection_, kind.id, 1), S_OK);
    EXPECT_RAISES(KP_UtworzObiektElementu(factory(), kind.id), S_OK);
  }
  EXPECT_FALSE(KP_IstniejeRodzajZrodla(13));
  EXPECT_RAISES(KP_UtworzObiektElementu(factory(), kOwnRegistry), E_FAIL);
}

TEST_F(RegistriesTest, ListHasThePseudoElementAndTheNamesOfTheYearAskedFor) {
  const LONG other_year = AddFiscalYear(2026);
  Execute(connection_,
          L"UPDATE pk_Parametry SET ksp_RozrachDostDet=' 99999 ', ksp_NKK_Dost=7 WHERE ksp_IdRoku=%ld",
          other_year);
  ElementsRequest request{
      .registry_id = kSourceSuppliers, .numbers = NumberCondition::kWithNumber, .pseudo_rows = true};
  EXPECT_EQ(Elements(request), "1|Alfa|00001; 2|Beta|00002");
  request.year_id = other_year;
  EXPECT_EQ(Elements(request), "1|Alfa (S1)|00001; 2|Beta (S2)|00002; NULL|Pozostali dostawcy|99999");
  request.element_id = 2;
  EXPECT_EQ(Elements(request), "2|Beta (S2)|00002");

  const ElementsQuery count = KP_IleElementowKartoteki(factory(), other_year, kSourceSuppliers);
  EXPECT_EQ(Rows(count.text), "2");
  EXPECT_EQ(count.extra_rows, 1);
  EXPECT_EQ(Elements({.registry_id = kSourceSuppliers, .numbers = NumberCondition::kWithoutNumber}),
            "3|Gamma| ");
}

TEST_F(RegistriesTest, QueryAndConsistencyCheckAgreeOnEveryFilter) {
  const struct {
    TextView settings;
    std::set<LONG> members;
    TextView description;
  } cases[] = {
      {L"kw_Filtruj1=NULL, kw_Filtr1=20", {1, 2, 3}, L""},
      {L"kw_Filtruj1=1, kw_Filtr1=1", {1}, L"z kraju 'Polska'"},
      {L"kw_Filtruj1=1, kw_Filtr1=-1", {2, 3}, L"kraje różne od Polski"},
      {L"kw_Filtruj1=1, kw_Filtr1=-2", {2}, L"kraje członkowskie UE (bez Polski)"},
      {L"kw_Filtruj1=1, kw_Filtr1=-3", {3}, L"kraje nie będące członkami UE"},
      {L"kw_Filtruj2=1, kw_Filtr2=90, kw_Filtruj3=1, kw_Filtr3=91", {2}, L"z grupy 'Hurt', z cechą 'Pewny'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(base::ToUtf8(c.settings));
    SetFilteredSuppliers(c.settings);
    for (const LONG id : {1, 2, 3}) {
      EXPECT_EQ(Exists(connection_, KP_ZapytanieCzlonkostwaElementu(factory(), kFilteredRegistry, id)),
                c.members.contains(id));
      EXPECT_EQ(CheckElementAgainstFilter(connection_, kFilteredRegistry, kRegistryFiltered, kSourceSuppliers,
                                          id, L"\n")
                    .consistent,
                c.members.contains(id));
    }
    EXPECT_EQ(DescribeRegistry(connection_, kFilteredRegistry, L", "),
              L"Nazwa: Wybrani (filtrowana kartoteka 'Dostawcy')\nFiltr: " + CString(c.description));
  }
}

TEST_F(RegistriesTest, SqlFilterReplacesTheOthers) {
  SetFilteredSuppliers(L"kw_Filtruj1=1, kw_Filtr1=1, kw_FiltrujSql=1, kw_FiltrSql='adr_Nazwa LIKE ''%et%'''");
  EXPECT_EQ(Elements({.registry_id = kFilteredRegistry}), "2|Beta|00002");
  Sql(L"UPDATE pk_Kartoteka SET kw_Filtruj1=0");
  EXPECT_FALSE(KP_WczytajKartoteke(connection_, kFilteredRegistry, connection_, kSourceSuppliers));
}

TEST_F(RegistriesTest, ARegistryStandsForAnotherOnlyWithFiltersSetAlike) {
  constexpr LONG kOther = kFilteredRegistry + 1;
  const struct {
    TextView settings;
    TextView other_settings;
    bool same;
  } cases[] = {
      {L"kw_Filtruj1=1, kw_Filtr1=20", L"kw_Filtruj1=1, kw_Filtr1=20", true},
      {L"kw_Filtruj1=1, kw_Filtr1=20", L"kw_Filtruj1=1, kw_Filtr1=28", false},
      {L"kw_Filtruj2=0, kw_Filtr2=90", L"kw_Filtruj2=0, kw_Filtr2=NULL", true},
      {L"kw_Filtruj3=NULL, kw_Filtr3=91", L"kw_Filtruj3=NULL", true},
      {L"kw_Filtruj3=1, kw_Filtr3=NULL", L"kw_Filtruj3=1, kw_Filtr3=NULL", false},
      {L"kw_Filtruj1=NULL", L"kw_Filtruj1=0", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(base::ToUtf8(c.settings) + " / " + base::ToUtf8(c.other_settings));
    SetFilteredSuppliers(c.settings);
    Execute(connection_,
            L"DELETE pk_Kartoteka WHERE kw_Id=%1$ld "
            L"INSERT pk_Kartoteka (kw_Id, kw_Typ, kw_Nazwa, kw_IdZrodla) VALUES (%1$ld, 2, 'Inni', 1) "
            L"UPDATE pk_Kartoteka SET %2$ls WHERE kw_Id=%1$ld",
            kOther, c.other_settings);
    EXPECT_EQ(KP_WczytajKartoteke(connection_, kFilteredRegistry, connection_, kOther), c.same);
    EXPECT_EQ(KP_WczytajKartoteke(connection_, kOther, connection_, kFilteredRegistry), c.same);
  }
}

TEST_F(RegistriesTest, ElementIsDescribedInWords) {
  SetFilteredSuppliers(L"kw_Filtruj1=1, kw_Filtr1=1");
  EXPECT_EQ(KP_OpisElementu(connection_, kRegistryFixed, kSourceSuppliers, 2, L"\n", L", "),
            L"Nazwa: Beta, Symbol: S2, Rodzaj: dostawca, NIP: DE1, \nGrupa: Hurt, Kraj: Niemcy(UE), \nCechy: "
            L"Pewny");
  EXPECT_EQ(
      CheckElementAgainstFilter(connection_, kFilteredRegistry, kRegistryFiltered, kSourceCustomers, 2, L"\n")
          .text,
      L"niezgodność rodzaju\nniezgodność kraju");
  EXPECT_EQ(KP_RaportFiltrowElementu(instance(), connection_, kFilteredRegistry, kSourceCustomers, 2),
            L"ustawiono typ,'ustawiono kraj\nWyżej powinno być ustawiono(by) ... !!!");
  EXPECT_EQ(KP_OpisElementuKrotki(connection_, kSourceSuppliers, 3).text, L"Numer: (brak)");
  EXPECT_EQ(DescribeRegistry(connection_, kSourceSuppliers, L", "), L"Nazwa: Dostawcy (stała)");
}

TEST_F(RegistriesTest, NewContractorTakesCountryAndGroupFromTheirOwnFilters) {
  const auto parameters = com::Create<IKPDodajParam>(CLSID_CoKPDodajParam);
  KP_UstawParametryDodawania(parameters, kSourceCustomers, {20, 90, 91});
  const std::pair<tagKPDodajParamType, Variant> expected[] = {{kpdptKhPanstwo, 20},
                                                              {kpdptKhGrupa, 90},
                                                              {kpdptKhTyp, 2},
                                                              {kpdptKhForceNrAnalitykiO, SHORT{-1}},
                                                              {kpdptKhForceNrAnalitykiD, Variant::Null()}};
  for (const auto& [parameter, value] : expected) {
    Variant stored;
    EXPECT_EQ(parameters->get_Param(parameter, &stored), S_OK);
    EXPECT_EQ(stored, value);
  }
  EXPECT_RAISES(KP_UstawParametryDodawania(parameters, kSourceOwnElements, {}), E_FAIL);
}

}  // namespace
