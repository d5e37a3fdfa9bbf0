#include "database/company.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"
#include "tests/support/host/test_host.h"

namespace {

using testing::ElementsAre;
using testing::Pair;

// The statements with which a first start looks for the companies of its data directory that it can take a
// chart from, as it sends them.
constexpr TextView kVersion =
    L"SELECT ? = CONVERT(sysname, value) FROM ::fn_listextendedproperty( NULL, NULL, NULL, NULL, NULL, NULL, "
    L"NULL ) WHERE name = '%ls'";
constexpr TextView kDatabases =
    L"SELECT name FROM master.dbo.sysdatabases\nWHERE databasepropertyex( name, 'status' ) = 'ONLINE'\nand "
    L"has_dbaccess(name)=1 and name != '%ls'\n";
constexpr TextView kIsCompany =
    L"IF \nEXISTS (SELECT name, value FROM ::fn_listextendedproperty( NULL, NULL, NULL, NULL, NULL, NULL, "
    L"NULL "
    L") WHERE name = '%ls' AND CONVERT(sysname, value) = '%ls' ) \nAND \nEXISTS (SELECT name, value FROM "
    L"::fn_listextendedproperty( NULL, NULL, NULL, NULL, NULL, NULL, NULL ) WHERE name = '%ls' AND "
    L"left(CONVERT(sysname, value), %d) = '%ls' ) \nAND \nEXISTS (SELECT * FROM dbo.sysobjects WHERE id = "
    L"object_id(N'[dbo].[pd_RokObrotowy]') AND OBJECTPROPERTY(id, N'IsUserTable') = 1) \nSELECT DISTINCT "
    L"value "
    L"AS nazwa FROM ::fn_listextendedproperty( NULL, NULL, NULL, NULL, NULL, NULL, NULL ), "
    L"pd_RokObrotowy\nWHERE "
    L"name = '%ls'";
constexpr TextView kYears = L"SELECT * FROM %ls.dbo.pd_RokObrotowy";
constexpr TextView kVariants =
    L"select ?=robr_WariantRZS, ?=robr_WariantPP\nfrom %ls.dbo.pd_RokObrotowy where robr_Id=%ld";

// A name that needs its brackets and apostrophes doubled.
constexpr TextView kOffice = L"Biuro ]O'Neill[";

class CompanyCatalogueTest : public test::HostTest {
 protected:
  CompanyCatalogueTest() {
    const _ConnectionPtr office = AddCompany(kOffice);
    office->ExecuteNoRecords(
        L"INSERT INTO pd_RokObrotowy (robr_Id, robr_Symbol, robr_DataOd, robr_DataDo, robr_WariantRZS, "
        L"robr_WariantPP) VALUES (4, '2026', '20260101', '20261231', 1, 0) "
        L"EXEC sp_updateextendedproperty 'nazwa', N'Biuro Rachunkowe Saldo'");
    AddCompany(L"bez roku");
    AddCompany(L"bez nazwy")
        ->ExecuteNoRecords(
            L"INSERT INTO pd_RokObrotowy (robr_Id, robr_Symbol, robr_DataOd, robr_DataDo) "
            L"VALUES (1, '2025', '20250101', '20251231')");
    AddCompany(L"starsza")
        ->ExecuteNoRecords(
            L"INSERT INTO pd_RokObrotowy (robr_Id, robr_Symbol, robr_DataOd, robr_DataDo) "
            L"VALUES (1, '2025', '20250101', '20251231') EXEC sp_updateextendedproperty 'wer', '0000.9'");
    // A company that has no name among its properties, and one that is not marked as complete.
    for (const auto& [name, change] :
         {std::pair{L"bez właściwości", L"DELETE FROM sysproperties WHERE name = 'nazwa'"},
          std::pair{L"niegotowa", L"EXEC sp_updateextendedproperty 'drvpdm', 'false'"}}) {
      AddCompany(name)->ExecuteNoRecords(
          CString(L"INSERT INTO pd_RokObrotowy (robr_Id, robr_Symbol, robr_DataOd, robr_DataDo) VALUES (1, "
                  L"'2025', '20250101', '20251231') ") +
          change);
    }
    // A database that is no company of this program's.
    company_.server()->CreateDatabase(L"obca");
    ado::Connect(company_.server()->Connect(L"obca"))
        ->ExecuteNoRecords(
            L"CREATE TABLE pd_RokObrotowy (robr_Id int) INSERT INTO pd_RokObrotowy VALUES (1)");
  }

