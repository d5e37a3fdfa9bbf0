// Scripts and the account's windows: the dialog's events, its script menu and the list to pick from.

#include "module/host/object/flg_object.h"
#include "module/resources/konto_dialog.h"
#include "module/scripting/objects/object_menu.h"
#include "platform/tessaran/sql.h"
#include "platform/tessaran/windows/dialog/dialog_parts.h"
#include "tests/support/module/test_script.h"
#include "tests/support/ui/grid.h"
#include "tests/support/ui/user.h"

namespace {

using test::Window;
using testing::ElementsAre;

constexpr UINT kFirstCommand = _CTv2ObjectMenuItems::kFirstCommand;
constexpr TextView kEdit = LR"(Kalvero.PlanKont.Konto("100").Wyswietl)";

class WindowScriptTest : public test::ScriptTest {
 protected:
  WindowScriptTest() { AddAccount(L"100", {{L"ko_Nazwa", L"Kasa"}}); }

  void AddCommand(LONG component_id, TextView function, const Variant& caption, LONG shortcut = 0) {
    Execute(
        connection_,
        L"UPDATE tv2_Operacja SET tv2os_Typ = 0, tv2os_NazwaWyswietlana = %ls, tv2os_SkrotKlawiszowy = %ld "
        L"WHERE tv2os_Id = %ld",
        VariantToSql(caption), shortcut, Bind(component_id, function));
  }

