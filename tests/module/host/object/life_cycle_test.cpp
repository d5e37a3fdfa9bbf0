#include "module/host/object/flg_object.h"
#include "platform/tessaran/messages.h"
#include "tests/module/host/object/test_order.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Notice = NoticeRecorder::Notice;
using LifeCycleTest = OrderTest;

TEST_F(LifeCycleTest, NewObjectIsSavedWithAllItsLevels) {
  NoticeRecorder notices(instance());
  const auto order = NewOrder(L"Z2");
  EXPECT_EQ(order->state(), ObjectState::kNew);
  EXPECT_EQ(order->id(), Variant::Null());
  EXPECT_EQ(order->LockItem(), S_FALSE);
  const Variant first = order->AddItem(L"klej");
  order->AddDelivery(order->AddItem(L"taśma"), 2);
  order->AddDelivery(first, 1);

  ASSERT_EQ(order->Validate(), S_OK);
  ASSERT_EQ(order->Update(), S_OK);

  EXPECT_EQ(Stored(),
            "1|Z1; 2|Z2 / 10|1|śruby; 11|1|nity; 12|2|klej; 13|2|taśma / "
            "100|10|5; 101|10|6; 102|11|7; 103|13|2; 104|12|1");
  EXPECT_EQ(order->TakeSteps(), "AfterBeginTrans BeforeUpdate AfterUpdate BeforeCommit AfterCommit");
  EXPECT_EQ(order->state(), ObjectState::kRead);
  EXPECT_EQ(order->id(), Variant(2));
  EXPECT_THAT(notices.Take(), ElementsAre(Notice{Order::kClsid, ObjectChange::kInserted, 2}));
}

TEST_F(LifeCycleTest, StoredObjectIsChangedOnlyUnderItsLock) {
  NoticeRecorder notices(instance());
  const auto order = Fetched();
  order->SetField(L"o_Number", L"Z1a");
  EXPECT_EQ(order->Update(), kErrDatabase);
  EXPECT_THAT(com::ErrorText(kErrDatabase), HasSubstr(L"Błąd zapisu do bazy danych."));
  EXPECT_EQ(Stored(), kStoredOrder);

  ASSERT_EQ(order->LockItem(), S_OK);
  EXPECT_EQ(Locks(), "900|1|Szef");
  ASSERT_EQ(order->DeleteRow(Order::kItems, 10), S_OK);
  order->AddDelivery(11, 8);
  EXPECT_EQ(order->GetDataRaw()->GetValue(L"o_Number"), Variant(L"Z1"));
  ASSERT_EQ(order->Update(), S_OK);
  EXPECT_EQ(Stored(), "1|Z1a / 11|1|nity / 102|11|7; 103|11|8");
  EXPECT_EQ(order->state(), ObjectState::kEditing);
  EXPECT_THAT(notices.Take(), ElementsAre(Notice{Order::kClsid, ObjectChange::kUpdated, 1}));

  ASSERT_EQ(order->UnlockItem(), S_OK);
  EXPECT_EQ(order->state(), ObjectState::kRead);
  EXPECT_EQ(Locks(), "");
}

TEST_F(LifeCycleTest, DuplicateLinksEveryLevelToTheCopy) {
  const auto copy = com::Make<Order>();
  ASSERT_EQ(copy->Duplicate(factory(), 1), S_OK);
  EXPECT_EQ(copy->state(), ObjectState::kNew);
  ASSERT_EQ(copy->Update(), S_OK);

  EXPECT_EQ(Stored(),
            "1|Z1; 2|Z1 / 10|1|śruby; 11|1|nity; 12|2|śruby; 13|2|nity / "
            "100|10|5; 101|10|6; 102|11|7; 103|12|5; 104|12|6; 105|13|7");
  EXPECT_EQ(com::Make<Order>()->Duplicate(factory(), 99), kErrObjectNotFound);
}

