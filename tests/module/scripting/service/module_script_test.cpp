#include "module/api/registries/kartoteki_wlasne_svc.h"
#include "module/api/scripting/dispinterfaces.h"
#include "module/api/scripting/object.h"
#include "module/moduleui/views/service_view.h"
#include "module/resources/konto_dialog.h"
#include "platform/tessaran/errors.h"
#include "platform/tessaran/sql.h"
#include "tests/module/scripting/scripted_windows.h"

namespace {

using test::Grid;
using test::Window;
using testing::ElementsAre;
using testing::HasSubstr;

class ModuleScriptTest : public test::WindowScriptTest {
 protected:
  LONG On(TextView event, TextView body, LONG object_number = kModuleComponents) {
    return AddHandler(event, body, object_number);
  }

  HRESULT TryOpen() {
    return com::Guarded([this] { Open(); });
  }
};

TEST_F(ModuleScriptTest, ComponentsHearTheLifeOfBothWindows) {
  const std::vector<TextView> events{L"PrzedZaladowaniem", L"PoZaladowaniu",      L"PoAktywacji",
                                     L"PoDeaktywacji",     L"PrzedRozladowaniem", L"PoRozladowaniu"};
  CString code = L"Note \"start \" & Kontekst.Id\nSub Zakoncz: Note \"end\": End Sub\n";
  for (const TextView event : events) {
    code += base::Format(L"Sub %ls: Note \"%ls \" & Kontekst.LiczbaGridow: End Sub\n", event, event);
  }
  const LONG component = AddComponent(code, kModuleComponents);
  for (const TextView event : events) Bind(component, event);

  for (const CLSID& service : {CLSID_CoBorvalinSvc, CLSID_CoKartotekiWlasneSvc}) {
    Open(service);
    EXPECT_EQ(com::Demand<IFlgServiceView>(service_)->Deactivate(), S_OK);
    Close();
    EXPECT_EQ(TakeNotes(),
              "start 7; PrzedZaladowaniem 0; PoZaladowaniu 1; PoAktywacji 1; PoDeaktywacji 1; "
              "PrzedRozladowaniem 1; PoRozladowaniu 0; end");
  }
}

TEST_F(ModuleScriptTest, AComponentCanKeepTheWindowFromLoading) {
  const struct {
    TextView first;
    HRESULT loaded;
    std::string notes;
  } cases[] = {{L"action = 1", S_OK, "second"},
               {L"action = 2", E_FAIL, ""},
               {L"action = 3", S_OK, ""},
               {L"x = 1 / 0", kErrScriptFailed, ""},
               {L"Set grid = Kontekst.Grid(1)", kErrScriptFailed, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(CString(c.first)));
    Sql(L"DELETE FROM tv2_Komponent");
    On(L"PrzedZaladowaniem", c.first);
    On(L"PrzedZaladowaniem", L"Note \"second\"");
    EXPECT_EQ(TryOpen(), c.loaded);
    EXPECT_EQ(WindowOf(com::Query<IOleWindow>(service_)) != nullptr, c.loaded == S_OK);
    EXPECT_EQ(TakeNotes(), c.notes);
  }
}

TEST_F(ModuleScriptTest, LaterEventsCannotBeCancelledAndTheirFailuresAreQuiet) {
  On(L"PoZaladowaniu", L"action = 2");
  On(L"PoZaladowaniu", L"Note \"got \" & action: action = 3");
  On(L"PoZaladowaniu", L"Note \"stopped\"");
  On(L"PoAktywacji", L"x = 1 / 0");
  On(L"PoAktywacji", L"Note \"failed\"");
  EXPECT_EQ(TryOpen(), S_OK);
  EXPECT_EQ(TakeNotes(), "got 2");
  EXPECT_THAT(user_.TakeMessageTexts(), ElementsAre());
}

TEST_F(ModuleScriptTest, ComponentsAreChosenByTheModulesTemplate) {
  for (const LONG number : {0, 3000, 7000, 1000000000}) {
    On(L"PoZaladowaniu", base::Format(L"Note %ld", number), number);
  }
  const std::pair<TextView, std::string> steps[] = {
      {L"UPDATE ui_Modul SET uim_IdWzorca = NULL", "7000"},
      {L"UPDATE ui_Modul SET uim_IdWzorca = 3", "3000"},
      {L"INSERT fo_ObiektDefinicja (fod_Id, fod_IdModulu) VALUES (1, 3)", "1000000000"},
      {L"INSERT fo_ObiektDefinicja (fod_Id, fod_IdModulu) VALUES (2, 3)", "3000"},
      {L"UPDATE ui_Modul SET uim_IdWzorca = 0", ""},
      // Times 1000 it would wrap around to 3000.
      {L"UPDATE ui_Modul SET uim_IdWzorca = 536870915", ""},
  };
  for (const auto& [change, notes] : steps) {
    Sql(change);
    Open();
    EXPECT_EQ(TakeNotes(), notes) << CString(change);
  }

  Sql(L"UPDATE ui_Modul SET uim_IdWzorca = NULL");
  Open(CLSID_CoBorvalinSvc, 0);
  host_->SetScriptRoot(nullptr);
  Open();
  EXPECT_EQ(TakeNotes(), "");
  EXPECT_EQ(Grid(frame_).RowCount(), 3);
}

TEST_F(ModuleScriptTest, AStoredShortcutRunsAScriptThatReadsTheGrid) {
  const LONG binding = Bind(AddComponent(LR"vb(
    Sub Numer
      With Kontekst.Grid(1)
        If .BiezacyWiersz = 3 Then Err.Raise 1000, , "Nie to konto"
        Note .Wartosc(.BiezacyWiersz, "ko_Nr")
      End With
    End Sub)vb",
                                         kModuleComponents),
                            L"Numer");
  Execute(connection_, L"UPDATE tv2_Operacja SET tv2os_IdOperacji = 40 WHERE tv2os_Id = %ld", binding);
  Sql(L"INSERT ui_SkrotModul (uis_IdModulu, uis_IdOperacji, uis_TypOperacji, uis_Klawisz, uis_Ctrl) "
      L"VALUES (7, 40, 11, 75, 1)");
  Open();

