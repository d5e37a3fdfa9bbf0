// User components: the events that they hear, their vetoes and their failures.

#include "module/api/scripting/component.h"
#include "module/api/class_ids.h"
#include "module/api/scripting/dispinterfaces.h"
#include "module/host/object/flg_object.h"
#include "platform/com/activation/classes.h"
#include "platform/com/member_table.h"
#include "platform/tessaran/errors.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/sql.h"
#include "tests/support/module/test_script.h"

namespace {

using testing::HasSubstr;

constexpr TextView kBeforeSave = L"PrzedOtwarciemTransakcjiZapisu";

class ComponentTest : public test::ScriptTest {
 protected:
  void RemoveComponents() { Sql(L"DELETE FROM tv2_Komponent"); }
  HRESULT Rename() { return EditAccount(L"100").Set(L"ko_Nazwa", L"Bank").Save(); }

  void ExpectNothingLeftBehind() {
    EXPECT_EQ(Chart(L"ko_Nr, ko_Nazwa"), "100|Kasa");
    EXPECT_EQ(LockCount(), 0);
    EXPECT_FALSE(connection_->InTransaction());
  }

  const LONG id_ = AddAccount(L"100", {{L"ko_Nazwa", L"Kasa"}});
};

TEST_F(ComponentTest, HearsEachStepInOrder) {
  const LONG id = AddComponent(
      LR"(
    Function Inicjuj : Note "start" : End Function
    Sub PoZainicjowaniuObiektu : Note "new " & Kontekst.Numer : End Sub
    Sub PrzedOtwarciemTransakcjiZapisu : Note "saving " & IsNull(Kontekst.Id) : End Sub
    Sub PoZapisieObiektu : Note "written " & (Kontekst.Id > 0) : End Sub
    Sub PoWykonaniuTransakcjiZapisu : Note "saved" : End Sub
    Sub PrzedWczytaniemObiektu(key, action) : Note "loading " & (key > 0) & action : End Sub
    Sub PoWczytaniuObiektu : Note "loaded " & Kontekst.Numer : End Sub
    Sub PrzedOtwarciemTransakcjiUsuniecia : Note "deleting" : End Sub
    Sub PoUsunieciuObiektu : Note "erased" : End Sub
    Sub PoWykonaniuTransakcjiUsuniecia : Note "deleted" : End Sub
    Sub Zakoncz : Note "end " & Kontekst.Numer : End Sub)");
  for (const TextView event :
       {L"PoZainicjowaniuObiektu", L"PrzedOtwarciemTransakcjiZapisu", L"PoZapisieObiektu",
        L"PoWykonaniuTransakcjiZapisu", L"PrzedWczytaniemObiektu", L"PoWczytaniuObiektu",
        L"PrzedOtwarciemTransakcjiUsuniecia", L"PoUsunieciuObiektu", L"PoWykonaniuTransakcjiUsuniecia"}) {
    Bind(id, event);
  }
  Bind(AddComponent(L"Note \"of another kind\"", kAccountComponents + 1), kBeforeSave);

  AddAccount(L"200");
  EXPECT_EQ(TakeNotes(), "start; new 200; saving True; written True; saved; end 200");
  RunScript(LR"(Kalvero.PlanKont.Konto("200").Usun)");
  EXPECT_EQ(TakeNotes(), "start; loading True1; loaded 200; deleting; erased; deleted; end 200");

  host_->SetScriptRoot(nullptr);
  AddAccount(L"300");
  EXPECT_EQ(TakeNotes(), "");
}

TEST_F(ComponentTest, AVetoRefusesTheStepAndNothingIsWritten) {
  constexpr TextView kChange =
      LR"(With Kalvero.PlanKont.Konto("100") : .Nazwa = "Bank" : .Flaga = "Nie używać" : .Zapisz : End With)";
  constexpr TextView kDelete = LR"(Kalvero.PlanKont.Konto("100").Usun)";
  const std::tuple<TextView, TextView, HRESULT, std::string> cases[] = {
      {L"PoZainicjowaniuObiektu", LR"(Kalvero.PlanKont.DodajKonto("200").Zapisz)", kErrScriptCancelledNew,
       ""},
      {L"PoWczytaniuObiektu", kChange, kErrScriptCancelledLoad, ""},
      {kBeforeSave, kChange, kErrScriptCancelledSave, ""},
      {L"PoZapisieObiektu", kChange, kErrScriptCancelledSave, "unsaved"},
      {L"PrzedOtwarciemTransakcjiUsuniecia", kDelete, kErrScriptCancelledDelete, ""},
      {L"PoUsunieciuObiektu", kDelete, kErrScriptCancelledDelete, "undeleted"},
  };
  for (const auto& [event, script, code, notes] : cases) {
    SCOPED_TRACE(CString(event));
    AddHandler(event, L"action = 2");
    AddHandler(L"PoWycofaniuTransakcjiZapisu", L"Note \"unsaved\"");
    AddHandler(L"PoWycofaniuTransakcjiUsuniecia", L"Note \"undeleted\"");
    const _com_error error = ScriptFailure(script);
    EXPECT_EQ(error.Error(), code);
    EXPECT_THAT(error.what(), HasSubstr("Rozszerzenie anulowało"));
    EXPECT_EQ(TakeNotes(), notes);
    EXPECT_EQ(Rows(L"SELECT * FROM fl_Wartosc"), "");
    ExpectNothingLeftBehind();
    RemoveComponents();
  }
}

TEST_F(ComponentTest, ACopyIsGuardedToo) {
  AddHandler(kBeforeSave, L"Note Kontekst.Nazwa : action = 2");
  const auto copy = com::Create<IFlgItem>(CLSID_CoKonto);
  ASSERT_EQ(copy->Duplicate(DataFactoryOf(CRtInstance::GetInstance()), id_), S_OK);
  EXPECT_EQ(copy->Update(), kErrScriptCancelledSave);
  EXPECT_EQ(TakeNotes(), "Kasa");
}

TEST_F(ComponentTest, StoppingSkipsTheRemainingComponentsButNotTheStep) {
  AddHandler(kBeforeSave, LR"(Kontekst.Opis = "pierwszy")");
  AddHandler(kBeforeSave, L"action = 3");
  AddHandler(kBeforeSave, L"action = 2");
  EXPECT_EQ(Rename(), S_OK);
  EXPECT_EQ(Chart(L"ko_Nazwa, ko_Opis"), "Bank|pierwszy");
}

TEST_F(ComponentTest, OneThatRefusesToStartIsNotAskedAgainByThatObject) {
  Bind(AddComponent(LR"(Function Inicjuj : Note "asked" : Inicjuj = False : End Function
                        Sub Zakoncz : Note "ended" : End Sub)"),
       kBeforeSave);
  RunScript(LR"(Set k = Kalvero.PlanKont.Konto("100") : k.Zapisz : k.Zapisz)");
  EXPECT_EQ(TakeNotes(), "asked");
}

TEST_F(ComponentTest, ABrokenScriptFailsTheSaveAndSaysWhy) {
  const std::tuple<TextView, TextView, std::string> cases[] = {
      {kBeforeSave, L"If Then", "Wiersz 2"},
      {kBeforeSave, L"Kalvero.Polaczenie.BeginTrans\nx = 1 / 0", "Wiersz 3"},
      {L"PoZapisieObiektu", LR"(Err.Raise 1000, , "Nie dziś")", "PoZapisieObiektu: Wiersz 2: Nie dziś"},
      {kBeforeSave, L"PrzedOtwarciemTransakcjiZapisu action", "stos"},
      {kBeforeSave, L"Kalvero.Polaczenie.BeginTrans", "wycofana"},
      {L"PoZapisieObiektu", L"Kalvero.Polaczenie.RollbackTrans", "nie rozpoczął"},
      {kBeforeSave, L"Kontekst.Zapisz", "stos"},
      {kBeforeSave, LR"(Kalvero.PlanKont.DodajKonto("200").Zapisz)", "Wiersz"},
      {kBeforeSave, LR"(action = "nie")", "typów"},
  };
  for (const auto& [event, body, text] : cases) {
    SCOPED_TRACE(CString(body));
    AddHandler(event, body);
    EXPECT_EQ(Rename(), kErrScriptFailed);
    const _com_error error(kErrScriptFailed, com::ErrorText(kErrScriptFailed));
    EXPECT_THAT(error.what(), HasSubstr(text));
    EXPECT_LT(error.Description().size(), 300u);
    ExpectNothingLeftBehind();
    RemoveComponents();
  }
}

TEST_F(ComponentTest, ADamagedStoredScriptFailsTheSave) {
  AddHandler(kBeforeSave, L"");
  const Bytes sound = SelectValue(connection_, L"SELECT tv2s_Strumien FROM tv2_Skrypt").bytes();
  const auto resized = [&](std::size_t size) {
    Bytes bytes = sound;
    bytes.resize(size);
    return Variant(bytes);
  };
  const auto save_with = [&](const Variant& stored) {
    Execute(connection_, L"UPDATE tv2_Skrypt SET tv2s_Strumien = %ls", VariantToSql(stored));
    return Rename();
  };
  for (const Variant& damaged : {Variant::Null(), resized(15), resized(16), resized(41), resized(10001)}) {
    EXPECT_EQ(save_with(damaged), kErrScriptFailed);
    ExpectNothingLeftBehind();
  }
  EXPECT_EQ(save_with(resized(10000)), S_OK);
}

TEST_F(ComponentTest, AFailedScriptLeavesNoLockAndNoTransaction) {
  for (const TextView ending : {L"x = 1 / 0", L"Sub Again : Again : End Sub : Again", L"Do While"}) {
    EXPECT_TRUE(FAILED(ScriptFailure(LR"(Kalvero.Polaczenie.BeginTrans
                                         Set k = Kalvero.PlanKont.Konto("100") : k.Nazwa = "Bank" : k.Zapisz
                                         )" +
                                     CString(ending))
                           .Error()));
    ExpectNothingLeftBehind();
  }
}

