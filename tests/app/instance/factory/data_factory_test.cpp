#include "module/host/object/flg_object.h"
#include "platform/tessaran/sql.h"
#include "tests/support/host/test_host.h"

namespace {

using testing::ElementsAre;

enum Part : LONG { kOrder, kLines, kBatches, kAddress, kNotes };

// The foreign keys refuse any wrong order of writing. Notes are shared with another kind of object.
constexpr TextView kTables =
    LR"(
  CREATE TABLE adres (a_Id int NOT NULL PRIMARY KEY, a_Miasto varchar(20) NULL)
  CREATE TABLE zam (z_Id int NOT NULL PRIMARY KEY, z_Nazwa varchar(20) NOT NULL DEFAULT 'bez nazwy',
                    z_IdAdresu int NULL REFERENCES adres (a_Id))
  CREATE TABLE poz (p_Id int NOT NULL PRIMARY KEY, p_IdZam int NOT NULL REFERENCES zam (z_Id),
                    p_Towar varchar(20) NOT NULL UNIQUE)
  CREATE TABLE partia (b_Id int NOT NULL PRIMARY KEY, b_IdPoz int NOT NULL REFERENCES poz (p_Id),
                       b_Ilosc int NOT NULL CHECK (b_Ilosc > 0), b_Ukryte int NULL)
  CREATE TABLE uwaga (u_Id int NOT NULL PRIMARY KEY, u_IdObiektu int NOT NULL, u_Typ int NOT NULL))";

constexpr TextView kStoredOrders =
    LR"(
  INSERT INTO adres VALUES (30, 'Łódź'), (31, 'Płock')
  INSERT INTO zam VALUES (1, 'pierwsze', 30), (2, 'drugie', 31)
  INSERT INTO poz VALUES (10, 1, 'mąka'), (11, 1, 'sól'), (12, 2, 'ryż')
  INSERT INTO partia VALUES (20, 10, 5, 9), (21, 11, 6, 9), (22, 12, 7, 9)
  INSERT INTO uwaga VALUES (40, 1, 1), (41, 1, 2), (42, 2, 1))";

constexpr tagDataInfo kParts[] = {
    {kOrder, 0, kOrder, L"Zam", L"zam", L"z_Id"},
    {kLines, 1, kOrder, L"Poz", L"poz", L"p_Id", L"p_IdZam", L"*", L"", lmImmediate, jmRight},
    {kBatches, 2, kLines, L"Partia", L"partia", L"b_Id", L"b_IdPoz", L"b_Id, b_IdPoz, b_Ilosc", L"", lmLate,
     jmRight},
    {kAddress, 1, kOrder, L"Adres", L"adres", L"a_Id", L"z_IdAdresu", L"*", L"", lmImmediate, jmLeft},
    {kNotes, 1, kOrder, L"Uwaga", L"uwaga", L"u_Id", L"u_IdObiektu", L"*", L"u_Typ = 1 OR u_Typ = 3", lmLate,
     jmRight},
};

class Order : public CComFlgObject {
 public:
  Order() : CComFlgObject({.clsid = "{0B7E5C1A-64D2-4F39-9A8B-3C1D2E4F5A60}", .data_sets = kParts}) {}

  void AddLine(TextView goods, LONG quantity) {
    Variant line;
    com::Check(AddLinkedRowEx(kLines, &line));
    SetField(L"p_Towar", goods, kLines);
    com::Check(AddRowEx(kBatches, line));
    SetField(L"b_Ilosc", quantity, kBatches);
  }

  std::string Text(LONG part) { return test::RowsText(GetRecordset(part)->Clone()); }

