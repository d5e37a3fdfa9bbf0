#include "platform/ado/row_store.h"
#include "platform/com/safe_array.h"
#include "tests/platform/ado/people_test.h"

namespace {

using ConnectionTest = test::PeopleTest;
using CommandTest = test::PeopleTest;

TEST_F(ConnectionTest, TransactionsDoNotNest) {
  EXPECT_RAISES(connection_->CommitTrans(), XACT_E_NOTRANSACTION);
  connection_->BeginTrans();
  EXPECT_EQ(connection_->ExecuteNoRecords(L"DELETE FROM person"), 2);
  EXPECT_RAISES(connection_->BeginTrans(), XACT_E_XTIONEXISTS);
  connection_->RollbackTrans();
  EXPECT_EQ(test::RowsText(connection_, L"SELECT COUNT(*) FROM person"), "2");
}

TEST_F(ConnectionTest, AStatementWithoutRowsGivesAClosedRecordsetBeforeTheNextResult) {
  _RecordsetPtr rs =
      connection_->Execute(L"UPDATE person SET pay = 0 SELECT 1 SELECT name FROM person WHERE 1=0");
  EXPECT_FALSE(rs->IsOpen());
  EXPECT_RAISES(rs->IsEOF(), adErrObjectClosed);
  rs = rs->NextRecordset();
  EXPECT_EQ(rs->GetValue(0), Variant(1));
  rs = rs->NextRecordset();
  EXPECT_EQ(rs->GetField(0)->GetType(), adVarChar);
  EXPECT_EQ(rs->GetField(0)->GetDefinedSize(), 10);
  EXPECT_FALSE(rs->NextRecordset());
}

TEST_F(ConnectionTest, TellsAScriptHowManyRowsItChanged) {
  Variant affected;
  com::Call(connection_, L"Execute", {L"UPDATE person SET pay = 0", Variant::Reference(affected)});
  EXPECT_EQ(affected, Variant(2));
}

TEST_F(ConnectionTest, ALongResultKeepsEveryCellWhileOthersComeAndGo) {
  connection_->ExecuteNoRecords(L"CREATE TABLE n (i int) INSERT INTO n VALUES (0)");
  constexpr LONG kRows = 4096;
  for (LONG count = 1; count < kRows; count *= 2) {
    connection_->ExecuteNoRecords(L"INSERT INTO n SELECT i + " + std::to_wstring(count) + L" FROM n");
  }
  connection_->Execute(L"SELECT 'a', 'b', 'c' FROM n");
  const _RecordsetPtr rs =
      connection_->Execute(L"SELECT i, 'ż' + CAST(i AS varchar), NULL FROM n ORDER BY i");
  connection_->Execute(L"SELECT 'a', 'b', 'c' FROM n");
  ASSERT_EQ(rs->GetRecordCount(), kRows);
  for (LONG i = 0; i < kRows; ++i) {
    ASSERT_EQ(rs->GetRows().Values(i), (std::vector<Variant>{i, L"ż" + std::to_wstring(i), Variant::Null()}));
  }
}

TEST_F(ConnectionTest, TheCurrentCatalogIsReadAndChangedAsAProperty) {
  server_->CreateDatabase(L"Kadry ]2'");
  EXPECT_EQ(connection_->GetProperty(L"Current Catalog"), Variant(L"people"));
  connection_->PutProperty(L"current catalog", L"kadry ]2'");
  EXPECT_EQ(connection_->GetDefaultDatabase(), L"Kadry ]2'");
  EXPECT_RAISES(connection_->Execute(L"SELECT * FROM person"), DB_E_NOTABLE);
  EXPECT_RAISES(connection_->PutProperty(L"Current Catalog", L"people] SELECT 1 --"), DB_E_ERRORSINCOMMAND);
  connection_->PutProperty(L"Current Catalog", L"people");
  EXPECT_EQ(test::RowsText(connection_, L"SELECT COUNT(*) FROM person"), "2");
  EXPECT_RAISES(connection_->GetProperty(L"Data Source Name"), adErrItemNotFound);
}

TEST_F(CommandTest, BindsMarkersInOrderAndForgetsAnEarlierOutput) {
  const _CommandPtr command = ado::NewCommand(connection_, L"SELECT ? = name FROM person WHERE id = ?");
  const _ParameterPtr name = command->AppendParameter(L"Output", adVarChar, adParamOutput, 10);
  const _ParameterPtr id = command->AppendParameter(L"IN0", adInteger, adParamInput, 4, L"2");
  command->ExecuteNoRecords();
  EXPECT_EQ(name->GetValue(), Variant(L"Ola"));

  id->PutValue(9);
  command->ExecuteNoRecords();
  EXPECT_TRUE(name->GetValue().IsNull());

  id->PutValue(L"1 OR 1=1");
  EXPECT_RAISES(command->ExecuteNoRecords(), adErrDataConversion);
}

TEST_F(CommandTest, AnswersScripts) {
  constexpr LONG kNoRecords = 0x80;
  const _CommandPtr command = ado::NewCommand();
  com::PutProperty(command, L"ActiveConnection", connection_);
  com::PutProperty(command, L"CommandText", L"UPDATE person SET pay = ? WHERE name = ?");
  const Variant pay = com::Call(command, L"CreateParameter", {L"pay", LONG{adCurrency}});
  com::Call(com::Call(command, L"Parameters").Query<IDispatch>(), L"Append", {pay});
  Variant affected;
  com::Call(
      command, L"Execute",
      {Variant::Reference(affected), SafeArray(std::vector<Variant>{7, L"ola"}), adCmdText | kNoRecords});
  EXPECT_EQ(affected, Variant(1));
  EXPECT_EQ(Stored(), "1|Ala|1.0000; 2|Ola|7.0000");

  connection_->ExecuteNoRecords(L"CREATE PROC twice @n int, @result int = 0 OUTPUT AS SET @result = 2 * @n");
  const _CommandPtr call = ado::NewCommand(connection_, L"twice", adCmdStoredProc);
  EXPECT_EQ(com::Call(com::Call(call, L"Parameters").Query<IDispatch>(), L"Count"), Variant(3));
  com::Call(call, L"Execute", {Variant::Missing(), 21});
  EXPECT_EQ(com::Call(call, L"Parameters", {L"@result"}).ToLong(), 42);

  const _RecordsetPtr rs = ado::NewRecordset();
  com::Call(rs, L"Open",
            {L"person", connection_, LONG{adOpenStatic}, LONG{adLockReadOnly}, LONG{adCmdTable}});
  EXPECT_EQ(rs->GetRecordCount(), 2);
}

TEST_F(CommandTest, DiscoversAProceduresParameters) {
  connection_->ExecuteNoRecords(
      L"CREATE PROCEDURE earners @least money, @prefix varchar(5) = '', @count int OUTPUT AS "
      L"SELECT @count = COUNT(*) FROM person WHERE pay >= @least "
      L"SELECT @prefix + name FROM person WHERE pay >= @least ORDER BY id RETURN 7");
  const _CommandPtr command = ado::NewCommand(connection_, L"earners", adCmdStoredProc);
  command->GetParameter(L"@Least")->PutValue(2);
  command->GetParameter(L"@count")->PutValue(Variant::Null());
  _RecordsetPtr rs = command->Execute();
  while (!rs->IsOpen()) rs = rs->NextRecordset();
  EXPECT_EQ(test::RowsText(rs), "Ola");
  EXPECT_EQ(command->GetParameter(L"@count")->GetValue(), Variant(1));
  EXPECT_EQ(command->GetParameter(0)->GetValue(), Variant(7));
  EXPECT_RAISES(command->GetParameter(L"@brak"), adErrItemNotFound);
}

}  // namespace
