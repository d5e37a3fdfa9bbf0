#include "module/moduleui/dialogs/property_dlg.h"
#include "module/resources/konto_dialog.h"
#include "module/scripting/windows/qxa_grid.h"
#include "module/scripting/windows/qxa_zakladki.h"
#include "platform/com/member_table.h"
#include "platform/tessaran/sql.h"
#include "platform/tessaran/windows/dialog/dialog_parts.h"
#include "tests/module/scripting/scripted_windows.h"

namespace {

using test::Grid;
using test::Window;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr UINT kFirstScriptCommand = 31678;

// Shows the number of the account that it is given.
class NumberControl : public com::Dispatched<com::Implements<IFlgControl>> {
 public:
  static constexpr CLSID kClsid = "{7CC6A6D8-E275-49F1-BCAA-859C4CC6358D}";

  HRESULT CreateControlWindow(HWND, HWND* window) override {
    window_.CreatePanel(ui::Column({ui::Edit(kNumber)}));
    return com::Store(window, &window_);
  }

  const com::MemberTable& Members() const override {
    static const com::MemberTable table{com::Method(L"Inicjuj", [](NumberControl& self, IDispatch* account) {
      self.window_.GetDlgItem(kNumber)->SetWindowText(com::Call(account, L"Numer").ToText());
    })};
    return table;
  }

  static constexpr UINT kNumber = 4000;

 private:
  CWnd window_;
};

class DialogScriptTest : public test::WindowScriptTest {
 protected:
  // Opens the dialog of 130 from the chart's window.
  void EditAccount(std::function<void(Window&)> work) {
    Open();
    user_.ExpectDialog(std::move(work));
    Grid(frame_).DoubleClick(2);
  }

  void AddMenuCommand(TextView caption, TextView body, LONG shortcut = 0) {
    const LONG binding = Bind(AddComponent(base::Format(L"Sub Polecenie\n%ls\nEnd Sub", body)), L"Polecenie");
    Execute(connection_,
            L"UPDATE tv2_Operacja SET tv2os_Typ = 0, tv2os_NazwaWyswietlana = '%ls', "
            L"tv2os_SkrotKlawiszowy = %ld WHERE tv2os_Id = %ld",
            caption, shortcut, binding);
  }

  void ChooseScript(Window& dialog, UINT index) {
    user_.ExpectMenu(kFirstScriptCommand + index);
    dialog.Click(kDialogScriptButton);
  }
};

TEST_F(DialogScriptTest, AMenuCommandAndItsShortcutRunFromTheAccountDialog) {
  AddMenuCommand(L"Zepsute", L"Err.Raise 1000, , \"Nie działa\"");
  AddMenuCommand(L"Numer", L"Note Kontekst.Numer", 256 + 'K');
  EditAccount([&](Window& dialog) {
    ChooseScript(dialog, 1);
    EXPECT_EQ(user_.last_menu().at(1).text, L"Numer");
    dialog.Press({.code = 'K', .ctrl = true});
    EXPECT_EQ(TakeNotes(), "130; 130");
    EXPECT_THAT(presenter_.TakeTexts(), IsEmpty());

    ChooseScript(dialog, 0);
    EXPECT_THAT(presenter_.TakeTexts(), ElementsAre(testing::HasSubstr(L"Nie działa")));
    dialog.Click(IDCANCEL);
  });
  EXPECT_EQ(LockCount(), 0);
}

TEST_F(DialogScriptTest, AScriptReadsTheChartsGridAndAddsATabOfItsOwn) {
  Bind(AddComponent(LR"vb(
    Dim selected
    Sub Pokaz
      Set grid = Kontekst.Grid(1)
      For Each row In grid.ZaznaczoneWiersze: selected = selected & ", " & grid.Wartosc(row, "ko_Id"): Next
      Set konto = Kalvero.PlanKont.Konto(grid.Wartosc(grid.BiezacyWiersz, "ko_Nr"))
      konto.TekstSkryptu = Mid(selected, 3)
      konto.Wyswietl True
    End Sub)vb",
                    kModuleComponents),
       L"Pokaz");
  Sql(L"UPDATE tv2_Operacja SET tv2os_IdOperacji = 40");
  AddHandler(L"PoZaladowaniuInterfejsu",
             LR"vb(
    sql = "SELECT ko_Nazwa AS Nazwa FROM pk_Borvalin WHERE ko_Id IN (" & Kontekst.TekstSkryptu & ") ORDER BY ko_Nr"
    Kontekst.Zakladki.DodajGrid "Zaznaczone", sql, , "Zaznaczone konta")vb");
  Open();
  Grid(frame_).ClickRow(1);
  Grid(frame_).ClickRow(3, Grid::Click::kCtrl);

  user_.ExpectDialog([](Window& dialog) {
    dialog.SelectTab(L"Zaznaczone konta");
    EXPECT_THAT(Grid(dialog.wnd()).Column(L"Nazwa"), ElementsAre(L"Kasa", L"Odbiorcy"));
    dialog.Close();
  });
  EXPECT_EQ(com::Demand<IErpService>(service_)->Execute(kOperationScript, 40, {}, {}), S_OK);
  EXPECT_THAT(presenter_.TakeTexts(), IsEmpty());
}