// An account saved in its caller's transaction and let go at once, as the generator of a chart and a script
// do, hears how that transaction ends when it ends.
TEST_F(ComponentTest, AnAccountLetGoInItsCallersTransactionHearsItsEnd) {
  AddHandler(L"PoWykonaniuTransakcjiZapisu", LR"(Note "saved " & Kontekst.Numer)");
  AddHandler(L"PoWycofaniuTransakcjiZapisu", LR"(Note "unsaved " & Kontekst.Numer)");
  for (const auto& [number, commit] : {std::pair{L"200", true}, std::pair{L"300", false}}) {
    RunScript(
        base::Format(LR"(Kalvero.Polaczenie.BeginTrans
                              Kalvero.PlanKont.DodajKonto("%ls").Zapisz
                              Kalvero.Polaczenie.%ls)",
                     number, commit ? L"CommitTrans" : L"RollbackTrans"));
  }
  EXPECT_EQ(TakeNotes(), "saved 200; unsaved 300");
  std::string heard;
  for (const auto& [number, commit] : {std::pair{L"400", true}, std::pair{L"500", false}}) {
    connection_->BeginTrans();
    {
      const auto account = com::Create<IFlgItem>(CLSID_CoKonto);
      ASSERT_EQ(account->SetUseTransaction(false), S_OK);
      ASSERT_EQ(account->New(DataFactoryOf(CRtInstance::GetInstance()), Variant()), S_OK);
      _RecordsetPtr row;
      ASSERT_EQ(com::Demand<IFlgDataSet>(account)->GetRecordset(0, &row), S_OK);
      row->PutValue(L"ko_Nr", Variant(CString(number)));
      ASSERT_EQ(account->Update(), S_OK);
      EXPECT_EQ(TakeNotes(), "");
    }
    commit ? connection_->CommitTrans() : connection_->RollbackTrans();
    heard += TakeNotes() + ";";
  }
  EXPECT_EQ(heard, "saved 400;unsaved 500;");
  EXPECT_EQ(Chart(L"ko_Nr"), "100; 200; 400");
  EXPECT_EQ(LockCount(), 0);
}