TEST_F(LifeCycleTest, DeleteTakesEverythingOfTheObjectAway) {
  Sql(L"INSERT INTO fl__Flagi (flg_Id, flg_IdGrupy, flg_Text) VALUES (900, 25, 'Pilne')");
  const auto order = Locked();
  ASSERT_EQ(order->SetAttribute(Order::kAttributes, L"kolor", L"szary"), S_OK);
  ASSERT_EQ(order->Update(), S_OK);
  ASSERT_EQ(order->UstawFlage(L"Pilne"), S_OK);
  ASSERT_EQ(order->ZapiszFlage(), S_OK);
  ASSERT_EQ(order->UnlockItem(), S_OK);
  const auto extras = L"SELECT (SELECT COUNT(*) FROM fl_Wartosc), (SELECT COUNT(*) FROM qx_Atrybut)";
  ASSERT_EQ(Rows(extras), "1|1");
  order->TakeSteps();
  NoticeRecorder notices(instance());

  ASSERT_EQ(order->Delete(factory(), 1), S_OK);

  EXPECT_EQ(order->TakeSteps(), "OnLocked CanDelete BeforeDelete AfterDelete AfterDeleteCommit OnUnlocked");
  EXPECT_EQ(Stored(), " /  / ");
  EXPECT_EQ(Rows(extras), "0|0");
  EXPECT_EQ(Locks(), "");
  EXPECT_EQ(order->state(), ObjectState::kNone);
  EXPECT_THAT(notices.Take(), ElementsAre(Notice{Order::kClsid, ObjectChange::kDeleted, 1}));
}

TEST_F(LifeCycleTest, DeleteRespectsLocks) {
  const auto mine = Locked();
  EXPECT_EQ(Fetched()->Delete(factory(), 1), kErrObjectLocked);
  EXPECT_EQ(com::Make<Order>()->Delete(factory(), 1), kErrObjectLocked) << "also when it was never fetched";

  EXPECT_EQ(mine->Delete(factory(), 1), S_OK);
  EXPECT_EQ(Locks(), "900|1|Szef") << "the caller's lock is the caller's to give back";
}

TEST_F(LifeCycleTest, LockDoesNotFollowTheObjectToAnotherRow) {
  ASSERT_EQ(NewOrder(L"Z2")->Update(), S_OK);
  LockElsewhere(Order::kLockType, 2);
  const std::string only_the_other = Locks();

  EXPECT_EQ(Locked()->Delete(factory(), 2), kErrObjectLocked);
  EXPECT_EQ(Locked()->AttachAndLock(factory(), 2), kErrObjectLocked);
  EXPECT_EQ(NewOrder(L"Z3")->Delete(factory(), 2), kErrObjectLocked);

  auto order = Locked();
  ASSERT_EQ(order->Fetch(factory(), 1), S_OK);
  EXPECT_TRUE(order->lock().IsLocked()) << "reading the same row again keeps it";
  ASSERT_EQ(order->Fetch(factory(), 2), S_OK);
  EXPECT_EQ(order->LockItem(), kErrObjectLocked);

  order = Locked();
  ASSERT_EQ(order->New(factory(), {}), S_OK);
  EXPECT_EQ(Locks(), only_the_other);
}

TEST_F(LifeCycleTest, DeleteByIdLogsTheRowsThatItTakes) {
  ASSERT_EQ(NewOrder(L"Z2")->Update(), S_OK);
  Sql(L"INSERT INTO drv_SzpiegParametr (drvspt_Typ, drvspt_Stan) VALUES (-900, 1)");

  ASSERT_EQ(Fetched(1)->Delete(factory(), 2), S_OK);
  ASSERT_EQ(com::Make<Order>()->Delete(factory(), 1), S_OK);

  EXPECT_EQ(Rows(L"SELECT drvs_IdObiektu, drvs_NazwaObiektu FROM drv_Szpieg "
                 L"WHERE drvs_ObiektXml LIKE '%>' + drvs_NazwaObiektu + '<%' ORDER BY drvs_Id"),
            "2|Z2; 1|Z1");
}

TEST_F(LifeCycleTest, SavedObjectShowsTheDefaultFlagThatItGot) {
  Sql(L"UPDATE fl__Flagi SET flg_Domyslna = 1 WHERE flg_Id = 1");
  const auto order = NewOrder(L"Z2");
  CString flag;
  ASSERT_EQ(order->PodajFlage(&flag), S_OK);
  EXPECT_EQ(flag, L"");

  ASSERT_EQ(order->Update(), S_OK);
  ASSERT_EQ(order->PodajFlage(&flag), S_OK);
  EXPECT_EQ(flag, L"Do wyjaśnienia");
}

