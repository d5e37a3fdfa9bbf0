#include "database/scripts.h"
#include "platform/base/encoding.h"
#include "platform/com/member_table.h"
#include "tests/module/userobjects/user_objects_fixture.h"
#include "tests/support/module/test_script.h"

namespace test {
namespace {

class UserObjectScriptTest : public ScriptTest {
 protected:
  UserObjectScriptTest() { Sql(base::FromUtf8(database::UserObjectsExample())); }
};

TEST_F(UserObjectScriptTest, AScriptReadsAndSetsTheValuesThroughTheAccount) {
  EXPECT_EQ(RunScript(L"Set konto = Kalvero.PlanKont.DodajKonto(\"201\")\n"
                      L"konto.Nazwa = \"Rozrachunki\"\n"
                      L"Set budzet = konto.ObiektWlasny(\"BUDZET\")\n"
                      L"budzet.Wartosc(\"Opiekun\") = \"Nowak\"\n"
                      L"budzet.Wartosc(\"Budzet\") = 1200\n"
                      L"WScript.Echo budzet.Wartosc(\"BudzetMiesieczny\")\n"
                      L"konto.Zapisz\n"),
            "100");
  EXPECT_EQ(RunScript(L"Set konto = Kalvero.PlanKont.Konto(\"201\")\n"
                      L"Set budzet = konto.ObiektWlasny(CLng(1))\n"
                      L"WScript.Echo budzet.Wartosc(\"Opiekun\")\n"
                      L"budzet.Wartosc(\"Opiekun\") = \"Kowal\"\n"
                      L"konto.Zapisz\n"),
            "Nowak");
  EXPECT_EQ(Rows(L"SELECT bk_Opiekun, bk_BudzetMiesieczny FROM fo_BudzetKonta"), "Kowal|100.0000");
  EXPECT_EQ(ScriptFailure(L"Kalvero.PlanKont.Konto(\"201\").ObiektWlasny(\"INNY\")").Error(),
            kErrUserFieldNotFound);
}

// The account shows its stored values again, and so do its objects; one got before is gone with the changes.
TEST_F(UserObjectScriptTest, AScriptThatRollsBackASaveFindsTheStoredValuesAndChangesThemAnew) {
  RunScript(
      L"Set konto = Kalvero.PlanKont.DodajKonto(\"201\")\n"
      L"konto.ObiektWlasny(\"BUDZET\").Wartosc(\"Opiekun\") = \"Nowak\"\n"
      L"konto.Zapisz\n");
  EXPECT_EQ(RunScript(L"Set konto = Kalvero.PlanKont.Konto(\"201\")\n"
                      L"Set budzet = konto.ObiektWlasny(\"BUDZET\")\n"
                      L"Kalvero.Polaczenie.BeginTrans\n"
                      L"budzet.Wartosc(\"Opiekun\") = \"Kowal\"\n"
                      L"konto.Zapisz\n"
                      L"Kalvero.Polaczenie.RollbackTrans\n"
                      L"WScript.Echo konto.ObiektWlasny(\"BUDZET\").Wartosc(\"Opiekun\")\n"
                      L"On Error Resume Next\n"
                      L"budzet.Wartosc(\"Opiekun\") = \"Lis\"\n"
                      L"WScript.Echo Hex(Err.Number)\n"
                      L"On Error GoTo 0\n"
                      L"konto.ObiektWlasny(\"BUDZET\").Wartosc(\"Opiekun\") = \"Wrona\"\n"
                      L"konto.Nazwa = \"Rozrachunki\"\n"
                      L"konto.Zapisz\n"),
            "Nowak; 800401FD");
  EXPECT_EQ(Rows(L"SELECT bk_Opiekun FROM fo_BudzetKonta"), "Wrona");
}

// Stands for a script's object: it refuses every change and notes what it heard.
class Listener final : public com::Dispatched<com::Implements<IUnknown>> {
 public:
  const com::MemberTable& Members() const override {
    static const com::MemberTable table{
        com::Method(L"PrzedZmianaWartosci",
                    [](Listener& self, TextView field, const Variant&) {
                      self.heard += L"przed " + CString(field) + L";";
                      return false;
                    }),
        com::Method(L"PoDodaniuPozycji",
                    [](Listener& self, TextView grid, LONG row) {
                      self.heard += L"dodano " + CString(grid) + L" " + std::to_wstring(row) + L";";
                    }),
    };
    return table;
  }

  CString heard;
};

TEST_F(UserObjectScriptTest, EventsGoToTheProceduresOfTheObjectThatTheScriptGave) {
  const Account account = NewAccount(L"201");
  IFoObject& component = UserObjectsTestAccess::Component(account);
  auto& events = *com::Demand<IFoScriptEvents>(&component);
  bool allowed = false;
  EXPECT_EQ(events.BeforeValueChange(L"Opiekun", L"X", &allowed), S_OK);
  EXPECT_TRUE(allowed) << "no script listens";

  const auto listener = com::Make<Listener>();
  com::PutProperty(UserObjectsTestAccess::Budget(account), L"Zdarzenia", Variant(listener.get()));
  EXPECT_EQ(events.BeforeValueChange(L"Opiekun", L"X", &allowed), S_OK);
  EXPECT_FALSE(allowed);
  EXPECT_EQ(events.AfterAddPosition(L"Pozycje", 3), S_OK);
  EXPECT_EQ(events.AfterValueChange(L"Opiekun"), S_OK) << "a procedure that it lacks is not called";
  EXPECT_EQ(listener->heard, L"przed Opiekun;dodano Pozycje 3;");
}

// A company's stored script alone guards an own field: an instance of its class hears the budget's events.
TEST_F(UserObjectScriptTest, AClassOfAStoredScriptVetoesAChangeOfAnOwnField) {
  RunScript(L"Kalvero.PlanKont.DodajKonto(\"201\").Zapisz");
  Bind(AddComponent(LR"vb(
Class Straznik
  Public Function PrzedZmianaWartosci(pole, wartosc)
    Note pole & "=" & wartosc
    PrzedZmianaWartosci = pole <> "Opiekun" Or wartosc <> "Lis"
  End Function
End Class
Sub PoWczytaniuObiektu(action)
  Set Kontekst.ObiektWlasny("BUDZET").Zdarzenia = New Straznik
End Sub)vb"),
       L"PoWczytaniuObiektu");
  const Account account = FetchAccount(L"201");
  auto& events = *com::Demand<IFoScriptEvents>(&UserObjectsTestAccess::Component(account));
  bool allowed = true;
  EXPECT_EQ(events.BeforeValueChange(L"Opiekun", L"Lis", &allowed), S_OK);
  EXPECT_FALSE(allowed);
  EXPECT_EQ(events.BeforeValueChange(L"Opiekun", L"Nowak", &allowed), S_OK);
  EXPECT_TRUE(allowed);
  EXPECT_EQ(TakeNotes(), "Opiekun=Lis; Opiekun=Nowak");
}

}  // namespace
}  // namespace test
