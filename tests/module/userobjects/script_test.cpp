#include <algorithm>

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

// An object got before the rollback is gone whether or not the account was touched since, and a value set
// through a fresh one is a change that the next save stores, without a column of the account changing too.
TEST_F(UserObjectScriptTest, AnObjectGotBeforeARollbackFailsAndAFreshOnesChangeIsSaved) {
  RunScript(
      L"Set konto = Kalvero.PlanKont.DodajKonto(\"201\")\n"
      L"konto.Nazwa = \"Rozrachunki\"\n"
      L"konto.ObiektWlasny(\"BUDZET\").Wartosc(\"Opiekun\") = \"Nowak\"\n"
      L"konto.Zapisz\n");
  EXPECT_EQ(RunScript(L"Set konto = Kalvero.PlanKont.Konto(\"201\")\n"
                      L"Set budzet = konto.ObiektWlasny(\"BUDZET\")\n"
                      L"Kalvero.Polaczenie.BeginTrans\n"
                      L"budzet.Wartosc(\"Opiekun\") = \"Kowal\"\n"
                      L"konto.Zapisz\n"
                      L"Kalvero.Polaczenie.RollbackTrans\n"
                      L"On Error Resume Next\n"
                      L"x = budzet.Wartosc(\"Opiekun\")\n"
                      L"WScript.Echo Hex(Err.Number)\n"
                      L"Err.Clear\n"
                      L"budzet.Wartosc(\"Opiekun\") = \"Lis\"\n"
                      L"WScript.Echo Hex(Err.Number)\n"
                      L"On Error GoTo 0\n"
                      L"Set nowy = konto.ObiektWlasny(\"BUDZET\")\n"
                      L"WScript.Echo nowy.Wartosc(\"Opiekun\")\n"
                      L"nowy.Wartosc(\"Opiekun\") = \"Wrona\"\n"
                      L"konto.Zapisz\n"),
            "800401FD; 800401FD; Nowak");
  EXPECT_EQ(Rows(L"SELECT bk_Opiekun FROM fo_BudzetKonta"), "Wrona");
  EXPECT_EQ(ScriptFailure(L"Set konto = Kalvero.PlanKont.Konto(\"201\")\n"
                          L"Kalvero.Polaczenie.BeginTrans\n"
                          L"konto.ObiektWlasny(\"BUDZET\").Wartosc(\"Opiekun\") = \"Sowa\"\n"
                          L"konto.Zapisz\n"
                          L"Kalvero.Polaczenie.RollbackTrans\n"
                          L"konto.Zapisz\n")
                .Error(),
            kErrChangedByAnotherUser)
      << "a save that merely repeats the rolled-back one is still refused";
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

// Stands for a script whose every question gives one answer.
class Answering final : public com::Dispatched<com::Implements<IUnknown>> {
 public:
  explicit Answering(Variant answer) : answer_(std::move(answer)) {}

  const com::MemberTable& Members() const override {
    static const com::MemberTable table{
        com::Method(L"PrzedZmianaWartosci",
                    [](Answering& self, TextView, const Variant&) { return self.answer_; }),
        com::Method(L"PrzedUruchomieniemLinku",
                    [](Answering& self, TextView, TextView) { return self.answer_; }),
        com::Method(L"PrzedWartosciaNowejPozycji",
                    [](Answering& self, TextView, const Variant&, const Variant&) { return self.answer_; }),
        com::Method(L"PrzedWartosciaPozycji", [](Answering& self, TextView, LONG, const Variant&,
                                                 const Variant&) { return self.answer_; }),
        com::Method(L"PrzedUsunieciemWiersza", [](Answering& self, TextView, LONG) { return self.answer_; }),
        com::Method(L"PrzedDodaniemPozycji",
                    [](Answering& self, TextView, const Variant&) { return self.answer_; }),
        com::Method(L"PrzedEdycjaPozycji",
                    [](Answering& self, TextView, LONG, const Variant&) { return self.answer_; }),
        com::Method(L"PrzedUsunieciemPozycji", [](Answering& self, TextView, LONG) { return self.answer_; }),
    };
    return table;
  }

 private:
  Variant answer_;
};

// A field dialog's questions are refused only by False; a grid of positions goes on only on True.
TEST_F(UserObjectScriptTest, AGridOfPositionsGoesOnOnlyOnTrueAndAFieldDialogStopsOnlyOnFalse) {
  const Account account = NewAccount(L"201");
  auto& events = *com::Demand<IFoScriptEvents>(&UserObjectsTestAccess::Component(account));
  const struct {
    Variant answer;
    bool dialog_goes_on;
    bool grid_goes_on;
  } cases[] = {
      {Variant(true), true, true},     {Variant(false), false, false},   {Variant(LONG{1}), true, false},
      {Variant(LONG{-1}), true, true}, {Variant(LONG{0}), false, false}, {Variant(), true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(base::ToUtf8(c.answer.TextOr(L"Empty")));
    com::PutProperty(UserObjectsTestAccess::Budget(account), L"Zdarzenia",
                     Variant(com::Make<Answering>(c.answer).get()));
    bool before_change = !c.dialog_goes_on;
    bool before_link = !c.dialog_goes_on;
    ASSERT_EQ(events.BeforeValueChange(L"Opiekun", L"X", &before_change), S_OK);
    ASSERT_EQ(events.BeforeLink(L"Przelicz", L"SELECT 1", &before_link), S_OK);
    EXPECT_EQ(before_change, c.dialog_goes_on);
    EXPECT_EQ(before_link, c.dialog_goes_on);

    bool asked[6];
    std::ranges::fill(asked, !c.grid_goes_on);
    ASSERT_EQ(events.BeforeNewPositionValue(L"Pozycje", L"Kwota", LONG{5}, &asked[0]), S_OK);
    ASSERT_EQ(events.BeforePositionValue(L"Pozycje", 1, L"Kwota", LONG{5}, &asked[1]), S_OK);
    ASSERT_EQ(events.BeforeDeleteRow(L"Pozycje", 1, &asked[2]), S_OK);
    ASSERT_EQ(events.BeforeAddPosition(L"Pozycje", nullptr, &asked[3]), S_OK);
    ASSERT_EQ(events.BeforeEditPosition(L"Pozycje", 1, nullptr, &asked[4]), S_OK);
    ASSERT_EQ(events.BeforeDeletePosition(L"Pozycje", 1, &asked[5]), S_OK);
    EXPECT_THAT(asked, testing::Each(c.grid_goes_on));
  }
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