  HRESULT AfterBeginTrans() override { return Hook(L"AfterBeginTrans"); }
  HRESULT BeforeUpdate() override { return Hook(L"BeforeUpdate"); }
  HRESULT AfterUpdate() override { return Hook(L"AfterUpdate"); }
  HRESULT BeforeCommit() override { return Hook(L"BeforeCommit"); }
  HRESULT BeforeDelete() override { return Hook(L"BeforeDelete"); }
  HRESULT AfterDelete() override { return Hook(L"AfterDelete"); }
  HRESULT LogOperation(LONG operation) override { return Hook(L"Log" + std::to_wstring(operation)); }

  // Each hook with the name of order 1 that it found in the database, and the name "as loaded".
  std::vector<CString> hooks;
  CString failing_hook;

 private:
  HRESULT Hook(const CString& name) {
    return com::Guarded([&] {
      const _RecordsetPtr loaded = GetDataRaw();
      hooks.push_back(
          base::Format(L"%ls %ls/%ls", name,
                       SelectValue(GetConnection(), L"SELECT z_Nazwa FROM zam WHERE z_Id = 1").TextOr(L"-"),
                       loaded->IsEOF() ? L"-" : loaded->GetValue(L"z_Nazwa").TextOr(L"")));
      return name == failing_hook ? E_ACCESSDENIED : S_OK;
    });
  }
};

class DataFactoryTest : public test::HostTest {
 protected:
  DataFactoryTest() { Sql(kTables); }

  void EditFirstOrder() {
    Sql(kStoredOrders);
    com::Check(order_->Fetch(factory(), 1));
    com::Check(order_->LockItem());
  }

  std::string StoredLines() {
    return Rows(
        L"SELECT p_IdZam, p_Towar, b_Ilosc FROM poz LEFT JOIN partia ON b_IdPoz = p_Id ORDER BY p_Towar");
  }

  com::Ptr<Order> order_ = com::Make<Order>();
};

TEST_F(DataFactoryTest, ReadsEachPartByItsLinkConditionAndColumns) {
  EditFirstOrder();
  Sql(L"UPDATE poz SET p_Towar = 'cukier' WHERE p_Id = 10 UPDATE partia SET b_Ilosc = 50 WHERE b_Id = 20");
  EXPECT_EQ(order_->Text(kOrder), "1|pierwsze|30");
  EXPECT_EQ(order_->Text(kLines), "10|1|mąka; 11|1|sól");
  EXPECT_EQ(order_->Text(kBatches), "20|10|50; 21|11|6");
  EXPECT_EQ(order_->Text(kAddress), "30|Łódź");
  EXPECT_EQ(order_->Text(kNotes), "40|1|1");

  order_->SetField(L"z_Nazwa", L"niezapisane");
  ASSERT_EQ(factory()->Resynch(order_), S_OK);
  EXPECT_EQ(order_->Text(kOrder), "1|pierwsze|30");
  EXPECT_EQ(order_->Text(kLines), "10|1|cukier; 11|1|sól");
}

TEST_F(DataFactoryTest, AnObjectKeepsNoRowsOfItsFormerLife) {
  EditFirstOrder();
  order_->GetRecordset(kNotes);
  ASSERT_EQ(order_->Fetch(factory(), 2), S_OK);
  EXPECT_EQ(order_->Text(kNotes), "42|2|1");

  EXPECT_EQ(order_->Fetch(factory(), 99), kErrObjectNotFound);
  EXPECT_EQ(order_->Text(kOrder), "");

  ASSERT_EQ(order_->New(factory(), {}), S_OK);
  EXPECT_EQ(order_->Text(kLines) + order_->Text(kNotes), "");
}

