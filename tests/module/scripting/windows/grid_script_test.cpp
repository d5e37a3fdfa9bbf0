#include "module/scripting/windows/qxa_grid.h"
#include "platform/base/format.h"
#include "tests/module/scripting/scripted_windows.h"

namespace {

using test::Grid;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

class GridScriptTest : public test::WindowScriptTest {
 protected:
  GridScriptTest() { Open(); }

  std::string Run(TextView code) { return RunInModule(L"Set grid = Modul.Grid(1)\n" + CString(code)); }
  com::Ptr<IDispatch> GridObject() { return com::Call(ScriptModule(), L"Grid", {1}).Query<IDispatch>(); }
};

TEST_F(GridScriptTest, ReadsWhatTheWindowShows) {
  Grid(frame_).ClickRow(2);
  EXPECT_EQ(Run(LR"vb(
    Note grid.Liczba & " " & grid.BiezacyWiersz & " " & grid.BiezacaKolumna
    Note grid.Wartosc(grid.BiezacyWiersz, "ko_Nazwa")
    Note Kalvero.PlanKont.Konto(grid.Wartosc(3, 0)).Numer
    Note grid.Nazwa & " " & grid.IdGrida
    Note (grid Is Modul.Grid(1)) & " " & (grid.Rodzic Is Modul) & " " & (grid.Aplikacja Is Kalvero))vb"),
            "3 2 ko_Nr; Bank; 201; SerwisBorvalin Grid.SerwisBorvalin; True True True");
  EXPECT_TRUE(dynamic_cast<CBaseCnt*>(WindowOf(com::Query<IFlgWnd>(GridObject()))));

  for (const TextView wrong :
       {L"x = grid.Wartosc(0, \"ko_Nr\")", L"x = grid.Wartosc(4, \"ko_Nr\")",
        L"x = grid.Wartosc(1, \"brak\")", L"x = grid.Wartosc(1, 99)", L"x = grid.Wartosc(1, -1)",
        L"Set x = grid.Kolumna(\"brak\")", L"Set x = Modul.Grid(0)", L"Set x = Modul.Grid(2)"}) {
    EXPECT_THROW(Run(wrong), _com_error) << CString(wrong);
  }
}

TEST_F(GridScriptTest, MovesTheCursorWithinTheList) {
  for (const auto& [wanted, reached] : {std::pair{2, 2}, {-5, 1}, {99, 3}, {0, 1}}) {
    Run(base::Format(L"grid.BiezacyWiersz = %d", wanted));
    EXPECT_EQ(Grid(frame_).CurrentRow(), reached) << wanted;
  }
}

TEST_F(GridScriptTest, WalksTheSelectedRows) {
  Grid(frame_).ClickRow(3);
  Grid(frame_).ClickRow(1, Grid::Click::kCtrl);
  EXPECT_EQ(Run(LR"vb(
    Set rows = grid.ZaznaczoneWiersze
    Note rows.Liczba
    For Each row In rows: Note grid.Wartosc(row, "ko_Nr"): Next
    grid.BiezacyWiersz = 2
    For Each row In rows: Note "now " & row: Next)vb"),
            "2; 201; 100; now 2");
}

TEST_F(GridScriptTest, WalksAColumnInTheOrderShownWithoutMovingTheCursor) {
  constexpr TextView kWalk =
      LR"vb(
    grid.BiezacyWiersz = 2
    Set numbers = grid.Kolumna("ko_Nr")
    For Each number In numbers: text = text & number & " ": Next
    Note text & "of " & numbers.Liczba & " at " & grid.BiezacyWiersz)vb";
  EXPECT_EQ(Run(kWalk), "100 130 201 of 3 at 2");

  AddAccount(L"110");
  ASSERT_EQ(DeleteAccount(L"130"), S_OK);
  EXPECT_EQ(Run(kWalk), "100 110 201 of 3 at 2");

  EXPECT_EQ(Run(LR"vb(
    For Each number In grid.Kolumna("ko_Nr")
      Set konto = Kalvero.PlanKont.DodajKonto(CStr(number + 300))
      konto.Nazwa = "Nowe": konto.Typ = 1: konto.Zapisz
      Note number
    Next
    Note grid.Liczba)vb"),
            "100; 110; 201; 6");
}

TEST_F(GridScriptTest, RefreshesAndAnswersForAnEmptyList) {
  Sql(L"DELETE FROM pk_Borvalin");
  EXPECT_EQ(Run(LR"vb(
    Note grid.Liczba
    grid.Odswiez
    grid.BiezacyWiersz = 2
    For Each row In grid.ZaznaczoneWiersze: Note "row": Next
    For Each number In grid.Kolumna("ko_Nr"): Note "number": Next
    Note grid.Liczba & grid.BiezacyWiersz & grid.ZaznaczoneWiersze.Liczba & grid.Kolumna(0).Liczba
    Note TypeName(grid.BiezacaKolumna) & Len(grid.BiezacaKolumna))vb"),
            "3; 0000; String0");
}

