#include "module/userobjects/fields/dynamic_calc.h"
#include "platform/com/stream.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"
#include "tests/module/userobjects/user_objects_fixture.h"

namespace test {
namespace {

class GridFieldsTest : public UserObjectsTest {
 protected:
  GridFieldsTest() {
    Sql(L"CREATE TABLE fo_Notatka (n_Id int PRIMARY KEY, n_Tekst varchar(50)) "
        L"CREATE TABLE fo_Licznik (l int) INSERT INTO fo_Licznik VALUES (0) "
        L"INSERT INTO fo_Pole (fop_Id, fop_IdZakladki, fop_Kolejnosc, fop_Typ, fop_Nazwa, fop_Sql, "
        L"fop_WarunekSql, "
        L"fop_GridCfg, fop_GridColumnsInfo) VALUES "
        L"(20, 2, 5, 14, 'Waluty', 'SELECT wl_Id, wl_Symbol FROM sl_Waluta WHERE {filtr} ORDER BY wl_Id', "
        L"'wl_Id <= {Priorytet}', 'Waluty', 0x0A0B0C), "
        L"(21, 2, 6, 15, 'Notatki', 'SELECT * FROM fo_Notatka WHERE {filtr}', NULL, 'Notatki', NULL), "
        L"(22, 2, 7, 8, 'Przelicz', 'UPDATE fo_Licznik SET l = l + {Priorytet}', NULL, NULL, NULL) "
        L"UPDATE fo_Pole SET fop_WarunekSql = 'wl_Id IN (1, {Priorytet})' WHERE fop_Nazwa = 'Waluta'");
  }

  template <class Kind>
  static Kind& Field(const Account& account, TextView name) {
    const CFactoryObjectDefinition& definition =
        *Host(account).GetFoHelper()->definitions().front()->definition();
    return dynamic_cast<Kind&>(*definition.FindFieldByName(name));
  }
};

TEST_F(GridFieldsTest, AGridOpensItsRowsWithItsConditionFilledFromTheObject) {
  const Account account = NewAccount(L"201");
  auto& grid = Field<IFactoryObjectFieldGrid>(account, L"Waluty");
  EXPECT_EQ(grid.GetRecordset()->GetRecordCount(), 0) << "no currency has an id below Null";
  SetValue(account, L"Priorytet", 3);
  grid.OpenRows(&Component(account));
  EXPECT_EQ(RowsText(grid.GetRecordset()), "1|PLN; 2|EUR; 3|USD");
  grid.OpenRows(nullptr);
  EXPECT_EQ(grid.GetRecordset()->GetRecordCount(),
            SelectValue(connection_, L"SELECT COUNT(*) FROM sl_Waluta").ToLong())
      << "without an object the condition is left out";

  auto& choice = Field<IFactoryObjectField>(account, L"Waluta");
  EXPECT_EQ(PodajSqlListy(choice, &Component(account)),
            L"SELECT wl_Id, wl_Symbol FROM sl_Waluta WHERE wl_Id IN (1, 3)");
  EXPECT_EQ(PodajSqlListy(choice, nullptr), L"SELECT wl_Id, wl_Symbol FROM sl_Waluta WHERE 1 = 1");
}

TEST_F(GridFieldsTest, AGridKeepsItsStoredLayoutAsItIs) {
  const Account account = NewAccount(L"201");
  auto& grid = Field<IFactoryObjectFieldGrid>(account, L"Waluty");
  EXPECT_EQ(com::StreamContents(grid.GetLayout(2)), (Bytes{0x0A, 0x0B, 0x0C}));
  EXPECT_EQ(com::StreamContents(grid.GetLayout(0)), Bytes{});
  grid.SetLayout(0, com::MakeMemoryStream({0x01, 0x02}));

  const _RecordsetPtr row = ado::NewRecordset();
  row->Open(L"SELECT * FROM fo_Pole WHERE fop_Id = 20", connection_, adOpenStatic, adLockOptimistic);
  grid.SaveLayouts(row);
  row->Update();
  EXPECT_EQ(Rows(L"SELECT fop_GridTableInfo, fop_GridColumnsInfo FROM fo_Pole WHERE fop_Id = 20"),
            "0x0102|0x0A0B0C");
}

TEST_F(GridFieldsTest, AnEditableGridWritesItsRowsWithTheObjectAndALinkRunsItsSql) {
  const Account account = NewAccount(L"201");
  SetValue(account, L"Opiekun", L"Nowak");
  const _RecordsetPtr notes = Field<IFactoryObjectFieldGrid>(account, L"Notatki").GetRecordset();
  notes->AddNew();
  notes->PutValue(L"n_Id", 1);
  notes->PutValue(L"n_Tekst", L"Sprawdzić");
  EXPECT_EQ(Rows(L"SELECT n_Tekst FROM fo_Notatka"), "");
  ASSERT_EQ(account.Save(), S_OK) << account.Fault();
  EXPECT_EQ(Rows(L"SELECT n_Tekst FROM fo_Notatka"), "Sprawdzić");

  SetValue(account, L"Priorytet", 5);
  auto& link = Field<IFactoryObjectField>(account, L"Przelicz");
  CString sql = dynamic_cast<IFactoryObjectFieldSelect&>(link).GetSql();
  dynamic_cast<IFieldWithDynamicSqlCalc&>(link).ApplySqlParameters(&Component(account), sql);
  EXPECT_TRUE(dynamic_cast<ILinkClickedNotifier&>(link).OnLinkClicked(&Component(account), sql));
  EXPECT_EQ(Rows(L"SELECT l FROM fo_Licznik"), "5");
}

}  // namespace
}  // namespace test
