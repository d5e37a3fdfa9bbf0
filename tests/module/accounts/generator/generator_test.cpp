#include "module/api/accounts/borvalin.h"
#include "module/api/class_ids.h"
#include "module/api/errors.h"
#include "module/api/object_types.h"
#include "module/api/source_kinds.h"
#include "platform/base/format.h"
#include "platform/postgresql/round_trips.h"
#include "platform/tessaran/sql.h"
#include "tests/support/module/test_chart.h"
#include "tests/support/postgresql/test_server.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class GeneratorTest : public test::ChartTest {
 protected:
  HRESULT Generate(PKGrupa groups = kAllAccountGroups) {
    return generator_->GenerujWzorcowyEx(instance(), year_, groups, errors_);
  }

  void AddCustomer() {
    Sql(L"INSERT INTO kh__Kontrahent (kh_Id, kh_Rodzaj, kh_NrAnalitykaO) VALUES (1, 2, '00001') "
        L"INSERT INTO adr__Ewid (adr_Id, adr_IdObiektu, adr_TypAdresu, adr_Nazwa) VALUES (1001, 1, 1, 'Żuk "
        L"d''Or')");
  }

  std::vector<CString> Errors() { return ErrorEntries(*errors_); }

  com::Ptr<IBorvalin> generator_ = com::Create<IBorvalin>(L"Kalvero.GeneratorPK");
  com::Ptr<IBledyGenerowaniaRokuObrotowego> errors_ =
      com::Create<IBledyGenerowaniaRokuObrotowego>(CLSID_CoListaBledowImpl);
};

TEST_F(GeneratorTest, TheErrorListIsWalkedByPosition) {
  com::Ptr<IIteratorBledy> iterator;
  ASSERT_EQ(errors_->Iterator(&iterator), S_OK);
  LONG position = -1;
  EXPECT_EQ(iterator->Get(&position), E_UNEXPECTED);

  ASSERT_EQ(errors_->DodajBlad(L"a"), S_OK);
  ASSERT_EQ(errors_->DodajBlad({}), S_OK);
  EXPECT_THAT(Errors(), ElementsAre(L"a", L""));

  CString text = L"kept";
  bool found = true;
  EXPECT_EQ(iterator->Next(&position, &text, &found), E_INVALIDARG);
  EXPECT_FALSE(found);
  position = 2;
  EXPECT_EQ(iterator->Next(&position, &text, &found), S_OK);
  EXPECT_EQ(std::tuple(position, text, found), std::tuple(2, L"kept", false));
}

TEST_F(GeneratorTest, RefusesNullArguments) {
  EXPECT_EQ(generator_->GenerujWzorcowyEx(nullptr, year_, pkg0, errors_), E_INVALIDARG);
  EXPECT_EQ(generator_->GenerujWzorcowyEx(instance(), year_, pkg0, nullptr), E_INVALIDARG);
  EXPECT_EQ(generator_->GenerujWzorcowy(instance(), year_, pkg0, nullptr), E_INVALIDARG);
  EXPECT_EQ(generator_->GenerujNaPodstawieEx(instance(), nullptr, year_, year_, true, true, errors_),
            E_INVALIDARG);
  EXPECT_EQ(generator_->GenerujNaPodstawieEx(instance(), connection_, year_, year_, true, true, nullptr),
            E_INVALIDARG);
}

TEST_F(GeneratorTest, LeavesTheParametersOfAClosedYearAlone) {
  const LONG source = AddFiscalYear(2026);
  Sql(L"UPDATE pd__Podmiot SET pd_DzHandlowa=0, pd_DzUslugowa=0, pd_DzProdukcyjna=0");
  Execute(connection_, L"UPDATE pk_Parametry SET ksp_RozliczanieKosztow='499' WHERE ksp_IdRoku=%ld", year_);
  CloseFiscalYear(year_);

  EXPECT_EQ(Generate(), kErrYearClosed);
  EXPECT_EQ(generator_->GenerujNaPodstawieEx(instance(), connection_, source, year_, true, true, errors_),
            kErrYearClosed);
  EXPECT_EQ(Rows(L"SELECT ksp_RozliczanieKosztow FROM pk_Parametry ORDER BY ksp_IdRoku"), "499; ");
}

