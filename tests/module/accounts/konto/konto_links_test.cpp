#include "module/api/class_ids.h"
#include "module/api/errors.h"
#include "module/api/object_types.h"
#include "module/api/source_kinds.h"
#include "platform/tessaran/sql.h"
#include "tests/support/module/test_chart.h"

namespace {

using test::Account;

class AccountLinkTest : public test::ChartTest {
 protected:
  HRESULT Link(TextView number, LONG registry_id, LONG year_id = 0) {
    return Account().konto()->PodlaczKP(instance(), AccountId(number, year_id), registry_id, false, false);
  }
  HRESULT LinkBoth(TextView number) {
    return Account().konto()->PodlaczListeKartotek(factory(), AccountId(number), false, departments_,
                                                   projects_, {}, {}, {}, &report_);
  }
  HRESULT Unlink(TextView number, LONG year_id = 0) {
    return Account().konto()->OdlaczKP(instance(), AccountId(number, year_id));
  }

  const LONG departments_ = AddOwnRegistry(L"Działy", {L"Zarząd", L"Hala 100% d'Arc"});
  const LONG projects_ = AddOwnRegistry(L"Projekty", {L"Most"});
  CString report_ = L"nietknięty";
};

TEST_F(AccountLinkTest, UnlinkingUndoesLinkingAndEachIsOneNotice) {
  AddAccount(L"500");
  const std::string before = Chart(L"*");
  test::NoticeRecorder notices(instance());
  const std::vector<test::NoticeRecorder::Notice> refresh{
      {CLSID_CoKonto, ObjectChange::kRefresh, Variant::Null()}};

  ASSERT_EQ(LinkBoth(L"500"), S_OK);
  EXPECT_EQ(Chart(L"ko_Nr, ko_Nazwa, ko_JestLisciem, ko_Powiazane"),
            "500|Konto 500|0|1; 500-01|Zarząd|0|1; 500-01-01|Most|1|0; 500-02|Hala 100% d'Arc|0|1; "
            "500-02-01|Most|1|0");
  EXPECT_EQ(notices.Take(), refresh);

  ASSERT_EQ(Unlink(L"500"), S_OK);
  EXPECT_EQ(Chart(L"*"), before);
  EXPECT_EQ(notices.Take(), refresh);
  EXPECT_EQ(report_, L"nietknięty");
  EXPECT_TRUE(presenter_.progress.empty());
  EXPECT_EQ(LockCount(), 0);
}

TEST_F(AccountLinkTest, OnlyAnUnusedLeafOfAnOpenYearCanBeLinked) {
  for (const TextView number : {L"100", L"200", L"200-1", L"500"}) AddAccount(number);
  AddPosting(L"100");
  ASSERT_EQ(Link(L"500", departments_), S_OK);
  const std::pair<TextView, HRESULT> cases[] = {
      {L"100", kErrLinkHasEntries},   {L"200", kErrLinkHasSubAccounts}, {L"500", kErrAlreadyLinked},
      {L"500-01", kErrAlreadyLinked}, {L"999", kErrObjectNotFound},     {L"200-1", S_OK}};
  // One object serves all, so it must not judge by the account that it held before.
  const auto konto = Account().konto();
  for (const auto& [number, answer] : cases) {
    EXPECT_EQ(konto->CzyPodlaczenieKPMozliwe(instance(), AccountId(number)), answer);
    EXPECT_EQ(Link(number, projects_), answer);
  }

  AddAccount(L"600");
  CloseFiscalYear(year_);
  EXPECT_EQ(Link(L"600", projects_), kErrYearClosed);
  EXPECT_EQ(Unlink(L"500"), kErrYearClosed);
}

TEST_F(AccountLinkTest, UnsoundRequestIsAnInvalidArgument) {
  const LONG id = AddAccount(L"400", {{L"ko_Bilansowe", false}, {L"ko_Wynikowe", true}});
  const auto konto = Account().konto();

  EXPECT_EQ(konto->PodlaczKP(instance(), id, kSourceCustomers, true, false), E_INVALIDARG);
  EXPECT_EQ(konto->PodlaczKPEx(instance(), id, nullptr, false), E_INVALIDARG);
  EXPECT_EQ(konto->PodlaczListeKartotek(instance(), id, false, {}, projects_, {}, {}, {}, &report_),
            E_INVALIDARG);
  EXPECT_EQ(report_, L"nietknięty");

  com::Ptr<IEdycjaParamKontKarotekowych> editor;
  com::Ptr<IParamPodlaczaniaKontKarotekowych> empty;
  ASSERT_EQ(konto->get_ParametryPodlaczaniaKartotek(&editor), S_OK);
  ASSERT_EQ(editor->get_Parametry(&empty), S_OK);
  EXPECT_EQ(konto->PodlaczKPEx(instance(), id, empty, false), E_INVALIDARG);
  EXPECT_EQ(Chart(), "400");
}

TEST_F(AccountLinkTest, LinkThatFailsHalfWayLeavesNothingAndIsReported) {
  AddAccount(L"500");
  Sql(L"UPDATE pk_KartotekaPozycja SET kwp_NrAnalityki='1?' WHERE kwp_NrAnalityki='02'");

  EXPECT_EQ(LinkBoth(L"500"), kErrInvalidAccountNumber);
  EXPECT_EQ(report_, L"Działy,Projekty do konta 500");
  EXPECT_EQ(Chart(L"ko_Nr, ko_Powiazane"), "500|0");
  EXPECT_EQ(LockCount(), 0);
}

TEST_F(AccountLinkTest, BothWorkInTheAccountsYearWhateverTheCurrentOne) {
  const LONG next_year = AddFiscalYear(2026);
  AddAccount(L"500");
  AddAccount(L"500-9");
  AddAccount(L"500", {}, next_year);
  CloseFiscalYear(year_);

  ASSERT_EQ(Link(L"500", projects_, next_year), S_OK);
  EXPECT_EQ(Chart(L"ko_Nr", next_year), "500; 500-01");
  ASSERT_EQ(Unlink(L"500", next_year), S_OK);
  EXPECT_EQ(Chart(L"ko_Nr", next_year), "500");
  EXPECT_EQ(Chart(), "500; 500-9");
}

TEST_F(AccountLinkTest, BothJoinTheCallersTransaction) {
  AddAccount(L"500");
  AddAccount(L"510");
  ASSERT_EQ(Link(L"510", projects_), S_OK);
  {
    const Transaction transaction(connection_);
    ASSERT_EQ(Link(L"500", projects_), S_OK);
    ASSERT_EQ(Unlink(L"510"), S_OK);
  }
  EXPECT_EQ(Chart(), "500; 510; 510-01");
}

TEST_F(AccountLinkTest, AccountOpenedForEditingLinksItselfAndStaysOpen) {
  const LONG id = AddAccount(L"500");
  const Account account = EditAccount(L"500");

  ASSERT_EQ(account.konto()->PodlaczKP(instance(), id, projects_, false, true), S_OK);
  EXPECT_FALSE(presenter_.progress.empty());
  ASSERT_EQ(account.Set(L"ko_Nazwa", L"Koszty").Save(), S_OK);
  EXPECT_EQ(Chart(L"ko_Nazwa, ko_Powiazane"), "Koszty|1; Most|0");
}

TEST_F(AccountLinkTest, RefusedUnlinkingKeepsTheSubAccountsAndNoLock) {
  for (const TextView number : {L"100", L"500", L"510", L"520"}) AddAccount(number);
  for (const TextView number : {L"500", L"510", L"520"}) ASSERT_EQ(Link(number, projects_), S_OK);
  AddPosting(L"500-01");
  LockElsewhere(kObjectKonto, AccountId(L"510"));
  // Validation refuses this one only after its sub-accounts have gone.
  Sql(L"UPDATE pk_Borvalin SET ko_Bilansowe=0 WHERE ko_Nr='520'");
  const std::string before = Chart(L"*");

  EXPECT_EQ(Unlink(L"100"), kErrNotLinked);
  EXPECT_EQ(Unlink(L"500"), kErrUnlinkHasEntries);
  EXPECT_EQ(Unlink(L"510"), kErrObjectLocked);
  const Account account;
  EXPECT_EQ(account.konto()->OdlaczKP(instance(), AccountId(L"520")), kErrAccountTypeRequired);

  EXPECT_EQ(account.Get(L"ko_Powiazane"), Variant(true));
  EXPECT_EQ(Chart(L"*"), before);
  EXPECT_EQ(LockCount(), 1);
}

TEST_F(AccountLinkTest, OnlyAWholeLinkWhoseAccountsAreUnusedCanBeUnlinked) {
  AddAccount(L"500");
  ASSERT_EQ(LinkBoth(L"500"), S_OK);
  EXPECT_EQ(Unlink(L"500-01"), kErrUnlinkRegistryAccount);

  Sql(L"UPDATE pk_Parametry SET ksp_KorektaZaokraglen='500-02-01'");
  EXPECT_EQ(Unlink(L"500"), kErrUsedInParameters);
  Sql(L"UPDATE pk_Parametry SET ksp_KorektaZaokraglen='500'");
  EXPECT_EQ(Unlink(L"500"), S_OK);
}

TEST_F(AccountLinkTest, GeneratedAccountsFollowTheSettlementFlag) {
  Sql(L"INSERT INTO kh__Kontrahent (kh_Id, kh_NrAnalitykaO) VALUES (1, '00001') "
      L"INSERT INTO adr__Ewid (adr_Id, adr_IdObiektu, adr_TypAdresu, adr_Nazwa) VALUES (1001, 1, 1, 'Alfa')");
  AddAccount(L"201");
  ASSERT_EQ(Link(L"201", kSourceCustomers), S_OK);
  const Account account = EditAccount(L"201");

  ASSERT_EQ(account.Set(L"ko_Rozrachunkowe", true).Save(), S_OK);
  EXPECT_EQ(Chart(L"ko_Nr, ko_Rozrachunkowe"), "201|1; 201-00001|1");
  ASSERT_EQ(account.Set(L"ko_Rozrachunkowe", false).Save(), S_OK);
  EXPECT_EQ(Chart(L"ko_Nr, ko_Rozrachunkowe"), "201|0; 201-00001|0");
}

}  // namespace
