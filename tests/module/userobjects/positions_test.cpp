#include "module/userobjects/fields/field_creator.h"
#include "module/userobjects/fields/subtype_fields.h"
#include "module/userobjects/positions/position_rows.h"
#include "module/userobjects/windows/subtype_grid.h"
#include "platform/com/member_table.h"
#include "platform/tessaran/sql.h"
#include "tests/module/userobjects/user_objects_fixture.h"

namespace test {
namespace {

class PositionsTest : public UserObjectsTest {
 protected:
  std::string Positions() {
    return Rows(
        L"SELECT fo_ObiektGlownyId, fo_ObiektGlownyTyp, bp_Opis, bp_Kwota FROM fo_BudzetPozycja ORDER BY "
        L"bp_Id");
  }

  std::string Mirror(const Account& account) {
    return Rows(SqlText(L"SELECT bp_Opis, bp_Kwota FROM %ls ORDER BY bp_Opis",
                        PositionsGrid(account).GetTempTableName()));
  }
};

TEST_F(PositionsTest, PositionsLiveInTheirMirrorAndAreSavedFetchedAndDeletedWithTheHost) {
  const Account account = NewAccount(L"201");
  SetValue(account, L"Opiekun", L"Nowak");
  AddPosition(account, L"Szkolenia", 300);
  AddPosition(account, L"Sprzęt", 1200);
  PositionsGrid(account).RefreshPositions(&Component(account));
  EXPECT_EQ(Value(account, L"SumaPozycji"), Variant(base::Money::FromScaled(1500'0000)));
  EXPECT_EQ(Mirror(account), "Sprzęt|1200.0000; Szkolenia|300.0000");
  ASSERT_EQ(account.Save(), S_OK) << account.Fault();
  const std::string host = std::to_string(account.id()) + "|-138|";
  EXPECT_EQ(Positions(), host + "Szkolenia|300.0000; " + host + "Sprzęt|1200.0000");
  EXPECT_EQ(Values(L"bk_SumaPozycji"), "1500.0000");

  const Account fetched = EditAccount(L"201");
  EXPECT_EQ(PositionsGrid(fetched).GetRecordset()->GetRecordCount(), 2);
  AddPosition(fetched, L"Delegacje", 500);
  PositionsGrid(fetched).RefreshPositions(&Component(fetched));
  EXPECT_EQ(Value(fetched, L"SumaPozycji"), Variant(base::Money::FromScaled(2000'0000)));
  ASSERT_EQ(fetched.Save(), S_OK) << fetched.Fault();
  EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM fo_BudzetPozycja"), "3");

  ASSERT_EQ(fetched->UnlockItem(), S_OK);
  ASSERT_EQ(fetched->Delete(factory(), fetched.id()), S_OK);
  EXPECT_EQ(Positions(), "");
  EXPECT_EQ(Values(), "");
}

// The chart deletes the sub-accounts of a deleted account by their rows, without their data objects.
TEST_F(PositionsTest, SubAccountsThatGoWithTheirParentTakeTheirValuesAndPositions) {
  Sql(L"UPDATE fo_Pole SET fop_Wymagane = 0");
  AddAccount(L"201");
  const Account sub = NewAccount(L"201-01");
  SetValue(sub, L"Opiekun", L"Nowak");
  AddPosition(sub, L"Szkolenia", 300);
  ASSERT_EQ(sub.Save(), S_OK) << sub.Fault();
  const Account other = NewAccount(L"202");
  SetValue(other, L"Opiekun", L"Kowal");
  AddPosition(other, L"Sprzęt", 500);
  ASSERT_EQ(other.Save(), S_OK) << other.Fault();

  ASSERT_EQ(DeleteAccount(L"201"), S_OK);
  EXPECT_EQ(Chart(), "202");
  EXPECT_EQ(Values(), std::to_string(other.id()) + "|Kowal");
  EXPECT_EQ(Positions(), std::to_string(other.id()) + "|-138|Sprzęt|500.0000");
}

// A position names its host's fields, and the host one position's.
TEST_F(PositionsTest, PositionsAndTheirHostNameEachOthersFields) {
  Sql(L"ALTER TABLE fo_BudzetKonta ADD bk_Druga money NULL "
      L"ALTER TABLE fo_BudzetPozycja ADD bp_Udzial money NULL "
      L"INSERT INTO fo_Pole (fop_Id, fop_IdZakladki, fop_Kolejnosc, fop_Typ, fop_Nazwa, fop_Kolumna, "
      L"fop_WyliczanieSql) VALUES "
      L"(30, 2, 3, 2, 'Druga', 'bk_Druga', '{Pozycje[2].Kwota}'), "
      L"(31, 3, 3, 2, 'Udzial', 'bp_Udzial', '{Kwota} * 100 / NULLIF({OBIEKT_GLOWNY.Budzet}, 0)')");
  const Account account = NewAccount(L"201");
  SetValue(account, L"Budzet", base::Money::FromScaled(2000'0000));
  AddPosition(account, L"Szkolenia", 300);
  AddPosition(account, L"Sprzęt", 500);
  PositionsGrid(account).RefreshPositions(&Component(account));
  EXPECT_EQ(Value(account, L"Druga"), Variant(base::Money::FromScaled(500'0000))) << "the second position";

  com::Ptr<IFoObject> position;
  ASSERT_EQ(Component(account).GetPositionObject(L"Pozycje", 0, &position), S_OK);
  com::Ptr<IDispatch> script;
  com::Check(com::Demand<IFoScriptObject>(position)->GetScriptObject(&script));
  DISPID id = 0;
  com::Check(script->GetIDsOfNames(L"Wartosc", &id));
  Variant args[] = {Variant(L"Kwota"), Variant(base::Money::FromScaled(400'0000))};
  com::Check(script->Invoke(id, DISPATCH_PROPERTYPUT, args, nullptr));
  EXPECT_EQ(com::Call(script, L"Wartosc", {L"Udzial"}), Variant(base::Money::FromScaled(20'0000)));

  bool affected = false;
  ASSERT_EQ(Component(account).ResetChangedFields(), S_OK);
  ASSERT_EQ(Component(account).SetChangedFieldName(L"Budzet"), S_OK);
  ASSERT_EQ(Component(account).IsPositionGridAffected(L"Pozycje", &affected), S_OK);
  EXPECT_TRUE(affected);
  ASSERT_EQ(Component(account).ResetChangedFields(), S_OK);
  ASSERT_EQ(Component(account).SetChangedFieldName(L"Opiekun"), S_OK);
  ASSERT_EQ(Component(account).IsPositionGridAffected(L"Pozycje", &affected), S_OK);
  EXPECT_FALSE(affected);
  ASSERT_EQ(Component(account).GetPositionObject(L"Pozycje", 2, &position), S_FALSE);
}

TEST_F(PositionsTest, AGridThatKnowsNoHostShowsNoPositions) {
  const Account account = NewAccount(L"201");
  SetValue(account, L"Opiekun", L"Nowak");
  AddPosition(account, L"Szkolenia", 300);
  ASSERT_EQ(account.Save(), S_OK) << account.Fault();

  const Account other = NewAccount(L"202");
  IFactoryObjectFieldSubtypeGrid& grid = PositionsGrid(other);
  grid.OpenRows(nullptr);
  EXPECT_EQ(grid.GetRecordset()->GetRecordCount(), 0) << "not every host's positions";
  EXPECT_NE(grid.GetTempTableName(), PositionsGrid(account).GetTempTableName());
  EXPECT_NE(NewPositionsTableName(L"t"), NewPositionsTableName(L"t")) << "two mirrors made at once";
}

TEST_F(PositionsTest, AnUnboundGridDropsNothingAndAMirrorGoesWithItsField) {
  const FoFieldPtr unbound = CreateFactoryObjectField(static_cast<LONG>(FoFieldType::kPositionGrid));
  EXPECT_TRUE(dynamic_cast<IFactoryObjectFieldSubtypeGrid&>(*unbound).GetTempTableName().empty());

  CString mirror;
  {
    const Account account = NewAccount(L"201");
    Value(account, L"SumaPozycji");
    PositionsGrid(account).RefreshPositions(&Component(account));
    mirror = PositionsGrid(account).GetTempTableName();
    EXPECT_NE(SelectValue(connection_, L"SELECT OBJECT_ID('tempdb..%ls')", mirror), Variant::Null());
  }
  EXPECT_EQ(SelectValue(connection_, L"SELECT OBJECT_ID('tempdb..%ls')", mirror), Variant::Null());
}

// SQL written for the positions reads them by the names of their fields, and the mirror stays a copy of the
// table's columns.
TEST_F(PositionsTest, SqlReadsThePositionsByTheNamesOfTheirFields) {
  const Account account = NewAccount(L"201");
  SetValue(account, L"Opiekun", L"Nowak");
  AddPosition(account, L"Szkolenia", 300);
  AddPosition(account, L"Sprzęt", 1200);
  PositionsGrid(account).RefreshPositions(&Component(account));
  auto& grid = dynamic_cast<IFieldWithDynamicSqlCalc&>(PositionsGrid(account));
  const CString positions = grid.GetSqlValue(&Component(account));
  const CString mirror = PositionsGrid(account).GetTempTableName();
  EXPECT_EQ(positions,
            L"(select bp_Id ID_POZYCJI, bp_Opis [Opis], bp_Kwota [Kwota] from " + mirror + L") [Pozycje]");
  EXPECT_EQ(Rows(L"SELECT Opis, Kwota, CASE WHEN ID_POZYCJI IS NULL THEN 0 ELSE 1 END FROM " + positions +
                 L" ORDER BY Kwota"),
            "Szkolenia|300.0000|1; Sprzęt|1200.0000|1");
  EXPECT_EQ(Mirror(account), "Sprzęt|1200.0000; Szkolenia|300.0000");
  EXPECT_EQ(Value(account, L"SumaPozycji"), Variant(base::Money::FromScaled(1500'0000)))
      << "the example's total, written with the names";
}

// Stands for a script that answers 1, not True, to the grid's questions and notes the changes it hears of.
class AnsweringOne final : public com::Dispatched<com::Implements<IUnknown>> {
 public:
  const com::MemberTable& Members() const override {
    static const com::MemberTable table{
        com::Method(L"PrzedWartosciaPozycji",
                    [](AnsweringOne&, TextView, LONG, const Variant&, const Variant&) { return LONG{1}; }),
        com::Method(L"PoWartosciPozycji", [](AnsweringOne& self, TextView,
                                             LONG row) { self.heard += std::to_wstring(row) + L";"; }),
    };
    return table;
  }

  CString heard;
};

TEST_F(PositionsTest, AGridOfPositionsTakesNoValueThatAScriptAnswersWithAnythingButTrue) {
  const Account account = NewAccount(L"201");
  SetValue(account, L"Opiekun", L"Nowak");
  AddPosition(account, L"Szkolenia", 300);
  CFactoryObjectSubtypeGrid grid(PositionsGrid(account));
  grid.AttachHost(&Component(account));
  const auto script = com::Make<AnsweringOne>();
  com::PutProperty(Budget(account), L"Zdarzenia", Variant(script.get()));
  grid.rows()->MoveFirst();
  const Variant key = grid.rows()->GetValue(0);
  EXPECT_EQ(grid.ValidateCell(key, L"bp_Kwota", base::Money::FromScaled(500'0000)),
            CFactoryObjectSubtypeGrid::CellResult::kRefused);
  EXPECT_EQ(grid.rows()->GetValue(L"bp_Kwota"), Variant(base::Money::FromScaled(300'0000)));
  EXPECT_EQ(script->heard, L"") << "a refused value is not told as changed";
}

}  // namespace
}  // namespace test