TEST_F(DataFactoryTest, AnInsertReplacesTemporaryIdsInKeysAndLinks) {
  Sql(kStoredOrders);
  ASSERT_EQ(order_->New(factory(), {}), S_OK);
  order_->AddLine(L"bób", 1);
  order_->AddLine(L"cebula", 2);
  com::Check(order_->AddLinkedRow(kAddress));
  order_->GetRecordset(kLines)->PutFilter(L"p_Towar = 'cebula'");
  ASSERT_EQ(order_->Update(), S_OK);

  EXPECT_EQ(order_->id(), 3);
  EXPECT_EQ(Rows(L"SELECT * FROM zam WHERE z_Id = 3"), "3|bez nazwy|32");
  EXPECT_EQ(StoredLines(), "3|bób|1; 3|cebula|2; 1|mąka|5; 2|ryż|7; 1|sól|6");
  EXPECT_EQ(order_->Text(kBatches), "23|13|1; 24|14|2");

  // The name was left to its default, which the object has never seen: that is no conflict.
  com::Check(order_->LockItem());
  order_->SetField(L"z_Nazwa", L"trzecie");
  EXPECT_EQ(order_->Update(), S_OK);
}

TEST_F(DataFactoryTest, AKeyThatTheObjectChoseIsKept) {
  ASSERT_EQ(order_->New(factory(), {}), S_OK);
  order_->AddLine(L"bób", 1);
  order_->SetField(L"z_Id", 2025);
  ASSERT_EQ(order_->Update(), S_OK);
  EXPECT_EQ(order_->id(), 2025);
  EXPECT_EQ(StoredLines(), "2025|bób|1");
}

TEST_F(DataFactoryTest, AnUpdateWritesDeletionsAndAdditionsInAnOrderThatTheKeysAllow) {
  EditFirstOrder();
  order_->GetRecordset(kBatches);
  com::Check(order_->DeleteRow(kLines, 10));
  order_->AddLine(L"mąka", 8);
  com::Check(order_->DeleteRow(kAddress, 30));
  com::Check(order_->AddLinkedRow(kAddress));
  ASSERT_EQ(order_->Update(), S_OK);

  EXPECT_EQ(StoredLines(), "1|mąka|8; 2|ryż|7; 1|sól|6");
  EXPECT_EQ(Rows(L"SELECT a_Id, z_Id FROM adres LEFT JOIN zam ON z_IdAdresu = a_Id ORDER BY a_Id"),
            "31|2; 32|1");
}

TEST_F(DataFactoryTest, HooksSeeTheDatabaseAndTheLoadedRowsOfTheirStep) {
  EditFirstOrder();
  order_->SetField(L"z_Nazwa", L"nowe");
  ASSERT_EQ(order_->Update(), S_OK);
  ASSERT_EQ(order_->Delete(factory(), 1), S_OK);
  EXPECT_THAT(order_->hooks,
              ElementsAre(L"AfterBeginTrans pierwsze/pierwsze", L"BeforeUpdate pierwsze/pierwsze",
                          L"AfterUpdate nowe/pierwsze", L"BeforeCommit nowe/pierwsze", L"Log2 nowe/nowe",
                          L"BeforeDelete nowe/nowe", L"Log3 nowe/nowe", L"AfterDelete -/nowe"));
}

TEST_F(DataFactoryTest, ANewObjectCanBeSavedAgainAfterAnyRollback) {
  ASSERT_EQ(order_->New(factory(), {}), S_OK);
  order_->AddLine(L"bób", 0);
  EXPECT_EQ(order_->Update(), kErrIntegrityViolation);
  order_->SetField(L"b_Ilosc", 4, kBatches);
  for (const TextView hook : {L"BeforeUpdate", L"AfterUpdate", L"Log1"}) {
    order_->failing_hook = hook;
    EXPECT_EQ(order_->Update(), E_ACCESSDENIED);
    EXPECT_TRUE(order_->id().IsNull());
    EXPECT_EQ(order_->Text(kBatches), "-3|-2|4");
    EXPECT_EQ(Rows(L"SELECT * FROM zam"), "");
  }

  // Meanwhile another workstation takes the ids that the failed saves had.
  Execute(company_.Connect(), L"INSERT INTO zam (z_Id) VALUES (1) INSERT INTO poz VALUES (1, 1, 'sól')");
  order_->failing_hook.clear();
  ASSERT_EQ(order_->Update(), S_OK);
  EXPECT_EQ(StoredLines(), "2|bób|4; 1|sól|NULL");
}