TEST_F(ComponentTest, AScriptThatKeepsTheContextBeyondItsObjectGetsAnError) {
  AddHandler(L"PoWczytaniuObiektu", L"Set Kontekst.WartoscSkryptu = Kontekst");
  EXPECT_EQ(RunScript(LR"(
    Set k = Kalvero.PlanKont.Konto("100") : Set kept = k.WartoscSkryptu : k.WartoscSkryptu = Empty
    WScript.Echo kept.Numer
    Set k = Nothing
    On Error Resume Next : kept.Zapisz : WScript.Echo Hex(Err.Number))"),
            "100; 800401FD");
}

TEST_F(ComponentTest, TheContextDoesNotKeepItselfAlive) {
  AddHandler(L"PoWczytaniuObiektu", L"Set Kontekst.WartoscSkryptu = Kontekst");
  com::Weak<IDispatch> context;
  {
    const test::Account account = FetchAccount(L"100");
    context = dynamic_cast<CComFlgObject&>(*account.item()).GetQXAObject();
  }
  EXPECT_FALSE(context.Lock());
}

TEST_F(ComponentTest, ListAndPrintEventsReportACancelInTheirOwnWays) {
  AddHandler(L"PrzedWydrukowaniemObiektu", L"action = 2");
  Bind(AddComponent(L"Sub PoKliknieciuPrzyciskuOknaListy(a, b, action) : action = b - a : End Sub"),
       L"PoKliknieciuPrzyciskuOknaListy");
  const auto events = com::Demand<IFlgTv2Events>(FetchAccount(L"100").item());
  EXPECT_EQ(events->ObiektZdarzenia_PrzedWydrukowaniemObiektu(), kErrScriptCancelledPrint);
  EXPECT_EQ(events->OknoListyZdarzenia_PoKliknieciuPrzycisku(5, 7), S_FALSE);
  EXPECT_EQ(events->OknoListyZdarzenia_PoKliknieciuPrzycisku(5, 6), S_OK);
}