  test::User user_;
};

TEST_F(WindowScriptTest, ACommandRunsFromTheAccountDialogsMenuAndShortcut) {
  const LONG id = AddComponent(
      LR"(Sub Count : n = n + 1 : Note Kontekst.Numer & "/" & n : End Sub
                                   Sub Broken : Err.Raise 1000, , "Usterka" : End Sub
                                   Dim n)");
  AddCommand(id, L"Count", L"Policz", 0x341);
  AddCommand(id, L"Broken", Variant::Null());
  Bind(AddComponent(L"Sub PoZapisieObiektu : End Sub"), L"PoZapisieObiektu");

  user_.ExpectDialog([&](Window& dialog) {
    for (const UINT command : {kFirstCommand, kFirstCommand + 1}) {
      user_.ExpectMenu(command);
      dialog.Click(kDialogScriptButton);
    }
    dialog.Press({.code = 'A', .ctrl = true, .shift = true});
    dialog.Click(IDCANCEL);
  });
  RunScript(kEdit);

  EXPECT_THAT(user_.last_menu(), ElementsAre(testing::Field(&ui::MenuItem::text, L"Policz"),
                                             testing::Field(&ui::MenuItem::text, L"Broken")));
  EXPECT_EQ(TakeNotes(), "100/1; 100/2");
  EXPECT_THAT(presenter_.TakeTexts(), ElementsAre(testing::EndsWith(L"Wiersz 2: Usterka")));
}

TEST_F(WindowScriptTest, TheMenuHasItsLimitsAndAnAmbiguousShortcutRunsNothing) {
  const LONG id = AddComponent(LR"(Sub Count : Note "ran" : End Sub)");
  Transaction transaction(connection_);
  for (int i = 0; i < 1001; ++i) AddCommand(id, L"Count", L"Policz", i < 2 ? 0x141 : 0);
  transaction.Commit();

  const test::Account account = FetchAccount(L"100");
  auto& object = dynamic_cast<CComFlgObject&>(*account.item());
  ui::Menu menu;
  ASSERT_EQ(object.PrepareTv2Menu(menu), S_OK);
  EXPECT_EQ(menu.back().id, 32677u);
  EXPECT_EQ(object.StartTv2MenuCommand(31677), S_FALSE);
  EXPECT_EQ(object.StartTv2MenuCommand(32678), S_FALSE);
  EXPECT_EQ(object.StartTv2MenuCommandAcc({.code = 'A', .ctrl = true}), S_FALSE);
  EXPECT_EQ(TakeNotes(), "");
}

TEST_F(WindowScriptTest, TheDialogsEventsComeOnceEachAlsoWhenItIsReadOnly) {
  const LONG id = AddComponent(
      LR"(
    Sub PrzedOtwarciemInterfejsu : Note "opening" : End Sub
    Sub NaTylkoDoOdczytu(readOnly) : Note "read-only " & readOnly : End Sub
    Sub PoZaladowaniuInterfejsu : Note "built" : End Sub
    Sub PoPokazaniuInterfejsu : Note "shown" : End Sub
    Sub PoUkryciuInterfejsu : Note "hidden" : End Sub
    Sub PoZamknieciuInterfejsu : Note "closed" : End Sub)");
  for (const TextView event : {L"PrzedOtwarciemInterfejsu", L"NaTylkoDoOdczytu", L"PoZaladowaniuInterfejsu",
                               L"PoPokazaniuInterfejsu", L"PoUkryciuInterfejsu", L"PoZamknieciuInterfejsu"}) {
    Bind(id, event);
  }
  for (const std::string read_only : {"False", "True"}) {
    user_.ExpectDialog([](Window& dialog) { dialog.Close(); });
    RunScript(kEdit);
    EXPECT_EQ(TakeNotes(), "opening; read-only " + read_only + "; built; shown; hidden; closed");
    Sql(L"UPDATE pd_RokObrotowy SET robr_Zamkniety = 1");
  }

  AddHandler(L"PrzedOtwarciemInterfejsu", L"action = 2");
  RunScript(kEdit);
  EXPECT_EQ(TakeNotes(), "opening");
}

TEST_F(WindowScriptTest, AVetoKeepsTheDialogOpen) {
  AddHandler(
      L"PrzedOtwarciemTransakcjiZapisu",
      LR"(If Kontekst.Nazwa = "Zła" Then Kontekst.Komunikat "Nie ta nazwa", "Reguła", 1 : action = 2)");
  user_.ExpectDialog([&](Window& dialog) {
    dialog.Type(kControlKontoNazwa, L"Zła");
    dialog.Click(IDOK);
    EXPECT_THAT(user_.TakeMessageTexts(), testing::Contains(L"Nie ta nazwa"));
    EXPECT_EQ(Chart(L"ko_Nazwa"), "Kasa");
    dialog.Type(kControlKontoNazwa, L"Dobra");
    dialog.Click(IDOK);
  });
  RunScript(kEdit);
  EXPECT_EQ(Chart(L"ko_Nazwa"), "Dobra");
  EXPECT_EQ(LockCount(), 0);
}

TEST_F(WindowScriptTest, TheUserPicksAccountsForAScript) {
  for (const TextView number : {L"200", L"200-01", L"300"}) AddAccount(number);
  user_.ExpectDialog([](Window& dialog) {
    test::Grid grid(dialog.wnd());
    EXPECT_THAT(grid.Column(L"Numer"), ElementsAre(L"200", L"300"));
    grid.ClickRow(1);
    grid.ClickRow(2, test::Grid::Click::kCtrl);
    dialog.Click(IDOK);
  });
  user_.ExpectDialog([](Window& dialog) { dialog.Close(); });
  EXPECT_EQ(RunScript(LR"(
    Set list = Kalvero.PlanKont.Konta("ko_Nr > '100'").Lista
    WScript.Echo list.Konta.Liczba, list.FiltrTyp, list.FiltrKartotekowe
    list.FiltrPoziom = 0
    WScript.Echo list.Wybierz, list.Wiersze.Liczba
    For Each k In list.Konta : WScript.Echo k.Numer : Next

    Kalvero.PlanKont.Konto("200").Usun
    On Error Resume Next
    For Each k In list.Konta : Next
    WScript.Echo Hex(Err.Number), list.Wybierz, list.Konta.Liczba)"),
            "0 -2 1; True 2; 200; 300; 8004134A False 0");
}

}  // namespace
