// One account, as a script reads and changes it.

#include "module/api/class_ids.h"
#include "module/api/errors.h"
#include "module/api/object_types.h"
#include "module/api/rights.h"
#include "module/api/scripting/services.h"
#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/sql.h"
#include "tests/support/module/test_script.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;

class AccountScriptTest : public test::ScriptTest {
 protected:
  // The script with the account 100 in `k`.
  static CString With100(TextView code) {
    return L"Set k = Kalvero.PlanKont.Konto(\"100\")\n" + CString(code);
  }

  const LONG id_ = AddAccount(L"100", {{L"ko_Nazwa", L"Kasa"}});
};

TEST_F(AccountScriptTest, CreatesChangesAndDeletes) {
  EXPECT_EQ(RunScript(LR"(
    Set k = Kalvero.PlanKont.DodajKonto("100-01")
    k.Nazwa = "Złotówki" : WScript.Echo k.Id, k.Poziom, k.Typ, k.JestLisciem, k.IdKartoteki
    k.Zapisz : WScript.Echo k.Id > 0
    k.Opis = "Sejf" : k.Zapisz)"),
            "Null 1 1 True Null; True");
  EXPECT_EQ(Chart(L"ko_Nr, ko_Nazwa, ko_Opis, ko_JestLisciem"), "100|Kasa||0; 100-01|Złotówki|Sejf|1");

  RunScript(LR"(Kalvero.PlanKont.Konto("100-01").Usun)");
  EXPECT_EQ(Chart(L"ko_Nr, ko_JestLisciem"), "100|1");
  EXPECT_EQ(LockCount(), 0);
}

// Half of a character, which no engine stores as it is, is refused as it is put; the account saves on.
TEST_F(AccountScriptTest, ANameWithHalfOfACharacterIsRefusedAsItIsPut) {
  for (const TextView name : {L"ChrW(&HD83D)", L"\"a\" & ChrW(&HDE00)", L"ChrW(&HDE00) & ChrW(&HD83D)"}) {
    SCOPED_TRACE(base::ToUtf8(name));
    const _com_error refused = ScriptFailure(With100(L"k.Nazwa = " + CString(name)));
    EXPECT_THAT(base::ToUtf8(refused.Description()), HasSubstr("połowę znaku"));
  }
  EXPECT_EQ(RunScript(With100(LR"(k.Nazwa = "Kasa " & ChrW(&HD83D) & ChrW(&HDE00) : k.Zapisz
    WScript.Echo Len(Kalvero.PlanKont.Konto("100").Nazwa), AscW(Right(Kalvero.PlanKont.Konto("100").Nazwa, 1)))")),
            "7 56832");
  EXPECT_EQ(RunScript(With100(LR"(k.Nazwa = "Sejf" : k.Zapisz)")), "");
  EXPECT_EQ(Chart(L"ko_Nr, ko_Nazwa"), "100|Sejf");
}

// The server keeps no character of code 0, which the embedded engine keeps: its refusal says so.
TEST_F(AccountScriptTest, ATextThatTheServerRefusesIsToldWhy) {
  const CString save = With100(LR"(k.Nazwa = "a" & ChrW(0) & "b" : k.Zapisz)");
  if (!test::OnPostgresql()) {
    RunScript(save);
    EXPECT_EQ(RunScript(LR"(WScript.Echo Len(Kalvero.PlanKont.Konto("100").Nazwa))"), "3");
    return;
  }
  EXPECT_THAT(base::ToUtf8(ScriptFailure(save).Description()),
              AllOf(HasSubstr("Błąd zapisu do bazy danych."), HasSubstr("znaku o kodzie 0")));
  EXPECT_EQ(Chart(L"ko_Nr, ko_Nazwa"), "100|Kasa");
}

TEST_F(AccountScriptTest, WorksInsideTheScriptsOwnTransaction) {
  AddAccount(L"200");
  const CString work = With100(
      LR"(
    Kalvero.Polaczenie.BeginTrans
    k.Nazwa = "Bank" : k.Zapisz
    Kalvero.PlanKont.DodajKonto("300").Zapisz
    Kalvero.PlanKont.Konto("200").Usun
  )");
  RunScript(work + L"Kalvero.Polaczenie.RollbackTrans");
  EXPECT_EQ(Chart(), "100; 200");
  EXPECT_EQ(FetchAccount(L"100").Get(L"ko_Nazwa"), Variant(L"Kasa"));

  // The last save has its own transaction again, which takes the vetoed change back.
  AddHandler(L"PoZapisieObiektu", LR"(If Kontekst.Nazwa = "Weto" Then action = 2)");
  EXPECT_EQ(ScriptFailure(work + LR"(Kalvero.Polaczenie.CommitTrans : k.Nazwa = "Weto" : k.Zapisz)").Error(),
            kErrScriptCancelledSave);
  EXPECT_EQ(Chart(L"ko_Nr, ko_Nazwa"), "100|Bank; 300|");
}

TEST_F(AccountScriptTest, FollowsTheScriptsRollback) {
  const CString begun = With100(L"Set db = Kalvero.Polaczenie : db.BeginTrans\n");
  const CString undone = begun +
                         LR"(
    k.Nazwa = "Bank" : k.Flaga = "Nie używać" : k.Zapisz : db.RollbackTrans
  )";
  EXPECT_EQ(RunScript(undone + LR"(WScript.Echo Kalvero.PlanKont.Konto("100").Nazwa, k.Flaga)"), "Kasa ");
  const _com_error repeated = ScriptFailure(undone + L"k.Zapisz");
  EXPECT_EQ(repeated.Error(), kErrChangedByAnotherUser);
  EXPECT_THAT(repeated.what(), HasSubstr("wycofano"));

  EXPECT_EQ(RunScript(begun + LR"(
    k.Nazwa = "a" : k.Zapisz : db.Execute "SAVE TRANSACTION s"
    k.Nazwa = "b" : k.Zapisz : db.Execute "ROLLBACK TRANSACTION s" : WScript.Echo k.Nazwa
    db.Execute "ROLLBACK" : WScript.Echo k.Nazwa)"),
            "a; Kasa");

  RunScript(undone + LR"(k.Nazwa = "Bank" : k.Zapisz : k.Zapisz)");
  RunScript(undone + L"k.Typ = 2 : k.Zapisz");
  RunScript(begun + LR"(k.Usun : db.RollbackTrans : k.Opis = "Jest" : k.Zapisz)");
  EXPECT_EQ(Chart(L"ko_Nazwa, ko_Wynikowe, ko_Opis"), "Bank|1|Jest");
  EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM fl_Wartosc"), "0");
  EXPECT_EQ(LockCount(), 0);
}