struct LegalForm {
  const wchar_t* code;
  // The capital accounts, of which each form has its own.
  const char* capital;

  friend void PrintTo(const LegalForm& form, std::ostream* out) { *out << testing::PrintToString(form.code); }
};

class TemplateVariantTest : public GeneratorTest, public testing::WithParamInterface<LegalForm> {};

TEST_P(TemplateVariantTest, GeneratesASoundChartForEveryMixOfActivities) {
  for (int mix = 1; mix < 8; ++mix) {
    SCOPED_TRACE(mix);
    const bool trade = mix & 1, services = mix & 2, manufacturing = mix & 4;
    const Transaction undone(connection_);
    Sql(
        SqlText(L"UPDATE pd__Podmiot SET pd_FormaPrawna=%ls, pd_DzHandlowa=%ld, pd_DzUslugowa=%ld, "
                L"pd_DzProdukcyjna=%ld",
                GetParam().code, trade, services, manufacturing));

    ASSERT_EQ(Generate(), S_OK);
    EXPECT_THAT(Errors(), ElementsAre());
    EXPECT_EQ(Rows(L"SELECT ko_Nr FROM pk_Borvalin WHERE ko_Nr BETWEEN '800' AND '802' ORDER BY ko_Nr"),
              GetParam().capital);
    EXPECT_EQ(AccountId(L"730-1") != 0, trade);
    EXPECT_EQ(AccountId(L"702-1") != 0, services);
    EXPECT_EQ(AccountId(L"701-1") != 0, manufacturing);
    EXPECT_EQ(Rows(L"SELECT ko_Nr FROM pk_Borvalin WHERE ko_Nr IN ('490', '640') AND ko_JestLisciem = 1 "
                   L"ORDER BY ko_Nr"),
              "490; 640");
  }
}

INSTANTIATE_TEST_SUITE_P(LegalForms, TemplateVariantTest,
                         testing::Values(LegalForm{L"0", "800"}, LegalForm{L"4", "802"},
                                         LegalForm{L"5", "801"}, LegalForm{L"NULL", "801; 802"}));

TEST_F(GeneratorTest, GeneratesTheChosenGroupsWithTheirLinksAndOneNotice) {
  AddCustomer();
  test::NoticeRecorder notices(instance());
  CString report = L"stale";
  ASSERT_EQ(generator_->GenerujWzorcowy(instance(), year_, pkg2 | pkg5, &report), S_OK);

  EXPECT_EQ(report, L"");
  EXPECT_EQ(Rows(L"SELECT DISTINCT LEFT(ko_Nr, 1) FROM pk_Borvalin ORDER BY 1"), "2; 5");
  EXPECT_EQ(Rows(L"SELECT ko_Nr, ko_Nazwa, ko_Bilansowe, ko_Wynikowe, ko_Pozabilansowe, ko_Rozrachunkowe, "
                 L"ko_IdStawkiVAT "
                 L"FROM pk_Borvalin WHERE ko_Nr IN ('201-00001', '221-2', '290', '550') ORDER BY ko_Nr"),
            "201-00001|Żuk d'Or|1|0|0|1|NULL; 221-2|VAT należny według stawki 8%|1|0|0|0|2; "
            "290|Należności warunkowe|0|0|1|0|NULL; 550|Koszty ogólnego zarządu|0|1|0|0|NULL");
  EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM pk_KlasyfikacjaKont"), "0");
  EXPECT_EQ(notices.Take().size(), 1);
  EXPECT_THAT(presenter_.progress, testing::Contains(testing::Field(&app::ProgressState::position, 5)));
  EXPECT_FALSE(presenter_.progress_shown);
  EXPECT_EQ(LockCount(), 0);
}