TEST_F(GridScriptTest, AddedMenuEntriesReachTheComponents) {
  const LONG component = AddComponent(
      LR"vb(
    Sub PoZaladowaniu
      For i = 1 To 1001: Kontekst.Grid(1).DodajPozycjeMenu "Pozycja " & i: Next
    End Sub
    Sub PoWybraniuPozycjiMenu(caption, number)
      If caption = "Pozycja 2" Then Err.Raise 1000, , "Nie ta"
      Note caption & " w " & Kontekst.Grid(number).Nazwa
    End Sub)vb",
      kModuleComponents);
  Bind(component, L"PoZaladowaniu");
  Bind(component, L"PoWybraniuPozycjiMenu");
  Open();

  for (const UINT command : {32679, 32680, 33678}) {
    user_.ExpectMenu(command);
    window_.OpenContextMenu();
  }
  EXPECT_EQ(TakeNotes(), "Pozycja 1 w SerwisBorvalin; Pozycja 1000 w SerwisBorvalin");
  EXPECT_THAT(user_.TakeMessageTexts(), ElementsAre(HasSubstr(L"Nie ta")));
  EXPECT_EQ(std::ranges::count(user_.last_menu(), L"Pozycja 1001", &ui::MenuItem::text), 0);
}

TEST_F(GridScriptTest, PrintsTheListAsShownButExportsNothing) {
  Grid(frame_).ClickHeader(L"Nazwa");
  user_.ExpectPrint();
  EXPECT_EQ(Run(LR"vb(
    grid.Drukuj 1, "Wybrane konta"
    On Error Resume Next
    grid.Eksportuj 1, "Lista", "lista.pdf"
    Note Hex(Err.Number) & " " & Err.Description)vb"),
            "80004005 Program nie eksportuje list.");
  EXPECT_EQ(user_.last_print_title(), L"Wybrane konta");
  const std::string page = user_.PrintedPages().at(0);
  const std::size_t bank = page.find("130 "), kasa = page.find("100 "), odbiorcy = page.find("201 ");
  EXPECT_TRUE(bank < kasa && kasa < odbiorcy && odbiorcy != std::string::npos) << page;
  EXPECT_THAT(page,
              AllOf(HasSubstr("Wybrane konta"), HasSubstr("Bank"), HasSubstr("Kasa"), HasSubstr("Odbiorcy")));

  user_.ExpectPrintDialog(std::nullopt);
  Run(L"grid.Drukuj");
  EXPECT_EQ(user_.last_print_title(), L"Plan kont");
}

TEST_F(GridScriptTest, FailsWhenKeptPastItsWindow) {
  const com::Ptr<IDispatch> grid = GridObject();
  const auto selected = com::Call(grid, L"ZaznaczoneWiersze").Query<IEnumVARIANT>();
  const auto numbers = com::Call(grid, L"Kolumna", {L"ko_Nr"}).Query<IEnumVARIANT>();
  Close();

  EXPECT_EQ(com::Guarded([&] { com::Call(grid, L"Liczba"); }), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ(WindowOf(com::Query<IFlgWnd>(grid)), nullptr);
  EXPECT_EQ(selected->Reset(), CO_E_OBJNOTCONNECTED);
  Variant item = L"left over";
  EXPECT_EQ(selected->Next(&item), S_FALSE);
  EXPECT_TRUE(item.IsEmpty());
  // It has rows of its own.
  EXPECT_EQ(numbers->Next(&item), S_OK);
  EXPECT_EQ(item, Variant(L"100"));
}

TEST(GridScriptWithoutGrid, ReadsAsAnEmptyList) {
  const com::Ptr<IDispatch> grid = com::Make<_Tv2QXAGrid>(nullptr);
  com::PutProperty(grid, L"BiezacyWiersz", 2);
  com::Call(grid, L"Odswiez");
  com::Call(grid, L"DodajPozycjeMenu", {L"Pozycja"});

  for (const TextView name : {L"Liczba", L"BiezacyWiersz"}) EXPECT_EQ(com::Call(grid, name), Variant(0));
  for (const TextView name : {L"Nazwa", L"BiezacaKolumna"}) EXPECT_EQ(com::Call(grid, name), Variant(L""));
  EXPECT_TRUE(com::Call(grid, L"IdGrida").IsNull());
  EXPECT_TRUE(com::Call(grid, L"Wartosc", {1, 0}).IsNull());
  EXPECT_RAISES(com::Call(grid, L"Drukuj", {1, L"Lista"}), E_FAIL);
  for (const Variant& iterator : {com::Call(grid, L"ZaznaczoneWiersze"), com::Call(grid, L"Kolumna", {0})}) {
    EXPECT_TRUE(iterator.IsObject() && !iterator.object());
  }
}

}  // namespace