  _ConnectionPtr AddCompany(TextView name) {
    return ado::Connect(database::OpenCompany(company_.location(), name)->Connect(name));
  }

  // The companies offered, by name, with their databases.
  static std::vector<std::pair<CString, CString>> Offered(_Connection* connection) {
    const CString current = connection->GetProperty(L"Current Catalog").ToText();
    const _CommandPtr ask = ado::NewCommand(connection, SqlText(kVersion, L"wer"));
    const _ParameterPtr version = ask->AppendParameter(L"Output", adVarChar, adParamOutput, 30);
    ask->ExecuteNoRecords();
    const CString prefix = version->GetValue().ToText().substr(0, 4);
    std::vector<std::pair<CString, CString>> offered;
    for (_Recordset& row : CRsRange(Select(connection, kDatabases, SqlOkStringW(current)))) {
      const CString database = row.GetValue(L"name").ToText();
      // A database that cannot answer is no company to offer.
      (void)com::Guarded([&] {
        Execute(connection, L"use %ls", SqlName(database));
        const _RecordsetPtr name =
            Select(connection, kIsCompany, L"drvpdm", L"true", L"wer", 4, SqlOkStringW(prefix), L"nazwa");
        if (!name->IsOpen() || name->IsEOF()) return;
        const CString shown = name->GetValue(0).TextOr(L"");
        offered.emplace_back(shown.empty() ? database : shown, database);
      });
    }
    connection->PutProperty(L"Current Catalog", current);
    std::ranges::sort(offered);
    return offered;
  }
};

// As on the first start's page of the chart's source, while the first start's own work is uncommitted.
TEST_F(CompanyCatalogueTest, ASecondConnectionFindsTheOtherCompaniesWhileTheFirstOneWrites) {
  connection_->BeginTrans();
  Sql(L"UPDATE pd__Podmiot SET pd_Nazwa = 'Nowa' INSERT INTO pd_RokObrotowy (robr_Id, robr_Symbol, "
      L"robr_DataOd, "
      L"robr_DataDo) VALUES (1, '2027', '20270101', '20271231')");
  _ConnectionPtr second;
  com::Check(factory()->GetNewConnection(&second));
  second->PutCommandTimeout(1);

  EXPECT_THAT(Offered(second),
              ElementsAre(Pair(L"Biuro Rachunkowe Saldo", kOffice), Pair(L"bez nazwy", L"bez nazwy")));
  EXPECT_EQ(second->GetDefaultDatabase(), test::TestCompany::kName);

  EXPECT_EQ(test::RowsText(second, SqlText(kYears, SqlName(kOffice))).substr(0, 7), "4|2026|");
  const _CommandPtr variants = ado::NewCommand(second, SqlText(kVariants, SqlName(kOffice), 4));
  const _ParameterPtr wrzs = variants->AppendParameter(L"wrzs", adInteger, adParamOutput);
  const _ParameterPtr wpp = variants->AppendParameter(L"wpp", adInteger, adParamOutput);
  variants->ExecuteNoRecords();
  EXPECT_EQ(wrzs->GetValue(), Variant(1));
  EXPECT_EQ(wpp->GetValue(), Variant(0));

  connection_->CommitTrans();
  EXPECT_EQ(Rows(L"SELECT pd_Nazwa FROM pd__Podmiot"), "Nowa");
}

}  // namespace