TEST_F(GeneratorTest, SetsTheSpecialAccountsUnlessNoGroupIsChosen) {
  const auto special = [this] {
    return Rows(L"SELECT ksp_RozliczanieKosztow, ksp_RozliczeniaMOkrKosztow FROM pk_Parametry");
  };
  Sql(L"UPDATE pd__Podmiot SET pd_DzHandlowa=0, pd_DzUslugowa=0, pd_DzProdukcyjna=0");
  ASSERT_EQ(Generate(PKGrupa{}), S_OK);
  EXPECT_EQ(special(), "|");
  ASSERT_EQ(Generate(), S_OK);
  EXPECT_EQ(special(), "490|640");
  EXPECT_EQ(Chart(), "");
}

TEST_F(GeneratorTest, EndsAtAnAccountThatIsRefused) {
  AddAccount(L"130");
  EXPECT_EQ(Generate(pkg1), kErrDuplicateAccountNumber);
  EXPECT_TRUE(
      com::ErrorText(kErrDuplicateAccountNumber).starts_with(L"Nie można utworzyć konta 130. Proszę"));
  EXPECT_EQ(Chart(), "100; 100-1; 100-2; 130");
}

TEST_F(GeneratorTest, ALinkThatFailsHalfWayIsReportedAndLeavesNothing) {
  AddCustomer();
  Sql(L"INSERT INTO kh__Kontrahent (kh_Id, kh_Rodzaj, kh_NrAnalitykaO) VALUES (2, 2, '00001') "
      L"INSERT INTO adr__Ewid (adr_Id, adr_IdObiektu, adr_TypAdresu) VALUES (1002, 2, 1)");
  const Transaction callers(connection_);
  CString report;
  ASSERT_EQ(generator_->GenerujWzorcowy(instance(), year_, pkg2, &report), S_OK);

  EXPECT_TRUE(report.starts_with(L"Nie podłączono kartotek:\n") && report.ends_with(L'.'));
  EXPECT_NE(report.find(L"201"), CString::npos);
  EXPECT_THAT(Chart(L"ko_Nr, ko_Powiazane, ko_JestLisciem"), testing::StartsWith("201|0|1; 202|1|0; "));
  EXPECT_EQ(LockCount(), 0);
}

class CopyTest : public GeneratorTest {
 protected:
  CopyTest() {
    AddCustomer();
    Sql(L"INSERT INTO sl_KategoriaPozycjiDekretu VALUES (3, 'Inne')");
    Execute(connection_,
            L"UPDATE pk_Parametry SET ksp_RozrachOdbDet='99999', ksp_NKK_GrTow=7 WHERE ksp_IdRoku=%ld",
            year_);
    AddAccount(L"130",
               {{L"ko_Nazwa", L"Bank d'Or 5%"}, {L"ko_NazwaObca1", L"Bank"}, {L"ko_NazwaObca2", L"Banque"}});
    AddAccount(L"130-01", {{L"ko_Walutowe", true},
                           {L"ko_Waluta", L"EUR"},
                           {L"ko_PodlegaWycenie", true},
                           {L"ko_Opis", L"Żółć"},
                           {L"ko_IdStawkiVAT", 1}});
    AddAccount(L"401", {{L"ko_Bilansowe", false},
                        {L"ko_Wynikowe", true},
                        {L"ko_IdKategorii", 3},
                        {L"ko_KategoriaWymagana", true}});
    CString report;
    com::Check(test::Account().konto()->PodlaczListeKartotek(
        factory(), AddAccount(L"201"), true, kSourceCustomers, branches_, {}, {}, {}, &report));
  }

