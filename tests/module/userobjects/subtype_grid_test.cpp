#include "module/userobjects/windows/subtype_grid.h"

#include "module/api/userobjects/errors.h"
#include "module/host/object/data_sets.h"
#include "platform/base/encoding.h"
#include "platform/com/member_table.h"
#include "tests/module/userobjects/user_objects_fixture.h"

namespace test {
namespace {

// Stands for a script's object that hears the grid's events: it refuses an amount above 1000.
class GridListener final : public com::Dispatched<com::Implements<IUnknown>> {
 public:
  const com::MemberTable& Members() const override {
    static const com::MemberTable table{
        com::Method(L"PrzedWartosciaNowejPozycji",
                    [](GridListener& self, TextView grid, const Variant& field, const Variant&) {
                      self.heard += L"nowa " + CString(grid) + L"." + field.ToText() + L";";
                      return true;
                    }),
        com::Method(L"PrzedWartosciaPozycji",
                    [](GridListener& self, TextView, LONG row, const Variant& field, const Variant& value) {
                      self.heard += L"zmiana " + std::to_wstring(row) + L"." + field.ToText() + L";";
                      return field.ToText() != L"Kwota" ||
                             value.MoneyOr(base::Money()) <= base::Money::FromScaled(1000'0000);
                    }),
        com::Method(L"PoWartosciPozycji",
                    [](GridListener& self, TextView, LONG row) {
                      self.heard += L"po " + std::to_wstring(row) + L";";
                    }),
        com::Method(L"PrzedUsunieciemPozycji",
                    [](GridListener& self, TextView, LONG row) {
                      self.heard += L"usuń " + std::to_wstring(row) + L";";
                      return true;
                    }),
    };
    return table;
  }

  CString heard;
};

class SubtypeGridTest : public UserObjectsTest {
 protected:
  SubtypeGridTest() : account_(NewAccount(L"201")), grid_(Field()) {
    SetValue(account_, L"Opiekun", L"Nowak");
    grid_.AttachHost(&Component(account_));
  }

  IFactoryObjectFieldSubtypeGrid& Field() const { return Field(account_); }
  static IFactoryObjectFieldSubtypeGrid& Field(const Account& account) {
    const CFactoryObjectDefinition& definition =
        *Host(account).GetFoHelper()->definitions().front()->definition();
    return dynamic_cast<IFactoryObjectFieldSubtypeGrid&>(*definition.FindFieldByName(L"Pozycje"));
  }

  // The grid's rows as "Opis|Kwota; ...".
  std::string Shown() const {
    std::string shown;
    const _RecordsetPtr rows = grid_.rows();
    for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext()) {
      if (!shown.empty()) shown += "; ";
      shown += base::ToUtf8(rows->GetValue(L"bp_Opis").TextOr(L"NULL") + L"|" +
                            rows->GetValue(L"bp_Kwota").TextOr(L"NULL"));
    }
    return shown;
  }

  Variant KeyOf(LONG row) const {
    const _RecordsetPtr rows = grid_.rows();
    rows->MoveFirst();
    rows->Move(row - 1);
    return rows->GetValue(0);
  }