  for (const int row : {2, 3}) {
    Grid(frame_).ClickRow(row);
    window_.Press({.code = 'K', .ctrl = true});
  }
  EXPECT_EQ(TakeNotes(), "130");
  EXPECT_THAT(presenter_.TakeTexts(), ElementsAre(HasSubstr(L"Nie to konto")));
}

TEST_F(ModuleScriptTest, AnOperationThatRunsItselfEndsWithAnError) {
  Bind(AddComponent(L"Sub Znowu: Kontekst.Wykonaj \"#18432\": End Sub", kModuleComponents), L"Znowu");
  Sql(L"UPDATE tv2_Operacja SET tv2os_IdOperacji = 40 "
      L"INSERT ui_SkrotModul (uis_IdModulu, uis_IdOperacji, uis_TypOperacji, uis_Klawisz) VALUES (7, 40, 11, "
      L"75)");
  Open();
  window_.Press({.code = 'K'});
  EXPECT_THAT(presenter_.TakeTexts(), testing::SizeIs(1));
  EXPECT_EQ(Grid(frame_).RowCount(), 3);
}

TEST_F(ModuleScriptTest, RunsCommandsByNameAndByOperation) {
  Sql(L"INSERT ui_Operacja VALUES (40, 'Zaznacz wszystko')");
  Open();
  user_.ExpectDialog([](Window& dialog) {
    EXPECT_EQ(dialog.Text(kControlKontoNazwa), L"Bank");
    dialog.Type(kControlKontoNazwa, L"Rachunek");
    dialog.Click(IDOK);
  });
  EXPECT_EQ(
      RunInModule(LR"vb(
    Modul.Grid(1).BiezacyWiersz = 2
    Note Modul.Wykonaj("POPRAW obiekt") & " " & Modul.Grid(1).Wartosc(2, "ko_Nazwa")
    Note Modul.Wykonaj("Dodaj analitykę na tym samym poziomie")
    Note Modul.Wykonaj(40) & " " & Modul.Grid(1).ZaznaczoneWiersze.Liczba
    On Error Resume Next
    Modul.Wykonaj "Elementy kartoteki": Note Err.Description
    Modul.Wykonaj 41: Note Err.Description)vb"),
      "True Rachunek; False; True 3; Moduł nie ma polecenia „Elementy kartoteki”.; Nie ma operacji 41.");
}

TEST_F(ModuleScriptTest, TheWindowsHandleEveryNamedCommand) {
  for (const auto& [clsid, count] :
       {std::pair{CLSID_CoBorvalinSvc, 22U}, {CLSID_CoKartotekiWlasneSvc, 10U}}) {
    Open(clsid);
    const auto& service = dynamic_cast<CComFlgService&>(*service_);
    std::set<UINT> commands;
    for (const NamedCommand& command : service.GetNamedCommands()) {
      commands.insert(service.ResolveCommand(kOperationCommand, command.name).value());
      EXPECT_EQ(com::Demand<IFlgServiceView>(service_)->ExecCommand(command.id, true), S_OK)
          << CString(command.name);
    }
    EXPECT_EQ(commands.size(), count);
  }
}

TEST_F(ModuleScriptTest, DeliversTheChangesThatAHiddenWindowKeeps) {
  Open();
  WindowOf(com::Query<IOleWindow>(ScriptModule()))->ShowWindow(false);
  AddAccount(L"300");
  EXPECT_EQ(RunInModule(L"Note Modul.Grid(1).Liczba: Modul.Odswiez: Note Modul.Grid(1).Liczba"), "3; 4");
}

TEST_F(ModuleScriptTest, EitherHalfOfThePairCanBeMadeFirst) {
  EXPECT_EQ(RunScript(LR"vb(
    For Each name In Array("Kalvero.QXAModulBorvalin", "Kalvero.QXAModulKartotekiPowiazane.1")
      Set modul = CreateObject(name)
      On Error Resume Next
      modul.Wykonaj "Popraw obiekt"
      WScript.Echo modul.Id, modul.LiczbaGridow, Hex(Err.Number)
      On Error GoTo 0
    Next)vb"),
            "0 0 8000FFFF; 0 0 8000FFFF");

  Open(CLSID_CoKartotekiWlasneSvc);
  const com::Ptr<IDispatch> kept = ScriptModule();
  const auto errors = com::Demand<ISupportErrorInfo>(kept);
  EXPECT_EQ(errors->InterfaceSupportsErrorInfo(QXA::Modul::kIid), S_OK);
  EXPECT_EQ(errors->InterfaceSupportsErrorInfo(IKartotekiWlasneSvc::kIid), S_FALSE);
  Close();
  EXPECT_EQ(com::Guarded([&] { com::Call(kept, L"Id"); }), CO_E_OBJNOTCONNECTED);
}

}  // namespace
