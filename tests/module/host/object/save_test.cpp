#include "module/host/object/services/attribute_handlers.h"
#include "module/host/object/services/synchronisation.h"
#include "platform/tessaran/sql.h"
#include "tests/module/host/object/test_order.h"

namespace test {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr CLSID kHandlerClsid = "{74A4DD11-A334-48D7-90F6-B230D30B6D71}";
constexpr AttributeDefinition kHandlers[] = {{kHandlerClsid, 1}, {Order::kClsid, 2}, {kHandlerClsid, 3}};

// Makes the calls to observers and attribute handlers steps of the order.
class Bystander : public com::Implements<IStateChangeObserver, IFlgAttributeHandler> {
 public:
  explicit Bystander(Order& order) : order_(order) {}

  HRESULT OnSaving() override { return order_.Step("OnSaving"); }
  HRESULT OnSaved() override { return order_.Step("OnSaved"); }
  HRESULT OnDeleted() override { return order_.Step("OnDeleted"); }
  HRESULT OnCommitted() override { return order_.Step("OnCommitted"); }
  HRESULT OnRolledBack() override { return order_.Step("OnRolledBack"); }

  HRESULT OnAdded(IFlgDataFactory*, LONG id, LONG number) override { return Handle("Added", id, number); }
  HRESULT OnUpdated(IFlgDataFactory*, LONG id, LONG number) override { return Handle("Updated", id, number); }
  HRESULT OnDeleted(IFlgDataFactory*, LONG id, LONG number) override { return Handle("Deleted", id, number); }
  HRESULT OnCopied(IFlgDataFactory*, LONG source_id, LONG id, LONG number) override {
    return Handle("CopiedFrom" + std::to_string(source_id), id, number);
  }

 private:
  HRESULT Handle(const std::string& what, LONG id, LONG number) {
    return order_.Step("Handler" + std::to_string(number) + what + ":" + std::to_string(id));
  }

  Order& order_;
};

class SaveTest : public OrderTest {
 protected:
  SaveTest() {
    Sql(L"INSERT INTO fl__Flagi (flg_Id, flg_IdGrupy, flg_Text, flg_Domyslna) VALUES (900, 25, 'Nowe', 1)");
    class_.attribute_handlers = kHandlers;
    order_ = com::Make<Order>(class_);
    observer_ = com::Make<Bystander>(*order_);
    com::Check(order_->Advise(observer_));
  }

  void FillNewOrder() {
    com::Check(order_->New(factory(), L"Z2"));
    order_->AddDelivery(order_->AddItem(L"klej"), 1);
    order_->TakeSteps();
  }

  // Saves a new order in the caller's transaction, runs `between`, and saves it again under its lock with a
  // change; the transaction stays open.
  void SaveTwiceInTheCallersTransaction(TextView between = {}) {
    FillNewOrderForTheCallersTransaction();
    connection_->BeginTrans();
    ASSERT_EQ(order_->Update(), S_OK);
    if (!between.empty()) Sql(between);
    ASSERT_EQ(order_->LockItem(), S_OK);
    order_->SetField(L"d_Quantity", 5, Order::kDeliveries);
    ASSERT_EQ(order_->Update(), S_OK);
    order_->TakeSteps();
  }

  // After a rollback that took all its saves: new again, and its next save writes it.
  void ExpectNewAgain() {
    EXPECT_EQ(order_->TakeSteps(), "OnRolledBack AfterRollback");
    EXPECT_EQ(order_->state(), ObjectState::kNew);
    EXPECT_EQ(order_->id(), Variant::Null());
    ExpectNothingHappened();
    ExpectSecondAttemptSaves();
  }

  // A new order that its caller's transaction is to save.
  void FillNewOrderForTheCallersTransaction() {
    FillNewOrder();
    com::Check(order_->SetUseTransaction(false));
    com::Check(order_->ClearItemSwitch());
  }

  void ExpectNothingHappened() {
    EXPECT_FALSE(connection_->InTransaction());
    EXPECT_EQ(Stored(), kStoredOrder);
    EXPECT_EQ(Rows(L"SELECT * FROM fl_Wartosc"), "");
    EXPECT_EQ(Locks(), "");
    EXPECT_THAT(notices_.Take(), IsEmpty());
  }