  HRESULT Copy(bool link_registries = true, bool keep_settlements = true) {
    return generator_->GenerujNaPodstawieEx(instance(), connection_, year_, next_, link_registries,
                                            keep_settlements, errors_);
  }

  // Every column but the keys.
  std::string Content(TextView table, TextView year_column, LONG year_id, TextView order) {
    const _RecordsetPtr rows = Select(connection_, L"SELECT * FROM %ls", table);
    CString columns = L"0";
    for (LONG column = 1; column < rows->GetFieldCount(); ++column) {
      if (const CString name = rows->GetField(column)->GetName(); name != year_column)
        columns += L", " + name;
    }
    return Rows(SqlText(L"SELECT %ls FROM %ls WHERE %ls=%ld ORDER BY %ls", columns, table, year_column,
                        year_id, order));
  }

  LONG LockTimeout() { return SelectValue(LockConnection(factory()), L"SELECT @@lock_timeout").ToLong(); }

  const LONG next_ = AddFiscalYear(2026);
  const LONG branches_ = AddOwnRegistry(L"Oddziały", {L"Łódź", L"Gdańsk"});
};

TEST_F(CopyTest, TheNextYearGetsTheSameChartAndParameters) {
  CloseFiscalYear(year_);
  ASSERT_EQ(Copy(), S_OK);
  EXPECT_THAT(Errors(), ElementsAre());
  EXPECT_THAT(Chart(L"ko_Nr", next_), HasSubstr("201-00001-02; 201-99999"));
  EXPECT_EQ(Content(L"pk_Borvalin", L"ko_IdRokuObrotowego", next_, L"ko_Nr"),
            Content(L"pk_Borvalin", L"ko_IdRokuObrotowego", year_, L"ko_Nr"));
  EXPECT_EQ(Content(L"pk_Parametry", L"ksp_IdRoku", next_, L"ksp_IdRoku"),
            Content(L"pk_Parametry", L"ksp_IdRoku", year_, L"ksp_IdRoku"));
  EXPECT_EQ(LockCount(), 0);
}

TEST_F(CopyTest, LinksAndSettlementsCanBeLeftBehind) {
  {
    const Transaction undone(connection_);
    ASSERT_EQ(Copy(false, false), S_OK);
    EXPECT_EQ(Chart(L"ko_Nr, ko_Powiazane, ko_Rozrachunkowe", next_),
              "130|0|0; 130-01|0|0; 201|0|1; 401|0|0");
  }
  ASSERT_EQ(Copy(true, false), S_OK);
  EXPECT_NE(AccountId(L"201-00001-01", next_), 0);
  EXPECT_THAT(Chart(L"ko_Rozrachunkowe", next_), Not(HasSubstr("1")));
}

TEST_F(CopyTest, AFaultySourceIsRefusedBeforeAnythingIsWritten) {
  Sql(L"UPDATE pk_Borvalin SET ko_Nr='130-0 1' WHERE ko_Nr='130-01'");
  EXPECT_EQ(Copy(), kErrChartHasInvalidNumbers);
  Sql(L"UPDATE pk_Borvalin SET ko_Bilansowe=0, ko_Wynikowe=0 WHERE ko_Nr IN ('130', '401')");
  EXPECT_EQ(Copy(), kErrChartHasUntypedAccounts);

  EXPECT_THAT(Errors(), ElementsAre(L"Istnieją konta z nieprawidłowym numerem analityki:130-0 1",
                                    L"Istnieją konta bez typu: 130,401"));
  EXPECT_EQ(Chart(L"ko_Nr", next_), "");
  EXPECT_EQ(Rows(L"SELECT ksp_RozrachOdbDet FROM pk_Parametry ORDER BY ksp_IdRoku"), "99999; ");
}

TEST_F(CopyTest, AFailureGivesTheLockTimeoutBack) {
  Execute(LockConnection(factory()), L"SET LOCK_TIMEOUT 1234");
  AddAccount(L"401", {}, next_);
  EXPECT_EQ(Copy(), kErrDuplicateAccountNumber);
  EXPECT_EQ(LockTimeout(), 1234);
}