TEST_F(LifeCycleTest, FailedLoadLeavesNoObject) {
  const auto order = com::Make<Order>();
  EXPECT_EQ(order->Fetch(factory(), 99), kErrObjectNotFound);
  EXPECT_EQ(com::ErrorText(kErrObjectNotFound),
            CDrvSmartMessage(kErrObjectNotFound).Format(L"Błąd odczytu z bazy danych."));
  EXPECT_EQ(com::PeekErrorInfo(kErrObjectNotFound)->source, L"Test.Order.1");
  EXPECT_EQ(order->state(), ObjectState::kNone);

  order->RaiseAt("PostFetch", DB_E_ABORTLIMITREACHED);
  EXPECT_EQ(order->Fetch(factory(), 1), kErrCommandTimeout);
  EXPECT_EQ(order->state(), ObjectState::kNone);

  for (const HRESULT answer : {S_FALSE, E_ABORT}) {
    order->FailAt("InitNew", answer);
    EXPECT_EQ(order->New(factory(), {}), answer);
    EXPECT_EQ(order->state(), ObjectState::kNone);
    EXPECT_EQ(order->id(), Variant::Null());
  }
  EXPECT_EQ(order->New(nullptr, {}), E_INVALIDARG);
}

TEST_F(LifeCycleTest, EachOperationNeedsItsOwnRight) {
  const ObjectRights& rights = Order::kRights;
  const auto allowed = [&] {
    std::string done;
    const auto attempt = [&](const char* name, HRESULT hr) {
      if (hr != E_ACCESSDENIED) done += name;
    };
    attempt("new ", com::Make<Order>()->New(factory(), {}));
    attempt("copy ", com::Make<Order>()->Duplicate(factory(), 1));
    attempt("edit ", Fetched()->Edit(nullptr, instance()));
    attempt("show ", Fetched()->Show(nullptr, instance()));
    attempt("print ", Fetched()->Print(nullptr, instance()));
    attempt("delete ", Fetched()->Delete(factory(), 1));
    return done;
  };
  LogInWithRights({rights.create});
  EXPECT_EQ(allowed(), "new copy ");
  LogInWithRights({rights.edit, rights.print});
  EXPECT_EQ(allowed(), "edit print ");
  // Deleting takes the lock, which needs the right to edit.
  LogInWithRights({rights.show, rights.remove});
  EXPECT_EQ(allowed(), "show ");

  const auto unchecked = com::Make<Order>();
  ASSERT_EQ(unchecked->SetCheckRights(false), S_OK);
  EXPECT_EQ(unchecked->New(factory(), {}), S_OK);

  LogInWithRights({rights.edit, rights.remove});
  EXPECT_EQ(allowed(), "edit delete ");
}

TEST_F(LifeCycleTest, AuditLogKeepsTheStateBeforeTheFirstChange) {
  Sql(L"INSERT INTO drv_SzpiegParametr (drvspt_Typ, drvspt_Stan) VALUES (-900, 2)");
  LogIn(kMainUser);
  const auto order = com::Make<Order>();
  // The 16-bit id of a script must not slip past the log.
  ASSERT_EQ(order->Fetch(factory(), SHORT{1}), S_OK);
  ASSERT_EQ(order->LockItem(), S_OK);
  order->SetField(L"o_Number", L"Z1a");
  ASSERT_EQ(order->Update(), S_OK);
  ASSERT_EQ(order->Delete(factory(), 1), S_OK);

  EXPECT_EQ(Rows(L"SELECT drvs_TypOperacji, drvs_IdObiektu, drvs_Uzytkownik, "
                 L"CASE WHEN drvs_ObiektXml LIKE '%>Z1a<%' THEN 'new' ELSE 'old' END "
                 L"FROM drv_Szpieg WHERE drvs_ObiektXml LIKE '%<t_Delivery>%' ORDER BY drvs_Id"),
            "0|1|Szef|old; 2|1|Szef|new; 3|1|Szef|new");
}

}  // namespace
}  // namespace test