template <class Events>
class Veto final : public com::Dispatched<com::Implements<IUserComponent, Events>> {
 public:
  HRESULT Start(IDispatch*, LONG* answer) override { return com::Store(answer, kScriptGoOn); }
  HRESULT GetCodeObject(com::Ptr<IDispatch>*) override { return E_NOTIMPL; }
  HRESULT End() override { return S_OK; }

  const com::MemberTable& Members() const override {
    static const com::MemberTable table{
        com::Method(kBeforeSave, [](Veto&, Variant& action) { action = kScriptCancel; })};
    return table;
  }
};

TEST_F(ComponentTest, AClassServesWhereItIsRegistered) {
  constexpr CLSID kClass = "{0D3F5E52-93A1-4B0C-8F0B-6C1B7A4E2D19}";
  Bind(AddComponent(L""), kBeforeSave);
  Execute(connection_, L"DELETE FROM tv2_Skrypt UPDATE tv2_Komponent SET tv2ks_Guid = '%ls'",
          kClass.ToText());
  {
    const com::ClassRegistration deaf(kClass, L"", [] { return com::Make<Veto<QXA::ModulZdarzenia>>(); });
    EXPECT_EQ(Rename(), kErrScriptFailed);
    const com::ClassRegistration veto(kClass, L"", [] { return com::Make<Veto<QXA::ObiektZdarzenia>>(); });
    EXPECT_EQ(Rename(), kErrScriptCancelledSave);
  }
  EXPECT_EQ(Rename(), S_OK);
}

}  // namespace