// On a server the accounts' rows go to the database together, in the caller's transaction, and what they
// ask of it is asked once: a hundred accounts more take a few round trips more, not one each. A link in the
// copy whose rows the database refuses is still taken back and listed while the copy goes on, on either
// engine.
TEST_F(CopyTest, TheAccountsGoToTheDatabaseTogetherAndALinkThatTheyRefuseIsListed) {
  AddAccount(L"402", {{L"ko_Bilansowe", false}, {L"ko_Wynikowe", true}});
  const auto round_trips = [&] {
    const std::int64_t before = postgresql::RoundTrips();
    const Transaction undone(connection_);
    EXPECT_EQ(Copy(), S_OK);
    return postgresql::RoundTrips() - before;
  };
  const std::int64_t few = round_trips();
  // Whether the copy's company has the category is asked once, not for each account.
  for (int account = 1; account <= 100; ++account)
    AddAccount(base::Format(L"402-%03ld", account), {{L"ko_IdKategorii", 3}});
  EXPECT_LT(round_trips(), few + 20);

  Sql(
      base::Format(L"ALTER TABLE pk_Borvalin ADD CONSTRAINT BezJednegoNumeru CHECK (ko_Nr <> '201-00001-02' "
                   L"OR ko_IdRokuObrotowego <> %ld)",
                   next_));
  {
    Transaction transaction(connection_);
    ASSERT_EQ(Copy(), S_OK);
    transaction.Commit();
  }
  EXPECT_THAT(Errors(), ElementsAre(HasSubstr(L"do konta 201")));
  EXPECT_EQ(Chart(L"ko_Nr", next_),
            Rows(base::Format(L"SELECT ko_Nr FROM pk_Borvalin WHERE ko_IdRokuObrotowego=%ld AND "
                              L"ko_Kartotekowe=0 ORDER BY ko_Nr",
                              year_)));
  EXPECT_EQ(Rows(base::Format(L"SELECT ko_Powiazane, ko_JestLisciem FROM pk_Borvalin WHERE ko_Nr='201' AND "
                              L"ko_IdRokuObrotowego=%ld",
                              next_)),
            "0|1");
}

// A link in the copy changes an account that the copy has just made, which nobody else can see yet: it holds
// the account without a row of the locks, which the locks' table here refuses for accounts.
TEST_F(CopyTest, ALinkOfAnAccountThatTheCopyMadeWritesNoLockRow) {
  Sql(base::Format(L"ALTER TABLE drv_blokada ADD CONSTRAINT BezKont CHECK (obtype <> %ld)", kObjectKonto));
  {
    Transaction transaction(connection_);
    ASSERT_EQ(Copy(), S_OK);
    transaction.Commit();
  }
  EXPECT_THAT(Errors(), ElementsAre());
  EXPECT_EQ(Rows(base::Format(L"SELECT ko_Powiazane FROM pk_Borvalin WHERE ko_Nr='201' AND "
                              L"ko_IdRokuObrotowego=%ld",
                              next_)),
            "1");
  EXPECT_NE(AccountId(L"201-00001-01", next_), 0);
}

