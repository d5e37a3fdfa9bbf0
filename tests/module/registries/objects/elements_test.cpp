#include "module/api/class_ids.h"
#include "module/api/errors.h"
#include "module/api/registries/nadawanie_analityk.h"
#include "module/api/rights.h"
#include "module/chartdata/registries/new_element.h"
#include "module/chartdata/source_kinds.h"
#include "platform/tessaran/sql.h"
#include "tests/support/common/checks.h"
#include "tests/support/module/test_registries.h"

namespace {

using testing::HasSubstr;
using ElementsTest = test::RegistryTest;

TEST_F(ElementsTest, AnElementOfEverySourceKindTakesItsAccountAlong) {
  const std::string addresses = Rows(L"SELECT adr_Id FROM adr__Ewid");
  for (LONG number = 100; const KartotekaSourceKind& kind : KP_TabelaRodzajowZrodel()) {
    SCOPED_TRACE(kind.id);
    const LONG key = kind.id == kSourceOwnElements ? AddOwnRegistry(L"Własna", {}) : kind.id;
    const CString parent = std::to_wstring(++number);
    AddLinkedAccount(parent, {key});
    const auto accounts = [&] {
      return Rows(
          SqlText(L"SELECT RIGHT(ko_Nr, 2), CHARINDEX('Żak''s 5%%', ko_Nazwa) FROM pk_Borvalin "
                  L"WHERE ko_Nr LIKE '%ls-%%' AND ko_IdElementuKartoteki IS NOT NULL",
                  parent));
    };

    const LONG id = AddElement(key, L"Żak's 5%");
    EXPECT_EQ(accounts(), "01|1");
    EXPECT_EQ(ChangeElement(key, id, {{kind.number_column, L" 7 "}}), S_OK);
    EXPECT_EQ(accounts(), "07|1");
    EXPECT_EQ(DeleteElement(key, id), S_OK);
    EXPECT_EQ(accounts(), "");
  }
  EXPECT_EQ(Rows(L"SELECT adr_Id FROM adr__Ewid"), addresses);
  EXPECT_EQ(LockCount(), 0);
}

TEST_F(ElementsTest, OnlyOpenYearsFollow) {
  const LONG closed = AddFiscalYear(2024);
  const LONG next = AddFiscalYear(2026);
  const LONG alfa = AddElement(kSourceCustomers, L"Alfa");
  for (const LONG year : {closed, year_, next}) AddLinkedAccount(L"201", {kSourceCustomers}, true, year);
  CloseFiscalYear(closed);
  const LONG account = AccountId(L"201-00001");

  ASSERT_EQ(ChangeElement(kSourceCustomers, alfa, {{L"adr_Nazwa", L"Alfa SA"}}), S_OK);
  AddElement(kSourceCustomers, L"Beta");

  const TextView columns = L"ko_Nr, ko_Nazwa, ko_Rozrachunkowe, ko_RozrachObj_Id";
  EXPECT_EQ(Chart(columns, closed), "201|Konto 201|1|NULL; 201-00001|Alfa|1|1");
  for (const LONG year : {year_, next}) {
    EXPECT_EQ(Chart(columns, year), "201|Konto 201|1|NULL; 201-00001|Alfa SA|1|1; 201-00002|Beta|1|2");
  }
  EXPECT_EQ(AccountId(L"201-00001"), account);
}

TEST_F(ElementsTest, AContractorHasAccountsInTheRolesThatHeHas) {
  AddLinkedAccount(L"201", {kSourceCustomers});
  AddLinkedAccount(L"202", {kSourceSuppliers});
  // An employee with the same id must keep his address.
  AddElement(kSourceEmployees, L"Nowak");
  const LONG id = AddElement(kSourceCustomers, L"Alfa", {{L"kh_NrAnalitykaD", L"00005"}});
  EXPECT_EQ(Chart(), "201; 201-00001; 202");
  ASSERT_EQ(ChangeElement(kSourceCustomers, id, {{L"kh_Rodzaj", kContractorBoth}}), S_OK);
  EXPECT_EQ(Chart(), "201; 201-00001; 202; 202-00005");
  ASSERT_EQ(ChangeElement(kSourceCustomers, id, {{L"kh_Rodzaj", kContractorSupplier}}), S_OK);
  EXPECT_EQ(Chart(), "201; 202; 202-00005");
  ASSERT_EQ(ChangeElement(kSourceCustomers, id, {{L"kh_Jednorazowy", true}}), S_OK);
  EXPECT_EQ(Chart(), "201; 202");
  ASSERT_EQ(DeleteElement(kSourceCustomers, id), S_OK);
  EXPECT_EQ(Rows(L"SELECT adr_Nazwa FROM adr__Ewid WHERE adr_TypAdresu IN (1, 3)"), "Nowak Jan");
}

TEST_F(ElementsTest, AnElementEntersAndLeavesFilteredRegistries) {
  const LONG abroad = AddFilteredRegistry(L"Zagraniczni", kSourceCustomers,
                                          {{L"kw_Filtruj1", true}, {L"kw_Filtr1", kCountriesAbroad}});
  AddLinkedAccount(L"203", {abroad});
  const LONG id = AddElement(kSourceCustomers, L"Alfa");
  EXPECT_EQ(Chart(), "203");
  ASSERT_EQ(ChangeElement(kSourceCustomers, id, {{L"adr_IdPanstwo", test::kGermany}}), S_OK);
  EXPECT_EQ(Chart(), "203; 203-00001");
  ASSERT_EQ(
      ChangeElement(kSourceCustomers, id, {{L"adr_IdPanstwo", kCountryPoland}, {L"kh_NrAnalitykaO", L"2"}}),
      S_OK);
  EXPECT_EQ(Chart(), "203");
}

TEST_F(ElementsTest, OneRegistryOnTwoLevelsIsFollowedOnBoth) {
  const LONG registry = AddOwnRegistry(L"Działy", {L"a"});
  AddLinkedAccount(L"500", {registry, registry});
  const LONG id = AddElement(registry, L"b");
  EXPECT_EQ(Chart(), "500; 500-01; 500-01-01; 500-01-02; 500-02; 500-02-01; 500-02-02");
  ASSERT_EQ(ChangeElement(registry, id, {{L"kwp_NrAnalityki", L"a5"}}), S_OK);
  EXPECT_EQ(Chart(), "500; 500-01; 500-01-01; 500-01-A5; 500-A5; 500-A5-01; 500-A5-A5");
  ASSERT_EQ(DeleteElement(registry, id), S_OK);
  EXPECT_EQ(Chart(), "500; 500-01; 500-01-01");
}

TEST_F(ElementsTest, ARegistryAndOneFilteredFromItDoNotUndoEachOther) {
  const LONG all = AddFilteredRegistry(L"Wszyscy", kSourceCustomers, {});
  AddLinkedAccount(L"201", {all, kSourceCustomers});
  AddLinkedAccount(L"202", {kSourceCustomers, all});
  const LONG id = AddElement(kSourceCustomers, L"Alfa", {{L"kh_NrAnalitykaO", L"3"}});
  ASSERT_EQ(ChangeElement(kSourceCustomers, id, {{L"kh_NrAnalitykaO", L"2"}}), S_OK);
  EXPECT_EQ(Chart(), "201; 201-00002; 201-00002-00002; 202; 202-00002; 202-00002-00002");
  ASSERT_EQ(DeleteElement(kSourceCustomers, id), S_OK);
  EXPECT_EQ(Chart(), "201; 202");
}

TEST_F(ElementsTest, RefusesNumbersThatWouldBreakTheChart) {
  Sql(L"UPDATE pk_Parametry SET ksp_RozrachOdbDet='77777'");
  AddElement(kSourceCustomers, L"Alfa");
  const struct {
    LONG key;
    TextView number;
    CString fault;
  } cases[] = {
      {kSourceCustomers, L"1", L"00001 ma już inny element"},
      {kSourceCustomers, L"77777", L"zarezerwowany"},
      {kSourceGoodsGroups, L"999", L"zarezerwowany"},
      {kSourceCustomers, L"123456", L"Wymagana długość: 5"},
      {kSourceCustomers, L"1'-2", L"Niepoprawny numer"},
      {kSourceCustomers, L"Ż0001", L"Niepoprawny numer"},
  };
  for (const auto& c : cases) {
    const test::Item element = NewElement(c.key, L"Beta");
    EXPECT_EQ(element.Set({{KP_PodajRodzajZrodla(c.key).number_column, c.number}}).Save(),
              kErrInvalidElement);
    EXPECT_THAT(element.Fault(), HasSubstr(c.fault));
  }
}

TEST_F(ElementsTest, AnElementNeedsANameAndItsOwnRegistry) {
  const LONG registry = AddOwnRegistry(L"Działy", {L"a"});
  EXPECT_EQ(NewElement(registry, L"  ").Save(), kErrInvalidElement);
  const test::Item desk = NewElement(kSourceCashDesks, L" ");
  EXPECT_EQ(desk.Save(), kErrInvalidElement);
  EXPECT_EQ(desk.Fault(), L"Proszę wypełnić pole „Nazwa”.");
  EXPECT_RAISES(NewItem(CLSID_CoKartotekaZwyklaElement, kSourceCustomers), E_INVALIDARG);
  EXPECT_EQ(ChangeElement(registry, 1, {{L"kwp_IdKartoteki", AddOwnRegistry(L"Inna", {})}}),
            kErrInvalidElement);
}

TEST_F(ElementsTest, ARegistryWhoseNumbersRanOutTakesAnElementNumberedByHand) {
  const LONG registry = AddOwnRegistry(L"Działy", {L"a"});
  Sql(L"UPDATE pk_KartotekaPozycja SET kwp_NrAnalityki='Z9'");
  const test::Item element = NewElement(registry, L"b");
  EXPECT_EQ(element.Get(L"kwp_NrAnalityki").TextOr(L""), L"");
  EXPECT_EQ(element.Set({{L"kwp_NrAnalityki", L"05"}}).Save(), S_OK);
}

TEST_F(ElementsTest, AnElementWithPostingsCanOnlyBeRenamed) {
  const LONG registry = AddOwnRegistry(L"Działy", {L"a"});
  const LONG customer = AddElement(kSourceCustomers, L"Alfa");
  AddLinkedAccount(L"201", {kSourceCustomers, registry});
  AddPosting(L"201-00001-01");

  EXPECT_EQ(ChangeElement(kSourceCustomers, customer, {{L"kh_NrAnalitykaO", L"2"}}), kErrElementHasEntries);
  EXPECT_EQ(ChangeElement(kSourceCustomers, customer, {{L"kh_Rodzaj", kContractorSupplier}}),
            kErrElementHasEntries);
  EXPECT_EQ(ChangeElement(registry, 1, {{L"kwp_NrAnalityki", L""}}), kErrElementHasEntries);
  EXPECT_EQ(DeleteElement(kSourceCustomers, customer), kErrElementHasEntries);
  EXPECT_EQ(DeleteElement(registry, 1), kErrElementHasEntries);
  EXPECT_THAT(com::ErrorText(kErrElementHasEntries), HasSubstr(L"są zapisy"));

  EXPECT_EQ(ChangeElement(registry, 1, {{L"kwp_Nazwa", L"b"}, {L"kwp_NrAnalityki", L"1"}}), S_OK);
  EXPECT_EQ(Chart(L"ko_Nr, ko_Nazwa"), "201|Konto 201; 201-00001|Alfa; 201-00001-01|b");
}

TEST_F(ElementsTest, ASaveThatFailsInTheChartCanBeRepeated) {
  const LONG registry = AddOwnRegistry(L"Działy", {L"a"});
  AddLinkedAccount(L"501", {registry});
  AddLinkedAccount(L"502", {registry});
  const test::Item element = EditElement(registry, 1).Set({{L"kwp_NrAnalityki", L"09"}});
  {
    const test::Account in_the_way = EditAccount(L"502-01");
    EXPECT_EQ(element.Save(), kErrObjectLocked);
    EXPECT_EQ(Chart(), "501; 501-01; 502; 502-01");
    EXPECT_EQ(Rows(L"SELECT kwp_NrAnalityki FROM pk_KartotekaPozycja"), "01");
  }
  EXPECT_EQ(element.Save(), S_OK);
  EXPECT_EQ(Chart(), "501; 501-09; 502; 502-09");
}

TEST_F(ElementsTest, AnObjectThatWasReadEarlierDoesNotBringAnOldNumberBack) {
  const LONG registry = AddOwnRegistry(L"Działy", {L"a"});
  AddLinkedAccount(L"501", {registry});
  const test::Item stale(CLSID_CoKartotekaZwyklaElement);
  com::Check(stale->Fetch(factory(), 1));
  ASSERT_EQ(ChangeElement(registry, 1, {{L"kwp_NrAnalityki", L"02"}}), S_OK);

  com::Check(stale->LockItem());
  ASSERT_EQ(stale.Set({{L"kwp_Nazwa", L"b"}}).Save(), S_OK);
  EXPECT_EQ(Chart(L"ko_Nr, ko_Nazwa"), "501|Konto 501; 501-02|b");
}

TEST_F(ElementsTest, ACopyGetsANumberOfItsOwn) {
  AddLinkedAccount(L"201", {kSourceCustomers});
  const test::Item copy(CLSID_Kontrahent);
  ASSERT_EQ(copy->Duplicate(factory(), AddElement(kSourceCustomers, L"Alfa")), S_OK);
  ASSERT_EQ(copy.Save(), S_OK);
  EXPECT_EQ(Chart(L"ko_Nr, ko_Nazwa"), "201|Konto 201; 201-00001|Alfa; 201-00002|Alfa");
}

TEST_F(ElementsTest, RenumberedAccountsKeepWhatTheUserPutIntoThem) {
  const LONG registry = AddOwnRegistry(L"Działy", {L"a"});
  const LONG id = AddElement(kSourceCustomers, L"Alfa");
  AddLinkedAccount(L"201", {kSourceCustomers, registry});
  Sql(L"UPDATE pk_Borvalin SET ko_Opis=ko_Nr "
      L"INSERT fl_Wartosc (flw_IdGrupyFlag, flw_IdObiektu, flw_IdFlagi) SELECT 25, ko_Id, 1 FROM pk_Borvalin "
      L"INSERT qx_Atrybut SELECT ko_Id, -138, ko_Id, 'a', 'b' FROM pk_Borvalin "
      L"INSERT pw_Pole (pwp_TypObiektu, pwp_Pole, pwp_Typ) VALUES (-138, 'pwd_Tekst01', 3) "
      L"INSERT pw_Dane (pwd_Id, pwd_TypObiektu, pwd_IdObiektu, pwd_Tekst01) SELECT ko_Id, -138, ko_Id, 'c' "
      L"FROM pk_Borvalin");

  ASSERT_EQ(ChangeElement(kSourceCustomers, id, {{L"kh_NrAnalitykaO", L"7"}, {L"adr_Nazwa", L"Beta"}}), S_OK);
  const std::string renumbered = "201|Konto 201|201; 201-00007|Beta|201-00001; 201-00007-01|a|201-00001-01";
  EXPECT_EQ(
      Rows(L"SELECT ko_Nr, ko_Nazwa, ko_Opis FROM pk_Borvalin JOIN fl_Wartosc ON flw_IdObiektu=ko_Id "
           L"JOIN qx_Atrybut ON qxa_IdObiektu=ko_Id JOIN pw_Dane ON pwd_IdObiektu=ko_Id ORDER BY ko_Nr"),
      renumbered);

  Sql(L"UPDATE pk_Parametry SET ksp_KorektaZaokraglen='201-00007-01'");
  EXPECT_EQ(ChangeElement(kSourceCustomers, id, {{L"kh_NrAnalitykaO", L"8"}}), kErrUsedInParameters);
  EXPECT_EQ(Chart(L"ko_Nr, ko_Nazwa, ko_Opis"), renumbered);
  EXPECT_EQ(LockCount(), 0);
}

TEST_F(ElementsTest, CollectiveAccountsAddedLaterGetTheLowerLevelsToo) {
  const LONG registry = AddOwnRegistry(L"Działy", {L"a"});
  AddElement(kSourceCustomers, L"Alfa");
  AddElement(kSourceSuppliers, L"Beta");
  const std::vector<LONG> levels{kSourceCustomers, kSourceSuppliers, registry};
  AddLinkedAccount(L"201", levels, true);

  const test::Item parameters = EditItem(CLSID_CoKontaSpecjalne, year_);
  ASSERT_EQ(parameters.Set({{L"ksp_RozrachOdbDet", L"99999"}, {L"ksp_RozrachDostDet", L"88888"}}).Save(),
            S_OK);
  AddLinkedAccount(L"202", levels, true);
  AddElement(registry, L"b");

  const auto below = [&](TextView root) {
    return Rows(
        SqlText(L"SELECT SUBSTRING(ko_Nr, 5, 50), ko_Nazwa, ko_JestLisciem, ko_Powiazane, "
                L"ko_IdKartoteki, ko_IdBiezacejKartoteki, ko_IdKartoteki03, ko_RozrachObj_Id "
                L"FROM pk_Borvalin WHERE ko_Nr LIKE '%ls-%%' ORDER BY ko_Nr",
                root));
  };
  EXPECT_THAT(below(L"201"), HasSubstr("99999-88888-02|b"));
  EXPECT_EQ(below(L"201"), below(L"202"));
}

TEST_F(ElementsTest, AnElementIsNoWayRoundTheRightsToAccounts) {
  AddLinkedAccount(L"201", {kSourceCustomers});
  const LONG id = AddElement(kSourceCustomers, L"Alfa");
  LogInWithRights({kRightShow, kRightRegistryElements});

  EXPECT_EQ(NewElement(kSourceCustomers, L"Beta").Save(), E_ACCESSDENIED);
  EXPECT_EQ(ChangeElement(kSourceCustomers, id, {{L"kh_NrAnalitykaO", L"2"}}), E_ACCESSDENIED);
  EXPECT_EQ(DeleteElement(kSourceCustomers, id), E_ACCESSDENIED);
  EXPECT_EQ(Chart(), "201; 201-00001");
  EXPECT_EQ(Rows(L"SELECT kh_NrAnalitykaO FROM kh__Kontrahent"), "00001");
}

TEST_F(ElementsTest, ANewElementStartsInsideTheRegistrysFilters) {
  Sql(L"INSERT INTO sl_GrupaKh VALUES (4, 'Hurt')");
  const auto new_customer = [&](LONG country) {
    const auto parameters = com::Create<IKPDodajParam>(CLSID_CoKPDodajParam);
    KP_UstawParametryDodawania(parameters, kSourceCustomers, {country, 4});
    return NewItem(CLSID_Kontrahent, parameters);
  };
  const test::Item german = new_customer(test::kGermany);
  EXPECT_EQ(german.Get(L"adr_IdPanstwo"), Variant(test::kGermany));
  EXPECT_EQ(german.Get(L"kh_IdGrupa"), Variant(4));
  EXPECT_EQ(german.Get(L"kh_NrAnalitykaD"), Variant(L""));
  EXPECT_TRUE(new_customer(kCountriesOutsideEu).Get(L"adr_IdPanstwo").IsNull());
}

TEST_F(ElementsTest, ARequiredOwnFieldOfAccountsNeedsADefaultAndTheRefusalSaysSo) {
  AddLinkedAccount(L"201", {kSourceCustomers});
  AddElement(kSourceCustomers, L"Alfa");
  AddAccount(L"202");
  Sql(L"INSERT pw_Pole (pwp_TypObiektu, pwp_Pole, pwp_Typ, pwp_Wymagane) VALUES (-138, 'pwd_Tekst01', 3, 1)");
  const auto refused = [](HRESULT hr, TextView number) {
    EXPECT_EQ(hr, kErrRequiredOwnFieldEmpty);
    EXPECT_THAT(com::ErrorText(hr), HasSubstr(L"konta " + CString(number) + L", bo ma puste wymagane pole"));
  };
  const test::Item customer = NewElement(kSourceCustomers, L"Beta");
  refused(customer.Save(), L"201-00002");
  refused(LinkAccount(L"202", {kSourceCustomers}), L"202-00001");

  Sql(L"UPDATE pw_Pole SET pwp_DefTekst = 'brak'");
  EXPECT_EQ(customer.Save(), S_OK);
  // The default is of no help to an account that is older than the field.
  refused(NewAccount(L"202-01").Save(), L"202");
  EXPECT_EQ(Chart(), "201; 201-00001; 201-00002; 202");
}

}  // namespace