  const Account account_;
  CFactoryObjectSubtypeGrid grid_;
};

using Result = CFactoryObjectSubtypeGrid::CellResult;

TEST_F(SubtypeGridTest, TypedValuesMakeAndChangePositionsWhoseTotalTheAccountFollows) {
  const auto listener = com::Make<GridListener>();
  com::PutProperty(Budget(account_), L"Zdarzenia", Variant(listener.get()));
  EXPECT_EQ(grid_.ValidateCell(std::nullopt, L"bp_Opis", L"Szkolenia"), Result::kTaken);
  EXPECT_EQ(grid_.ValidateCell(std::nullopt, L"bp_Opis", L"Sprzęt"), Result::kTaken);
  // Something else moves the cursor, as a redraw of the grid does.
  grid_.rows()->MoveFirst();
  EXPECT_EQ(grid_.ValidateCell(KeyOf(2), L"bp_Kwota", base::Money::FromScaled(800'0000)), Result::kTaken);
  EXPECT_EQ(grid_.ValidateCell(KeyOf(1), L"bp_Kwota", base::Money::FromScaled(300'0000)), Result::kTaken);
  EXPECT_EQ(grid_.ValidateCell(KeyOf(1), L"bp_Kwota", base::Money::FromScaled(5000'0000)), Result::kRefused);
  EXPECT_EQ(Shown(), "Szkolenia|300; Sprzęt|800");
  EXPECT_EQ(Value(account_, L"SumaPozycji"), Variant(base::Money::FromScaled(1100'0000)));
  EXPECT_FALSE(grid_.in_validation());

  EXPECT_TRUE(grid_.DeletePosition(KeyOf(1)));
  EXPECT_EQ(Shown(), "Sprzęt|800");
  EXPECT_EQ(Value(account_, L"SumaPozycji"), Variant(base::Money::FromScaled(800'0000)));
  EXPECT_EQ(
      listener->heard,
      L"nowa Pozycje.Opis;nowa Pozycje.Opis;zmiana 2.Kwota;po 2;zmiana 1.Kwota;po 1;zmiana 1.Kwota;usuń 1;");

  ASSERT_EQ(account_.Save(), S_OK) << account_.Fault();
  EXPECT_EQ(Rows(L"SELECT bp_Opis, bp_Kwota FROM fo_BudzetPozycja"), "Sprzęt|800.0000");
}

TEST_F(SubtypeGridTest, WithoutItsPositionsTheAppendRowTakesNothing) {
  EXPECT_EQ(grid_.ValidateCell(std::nullopt, L"bp_Opis", L"Szkolenia"), Result::kTaken);
  CFactoryObjectSubtypeGrid bare(Field());
  bare.AttachHost(nullptr);
  EXPECT_EQ(bare.ValidateCell(std::nullopt, L"bp_Opis", L"Sprzęt"), Result::kInvalid);
  EXPECT_EQ(Shown(), "Szkolenia|NULL") << "the current row keeps its description";
}

TEST_F(SubtypeGridTest, AValueThePositionCannotHoldLeavesTheRowAsItWas) {
  EXPECT_EQ(grid_.ValidateCell(std::nullopt, L"bp_Opis", L"Szkolenia"), Result::kTaken);
  EXPECT_THROW(grid_.ValidateCell(KeyOf(1), L"bp_Kwota", L"dużo"), _com_error);
  EXPECT_EQ(Shown(), "Szkolenia|NULL");
  EXPECT_FALSE(grid_.in_validation());
  const com::Ptr<IFoObject> position = grid_.PositionOf(KeyOf(1));
  EXPECT_EQ(Obiekt_PodajRecordset(position)->GetValue(L"bp_Kwota"), Variant::Null());
}

TEST_F(SubtypeGridTest, AFailedRefreshLetsTheNextOneRun) {
  EXPECT_EQ(grid_.ValidateCell(std::nullopt, L"bp_Opis", L"Szkolenia"), Result::kTaken);
  // The mirror of the positions can no longer be made from their table.
  Sql(L"DROP TABLE fo_BudzetPozycja "
      L"CREATE TABLE fo_BudzetPozycja (bp_Id int NOT NULL PRIMARY KEY, fo_ObiektGlownyId int NOT NULL, "
      L"fo_ObiektGlownyTyp int NOT NULL, bp_Kwota money NULL)");
  EXPECT_THROW(grid_.ValidateCell(KeyOf(1), L"bp_Kwota", base::Money::FromScaled(300'0000)), _com_error);
  EXPECT_FALSE(grid_.in_validation()) << "the window's refresh is not blocked";
}

TEST_F(SubtypeGridTest, APositionThatNamesItsHostsFieldFollowsItsChange) {
  Sql(L"ALTER TABLE fo_BudzetPozycja ADD bp_Udzial money NULL "
      L"INSERT INTO fo_Pole (fop_Id, fop_IdZakladki, fop_Kolejnosc, fop_Typ, fop_Nazwa, fop_Kolumna, "
      L"fop_WyliczanieSql) VALUES "
      L"(31, 3, 3, 2, 'Udzial', 'bp_Udzial', '{Kwota} * 100 / NULLIF({OBIEKT_GLOWNY.Budzet}, 0)')");
  const Account account = NewAccount(L"202");
  SetValue(account, L"Opiekun", L"Nowak");
  SetValue(account, L"Budzet", base::Money::FromScaled(2000'0000));
  CFactoryObjectSubtypeGrid grid(Field(account));
  grid.AttachHost(&Component(account));
  EXPECT_EQ(grid.ValidateCell(std::nullopt, L"bp_Opis", L"Szkolenia"), Result::kTaken);
  const Variant key = grid.rows()->GetValue(0);
  EXPECT_EQ(grid.ValidateCell(key, L"bp_Kwota", base::Money::FromScaled(300'0000)), Result::kTaken);
  EXPECT_EQ(grid.rows()->GetValue(L"bp_Udzial"), Variant(base::Money::FromScaled(15'0000)));
  SetValue(account, L"Budzet", base::Money::FromScaled(1000'0000));
  grid.rows()->MoveFirst();
  EXPECT_EQ(grid.rows()->GetValue(L"bp_Udzial"), Variant(base::Money::FromScaled(30'0000)));
  ASSERT_EQ(account.Save(), S_OK) << account.Fault();
  EXPECT_EQ(Rows(L"SELECT bp_Udzial FROM fo_BudzetPozycja"), "30.0000");
}

// Stands for a script that changes the positions that the grid asks about and keeps their objects.
class PositionScript final : public com::Dispatched<com::Implements<IUnknown>> {
 public:
  const com::MemberTable& Members() const override {
    static const com::MemberTable table{
        com::Method(L"PrzedDodaniemPozycji",
                    [](PositionScript& self, TextView, IDispatch* position) {
                      self.kept = position;
                      Put(position, L"Kwota", base::Money::FromScaled(250'0000));
                      return true;
                    }),
        com::Method(L"PrzedEdycjaPozycji",
                    [](PositionScript& self, TextView, LONG row, IDispatch* position) {
                      self.heard += L"edycja " + std::to_wstring(row) + L" " +
                                    com::Call(position, L"Wartosc", {L"Opis"}).ToText() + L";";
                      Put(position, L"Kwota", base::Money::FromScaled(5000'0000));
                      Put(position, L"Opis", L"Sprzęt biurowy");
                      self.unknown_field = com::Guarded([&] { com::Call(position, L"Wartosc", {L"Nic"}); });
                      return true;
                    }),
        com::Method(L"PrzedWartosciaPozycji",
                    [](PositionScript& self, TextView, LONG row, const Variant& field, const Variant& value) {
                      self.heard += L"zmiana " + std::to_wstring(row) + L"." + field.ToText() + L";";
                      return field.ToText() != L"Kwota" ||
                             value.MoneyOr(base::Money()) <= base::Money::FromScaled(1000'0000);
                    }),
    };
    return table;
  }

  static void Put(IDispatch* position, TextView field, const Variant& value) {
    DISPID id = 0;
    com::Check(position->GetIDsOfNames(L"Wartosc", &id));
    std::vector<Variant> args{Variant(field), value};
    Variant result;
    com::Check(position->Invoke(id, DISPATCH_PROPERTYPUT, args, &result));
  }

  com::Ptr<IDispatch> kept;
  CString heard;
  HRESULT unknown_field = S_OK;
};

TEST_F(SubtypeGridTest, AScriptChangesThePositionThatItIsAskedAboutThroughItsScriptObject) {
  const auto script = com::Make<PositionScript>();
  com::PutProperty(Budget(account_), L"Zdarzenia", Variant(script.get()));
  const com::Ptr<IFoObject> added = grid_.NewPosition();
  Obiekt_PodajRecordset(added)->PutValue(L"bp_Opis", L"Sprzęt");
  ASSERT_TRUE(grid_.AddPosition(added));
  EXPECT_EQ(Shown(), "Sprzęt|250");
  EXPECT_EQ(Value(account_, L"SumaPozycji"), Variant(base::Money::FromScaled(250'0000)));

  const Variant key = KeyOf(1);
  EXPECT_TRUE(grid_.StoreEditedPosition(key, grid_.PositionOf(key)));
  EXPECT_EQ(Shown(), "Sprzęt biurowy|250") << "the amount above 1000 was refused";
  EXPECT_EQ(script->heard, L"zmiana 1.Kwota;edycja 1 Sprzęt;zmiana 1.Kwota;zmiana 1.Opis;");

  ASSERT_TRUE(script->kept);
  EXPECT_RAISES(com::Call(script->kept, L"Wartosc", {L"Opis"}), CO_E_OBJNOTCONNECTED)
      << "the object is the grid's only while the grid asks";
  EXPECT_EQ(script->unknown_field, kErrPositionFieldNotFound);
}

}  // namespace
}  // namespace test