TEST_F(DialogScriptTest, AScriptAddsSelectsAndRemovesTabs) {
  const com::ClassRegistration control(NumberControl::kClsid, L"Test.Numer.1",
                                       [] { return com::Make<NumberControl>(); });
  AddMenuCommand(L"Dodaj",
                 LR"vb(
    With Kontekst.Zakladki
      own = .Liczba
      .DodajKontrolke Kontekst, "Test.Numer.1", "Numer", 1
      .Aktywna = 1
      Note (.Liczba - own) & " " & .Aktywna
      On Error Resume Next
      .Aktywna = -1: Note Hex(Err.Number)
      .DodajGrid "Nazwa", "SELECT 1", , String(51, "x"): Note Hex(Err.Number) & " " & (Err.Description <> "")
    End With)vb");
  AddMenuCommand(L"Usuń", L"Kontekst.Zakladki.Usun 1");
  EditAccount([&](Window& dialog) {
    ChooseScript(dialog, 0);
    EXPECT_EQ(TakeNotes(), "1 1; 80070057; 8004152B True");
    EXPECT_EQ(dialog.Text(NumberControl::kNumber), L"130");
    ChooseScript(dialog, 1);
    EXPECT_FALSE(dialog.Has(NumberControl::kNumber));
    dialog.Click(IDOK);
  });
  EXPECT_THAT(presenter_.TakeTexts(), IsEmpty());
}

TEST_F(DialogScriptTest, TabsCanBeRearrangedBeforeTheDialogIsShown) {
  AddHandler(L"PoZaladowaniuInterfejsu",
             LR"vb(
    With Kontekst.Zakladki
      .DodajGrid "a", "SELECT 'zbędna' AS Nazwa", , "Zbędna", 0
      .DodajGrid "b", "SELECT 'wybrana' AS Nazwa", , "Wybrana"
      .Usun 0
      .DodajGrid "c", "SELECT 'pierwsza' AS Nazwa", , "Pierwsza", 0
      .Aktywna = .Liczba - 1
    End With)vb");
  EditAccount([](Window& dialog) {
    EXPECT_THAT(Grid(dialog.wnd()).Column(L"Nazwa"), ElementsAre(L"wybrana"));
    dialog.Click(IDOK);
  });
  EXPECT_THAT(presenter_.TakeTexts(), IsEmpty());
}

TEST_F(DialogScriptTest, ASheetWithoutAnObjectOffersItsTabsAndAQueryTabItsGrid) {
  struct Sheet : CFlgPropertyDlg {
    Sheet() : CFlgPropertyDlg(0) {}
    ui::DialogTemplate Template() const override { return SheetTemplate(L"Arkusz", {400, 300}); }
  };
  const auto count_result = [](IDispatch* object) {
    return com::Guarded([&] { com::Call(object, L"Liczba"); });
  };
  auto sheet = std::make_unique<Sheet>();
  const com::Ptr<IDispatch> tabs = sheet->GetTabsScriptObject(EmbedQXAZakladki);
  EXPECT_EQ(count_result(tabs), E_UNEXPECTED);

  com::Ptr<IDispatch> grid;
  user_.ExpectDialog([&](Window& dialog) {
    com::Call(tabs, L"DodajGrid",
              {L"konta", L"SELECT ko_Nazwa FROM pk_Borvalin ORDER BY ko_Nr", {}, L"Konta"});
    EXPECT_EQ(com::Call(tabs, L"Liczba"), Variant(1));
    grid = dynamic_cast<CErpGridHelper&>(*sheet->GetPage(0)).GetGridScriptObject(1, EmbedQXAGrid);
    EXPECT_EQ(com::Call(grid, L"Wartosc", {2, L"ko_Nazwa"}), Variant(L"Bank"));
    dialog.Close();
  });
  sheet->DoModal();
  EXPECT_EQ(count_result(grid), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ(count_result(tabs), E_UNEXPECTED);
  sheet.reset();
  EXPECT_EQ(count_result(tabs), CO_E_OBJNOTCONNECTED);
}

TEST_F(DialogScriptTest, TabsNeedAnOpenDialogAndControlsAreClosedToScripts) {
  user_.ExpectDialog([](Window& dialog) { dialog.Close(); });
  EXPECT_EQ(RunScript(LR"vb(
    Sub Report: WScript.Echo Hex(Err.Number): Err.Clear: End Sub
    Set konto = Kalvero.PlanKont.Konto("130")
    Set tabs = konto.Zakladki
    WScript.Echo tabs.Aplikacja Is Kalvero
    On Error Resume Next
    x = tabs.Liczba: Report
    konto.Wyswietl True
    tabs.DodajGrid "Nazwa", "SELECT 1", , "Napis": Report
    x = konto.Kontrolki.Liczba: Report
    Set x = konto.Kontrolki.Element(1): Report
    Set konto = Nothing
    tabs.Aktywna = 0: Report)vb"),
            "True; 8000FFFF; 8000FFFF; 80004001; 80004001; 800401FD");
}

}  // namespace