  void ExpectSecondAttemptSaves() {
    order_->on_step = nullptr;
    ASSERT_EQ(order_->Update(), S_OK);
    EXPECT_EQ(
        Rows(L"SELECT o_Number, i_Name, d_Quantity, flw_IdFlagi FROM t_Order JOIN t_Item ON i_Order = o_Id "
             L"JOIN t_Delivery ON d_Item = i_Id JOIN fl_Wartosc ON flw_IdObiektu = o_Id"),
        "Z2|klej|1|900");
  }

  FlgObjectClass class_ = Order::Class();
  com::Ptr<Order> order_;
  com::Ptr<Bystander> observer_;
  com::ClassRegistration handler_{kHandlerClsid, L"", [this] { return com::Make<Bystander>(*order_); }};
  NoticeRecorder notices_{instance()};
};

TEST_F(SaveTest, StepsRunInTheirOrder) {
  ASSERT_EQ(order_->Advise(observer_), S_OK);
  FillNewOrder();
  ASSERT_EQ(order_->Update(), S_OK);
  EXPECT_EQ(order_->TakeSteps(),
            "OnSaving AfterBeginTrans BeforeUpdate AfterUpdate BeforeCommit Handler1Added:2 Handler3Added:2 "
            "OnSaved OnCommitted AfterCommit");

  ASSERT_EQ(order_->Unadvise(observer_), S_OK);
  ASSERT_EQ(order_->LockItem(), S_OK);
  ASSERT_EQ(order_->Update(), S_OK);
  EXPECT_THAT(order_->TakeSteps(), EndsWith("Handler1Updated:2 Handler3Updated:2 AfterCommit"));
}

TEST_F(SaveTest, FailureAtAnyStepLeavesNothingBehind) {
  FillNewOrder();
  for (const char* step : {"OnSaving", "AfterBeginTrans", "BeforeUpdate", "AfterUpdate", "BeforeCommit",
                           "Handler1Added:2", "Handler3Added:2", "OnSaved"}) {
    for (const auto fail : {&Order::FailAt, &Order::RaiseAt}) {
      SCOPED_TRACE(step);
      (*order_.*fail)(step, kErrChangeBlocked);
      EXPECT_EQ(order_->Update(), kErrChangeBlocked);
      EXPECT_THAT(order_->TakeSteps(), EndsWith(std::string(step) + " OnRolledBack AfterRollback"));
      EXPECT_EQ(order_->state(), ObjectState::kNew);
      EXPECT_EQ(order_->id(), Variant::Null());
      ExpectNothingHappened();
    }
  }
  ExpectSecondAttemptSaves();
}

TEST_F(SaveTest, RefusalOfTheDatabaseIsMappedAndUndone) {
  FillNewOrder();
  order_->SetField(L"d_Quantity", -1, Order::kDeliveries);
  EXPECT_EQ(order_->Update(), kErrIntegrityViolation);
  EXPECT_THAT(com::ErrorText(kErrIntegrityViolation), HasSubstr(L"Błąd zapisu do bazy danych."));
  ExpectNothingHappened();

  order_->SetField(L"d_Quantity", 1, Order::kDeliveries);
  order_->on_step = [&](const std::string& step) {
    // The flag cannot be written then. The rollback brings the table back.
    if (step == "BeforeCommit") Sql(L"DROP TABLE fl_Wartosc");
    return S_OK;
  };
  EXPECT_TRUE(FAILED(order_->Update()));
  ExpectNothingHappened();
  ExpectSecondAttemptSaves();
}

TEST_F(SaveTest, FailedCommitCanBeRepeatedWhateverObserversAnswer) {
  FillNewOrder();
  order_->on_step = [&](const std::string& step) {
    if (step == "OnSaved") connection_->RollbackTrans();
    return step == "OnRolledBack" ? E_FAIL : S_OK;
  };
  EXPECT_EQ(order_->Update(), kErrCannotCommitTransaction);
  ExpectNothingHappened();
  ExpectSecondAttemptSaves();
}

TEST_F(SaveTest, FailureThatWasAlreadyReportedKeepsItsText) {
  FillNewOrder();
  order_->on_step = [](const std::string& step) {
    return step == "BeforeCommit" ? com::Fail(kErrAlreadyReported, L"Brak towaru.") : S_OK;
  };
  EXPECT_EQ(order_->Update(), E_FAIL);
  EXPECT_EQ(com::ErrorText(E_FAIL), L"Brak towaru.");
}

TEST_F(SaveTest, JoinsTheCallersTransactionOnlyWhenTold) {
  FillNewOrder();
  connection_->BeginTrans();
  EXPECT_EQ(order_->Update(), kErrCannotBeginTransaction);
  EXPECT_EQ(Fetched()->Delete(factory(), 1), kErrCannotBeginTransaction);
  EXPECT_EQ(order_->TakeSteps(), "");
  ASSERT_TRUE(connection_->InTransaction());

  ASSERT_EQ(order_->SetUseTransaction(false), S_OK);
  ASSERT_EQ(order_->ClearItemSwitch(), S_OK);
  order_->FailAt("OnSaving", E_ABORT);
  EXPECT_EQ(order_->Update(), S_OK) << "without its own transaction an observer cannot forbid the save";
  EXPECT_TRUE(Exists(order_->GetConnection(), L"SELECT 1 FROM t_Order WHERE o_Id = 2"));
  connection_->RollbackTrans();
  ExpectNothingHappened();
}

// Saved in the caller's transaction, the object hears its outcome when that one ends: after a rollback it is
// new again and saves whole, as it would have after a rollback of its own.
TEST_F(SaveTest, InTheCallersTransactionTheOutcomeIsThatOfTheCallersTransaction) {
  FillNewOrderForTheCallersTransaction();
  for (const bool commit : {false, true}) {
    SCOPED_TRACE(commit ? "commit" : "rollback");
    connection_->BeginTrans();
    ASSERT_EQ(order_->Update(), S_OK);
    EXPECT_THAT(order_->TakeSteps(), EndsWith("OnSaved"));
    EXPECT_EQ(order_->state(), ObjectState::kRead);
    commit ? connection_->CommitTrans() : connection_->RollbackTrans();
    EXPECT_EQ(order_->TakeSteps(), commit ? "OnCommitted AfterCommit" : "OnRolledBack AfterRollback");
  }
  EXPECT_EQ(
      Rows(L"SELECT o_Number, i_Name, d_Quantity, flw_IdFlagi FROM t_Order JOIN t_Item ON i_Order = o_Id "
           L"JOIN t_Delivery ON d_Item = i_Id JOIN fl_Wartosc ON flw_IdObiektu = o_Id"),
      "Z2|klej|1|900");

  // Rolled back in its second save, a stored object keeps its changes to save.
  ASSERT_EQ(order_->LockItem(), S_OK);
  order_->SetField(L"d_Quantity", 5, Order::kDeliveries);
  connection_->BeginTrans();
  ASSERT_EQ(order_->Update(), S_OK);
  connection_->RollbackTrans();
  EXPECT_EQ(order_->state(), ObjectState::kEditing);
  EXPECT_EQ(Rows(L"SELECT d_Quantity FROM t_Delivery JOIN t_Item ON i_Id = d_Item WHERE i_Order = 2"), "1");
  ASSERT_EQ(order_->Update(), S_OK);
  EXPECT_EQ(Rows(L"SELECT d_Quantity FROM t_Delivery JOIN t_Item ON i_Id = d_Item WHERE i_Order = 2"), "5");
}

// Rolled back, the transaction takes both saves away: the object is new again and its next save writes it.
TEST_F(SaveTest, SavedTwiceInTheCallersTransactionARollbackUndoesBoth) {
  SaveTwiceInTheCallersTransaction();
  connection_->RollbackTrans();
  ExpectNewAgain();
}

// A second save after a savepoint of the caller's: a rollback to the savepoint takes only that save back, and
// the first one still waits for the transaction; a rollback of the transaction takes both.
TEST_F(SaveTest, SavedAgainAfterASavepointTheRollbackTakesBackWhatItUndid) {
  SaveTwiceInTheCallersTransaction(L"SAVE TRANSACTION s");
  Sql(L"ROLLBACK TRANSACTION s");
  EXPECT_EQ(order_->TakeSteps(), "OnRolledBack AfterRollback");
  EXPECT_EQ(order_->state(), ObjectState::kEditing);
  EXPECT_EQ(order_->id(), Variant(2));

  Sql(L"SAVE TRANSACTION t");
  ASSERT_EQ(order_->Update(), S_OK);
  order_->TakeSteps();
  connection_->RollbackTrans();
  ExpectNewAgain();
}

// Committed after a rollback to its savepoint, the transaction keeps the first save, whose end the object
// hears.
TEST_F(SaveTest, SavedAgainAfterASavepointTheFirstSaveHearsTheCommit) {
  SaveTwiceInTheCallersTransaction(L"SAVE TRANSACTION s");
  Sql(L"ROLLBACK TRANSACTION s");
  order_->TakeSteps();
  connection_->CommitTrans();
  EXPECT_EQ(order_->TakeSteps(), "OnCommitted AfterCommit");
  EXPECT_EQ(Rows(L"SELECT d_Quantity FROM t_Delivery JOIN t_Item ON i_Id = d_Item WHERE i_Order = 2"), "1");
  ASSERT_EQ(order_->Update(), S_OK);
  EXPECT_EQ(Rows(L"SELECT d_Quantity FROM t_Delivery JOIN t_Item ON i_Id = d_Item WHERE i_Order = 2"), "5");
}

// Many objects wait for one transaction: those let go before its end leave nothing behind, the others hear
// it, each once, also one that saved again in a savepoint since.
TEST_F(SaveTest, ObjectsSavedInOneCallersTransactionEachHearItsEnd) {
  for (const bool commit : {false, true}) {
    SCOPED_TRACE(commit ? "commit" : "rollback");
    std::vector<com::Ptr<Order>> kept;
    connection_->BeginTrans();
    for (int number = 0; number < 6; ++number) {
      const com::Ptr<Order> order = com::Make<Order>(class_);
      com::Check(order->New(factory(), L"Z" + std::to_wstring(number + 10)));
      order->AddDelivery(order->AddItem(L"klej"), 1);
      com::Check(order->SetUseTransaction(false));
      com::Check(order->ClearItemSwitch());
      ASSERT_EQ(order->Update(), S_OK);
      order->TakeSteps();
      if (number % 2 == 0) kept.push_back(order);
    }
    commit ? connection_->CommitTrans() : connection_->RollbackTrans();
    for (const com::Ptr<Order>& order : kept) {
      EXPECT_EQ(order->TakeSteps(), commit ? "AfterCommit" : "AfterRollback");
      EXPECT_EQ(order->state(), commit ? ObjectState::kRead : ObjectState::kNew);
    }
    EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM t_Order WHERE o_Number LIKE 'Z1_'"), commit ? "6" : "0");
  }
}

// A save refused in the caller's transaction writes nothing and takes nothing back: what the object's first
// save wrote stands with that transaction, and a save under its lock goes on from there.
TEST_F(SaveTest, SaveRefusedInTheCallersTransactionKeepsTheEarlierSave) {
  FillNewOrderForTheCallersTransaction();
  connection_->BeginTrans();
  ASSERT_EQ(order_->Update(), S_OK);
  EXPECT_EQ(order_->Update(), kErrDatabase) << "a stored object is saved under its lock";
  EXPECT_EQ(order_->state(), ObjectState::kRead);
  EXPECT_EQ(order_->id(), Variant(2));

  ASSERT_EQ(order_->LockItem(), S_OK);
  order_->SetField(L"d_Quantity", 5, Order::kDeliveries);
  ASSERT_EQ(order_->Update(), S_OK);
  connection_->CommitTrans();
  EXPECT_EQ(Rows(L"SELECT o_Number, d_Quantity FROM t_Order JOIN t_Item ON i_Order = o_Id JOIN t_Delivery ON "
                 L"d_Item = i_Id WHERE o_Id = 2"),
            "Z2|5");
}

TEST_F(SaveTest, CopyStaysACopyUntilItIsSaved) {
  ASSERT_EQ(order_->Duplicate(factory(), 1), S_OK);
  order_->FailAt("OnSaved", E_ABORT);
  ASSERT_TRUE(FAILED(order_->Update()));
  order_->on_step = nullptr;
  order_->TakeSteps();

  ASSERT_EQ(order_->Update(), S_OK);
  EXPECT_THAT(order_->TakeSteps(), HasSubstr("Handler1CopiedFrom1:2"));
  ASSERT_EQ(order_->LockItem(), S_OK);
  ASSERT_EQ(order_->Update(), S_OK);
  EXPECT_THAT(order_->TakeSteps(), HasSubstr("Handler1Updated:2"));
}

TEST_F(SaveTest, FailureAtAnyStepOfADeleteKeepsTheObject) {
  ASSERT_EQ(order_->Fetch(factory(), 1), S_OK);
  for (const char* step :
       {"OnLocked", "CanDelete", "Handler1Deleted:1", "BeforeDelete", "AfterDelete", "OnDeleted"}) {
    for (const auto fail : {&Order::FailAt, &Order::RaiseAt}) {
      SCOPED_TRACE(step);
      (*order_.*fail)(step, kErrChangeBlocked);
      EXPECT_EQ(order_->Delete(factory(), 1), kErrChangeBlocked);
      EXPECT_EQ(order_->state(), ObjectState::kRead);
      ExpectNothingHappened();
    }
  }
  EXPECT_THAT(order_->TakeSteps(), EndsWith("OnDeleted AfterDeleteRollback OnUnlocked"));

  order_->FailAt("AfterDelete", DB_E_INTEGRITYVIOLATION);
  EXPECT_EQ(order_->Delete(factory(), 1), kErrIntegrityViolation);
  EXPECT_THAT(com::ErrorText(kErrIntegrityViolation), HasSubstr(L"Błąd usunięcia z bazy danych."));
}

class Synchroniser : public com::Implements<IFlgSynchronisation> {
 public:
  HRESULT Notify(LONG type, LONG, LONG id, SyncOperation operation, bool) override {
    heard += base::Format(L"%ld:%ld:%ld ", type, id, operation);
    return answer;
  }

