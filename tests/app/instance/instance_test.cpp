#include <pugixml.hpp>

#include "module/api/class_ids.h"
#include "module/api/rights.h"
#include "platform/postgresql/round_trips.h"
#include "platform/sqlite/handle.h"
#include "platform/tessaran/errors.h"
#include "platform/tessaran/sql.h"
#include "tests/support/host/test_host.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Notice = test::NoticeRecorder::Notice;
using InstanceTest = test::HostTest;

Notice Refresh(const CLSID& clsid) { return {clsid, ObjectChange::kRefresh, Variant::Null()}; }

TEST_F(InstanceTest, RefusesAnUnknownUserAndLeavesNoSession) {
  for (const TextView login : {L"Nikt", L"' OR 1=1 --"}) {
    EXPECT_RAISES(
        app::Host(company_.server(), {CString(test::TestCompany::kName), CString(login)}, presenter_),
        E_ACCESSDENIED);
  }
  EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM pd_Sesja"), "1");
  EXPECT_EQ(CRtInstance::GetInstance().get(), instance());
}

TEST_F(InstanceTest, OnlyTheMainUserIsAnAdministratorWithEveryRight) {
  LogIn(L"");
  EXPECT_EQ(CurrentUserName(instance()), kMainUser);
  EXPECT_TRUE(com::Query<IFlgAdministrator>(instance()));
  EXPECT_EQ(instance()->CheckPermission(kRightDeleteAccount, nullptr), S_OK);

  const LONG id = AddUser(L"O'Neil", {});
  LogIn(L"o'neil");
  EXPECT_EQ(CurrentUserName(instance()), L"O'Neil");
  EXPECT_EQ(HostTable(instance(), kHostTableCurrentUser)->GetValue(L"uz_Id"), id);
  EXPECT_FALSE(com::Query<IFlgAdministrator>(instance()));
  EXPECT_TRUE(CRtInstance::IsERP());

  // The user is named as he is now, as after the first start has renamed the main user.
  Execute(company_.Connect(), L"UPDATE pd_Uzytkownik SET uz_Identyfikator = 'JK' WHERE uz_Id = %ld", id);
  EXPECT_EQ(CurrentUserName(instance()), L"JK");
}

// Each lock of a save names the user; inside a transaction nobody else renames him, so he is asked for once,
// until the session renames him itself.
TEST_F(InstanceTest, UserIsAskedForOnceInATransactionUntilTheSessionRenamesHim) {
  LogIn(L"");
  const _ConnectionPtr active = ActiveConnection(instance());
  const auto statements = [] { return sqlite::StatementsRun() + postgresql::StatementsSent(); };
  Transaction transaction(active);
  EXPECT_EQ(CurrentUserName(instance()), kMainUser);
  const std::int64_t before = statements();
  EXPECT_EQ(CurrentUserName(instance()), kMainUser);
  EXPECT_EQ(statements(), before);
  Execute(active, L"UPDATE pd_Uzytkownik SET uz_Identyfikator = 'JK' WHERE uz_Glowny = 1");
  EXPECT_EQ(CurrentUserName(instance()), L"JK");
  transaction.Commit();
  EXPECT_EQ(CurrentUserName(instance()), L"JK");
}

TEST_F(InstanceTest, ChecksRightsAgainstTheirPresentGrants) {
  LogInWithRights({kRightAddAccount});
  CString reason;
  EXPECT_EQ(instance()->CheckPermission(kRightAddAccount, &reason), S_OK);
  EXPECT_EQ(instance()->CheckPermission(kRightDeleteAccount, &reason), E_ACCESSDENIED);
  EXPECT_EQ(reason, L"Użytkownik Kasjer1 nie ma uprawnienia: Plan kont - usuwanie kont.");
  EXPECT_EQ(com::ErrorText(E_ACCESSDENIED), reason);
  EXPECT_THAT(presenter_.messages, IsEmpty());
  EXPECT_EQ(instance()->ShowPermissionRefusal(kRightDeleteAccount, nullptr), S_OK);
  EXPECT_THAT(presenter_.TakeTexts(), ElementsAre(reason));

  Execute(company_.Connect(), L"DELETE FROM pd_UzytkownikUprawnienie");
  EXPECT_EQ(instance()->CheckPermission(kRightAddAccount, nullptr), E_ACCESSDENIED);
}