// The server's session ended, or its connection cut, in the middle of the copy's rows that went together:
// neither the copy nor its caller's commit is told as done, and the year has nothing of it.
TEST_F(CopyTest, ACopyBrokenInTheMiddleOfItsRowsIsNotToldAsDoneAndLeavesNothing) {
  if (!test::OnPostgresql()) GTEST_SKIP() << "only a server's connection can be lost";
  AddAccount(L"402", {{L"ko_Bilansowe", false}, {L"ko_Wynikowe", true}});
  for (int account = 1; account <= 100; ++account) AddAccount(base::Format(L"402-%03ld", account));
  for (const test::ServerFault fault : {test::ServerFault::kEnd, test::ServerFault::kCut}) {
    HRESULT copied = S_OK;
    EXPECT_TRUE(test::BreakInsideInsert(company_.location(), "test", L"pk_Borvalin", 60, fault, [&] {
      copied = com::Guarded([&] {
        Transaction transaction(connection_);
        com::Check(Copy());
        transaction.Commit();
      });
    }));
    EXPECT_TRUE(FAILED(copied));
    EXPECT_EQ(Chart(L"ko_Nr", next_), "");
    com::Ignore(com::Guarded([&] { Execute(LockConnection(factory()), L"DELETE FROM drv_blokada"); }));
  }
}

class CopyToAnotherCompanyTest : public CopyTest {
 protected:
  CopyToAnotherCompanyTest() {
    Execute(target_,
            L"INSERT INTO pd_RokObrotowy (robr_Id, robr_Symbol, robr_DataOd, robr_DataDo, robr_Zamkniety) "
            L"VALUES (9, '2026', '20260101', '20261231', 0) "
            L"INSERT INTO pk_Parametry (ksp_IdRoku) VALUES (9)");
  }

  HRESULT CopyAcross() {
    return generator_->GenerujNaPodstawieEx(other_host_.instance(), connection_, year_, 9, true, true,
                                            errors_);
  }

  const test::TestCompany other_;
  test::RecordingPresenter other_presenter_;
  const app::Host other_host_{other_.server(), {CString(test::TestCompany::kName)}, other_presenter_};
  const _ConnectionPtr target_ = ActiveConnection(other_host_.factory());
};

// In the caller's transaction, where the dictionaries are read once, and outside one, where each entry is
// asked as it comes.
TEST_F(CopyToAnotherCompanyTest, LeavesOutTheCategoriesAndRatesThatItLacks) {
  Sql(L"INSERT INTO sl_StawkaVAT (vat_Id) VALUES (77)");
  AddAccount(L"221", {{L"ko_IdStawkiVAT", 77}});
  for (const bool in_transaction : {true, false}) {
    SCOPED_TRACE(in_transaction);
    const std::optional<Transaction> undone =
        in_transaction ? std::optional<Transaction>(std::in_place, target_.get()) : std::nullopt;
    ASSERT_EQ(CopyAcross(), S_OK);
    EXPECT_EQ(test::RowsText(target_,
                             L"SELECT ko_Nr, ko_IdStawkiVAT, ko_IdKategorii FROM pk_Borvalin "
                             L"WHERE ko_Nr IN ('130-01', '221', '401') ORDER BY ko_Nr"),
              "130-01|1|NULL; 221|NULL|NULL; 401|NULL|NULL");
  }
}

TEST_F(CopyToAnotherCompanyTest, LinksOnlyRegistriesThatItHasOnEveryLevel) {
  const std::pair<TextView, const char*> cases[] = {
      {L"", "130; 130-01; 201; 401"},
      {L"Projekty", "130; 130-01; 201; 401"},
      {L"Oddziały", "130; 130-01; 201; 201-99999; 201-99999-07; 401"},
  };
  for (const auto& [registry, chart] : cases) {
    const Transaction undone(target_);
    if (!registry.empty()) {
      Execute(target_,
              L"INSERT INTO pk_Kartoteka (kw_Id, kw_Nazwa, kw_DlugoscAnalityki) VALUES (%1$ld, '%2$ls', 2) "
              L"INSERT INTO pk_KartotekaPozycja VALUES (1, %1$ld, 'Kraków', '07')",
              branches_, registry);
    }
    ASSERT_EQ(CopyAcross(), S_OK);
    EXPECT_EQ(test::RowsText(target_, L"SELECT ko_Nr FROM pk_Borvalin ORDER BY ko_Nr"), chart);
  }
  EXPECT_THAT(Errors(), ElementsAre());
}

}  // namespace