  CString heard;
  HRESULT answer = S_OK;
};

using SynchronisationTest = OrderTest;

TEST_F(SynchronisationTest, FollowedTypesAreAnnouncedInsideASalesNetwork) {
  const auto synchroniser = com::Make<Synchroniser>();
  const com::ClassRegistration registration(CLSID_Synchronisation, L"", [&] { return synchroniser; });
  FlgObjectClass followed = Order::Class();
  followed.qx_type = -192;
  EXPECT_EQ(Locked(1, followed)->Update(), S_OK);
  Sql(L"UPDATE sy_Parametr SET syp_PdmType = 1");
  LogIn(kMainUser);
  EXPECT_EQ(Locked()->Update(), S_OK);
  EXPECT_EQ(synchroniser->heard, L"");

  const auto order = Locked(1, followed);
  EXPECT_EQ(order->Update(), S_OK);
  synchroniser->answer = kErrObjectLocked;
  EXPECT_EQ(order->Update(), kErrSynchronisationLocked);
  EXPECT_EQ(order->Delete(factory(), 1), kErrSynchronisationLocked);
  ASSERT_EQ(order->SetSecondState(2), S_OK);
  EXPECT_EQ(order->Update(), S_OK);
  ASSERT_EQ(order->SetSecondState(1), S_OK);
  synchroniser->answer = E_FAIL;
  EXPECT_EQ(order->Delete(factory(), 1), S_OK);
  EXPECT_EQ(synchroniser->heard, L"-192:1:0 -192:1:0 -192:1:1 -192:1:1 ");
}

}  // namespace
}  // namespace test
