#include "platform/ado/row_store.h"
#include "tests/platform/ado/people_test.h"

namespace {

class WriteBackTest : public test::PeopleTest {
 protected:
  _RecordsetPtr Open(LockTypeEnum lock, TextView sql = L"SELECT * FROM person ORDER BY id") {
    const _RecordsetPtr rs = ado::NewRecordset();
    rs->Open(sql, connection_, adOpenStatic, lock);
    return rs;
  }
};

TEST_F(WriteBackTest, ABatchWritesHiddenRowsTooAndKeepsBookmarks) {
  const _RecordsetPtr rs = Open(adLockBatchOptimistic);
  rs->PutValue(L"pay", 9);
  rs->MoveNext();
  rs->Delete();
  rs->AddNew();
  rs->PutValue(L"name", L"Ola");
  const Variant added = rs->GetBookmark();
  rs->PutFilter(L"name = 'nikt'");
  EXPECT_EQ(Stored(), "1|Ala|1.0000; 2|Ola|2.0000");

  rs->UpdateBatch();
  EXPECT_EQ(Stored(), "1|Ala|9.0000; 3|Ola|5.0000");
  rs->PutFilter(adFilterNone);
  rs->PutBookmark(added);
  EXPECT_EQ(rs->GetValue(L"id"), Variant(3));

  // The default that the recordset never saw is no conflict.
  rs->PutValue(L"pay", 6);
  rs->UpdateBatch();
  EXPECT_EQ(Stored(), "1|Ala|9.0000; 3|Ola|6.0000");
}

TEST_F(WriteBackTest, AnOptimisticRecordsetWritesWhenTheRowIsLeft) {
  connection_->ExecuteNoRecords(L"SET NOCOUNT ON");
  const _RecordsetPtr rs = Open(adLockOptimistic, L"SELECT id, name AS imie, photo, 1 AS one FROM person");
  rs->PutSort(L"id");
  rs->PutValue(L"imie", L"Żaneta");
  rs->PutValue(L"photo", Bytes{0, 1, 255});
  rs->PutValue(L"one", 2);
  rs->MoveNext();
  rs->Delete();
  EXPECT_EQ(test::RowsText(other_, L"SELECT name, photo FROM person"), "Żaneta|0x0001FF");
}

TEST_F(WriteBackTest, DetectsAConflictOnlyInTheColumnsThatItWrites) {
  const _RecordsetPtr rs = Open(adLockOptimistic);
  other_->ExecuteNoRecords(L"UPDATE person SET pay = 7 WHERE id = 1 DELETE FROM person WHERE id = 2");
  rs->PutValue(L"name", L"Ela");
  rs->Update();
  rs->PutValue(L"pay", 8);
  EXPECT_RAISES(rs->Update(), DB_E_CONCURRENCYVIOLATION);
  rs->CancelUpdate();

  rs->MoveNext();
  EXPECT_RAISES(rs->Delete(), DB_E_CONCURRENCYVIOLATION);
  EXPECT_EQ(rs->GetValue(L"name"), Variant(L"Ola"));
  EXPECT_EQ(Stored(), "1|Ela|7.0000");
}

TEST_F(WriteBackTest, AFailedBatchWritesNothingAndCanBeRepeated) {
  const _RecordsetPtr rs = Open(adLockBatchOptimistic);
  rs->PutValue(L"pay", 9);
  rs->AddNew();
  rs->PutValue(L"name", L"OLA");
  EXPECT_RAISES(rs->UpdateBatch(), DB_E_ERRORSINCOMMAND);
  EXPECT_FALSE(connection_->InTransaction());
  EXPECT_EQ(Stored(), "1|Ala|1.0000; 2|Ola|2.0000");

  rs->PutValue(L"name", L"Ula");
  rs->UpdateBatch();
  EXPECT_EQ(test::RowsText(other_, L"SELECT name, pay FROM person ORDER BY id"),
            "Ala|9.0000; Ola|2.0000; Ula|5.0000");
}

TEST_F(WriteBackTest, RefusesToChangeSeveralRowsForOne) {
  other_->ExecuteNoRecords(L"UPDATE person SET pay = 1");
  const _RecordsetPtr rs = Open(adLockOptimistic, L"SELECT pay FROM person");
  rs->PutValue(0, 3);
  EXPECT_RAISES(rs->Update(), E_FAIL);
  EXPECT_EQ(Stored(), "1|Ala|1.0000; 2|Ola|1.0000");
}

TEST_F(WriteBackTest, AReadOnlySnapshotFollowsTheDatabaseRowByRow) {
  const _RecordsetPtr rs = Open(adLockReadOnly, L"SELECT id, name FROM person ORDER BY id");
  EXPECT_RAISES(rs->PutValue(1, L"Ela"), adErrFeatureNotAvailable);
  rs->PutSort(L"name");
  ado::RowStore& rows = rs->GetRows();
  rows.ReplaceLoaded(0, {1, L"Zosia"});
  rows.AppendLoaded({3, L"Basia"});
  rows.RemoveLoaded(1);
  EXPECT_EQ(test::RowsText(rs), "3|Basia; 1|Zosia");
  EXPECT_TRUE(rows.PendingRows().empty());

  other_->ExecuteNoRecords(L"UPDATE person SET name = 'Ada' WHERE id = 2");
  rs->Requery();
  EXPECT_EQ(test::RowsText(rs), "2|Ada; 1|Ala");
}

// A recordset keeps the text that it was opened with, short or long, and runs it again.
TEST_F(WriteBackTest, ARecordsetRunsItsOwnTextAgainWhateverItsLength) {
  const CString spaces(200, L' ');
  for (const CString& sql : {CString(L"SELECT name FROM person WHERE id = 2"),
                             L"SELECT name FROM person" + spaces + L"WHERE id = 2"}) {
    const _RecordsetPtr rs = Open(adLockReadOnly, sql);
    EXPECT_EQ(rs->GetSource(), sql);
    other_->ExecuteNoRecords(L"UPDATE person SET name = 'Ada' WHERE id = 2");
    rs->Requery();
    EXPECT_EQ(test::RowsText(rs), "Ada");
    other_->ExecuteNoRecords(L"UPDATE person SET name = 'Ola' WHERE id = 2");
  }
}

// Rows of one shape go through one statement for each session, which follows the schema as it changes.
TEST_F(WriteBackTest, RowsOfOneShapeAreWrittenInTheirConnectionsSessionWhateverTheSchema) {
  const _RecordsetPtr rs = Open(adLockOptimistic);
  const _RecordsetPtr clone = rs->Clone();
  const auto add = [](const _RecordsetPtr& rs, TextView name) {
    rs->AddNew();
    rs->PutValue(L"name", name);
    rs->Update();
    return rs->GetValue(L"id");
  };
  EXPECT_EQ(add(rs, L"Ela"), Variant(3));
  other_->ExecuteNoRecords(L"ALTER TABLE person ADD note varchar(5) NOT NULL DEFAULT 'nowa'");
  EXPECT_EQ(add(rs, L"Iza"), Variant(4));

  // The other session's transaction is its own: the rollback takes its row alone.
  clone->PutRefActiveConnection(other_);
  other_->BeginTrans();
  EXPECT_EQ(add(clone, L"Ula"), Variant(5));
  other_->RollbackTrans();
  EXPECT_EQ(add(rs, L"Ewa"), Variant(5));
  EXPECT_RAISES(add(rs, L"ela"), DB_E_ERRORSINCOMMAND);
  rs->CancelUpdate();
  EXPECT_EQ(test::RowsText(other_, L"SELECT id, name, note FROM person WHERE id > 2 ORDER BY id"),
            "3|Ela|nowa; 4|Iza|nowa; 5|Ewa|nowa");
}

// A change of the same text from a recordset read after its table was made anew with a wider column
// writes the wider value, and one read before keeps to its own columns.
TEST_F(WriteBackTest, AChangeOfTheSameTextFollowsTheColumnsOfItsRecordset) {
  const _RecordsetPtr narrow = Open(adLockOptimistic);
  narrow->PutValue(L"name", L"Ela");
  narrow->Update();
  other_->ExecuteNoRecords(
      L"DROP TABLE person CREATE TABLE person (id int IDENTITY PRIMARY KEY, name varchar(40) NOT NULL "
      L"UNIQUE, "
      L"pay money NOT NULL DEFAULT 5, photo image NULL) INSERT INTO person (name, pay) VALUES ('Ala', 1)");
  const _RecordsetPtr wide = Open(adLockOptimistic);
  wide->PutValue(L"name", L"Aleksandra Maria Nowakowska");
  wide->Update();
  EXPECT_EQ(Stored(), "1|Aleksandra Maria Nowakowska|1.0000");

  narrow->PutValue(L"name", L"Ola");
  EXPECT_RAISES(narrow->Update(), DB_E_CONCURRENCYVIOLATION) << "its row is gone with the table";
  narrow->CancelUpdate();
  wide->PutValue(L"name", L"Ola");
  wide->Update();
  EXPECT_EQ(Stored(), "1|Ola|1.0000");
}

}  // namespace
