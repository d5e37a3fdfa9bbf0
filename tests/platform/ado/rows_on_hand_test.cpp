#include "platform/ado/rows_on_hand.h"

#include "platform/ado/row_store.h"
#include "platform/base/format.h"
#include "platform/tsql/session.h"
#include "tests/platform/ado/people_test.h"

namespace {

constexpr TextView kRow = L"SELECT * FROM person WHERE id = 1 ORDER BY id";

class RowsOnHandTest : public test::PeopleTest {
 protected:
  _RecordsetPtr Read(TextView sql, LockTypeEnum lock = adLockBatchOptimistic) {
    const _RecordsetPtr rs = ado::NewRecordset();
    rs->Open(sql, connection_, adOpenStatic, lock);
    return rs;
  }

  // As the data factory asks for the row of person 1.
  _RecordsetPtr Serve(TextView sql = kRow) {
    return ado::ServeRow(connection_, sql, adLockBatchOptimistic, Read(L"SELECT * FROM person WHERE 1 = 0"),
                         L"id", 1);
  }

  std::shared_ptr<void> snapshot_ = connection_->GetSession().HoldSnapshot();
};

TEST_F(RowsOnHandTest, ServesARowAsReadingItInTheSameSnapshotWouldGiveIt) {
  const auto rows = ado::RowsOnHand::Read(connection_, L"SELECT id AS #id, * FROM person ORDER BY name");
  const std::shared_ptr<void> offer = rows->Offer();
  other_->ExecuteNoRecords(L"UPDATE person SET name = 'Ela' WHERE id = 1");

  const _RecordsetPtr served = Serve();
  ASSERT_TRUE(served);
  const _RecordsetPtr read = Read(kRow);
  EXPECT_EQ(test::RowsText(served), "1|Ala|1.0000|NULL");
  EXPECT_EQ(test::RowsText(served), test::RowsText(read));
  EXPECT_EQ(served->GetRows().columns().size(), read->GetRows().columns().size());
  for (LONG field = 0; field < read->GetFieldCount(); ++field) {
    EXPECT_EQ(served->GetField(field)->GetName(), read->GetField(field)->GetName());
    EXPECT_EQ(served->GetField(field)->GetType(), read->GetField(field)->GetType());
  }
  EXPECT_EQ(served->GetSource(), kRow);
  EXPECT_TRUE(ado::RowIsOnHand(connection_, L"PERSON", L"ID", 2));
  EXPECT_FALSE(ado::RowIsOnHand(connection_, L"person", L"id", 3));
  EXPECT_FALSE(ado::RowIsOnHand(connection_, L"person", L"name", 2));
}

// A walk asks for each row in turn, and again; others ask in any order, also for rows that are not there.
TEST_F(RowsOnHandTest, FindsEachRowInAnyOrderOfAsking) {
  connection_->ExecuteNoRecords(L"INSERT INTO person (name, pay) VALUES ('Ela', 3), ('Iza', 4)");
  snapshot_ = connection_->GetSession().HoldSnapshot();
  const auto rows = ado::RowsOnHand::Read(connection_, L"SELECT id AS #id, * FROM person ORDER BY name DESC");
  const std::shared_ptr<void> offer = rows->Offer();
  const auto served = [&](LONG id) {
    const _RecordsetPtr row =
        ado::ServeRow(connection_, base::Format(L"SELECT * FROM person WHERE id = %ld ORDER BY id", id),
                      adLockBatchOptimistic, Read(L"SELECT * FROM person WHERE 1 = 0"), L"id", id);
    return row ? test::RowsText(row) : "none";
  };
  const std::string rows_of[] = {
      "none", "1|Ala|1.0000|NULL", "2|Ola|2.0000|NULL", "3|Ela|3.0000|NULL", "4|Iza|4.0000|NULL", "none"};
  for (const LONG id : {2, 2, 4, 3, 3, 1, 4, 5, 2, 1, 0, 3}) {
    EXPECT_EQ(served(id), rows_of[id]) << id;
    EXPECT_EQ(rows->HasKey(id), id >= 1 && id <= 4) << id;
  }
}

// It is written back as a row that was read, and its original values tell of another's change.
TEST_F(RowsOnHandTest, AServedRowIsSavedAsARowThatWasRead) {
  const auto rows = ado::RowsOnHand::Read(connection_, L"SELECT id AS #id, * FROM person");
  const std::shared_ptr<void> offer = rows->Offer();
  const _RecordsetPtr served = Serve();
  ASSERT_TRUE(served);
  served->PutValue(L"pay", 7);
  served->UpdateBatch();
  EXPECT_EQ(Stored(), "1|Ala|7.0000; 2|Ola|2.0000");

  served->PutValue(L"pay", 8);
  other_->ExecuteNoRecords(L"UPDATE person SET pay = 3 WHERE id = 1");
  EXPECT_RAISES(served->UpdateBatch(), DB_E_CONCURRENCYVIOLATION);
}

TEST_F(RowsOnHandTest, ServesNothingThatAReadNowMightNotGive) {
  const auto change = [&](TextView sql) { return [this, sql] { connection_->ExecuteNoRecords(sql); }; };
  const struct {
    const char* what;
    bool served;
    std::function<void()> then = [] {};
    bool in_transaction = false;
    TextView sql = L"SELECT id AS #id, * FROM person";
  } cases[] = {
      {"offered", true},
      {"after the snapshot", false, [&] { snapshot_.reset(); }},
      {"after a write, which ends the snapshot", false, change(L"UPDATE person SET pay = 5 WHERE id = 2")},
      {"in a transaction begun since", false, [&] { connection_->BeginTrans(); }},
      {"in the transaction", true, [] {}, true},
      {"after a change of the table in the transaction", false,
       change(L"UPDATE person SET pay = 5 WHERE id = 2"), true},
      {"after a change of another table in the transaction", true, change(L"INSERT INTO note VALUES (1)"),
       true},
      {"after a rollback", false, [&] { connection_->RollbackTrans(); }, true},
      {"without a column that is asked for", false, [] {}, false, L"SELECT id AS #id, name, pay FROM person"},
      {"keyed by another column", false, [] {}, false, L"SELECT pay, * FROM person"},
  };
  connection_->ExecuteNoRecords(L"CREATE TABLE note (id int)");
  for (const auto& [what, served, then, in_transaction, sql] : cases) {
    snapshot_ = connection_->GetSession().HoldSnapshot();
    if (in_transaction) connection_->BeginTrans();
    const auto rows = ado::RowsOnHand::Read(connection_, sql);
    const std::shared_ptr<void> offer = rows->Offer();
    then();
    EXPECT_EQ(bool(Serve()), served) << what;
    if (connection_->InTransaction()) connection_->RollbackTrans();
  }
}

TEST_F(RowsOnHandTest, ServesOnlyTheSessionThatReadWhileOffered) {
  const auto rows = ado::RowsOnHand::Read(connection_, L"SELECT id AS #id, * FROM person");
  std::shared_ptr<void> offer = rows->Offer();
  EXPECT_FALSE(ado::ServeRow(other_, kRow, adLockBatchOptimistic, Read(L"SELECT * FROM person WHERE 1 = 0"),
                             L"id", 1));
  EXPECT_FALSE(ado::RowIsOnHand(other_, L"person", L"id", 1));
  EXPECT_TRUE(ado::RowIsOnHand(connection_, L"person", L"id", 1));
  offer.reset();
  EXPECT_TRUE(rows->Holds(connection_));
  EXPECT_FALSE(Serve());
  EXPECT_FALSE(ado::RowIsOnHand(connection_, L"person", L"id", 1));
}

TEST_F(RowsOnHandTest, RowsReadOutsideASnapshotNeverHold) {
  snapshot_.reset();
  const auto rows = ado::RowsOnHand::Read(connection_, L"SELECT id AS #id, * FROM person");
  const std::shared_ptr<void> offer = rows->Offer();
  EXPECT_FALSE(rows->Holds(connection_));
  EXPECT_FALSE(Serve());
}

}  // namespace
