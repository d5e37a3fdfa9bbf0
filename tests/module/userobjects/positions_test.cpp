#include "module/userobjects/fields/field_creator.h"
#include "module/userobjects/fields/subtype_fields.h"
#include "module/userobjects/positions/position_rows.h"
#include "platform/tessaran/sql.h"
#include "tests/module/userobjects/user_objects_fixture.h"

namespace test {
namespace {

constexpr LONG kPositionsDefinition = 2;

class PositionsTest : public UserObjectsTest {
 protected:
  static IFactoryObjectFieldSubtypeGrid& Grid(const Account& account) {
    const CFactoryObjectDefinition& definition =
        *Host(account).GetFoHelper()->definitions().front()->definition();
    return dynamic_cast<IFactoryObjectFieldSubtypeGrid&>(*definition.FindFieldByName(L"Pozycje"));
  }

  // A new position with its values, as the grid's window adds it.
  static void AddPosition(const Account& account, TextView text, LONG amount) {
    com::Ptr<IFoPositions> positions;
    com::Check(
        com::Demand<IFoPositionsHost>(&Component(account))->GetPositions(kPositionsDefinition, &positions));
    com::Ptr<IFoObject> position;
    com::Check(positions->NewPosition(&position));
    PositionRow(position)->PutValue(L"bp_Opis", text);
    PositionRow(position)->PutValue(L"bp_Kwota", base::Money::FromScaled(amount * 10'000));
    StoreNewPosition(positions, Grid(account).GetRecordset(), position);
  }

  std::string Positions() {
    return Rows(
        L"SELECT fo_ObiektGlownyId, fo_ObiektGlownyTyp, bp_Opis, bp_Kwota FROM fo_BudzetPozycja ORDER BY "
        L"bp_Id");
  }

  std::string Mirror(const Account& account) {
    return Rows(
        SqlText(L"SELECT bp_Opis, bp_Kwota FROM %ls ORDER BY bp_Opis", Grid(account).GetTempTableName()));
  }
};

TEST_F(PositionsTest, PositionsLiveInTheirMirrorAndAreSavedFetchedAndDeletedWithTheHost) {
  const Account account = NewAccount(L"201");
  SetValue(account, L"Opiekun", L"Nowak");
  AddPosition(account, L"Szkolenia", 300);
  AddPosition(account, L"Sprzęt", 1200);
  Grid(account).RefreshPositions(&Component(account));
  EXPECT_EQ(Value(account, L"SumaPozycji"), Variant(base::Money::FromScaled(1500'0000)));
  EXPECT_EQ(Mirror(account), "Sprzęt|1200.0000; Szkolenia|300.0000");
  ASSERT_EQ(account.Save(), S_OK) << account.Fault();
  const std::string host = std::to_string(account.id()) + "|-138|";
  EXPECT_EQ(Positions(), host + "Szkolenia|300.0000; " + host + "Sprzęt|1200.0000");
  EXPECT_EQ(Values(L"bk_SumaPozycji"), "1500.0000");

  const Account fetched = EditAccount(L"201");
  EXPECT_EQ(Grid(fetched).GetRecordset()->GetRecordCount(), 2);
  AddPosition(fetched, L"Delegacje", 500);
  Grid(fetched).RefreshPositions(&Component(fetched));
  EXPECT_EQ(Value(fetched, L"SumaPozycji"), Variant(base::Money::FromScaled(2000'0000)));
  ASSERT_EQ(fetched.Save(), S_OK) << fetched.Fault();
  EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM fo_BudzetPozycja"), "3");

  ASSERT_EQ(fetched->UnlockItem(), S_OK);
  ASSERT_EQ(fetched->Delete(factory(), fetched.id()), S_OK);
  EXPECT_EQ(Positions(), "");
  EXPECT_EQ(Values(), "");
}

TEST_F(PositionsTest, AGridThatKnowsNoHostShowsNoPositions) {
  const Account account = NewAccount(L"201");
  SetValue(account, L"Opiekun", L"Nowak");
  AddPosition(account, L"Szkolenia", 300);
  ASSERT_EQ(account.Save(), S_OK) << account.Fault();

  const Account other = NewAccount(L"202");
  IFactoryObjectFieldSubtypeGrid& grid = Grid(other);
  grid.OpenRows(nullptr);
  EXPECT_EQ(grid.GetRecordset()->GetRecordCount(), 0) << "not every host's positions";
  EXPECT_NE(grid.GetTempTableName(), Grid(account).GetTempTableName());
  EXPECT_NE(NewPositionsTableName(L"t"), NewPositionsTableName(L"t")) << "two mirrors made at once";
}

TEST_F(PositionsTest, AnUnboundGridDropsNothingAndAMirrorGoesWithItsField) {
  const FoFieldPtr unbound = CreateFactoryObjectField(static_cast<LONG>(FoFieldType::kPositionGrid));
  EXPECT_TRUE(dynamic_cast<IFactoryObjectFieldSubtypeGrid&>(*unbound).GetTempTableName().empty());

  CString mirror;
  {
    const Account account = NewAccount(L"201");
    Value(account, L"SumaPozycji");
    Grid(account).RefreshPositions(&Component(account));
    mirror = Grid(account).GetTempTableName();
    EXPECT_NE(SelectValue(connection_, L"SELECT OBJECT_ID('tempdb..%ls')", mirror), Variant::Null());
  }
  EXPECT_EQ(SelectValue(connection_, L"SELECT OBJECT_ID('tempdb..%ls')", mirror), Variant::Null());
}

}  // namespace
}  // namespace test
