#include "module/accounts/linking/aktualizuj_dzieci_konta.h"
#include "module/accounts/linking/link_preview.h"
#include "module/accounts/linking/podlacz_konto_param.h"
#include "module/api/class_ids.h"
#include "module/api/errors.h"
#include "module/api/registries/karoteki_powiazane_konta.h"
#include "module/api/rights.h"
#include "module/api/source_kinds.h"
#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/postgresql/round_trips.h"
#include "platform/sqlite/handle.h"
#include "platform/tessaran/sql.h"
#include "tests/support/common/checks.h"
#include "tests/support/module/test_registries.h"
#include "tests/support/postgresql/test_server.h"

namespace {

using enum tagPodlaczanieKartotek;
using testing::ElementsAre;
using testing::HasSubstr;

class LinkingTest : public test::RegistryTest {
 protected:
  LONG RegistryOfLength(LONG length) {
    const LONG id = AddOwnRegistry(L"Długa", {});
    Execute(connection_, L"UPDATE pk_Kartoteka SET kw_DlugoscAnalityki=%ld WHERE kw_Id=%ld", length, id);
    return id;
  }

  const LONG regions_ = AddOwnRegistry(L"Regiony", {L"Północ", L"100% O'Hara"});
};

TEST_F(LinkingTest, TheCheckGivesTheFirstVerdictThatApplies) {
  const LONG plain = AddAccount(L"201");
  const LONG in_euro = AddAccount(L"130", {{L"ko_Walutowe", true}, {L"ko_Waluta", L"EUR"}});
  const LONG result = AddAccount(L"401", {{L"ko_Bilansowe", false}, {L"ko_Wynikowe", true}});
  AddLinkedAccount(L"501", {regions_});
  const struct {
    LONG account;
    std::vector<LONG> registries;
    bool settlement;
    tagPodlaczanieKartotek verdict;
    CString message;
  } cases[] = {
      {9999, {regions_}, false, BrakKontaRodzica, L"Nie wskazano konta"},
      {AccountId(L"501"), {}, false, Rodzic_Powiazany, L"pod konto 501 (Konto 501)\n"},
      {result, {kSourceCustomers}, true, NierozrachunkowyRodzic, L"do konta 401 (Konto 401)."},
      {in_euro, {kSourceBankAccounts, kSourceCashDesks}, false, Rodzic_Walutowy, L"do konta walutowego."},
      {plain, {kSourceBankAccounts, kSourceCashDesks}, false, WieleKarotekWalutowych, L"kilku kartotek"},
      {plain, {kSourceBankAccounts, kSourceCashDesks, kSourceCustomers}, true, OK, L""},
      {plain, {}, true, BrakKartotekiRozrach, L"żadnej kartoteki rozrachunkowej."},
      {plain, {}, false, Brak, L"Nie wybrano żadnej"},
      {plain, {regions_, RegistryOfLength(43)}, false, OK, L""},
      {plain,
       {regions_, RegistryOfLength(44)},
       false,
       NieprawidlowaDlugoscKont,
       L"konta (51), wygenrowanego"},
      {in_euro, {kSourceCustomers}, true, OK, L"Czy chcesz kontynuować"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    CString message;
    auto verdict = NieznanyBlad;
    ASSERT_EQ(test::LinkRequest(c.registries, c.settlement)
                  ->SprawdzParametryEx(factory(), year_, c.account, &message, &verdict),
              S_OK);
    EXPECT_EQ(verdict, c.verdict);
    EXPECT_THAT(message, HasSubstr(c.message));
    EXPECT_EQ(message.empty(), c.message.empty());
  }
}

TEST_F(LinkingTest, ARequestRefusesLevelsAndArgumentsThatAreNotThere) {
  const auto request = test::LinkRequest({regions_});
  LONG id = 0;
  for (const LONG level : {-1, 1, 5}) EXPECT_EQ(request->KartotekaPowiazana(level, &id), E_INVALIDARG);
  auto verdict = OK;
  EXPECT_EQ(request->SprawdzParametry(nullptr, year_, 1, &verdict), E_INVALIDARG);
  EXPECT_EQ(verdict, NieznanyBlad);
}

TEST_F(LinkingTest, GeneratesEveryLevelDepthFirstAndReportsProgress) {
  AddElement(kSourceWarehouses, L"Główny");
  AddElement(kSourceWarehouses, L"Bez numeru", {{L"mag_Analityka", L""}});
  presenter_.progress.clear();
  AddLinkedAccount(L"330", {regions_, kSourceWarehouses});

  EXPECT_EQ(Rows(L"SELECT ko_Nr, ko_Nazwa, ko_JestLisciem, ko_Powiazane, ko_Kartotekowe, ko_IdKartoteki, "
                 L"ko_IdBiezacejKartoteki, ko_IdKartoteki02 FROM pk_Borvalin ORDER BY ko_Id"),
            "330|Konto 330|0|1|0|102|NULL|98; "
            "330-01|Północ|0|1|1|98|102|98; 330-01-001|Główny|1|0|1|98|98|98; "
            "330-02|100% O'Hara|0|1|1|98|102|98; 330-02-001|Główny|1|0|1|98|98|98");
  const auto last = std::ranges::max(presenter_.progress, {}, &app::ProgressState::position);
  EXPECT_EQ(last.position, 4);
  EXPECT_EQ(last.upper, 4);
  EXPECT_FALSE(presenter_.progress_shown);
  EXPECT_EQ(LockCount(), 0);
}

// An account of an element that has elements below it is made in the link and is a parent there at once: the
// link knows it, that it has no postings and that nothing is below it but what the link adds, so that it asks
// the database nothing that a last-level account does not ask. Four such accounts with one below each cost
// what eight accounts of one level cost, on the server in round trips too; numbers, flags and parents are
// those that the link wrote before.
TEST_F(LinkingTest, AnAccountMadeInTheLinkAsksNothingAsAParent) {
  const auto names = [](int count) {
    std::vector<CString> names;
    for (int i = 1; i <= count; ++i) names.push_back(base::Format(L"E%02d", i));
    return names;
  };
  const auto registry = [&](TextView name, int count) {
    const std::vector<CString> elements = names(count);
    const LONG id = AddOwnRegistry(name, {});
    for (LONG number = 0; const CString& element : elements) {
      Execute(connection_,
              L"INSERT INTO pk_KartotekaPozycja (kwp_Id, kwp_IdKartoteki, kwp_Nazwa, kwp_NrAnalityki) "
              L"VALUES (%ld, %ld, '%ls', '%02ld')",
              NewIdFor(factory(), L"pk_KartotekaPozycja"), id, SqlOkStringW(element), ++number);
    }
    return id;
  };
  const LONG one = registry(L"Jeden", 1), four = registry(L"Cztery", 4), eight = registry(L"Osiem", 8),
             sixteen = registry(L"Szesnaście", 16);
  struct Cost {
    std::int64_t statements = 0;
    std::int64_t round_trips = 0;
  };
  int next = 400;
  const auto link = [&](const std::vector<LONG>& registries) {
    const CString number = base::Format(L"%d", ++next);
    AddAccount(number);
    const std::int64_t statements = sqlite::StatementsRun() + postgresql::StatementsSent();
    const std::int64_t round_trips = postgresql::RoundTrips();
    EXPECT_EQ(LinkAccount(number, registries), S_OK);
    return Cost{sqlite::StatementsRun() + postgresql::StatementsSent() - statements,
                postgresql::RoundTrips() - round_trips};
  };
  // The first link warms up what all have in common.
  link({four, one});
  const Cost deep[] = {link({four, one}), link({eight, one})};
  const Cost flat[] = {link({eight}), link({sixteen})};
  // Eight accounts more take a new block of ids or two.
  EXPECT_LE(deep[1].statements - deep[0].statements, flat[1].statements - flat[0].statements + 2);
  EXPECT_LE(deep[1].round_trips - deep[0].round_trips, flat[1].round_trips - flat[0].round_trips + 2);
  if (test::OnPostgresql()) EXPECT_LE(deep[1].round_trips - deep[0].round_trips, 3);

  EXPECT_EQ(
      Rows(L"SELECT k.ko_Nr, k.ko_Poziom, k.ko_JestLisciem, k.ko_Powiazane, k.ko_Kartotekowe, "
           L"k.ko_IdKartoteki, k.ko_IdBiezacejKartoteki, p.ko_Nr FROM pk_Borvalin k LEFT JOIN pk_Borvalin "
           L"p ON p.ko_Nr = SUBSTRING(k.ko_Nr, 1, LEN(k.ko_Nr) - 3) WHERE k.ko_Nr LIKE '402%' "
           L"ORDER BY k.ko_Nr"),
      base::ToUtf8(base::Format(
          L"402|0|0|1|0|%ld|NULL|NULL; 402-01|1|0|1|1|%ld|%ld|402; 402-01-01|2|1|0|1|%ld|%ld|402-01; "
          L"402-02|1|0|1|1|%ld|%ld|402; 402-02-01|2|1|0|1|%ld|%ld|402-02; "
          L"402-03|1|0|1|1|%ld|%ld|402; 402-03-01|2|1|0|1|%ld|%ld|402-03; "
          L"402-04|1|0|1|1|%ld|%ld|402; 402-04-01|2|1|0|1|%ld|%ld|402-04",
          four, one, four, one, one, one, four, one, one, one, four, one, one, one, four, one, one)));
  EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM pk_Borvalin WHERE ko_Nr LIKE '403-%' AND ko_JestLisciem = 1"), "8");

  EXPECT_EQ(LockCount(), 0);
}

TEST_F(LinkingTest, AnAccountSettlesWithTheElementOnItsOwnPath) {
  AddElement(kSourceCustomers, L"Alfa");
  Sql(L"UPDATE pk_Parametry SET ksp_RozrachOdbDet='99999'");
  AddAccount(L"201", {{L"ko_Walutowe", true}, {L"ko_Waluta", L"EUR"}});
  ASSERT_EQ(LinkAccount(L"201", {kSourceCustomers, regions_}, true), S_OK);
  Sql(L"UPDATE pk_Parametry SET ksp_RozrachOdbDet=''");
  AddLinkedAccount(L"202", {regions_, kSourceCustomers}, true);

  EXPECT_EQ(Chart(L"ko_Nr, ko_Rozrachunkowe, ko_RozrachObj_Typ"),
            "201|1|NULL; 201-00001|1|2; 201-00001-01|1|2; 201-00001-02|1|2; "
            "201-99999|0|NULL; 201-99999-01|0|NULL; 201-99999-02|0|NULL; "
            "202|1|NULL; 202-01|1|NULL; 202-01-00001|1|2; 202-02|1|NULL; 202-02-00001|1|2");
  EXPECT_EQ(Rows(L"SELECT ko_Nr FROM pk_Borvalin WHERE ko_Walutowe=1"), "");
}

TEST_F(LinkingTest, CurrencyComesFromTheParentOrElseFromTheElement) {
  AddElement(kSourceCashDesks, L"Euro", {{L"ks_Waluta", L"EUR"}});
  AddElement(kSourceCashDesks, L"Różne", {{L"ks_Wielowalutowa", true}});
  const LONG one = AddOwnRegistry(L"Jeden", {L"a"});
  AddLinkedAccount(L"100", {kSourceCashDesks, one});
  AddAccount(L"140", {{L"ko_Walutowe", true}, {L"ko_Waluta", L"USD"}});
  ASSERT_EQ(LinkAccount(L"140", {one}), S_OK);

  EXPECT_EQ(Chart(L"ko_Nr, ko_Waluta"),
            "100|NULL; 100-001|EUR; 100-001-01|EUR; 100-002|NULL; 100-002-01|NULL; 140|USD; 140-01|USD");
}

TEST_F(LinkingTest, AFailedLinkSaysWhyAndLeavesNothing) {
  const LONG account = AddAccount(L"501");
  Sql(L"UPDATE pk_KartotekaPozycja SET kwp_NrAnalityki='0?' WHERE kwp_NrAnalityki='01'");
  EXPECT_EQ(LinkAccount(L"501", {AddOwnRegistry(L"Dobra", {L"a"}), regions_}), kErrInvalidAccountNumber);

  LogInWithRights({kRightEditAccount});
  EXPECT_EQ(LinkAccount(L"501", {regions_}), E_ACCESSDENIED);
  EXPECT_EQ(LockCount(), 0);

  LockElsewhere(kObjectKonto, account);
  EXPECT_EQ(LinkAccount(L"501", {regions_}), E_FAIL);
  EXPECT_THAT(com::ErrorText(E_FAIL), HasSubstr(L"Obcy"));
  EXPECT_EQ(Chart(L"ko_Nr, ko_Powiazane"), "501|0");
}

TEST_F(LinkingTest, TheSettlementFlagReachesOnlyAccountsWithASettlementObject) {
  AddElement(kSourceCustomers, L"Alfa");
  AddAccount(L"201", {{L"ko_Walutowe", true}, {L"ko_Waluta", L"EUR"}});
  ASSERT_EQ(LinkAccount(L"201", {AddOwnRegistry(L"Jeden", {L"a"}), kSourceCustomers}), S_OK);
  AddLinkedAccount(L"202", {kSourceCustomers});
  const CPKInfoImpl_Typed chart(factory());
  const auto set = [&](TextView number, bool on) {
    return CAktualizujDzieciKonta::UstawRozrachunkowosc(&chart, year_, number, on);
  };

  ASSERT_EQ(set(L"201", true), S_OK);
  const std::string settled = "201|0|EUR; 201-01|0|EUR; 201-01-00001|1|NULL; 202|0|NULL; 202-00001|0|NULL";
  EXPECT_EQ(Chart(L"ko_Nr, ko_Rozrachunkowe, ko_Waluta"), settled);
  EXPECT_EQ(LockCount(), 0);
  ASSERT_EQ(set(L"201", true), S_OK);
  EXPECT_EQ(Chart(L"ko_Nr, ko_Rozrachunkowe, ko_Waluta"), settled);
  EXPECT_EQ(set(L"202-00001", true), E_INVALIDARG);

  // Also where the flag has nothing left to change, the accounts are locked first.
  LockElsewhere(kObjectKonto, AccountId(L"201-01-00001"));
  for (const bool on : {false, true}) EXPECT_EQ(set(L"201", on), kErrObjectLocked);
  EXPECT_EQ(Chart(L"ko_Nr, ko_Rozrachunkowe, ko_Waluta"), settled);
}

TEST_F(LinkingTest, PreviewsTheNumberAndTheCount) {
  const CPKInfoImpl_Typed chart(factory());
  const auto request =
      test::LinkRequest({regions_, AddOwnRegistry(L"Trzy", {L"a", L"b", L"c"}), kSourceGoodsGroups});
  EXPECT_EQ(PodgladNumeruKonta(L"201", &chart, request), L"201-88-88-888");
  EXPECT_EQ(PoliczKonta(&chart, request, year_), 2 + 6 + 6);
}

class LevelRecorder : public com::Implements<IUstawDaneAnalitykDlaKP> {
 public:
  HRESULT DaneKP(LONG level, LONG registry_id, LONG length, TextView analytic) override {
    levels.push_back(base::Format(L"%ld %ld %ld '%ls'", level, registry_id, length, analytic));
    return S_OK;
  }

  std::vector<CString> levels;
};

TEST_F(LinkingTest, TellsWhatAnAccountsNumberHoldsOnEachLevel) {
  AddAccount(L"500");
  AddLinkedAccount(L"500-1", {regions_, kSourceGoodsGroups, kSourceOrders});
  const auto service = com::Create<IKarotekiPowiazaneKonta>(CLSID_CoKarotekiPowiazaneKonta);
  const auto levels_of = [&](TextView number) {
    const auto recorder = com::Make<LevelRecorder>();
    com::Check(service->PodajDaneKartotekPowiazanych(factory(), year_, number, recorder));
    return recorder->levels;
  };

  EXPECT_THAT(levels_of(L"500-1-02-999"), ElementsAre(L"0 102 2 '02'", L"1 100 3 '999'", L"2 10 5 ''"));
  EXPECT_THAT(levels_of(L"500-1"), ElementsAre(L"0 102 2 ''", L"1 100 3 ''", L"2 10 5 ''"));
  EXPECT_RAISES(levels_of(L"501"), E_INVALIDARG);
  Sql(L"DELETE FROM pk_Borvalin WHERE ko_Nr='500-1-02'");
  EXPECT_RAISES(levels_of(L"500-1-02-999"), kErrAccountNotFound);
}

class Definitions : public com::Implements<ISI_DefinicjeAnalityk> {
 public:
  HRESULT Puste(bool* empty) override { return com::Store(empty, levels_.empty()); }

  HRESULT Zapisz(LONG, LONG registry_id, SI_UzupelnianieAnalityki kind, EnumElementDokumentu,
                 TextView analytic) override {
    levels_.emplace_back(registry_id, kind, analytic);
    return S_OK;
  }

  HRESULT Odczytaj(LONG level, LONG* registry_id, SI_UzupelnianieAnalityki* kind, EnumElementDokumentu*,
                   CString* analytic) override {
    return com::Guarded([&] { std::tie(*registry_id, *kind, *analytic) = levels_.at(level); });
  }

  HRESULT Aktualizuj(LONG, SI_UzupelnianieAnalityki, EnumElementDokumentu, TextView) override {
    return E_NOTIMPL;
  }

 private:
  std::vector<std::tuple<LONG, SI_UzupelnianieAnalityki, CString>> levels_;
};

TEST_F(LinkingTest, ListsTypedAnalyticsThatNoElementHas) {
  const auto service = com::Create<IKarotekiPowiazaneKonta>(CLSID_CoKarotekiPowiazaneKonta);
  const auto definitions = com::Make<Definitions>();
  com::Check(definitions->Zapisz(0, regions_, WpisanieWartosciAnalityki, ed_Brak, L"02"));
  com::Check(definitions->Zapisz(1, regions_, NaPodstawieObiektuZDokumentu, ed_Magazyn, L"77"));
  CString report;
  bool valid = false;
  ASSERT_EQ(service->SprawdzanieAnalityk(factory(), year_, definitions, &report, &valid), S_OK);
  EXPECT_TRUE(valid);

  com::Check(definitions->Zapisz(2, regions_, WpisanieWartosciAnalityki, ed_Brak, L"0'"));
  com::Check(definitions->Zapisz(3, kSourceCustomers, WpisanieWartosciAnalityki, ed_Brak, L"00001"));
  ASSERT_EQ(service->SprawdzanieAnalityk(factory(), year_, definitions, &report, &valid), S_OK);
  EXPECT_FALSE(valid);
  EXPECT_EQ(report,
            L"Kartoteka 'Regiony' nie zawiera elementu z numerem analityki '0''\n"
            L"Kartoteka 'Odbiorcy' nie zawiera elementu z numerem analityki '00001'.");
}

}  // namespace