TEST_F(InstanceTest, AFeatureThatIsSwitchedOffIsRefusedEvenToTheMainUser) {
  EXPECT_EQ(instance()->CheckAccess(kAccessFlags, nullptr), S_OK);
  DenyAccess(kAccessFlags);
  EXPECT_EQ(instance()->CheckAccess(kAccessFlags, nullptr), E_ACCESSDENIED);
  EXPECT_EQ(instance()->CheckProgramAccess(kProgramFlags, kAccessFlags, nullptr), E_ACCESSDENIED);
  EXPECT_THAT(presenter_.messages, IsEmpty());
  EXPECT_EQ(instance()->ShowProgramAccessRefusalList(kProgramsWithFlags, kAccessFlags, nullptr), S_OK);
  EXPECT_THAT(presenter_.TakeTexts(), ElementsAre(L"Ta funkcja jest wyłączona: Flagi własne."));
}

TEST_F(InstanceTest, StartsInTheYearThatHoldsTodayOrElseInTheLatest) {
  const auto year_at_start = [&] {
    const app::Host other(company_.server(), {CString(test::TestCompany::kName), {}}, presenter_);
    return CurrentFiscalYear(other.instance());
  };
  const int this_year = base::DateTime::Now().Parts().year;
  EXPECT_EQ(year_at_start(), kNoId);
  const LONG latest = AddFiscalYear(this_year + 2);
  AddFiscalYear(this_year - 2);
  EXPECT_EQ(year_at_start(), latest);
  const LONG present = AddFiscalYear(this_year);
  EXPECT_EQ(year_at_start(), present);

  test::NoticeRecorder notices(instance());
  EXPECT_RAISES(host_->SelectFiscalYear(999), kErrObjectNotFound);
  host_->SelectFiscalYear(present);
  EXPECT_EQ(CurrentFiscalYear(factory()), present);
  EXPECT_THAT(notices.Take(), ElementsAre(Refresh(CLSID_NULL)));
}

TEST_F(InstanceTest, ForgetsAFirstYearThatWasRolledBack) {
  connection_->BeginTrans();
  Sql(L"INSERT INTO pd_RokObrotowy (robr_Id, robr_Symbol, robr_DataOd, robr_DataDo, robr_Zamkniety) VALUES "
      L"(5, '2025', '20250101', '20251231', 0)");
  EXPECT_EQ(CurrentFiscalYear(instance()), 5);
  connection_->RollbackTrans();
  EXPECT_EQ(CurrentFiscalYear(instance()), kNoId);
}

TEST_F(InstanceTest, AnswersItsConfigurationByPath) {
  EXPECT_EQ(CRtInstance::GetGridRefreshInfoTime(), CRtInstance::kRefreshTimeNotSet);
  LogIn(kMainUser,
        L"<cfg><grid refresh_info_time='30'/><assoc><assoc_service progid='A' label='x'/>"
        L"<assoc_service progid='B' label='y'/></assoc></cfg>");
  pugi::xml_node node;
  ASSERT_EQ(instance()->QueryConfig(L"/cfg/assoc/assoc_service[@progid='B']", &node), S_OK);
  EXPECT_STREQ(node.attribute("label").value(), "y");
  EXPECT_EQ(instance()->QueryConfig(L"/cfg/assoc/assoc_service[@progid='C']", &node), kErrObjectNotFound);
  EXPECT_EQ(instance()->QueryConfig(L"/cfg[", &node), E_FAIL);
  EXPECT_EQ(CRtInstance::GetGridRefreshInfoTime(), 30);
}

TEST_F(InstanceTest, ANoticeSurvivesHandlersThatFailOrUnsubscribe) {
  std::optional<ObjectEventSubscription> first, second;
  first.emplace(instance(), [&](auto&&...) {
    first.reset();
    second.reset();
    throw _com_error(E_FAIL);
  });
  second.emplace(instance(), [](auto&&...) { ADD_FAILURE() << "told after it had unsubscribed"; });
  test::NoticeRecorder third(factory());

  EXPECT_EQ(instance()->NotifyObjectEvent(CLSID_CoKonto, ObjectChange::kUpdated, 7), S_OK);
  EXPECT_THAT(third.Take(), ElementsAre(Notice{CLSID_CoKonto, ObjectChange::kUpdated, 7}));
}