TEST_F(AccountScriptTest, AnAccountWhoseInsertWasRolledBackDoesNotPassForTheNextOne) {
  EXPECT_EQ(ScriptFailure(LR"(
    Set chart = Kalvero.PlanKont : Kalvero.Polaczenie.BeginTrans
    Set lost = chart.DodajKonto("200") : lost.Zapisz : lost.Nazwa = "a" : Kalvero.Polaczenie.RollbackTrans
    chart.DodajKonto("300").Zapisz
    Set k = chart.Konto("300") : k.Nazwa = "b" : k.Zapisz
    lost.Zapisz)")
                .Error(),
            CO_E_OBJNOTCONNECTED);
  EXPECT_EQ(Chart(L"ko_Nr, ko_Nazwa"), "100|Kasa; 300|b");
}

TEST_F(AccountScriptTest, TheFirstChangeLocksUntilTheScriptLetsGo) {
  EXPECT_EQ(RunScript(With100(LR"vb(
    Sub Locks : WScript.Echo Kalvero.Polaczenie.Execute("SELECT COUNT(*) FROM drv_blokada")(0) : End Sub
    Locks : k.Nazwa = "a" : k.Opis = "b" : Locks : k.Zapisz : Locks : Set k = Nothing : Locks
    Set k = Kalvero.PlanKont.Konto("100") : k.Nazwa = "c" : k.Zamknij : Locks
    WScript.Echo Kalvero.PlanKont.Konto("100").Nazwa)vb")),
            "0; 1; 1; 0; 0; a");
  EXPECT_EQ(ScriptFailure(With100(L"k.Zamknij : s = k.Nazwa")).Error(), CO_E_OBJNOTCONNECTED);

  LockElsewhere(kObjectKonto, id_);
  const _com_error locked = ScriptFailure(With100(LR"(k.Nazwa = "d")"));
  EXPECT_EQ(locked.Error(), kErrObjectLocked);
  EXPECT_THAT(locked.what(), HasSubstr("Obcy"));
}

TEST_F(AccountScriptTest, AllThatCanBeAssignedIsSaved) {
  Sql(L"INSERT sl_StawkaVAT (vat_Id) VALUES (77) INSERT sl_KategoriaPozycjiDekretu (kpd_Id) VALUES (88) "
      L"INSERT pw_Pole (pwp_TypObiektu, pwp_Pole, pwp_Typ, pwp_Format) VALUES (-138, 'pwd_Tekst01', 3, 50)");
  RunScript(
      With100(LR"(
    k.Nazwa = String(255, "ż") : k.NazwaObca1 = "Cash" : k.NazwaObca2 = "Kasse"
    k.IdStawkiVAT = "77" : k.IdKategorii = 88 : k.KategoriaWymagana = True
    k.Atrybut("kolor") = 5 : k.PoleWlasne("pwd_Tekst01") = "własne"
    k.Flaga = "Nie używać" : k.KomentarzFlagi = "stare"
    k.Zapisz)"));
  EXPECT_EQ(RunScript(With100(LR"(
    WScript.Echo Len(k.Nazwa), k.NazwaObca1, k.NazwaObca2, k.IdStawkiVAT, k.IdKategorii, k.KategoriaWymagana
    WScript.Echo k.Atrybut("kolor"), k.PoleWlasne("pwd_Tekst01"), k.Flaga, k.KomentarzFlagi
    k.IdStawkiVAT = Null : k.IdKategorii = &H80000000 : k.Typ = 2 : k.Zapisz)")),
            "255 Cash Kasse 77 88 True; 5 własne Nie używać stare");
  EXPECT_EQ(Chart(L"ko_IdStawkiVAT, ko_IdKategorii, ko_Wynikowe"), "NULL|NULL|1");
}

TEST_F(AccountScriptTest, RefusalsHaveTheirCodeAndATextAndChangeNothing) {
  Sql(L"INSERT sl_StawkaVAT (vat_Id) VALUES (77)");
  AddPosting(L"100");
  const std::string before = Chart(L"*");
  const std::pair<TextView, HRESULT> cases[] = {
      {LR"(k.Nazwa = String(256, "a"))", E_INVALIDARG},
      {L"k.IdStawkiVAT = 999", E_INVALIDARG},
      {L"k.Typ = 2 : k.IdStawkiVAT = 77", kErrNotBalanceAccount},
      {L"k.Typ = 9", E_INVALIDARG},
      {L"k.IdKategorii = 999", kErrUnknownCategory},
      {LR"(k.Flaga = "Nie ma takiej")", kErrUnknownFlag},
      {L"k.Usun", kErrDeleteHasEntries},
      {L"k.Drukuj False", E_NOTIMPL},
      {LR"(k.Komunikat "bez okna")", E_FAIL},
      {L"Set r = k.ObiektPowiazany(0)", kErrInvalidObjectId},
      {LR"(Set r = Kalvero.PlanKont.DodajKonto("200").ObiektPowiazany)", kErrObjectHasNoId},
      {LR"(Kalvero.PlanKont.DodajKonto("100").Zapisz)", kErrDuplicateAccountNumber},
  };
  for (const auto& [code, expected] : cases) {
    const _com_error error = ScriptFailure(With100(code));
    EXPECT_EQ(error.Error(), expected) << error.what();
    EXPECT_THAT(error.what(), testing::AllOf(HasSubstr("Wiersz 2: "), testing::Not(HasSubstr("0x"))));
  }
  EXPECT_EQ(Chart(L"*"), before);
  EXPECT_EQ(LockCount(), 0);
}

TEST_F(AccountScriptTest, ARefusedAttributeLeavesTheAccountAsItWas) {
  EXPECT_EQ(RunScript(With100(LR"(
    On Error Resume Next : k.Atrybut(String(256, "z")) = "v" : WScript.Echo Err.Number <> 0 : On Error GoTo 0
    k.Atrybut("kolor") = "zielony" : k.Nazwa = "Bank" : k.Zapisz)")),
            "True");
  EXPECT_EQ(Chart(L"ko_Nazwa"), "Bank");
  EXPECT_EQ(Rows(L"SELECT qxa_Nazwa, qxa_Wartosc FROM qx_Atrybut"), "kolor|zielony");
}

TEST_F(AccountScriptTest, AClosedYearCanBeReadButNotChanged) {
  CloseFiscalYear(year_);
  EXPECT_EQ(RunScript(With100(L"WScript.Echo k.Nazwa, k.MoznaEdytowac")), "Kasa False");
  EXPECT_STREQ(ScriptFailure(With100(LR"(k.Nazwa = "a")")).what(), "Wiersz 2: Rok jest zamknięty");
  EXPECT_EQ(ScriptFailure(With100(L"k.Typ = 2 : k.Zapisz")).Error(), kErrObjectLocked);
  EXPECT_EQ(ScriptFailure(With100(L"k.Usun False")).Error(), kErrYearClosed);
  EXPECT_EQ(ScriptFailure(With100(L"k.Usun True")).Error(), kErrYearClosed);
  EXPECT_EQ(Chart(), "100");
}

TEST_F(AccountScriptTest, TheUsersRightsHold) {
  LogInWithRights({kRightShow});
  EnableScripts();
  for (const TextView code :
       {L"k.Opis = \"a\"", L"k.Zapisz", L"k.Usun", L"Kalvero.PlanKont.DodajKonto \"200\""}) {
    EXPECT_EQ(ScriptFailure(With100(code)).Error(), E_ACCESSDENIED);
  }
}

TEST_F(AccountScriptTest, BalancesSumTheSubAccounts) {
  for (const TextView number : {L"100-01", L"100-02", L"101"}) AddAccount(number);
  Execute(connection_,
          L"INSERT dkr_Pozycja (dko_Id, dko_IdRoku, dko_Konto, dko_DataDekretacji, dko_Status, dko_KwotaWn, "
          L"dko_KwotaMa, dko_Waluta, dko_KwotaWnWaluta) VALUES "
          L"(1, %1$ld, '100-01', '20250101', 5, 100, NULL, 'PLN', 100), "
          L"(2, %1$ld, '100-02', '20250131 15:00', 1, 42.5, NULL, 'EUR', 10), "
          L"(3, %1$ld, '100-01', '20250201', 1, NULL, 200, 'PLN', NULL), "
          L"(4, %1$ld, '101', '20250115', 1, 7, NULL, 'PLN', 7)",
          year_);
  EXPECT_EQ(RunScript(With100(LR"(
    WScript.Echo k.Saldo(1), k.Saldo(2), k.Saldo(0), k.Saldo(1, "EUR")
    WScript.Echo k.SaldoNaDzien(1, #2025-01-30#), k.SaldoNaDzien(1, #2025-01-31#)
    WScript.Echo k.Obroty(1, #2025-01-01#, #2025-01-31#), k.Obroty(2, #2025-02-01#, #2025-12-31#))")),
            "0 57,5 57,5 10; 100 142,5; 42,5 200");
}

// The component as the module that makes it may declare it: by the places of its methods alone, after
// IUnknown's three. The module reaches it through its own declaration, so a method in another place is heard
// under another number.
struct BalancesByPlace : com::Interface<IAccountBalances::kIid> {
  virtual HRESULT Method1() = 0;
  virtual HRESULT Method2(IFlgInstance*, LONG, base::DateTime, TextView, base::Money*, base::Money*) = 0;
  virtual HRESULT Method3() = 0;
  virtual HRESULT Method4() = 0;
  virtual HRESULT Method5(IFlgInstance*, LONG, base::DateTime, TextView, TextView, base::Money*,
                          base::Money*) = 0;
  virtual HRESULT Method6(IFlgInstance*, LONG, TextView, base::Money*, base::Money*) = 0;
  virtual HRESULT Method7(IFlgInstance*, LONG, TextView, TextView, base::Money*, base::Money*) = 0;
  virtual HRESULT Method8(IFlgInstance*, LONG, base::DateTime, base::DateTime, TextView, TextView,
                          base::Money*, base::Money*) = 0;
};

// Writes down which of its methods a query reached, and with what. Every answer is 1 debit and 2 credit.
class BalancesThatListen final : public com::Implements<BalancesByPlace> {
 public:
  explicit BalancesThatListen(std::vector<CString>& calls) : calls_(calls) {}

  HRESULT Method1() override { return Heard(L"1"); }
  HRESULT Method2(IFlgInstance*, LONG, base::DateTime date, TextView number, base::Money* debit,
                  base::Money* credit) override {
    return Heard(base::Format(L"2 %ls %ls", date.DateText(), number), debit, credit);
  }
  HRESULT Method3() override { return Heard(L"3"); }
  HRESULT Method4() override { return Heard(L"4"); }
  HRESULT Method5(IFlgInstance*, LONG, base::DateTime date, TextView number, TextView currency,
                  base::Money* debit, base::Money* credit) override {
    return Heard(base::Format(L"5 %ls %ls %ls", date.DateText(), number, currency), debit, credit);
  }
  HRESULT Method6(IFlgInstance*, LONG, TextView number, base::Money* debit, base::Money* credit) override {
    return Heard(base::Format(L"6 %ls", number), debit, credit);
  }
  HRESULT Method7(IFlgInstance*, LONG, TextView number, TextView currency, base::Money* debit,
                  base::Money* credit) override {
    return Heard(base::Format(L"7 %ls %ls", number, currency), debit, credit);
  }
  HRESULT Method8(IFlgInstance*, LONG, base::DateTime from, base::DateTime to, TextView number,
                  TextView currency, base::Money* debit, base::Money* credit) override {
    return Heard(base::Format(L"8 %ls %ls %ls %ls", from.DateText(), to.DateText(), number, currency), debit,
                 credit);
  }

 private:
  HRESULT Heard(CString call, base::Money* debit = nullptr, base::Money* credit = nullptr) {
    calls_.push_back(std::move(call));
    if (!debit) return E_NOTIMPL;
    *debit = base::Money::FromInteger(1);
    *credit = base::Money::FromInteger(2);
    return S_OK;
  }

  std::vector<CString>& calls_;
};

struct IUnrelated : com::Interface<"{6F1D3A52-0C3B-4E7A-9A51-2B8D3C4E5F60}"> {};
class Unrelated final : public com::Implements<IUnrelated> {};

TEST_F(AccountScriptTest, EachBalanceQueryReachesItsOwnMethodOfTheComponent) {
  std::vector<CString> calls;
  const com::ClassRegistration listening(CLSID_AccountBalances, L"",
                                         [&] { return com::Make<BalancesThatListen>(calls); });
  EXPECT_EQ(RunScript(With100(LR"(
    WScript.Echo k.Saldo(1), k.Saldo(0, ""), k.Saldo(2, "EUR")
    WScript.Echo k.SaldoNaDzien(1, #2025-01-31#), k.SaldoNaDzien(3, #2025-01-31#, "EUR")
    WScript.Echo k.Obroty(1, #2025-01-01#, #2025-01-31#), k.Obroty(2, #2025-02-01#, #2025-02-28#, "EUR"))")),
            "1 2 2; 1 2; 1 2");
  EXPECT_THAT(calls, testing::ElementsAre(L"6 100", L"6 100", L"7 100 EUR", L"2 2025-01-31 100",
                                          L"5 2025-01-31 100 EUR", L"8 2025-01-01 2025-01-31 100 ",
                                          L"8 2025-02-01 2025-02-28 100 EUR"));

  // A component without the interface is none.
  const com::ClassRegistration other(CLSID_AccountBalances, L"", [] { return com::Make<Unrelated>(); });
  EXPECT_EQ(RunScript(With100(L"On Error Resume Next : x = k.Saldo(1) : WScript.Echo Hex(Err.Number)")),
            "80004003");
}

TEST_F(AccountScriptTest, LendsItsConnectionsWithoutAPassword) {
  EXPECT_THAT(RunScript(With100(LR"(
    WScript.Echo k.PolaczenieTransakcji Is Kalvero.Polaczenie, k.ObiektPowiazany.Id = k.Id, _
                 k.PolaczenieOdczytu.Execute("SELECT ko_Nr FROM pk_Borvalin")(0)
    WScript.Echo Mid(k.OpisPolaczeniaTransakcji, Len(k.OpisPolaczeniaOdczytu) + 1) & k.OpisPolaczeniaOdczytu)")),
              testing::MatchesRegex(
                  R"(True True 100; Bind Token="[^"]+";Data Source="[^"]*";Initial Catalog="[^"]+";)"));
}

TEST_F(AccountScriptTest, TheUsualQueryIdiomsWorkAndLeaveTheProgramConnected) {
  EXPECT_EQ(RunScript(With100(LR"(
    Set rows = CreateObject("ADODB.Recordset") : rows.CursorLocation = 3
    rows.Open "SELECT ko_Nr FROM pk_Borvalin", k.PolaczenieOdczytu, 3, 1, 1
    Set command = CreateObject("ADODB.Command") : Set command.ActiveConnection = Kalvero.Polaczenie
    command.CommandText = "UPDATE pk_Borvalin SET ko_Opis = 'a'" : command.Execute count, , 128
    WScript.Echo rows("ko_Nr"), count
    rows.Close : k.PolaczenieOdczytu.Close : Kalvero.Polaczenie.Close)")),
            "100 1");
  RunScript(With100(LR"(k.Nazwa = "Bank" : k.Zapisz)"));
  EXPECT_EQ(Chart(L"ko_Nazwa, ko_Opis"), "Bank|a");
}

}  // namespace