// New objects share their parts' rows "as loaded", which are none, and which no object can change; each has
// its own recordset of them.
TEST_F(DataFactoryTest, ANewObjectHasNoRowsAsLoadedUntilItIsSaved) {
  ASSERT_EQ(order_->New(factory(), {}), S_OK);
  order_->AddLine(L"bób", 1);
  const auto other = com::Make<Order>();
  com::Check(other->New(factory(), {}));
  const auto third = com::Make<Order>();
  com::Check(third->New(factory(), {}));
  for (const LONG part : {kOrder, kLines, kBatches}) {
    SCOPED_TRACE(part);
    const _RecordsetPtr loaded = order_->GetDataRaw(part);
    EXPECT_EQ(loaded->GetRecordCount(), 0);
    EXPECT_RAISES(loaded->AddNew(), adErrFeatureNotAvailable);
    // What one object's caller does to the recordset stays with that object.
    third->GetDataRaw(part)->Close();
    EXPECT_EQ(loaded->GetRecordCount(), 0);
  }

  ASSERT_EQ(order_->Update(), S_OK);
  EXPECT_EQ(test::RowsText(order_->GetDataRaw(kLines)), "1|1|bób");
  EXPECT_EQ(other->GetDataRaw(kLines)->GetRecordCount(), 0);
}

TEST_F(DataFactoryTest, ARollbackUndoesOnlyItsOwnSave) {
  EditFirstOrder();
  order_->SetField(L"z_Nazwa", L"zapisane");
  ASSERT_EQ(order_->Update(), S_OK);
  order_->SetField(L"z_Nazwa", L"ponowione");
  com::Check(order_->DeleteRow(kBatches, 21));
  order_->failing_hook = L"Log2";
  EXPECT_EQ(order_->Update(), E_ACCESSDENIED);
  EXPECT_EQ(order_->GetDataRaw()->GetValue(L"z_Nazwa"), L"zapisane");

  order_->failing_hook.clear();
  ASSERT_EQ(order_->Update(), S_OK);
  EXPECT_EQ(Rows(L"SELECT z_Nazwa FROM zam WHERE z_Id = 1"), "ponowione");
  EXPECT_EQ(StoredLines(), "1|mąka|5; 2|ryż|7; 1|sól|NULL");
}

TEST_F(DataFactoryTest, ASaveIsAtomicEvenWithoutAnyonesTransaction) {
  ASSERT_EQ(order_->New(factory(), {}), S_OK);
  com::Check(order_->SetUseTransaction(false));
  order_->AddLine(L"bób", 0);
  EXPECT_EQ(order_->Update(), kErrIntegrityViolation);
  EXPECT_EQ(Rows(L"SELECT * FROM zam"), "");
  EXPECT_FALSE(connection_->InTransaction());
}

TEST_F(DataFactoryTest, AnotherUsersChangeIsNotOverwritten) {
  EditFirstOrder();
  Execute(company_.Connect(), L"UPDATE zam SET z_Nazwa = 'cudze' WHERE z_Id = 1");
  order_->SetField(L"z_Nazwa", L"moje");
  EXPECT_EQ(order_->Update(), kErrChangedByAnotherUser);
}

TEST_F(DataFactoryTest, ADeleteTakesTheStoredRowsOfAllPartsAndNoOthers) {
  EditFirstOrder();
  Sql(L"INSERT INTO poz VALUES (13, 1, 'dodana później')");
  const auto stale = com::Make<Order>();
  com::Check(stale->Fetch(factory(), 1));
  ASSERT_EQ(order_->Delete(factory(), 1), S_OK);
  EXPECT_EQ(Rows(L"SELECT z_Id FROM zam UNION SELECT p_Id FROM poz UNION SELECT b_Id FROM partia "
                 L"UNION SELECT a_Id FROM adres UNION SELECT u_Id FROM uwaga ORDER BY 1"),
            "2; 12; 22; 31; 41; 42");

  EXPECT_EQ(stale->Delete(factory(), 1), kErrObjectNotFound);
  EXPECT_THAT(stale->hooks, testing::IsEmpty());
}