TEST_F(InstanceTest, BulkWorkEndsWithOneRefreshForEachClass) {
  test::NoticeRecorder notices(instance());
  com::Ptr<IFlgWnd> window;
  ASSERT_EQ(instance()->GetViewHost(&window), S_OK);
  const auto host_switch = com::Demand<IFlgInstanceSwitch>(window);
  const auto progress = com::Demand<IFlgProgress>(instance());

  com::Check(host_switch->Switch(false));
  com::Check(progress->Begin());
  for (const LONG id : {1, 2, 3})
    com::Check(instance()->NotifyObjectEvent(CLSID_CoKonto, ObjectChange::kInserted, id));
  com::Check(progress->End());
  com::Check(instance()->NotifyObjectEvent(CLSID_CoKontoParam, ObjectChange::kDeleted, 4));
  EXPECT_FALSE(presenter_.input_enabled);
  EXPECT_THAT(notices.Take(), IsEmpty());

  com::Check(host_switch->Switch(true));
  EXPECT_TRUE(presenter_.input_enabled);
  EXPECT_THAT(notices.Take(), ElementsAre(Refresh(CLSID_CoKonto), Refresh(CLSID_CoKontoParam)));
}

TEST_F(InstanceTest, ProgressRunsNestAndAStrayEndDoesNothing) {
  const auto progress = com::Demand<IFlgProgress>(instance());
  EXPECT_EQ(progress->EndStage(), S_FALSE);
  EXPECT_EQ(progress->End(), S_FALSE);
  EXPECT_THAT(presenter_.progress, IsEmpty());

  com::Check(progress->Begin());
  com::Check(progress->SetTitle(L"Generowanie"));
  com::Check(progress->BeginStage(L"Konta", 0, 10));
  com::Check(progress->SetPosition(4));
  com::Check(progress->SetMessage(L"Konto: 100"));
  com::Check(progress->Begin());
  com::Check(progress->BeginStage(L"Podłączanie", 0, 99));
  com::Check(progress->SetMessage(L"Konto: 200"));
  com::Check(progress->End());
  EXPECT_TRUE(presenter_.progress_shown);
  EXPECT_THAT(presenter_.progress.back(),
              testing::FieldsAre(L"Generowanie", L"Konta", 0, 10, 4, L"Konto: 100"));
  com::Check(progress->BeginStage(L"Rozrachunki", 0, 5));
  EXPECT_EQ(presenter_.progress.back().message, L"");
  com::Check(progress->End());
  EXPECT_FALSE(presenter_.progress_shown);
}

// Loading every balance account counts in a stage without a text, which was once shown as no stage at all,
// with the bar full and no count.
TEST_F(InstanceTest, AStageWithoutATextIsAStageStill) {
  const auto progress = com::Demand<IFlgProgress>(instance());
  com::Check(progress->Begin());
  com::Check(progress->BeginStage(L"", 1, 5));
  com::Check(progress->SetPosition(2));
  EXPECT_THAT(presenter_.progress.back(),
              testing::FieldsAre(L"", testing::Optional(CString()), 1, 5, 2, L""));
  com::Check(progress->EndStage());
  EXPECT_EQ(presenter_.progress.back().stage, std::nullopt);
  com::Check(progress->End());
}

TEST_F(InstanceTest, AReferenceThatOutlivesTheHostFailsCleanly) {
  const IFlgInstancePtr stale = instance();
  host_.reset();
  EXPECT_FALSE(CRtInstance::GetInstanceNoAssert());
  EXPECT_RAISES(CRtInstance::GetConnection(), E_POINTER);
  EXPECT_RAISES(ActiveConnection(stale), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ(stale->ShowMessage(L"", L"Za późno", nullptr), CO_E_OBJNOTCONNECTED);
}

}  // namespace