// A new object takes the columns that its tables have now, after a table was made anew by this session, or
// by another one, even where this session has sent no statement since; also in a transaction that has asked
// of the schema already, but keeps no other session from changing it yet.
TEST_F(DataFactoryTest, ANewObjectHasTheColumnsOfItsTablesAsTheyAreNow) {
  ASSERT_EQ(order_->New(factory(), {}), S_OK);
  const auto remake = [](TextView own_columns) {
    return base::Format(
        L"DROP TABLE partia DROP TABLE poz DROP TABLE zam "
        L"CREATE TABLE zam (z_Id int NOT NULL PRIMARY KEY, z_Nazwa varchar(60) NOT NULL DEFAULT 'bez nazwy', "
        L"z_IdAdresu int NULL REFERENCES adres (a_Id), %ls) "
        L"CREATE TABLE poz (p_Id int NOT NULL PRIMARY KEY, p_IdZam int NOT NULL REFERENCES zam (z_Id), "
        L"p_Towar varchar(20) NOT NULL UNIQUE) "
        L"CREATE TABLE partia (b_Id int NOT NULL PRIMARY KEY, b_IdPoz int NOT NULL REFERENCES poz (p_Id), "
        L"b_Ilosc int NOT NULL CHECK (b_Ilosc > 0), b_Ukryte int NULL)",
        own_columns);
  };
  com::Ptr<Order> order;
  const auto fill = [&](std::initializer_list<std::pair<TextView, Variant>> fields) {
    return com::Guarded([&] {
      order = com::Make<Order>();
      com::Check(order->New(factory(), {}));
      for (const auto& [name, value] : fields) order->SetField(name, value);
    });
  };

  Sql(remake(L"z_Uwagi varchar(10) NULL"));
  ASSERT_EQ(fill({{L"z_Nazwa", L"zamówienie o nazwie dłuższej niż dawniej"}, {L"z_Uwagi", L"pilne"}}), S_OK);
  ASSERT_EQ(order->Update(), S_OK);
  EXPECT_EQ(Rows(L"SELECT z_Nazwa, z_Uwagi FROM zam"), "zamówienie o nazwie dłuższej niż dawniej|pilne");

  Execute(company_.Connect(), remake(L"z_Uwagi varchar(40) NULL"));
  ASSERT_EQ(fill({{L"z_Nazwa", L"drugie"}, {L"z_Uwagi", L"pilne, do odbioru w sobotę"}}), S_OK);
  ASSERT_EQ(order->Update(), S_OK);
  EXPECT_EQ(Rows(L"SELECT z_Nazwa, z_Uwagi FROM zam"), "drugie|pilne, do odbioru w sobotę");

  // The transaction's first statement asks of the schema, but reads no table of the database, which would
  // keep other sessions from changing one until the transaction ends.
  ASSERT_EQ(fill({}), S_OK);
  connection_->BeginTrans();
  EXPECT_EQ(Rows(L"SELECT 'przed zmianą'"), "przed zmianą");
  Execute(company_.Connect(), remake(L"z_Uwagi varchar(40) NULL, z_Pilne int NULL"));
  const HRESULT filled = fill({{L"z_Nazwa", L"trzecie"}, {L"z_Pilne", 1}});
  connection_->CommitTrans();
  ASSERT_EQ(filled, S_OK);
  ASSERT_EQ(order->Update(), S_OK);
  EXPECT_EQ(Rows(L"SELECT z_Nazwa, z_Pilne FROM zam"), "trzecie|1");
}

}  // namespace
