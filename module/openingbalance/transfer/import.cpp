// What the transfer of the closing balance prepares before the wizard, and the wizard's choices for a
// program that shows none.

#include "module/api/errors.h"
#include "module/api/openingbalance/settlement_analysis.h"
#include "module/api/rights.h"
#include "module/host/reporting/report_error.h"
#include "module/host/sql/ado_komenda.h"
#include "module/openingbalance/dialogs.h"
#include "module/openingbalance/object/bilans_otwarcia.h"
#include "platform/base/scope_exit.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/sql.h"
#include "platform/ui/waiting/wait_cursor.h"

namespace {

// The transfer waits for the database as long as it takes; the connection's own time-out comes back after.
class NoTimeout {
 public:
  explicit NoTimeout(_ConnectionPtr connection)
      : connection_(std::move(connection)), kept_(connection_->GetCommandTimeout()) {
    connection_->PutCommandTimeout(0);
  }
  NoTimeout(const NoTimeout&) = delete;
  NoTimeout& operator=(const NoTimeout&) = delete;
  ~NoTimeout() {
    com::Ignore(com::Guarded([this] { connection_->PutCommandTimeout(kept_); }));
  }

 private:
  _ConnectionPtr connection_;
  LONG kept_;
};

// The procedure's first result with rows.
_RecordsetPtr AccountsToCarry(_Connection* connection, LONG year_id) {
  const _CommandPtr command = ado::NewCommand(connection, L"spKvo_BO_Przeniesienie_Konta", adCmdStoredProc);
  command->AppendParameter(L"@IdRokuNastepnego", adInteger, adParamInput, 0, year_id);
  _RecordsetPtr accounts = command->Execute();
  while (accounts && !accounts->IsOpen()) accounts = accounts->NextRecordset();
  com::Require(accounts, E_UNEXPECTED);
  return accounts;
}

com::Ptr<IAnalizaRozrachunkow> NewAnalyser() {
  void* analyser = nullptr;
  com::Require(
      SUCCEEDED(CoCreateInstance(CLSID_AnalizaRozrachunkow, nullptr, IAnalizaRozrachunkow::kIid, &analyser)),
      E_POINTER);
  return com::Ptr<IAnalizaRozrachunkow>::Adopt(analyser);
}

// What the wizard's pages write when the user leaves each at the choice it starts with: every account
// checked, both sides of settlement accounts, the analysis of the settlement accounts, nothing left out for
// irregularities and no rounding correction; then the transfer runs, and the editor is not opened.
int CarryWithTheWizardsDefaults(CCoBilansOtwarcia& balance, CPrzenoszenieBOKontekst& context) {
  context.wybrane_konta.clear();
  const _RecordsetPtr accounts = context.konta->Clone();
  for (accounts->MoveFirst(); !accounts->IsEOF(); accounts->MoveNext())
    context.wybrane_konta.push_back(accounts->GetValue(L"ko_Id").ToLong());
  context.salda_jednostronne = 0;

  const _ConnectionPtr connection = ActiveConnection(balance.factory());
  com::Ptr<IUnknown> analysis;
  com::Check(com::Demand<IAnalizaRozrachunkow>(context.analizator)
                 ->AnalizujKonta(0, context.WarunekKontRozrachunkowych(connection), &analysis));
  context.analiza = com::Demand<_Recordset>(analysis);
  context.kontynuacja = CPrzenoszenieBOKontekst::kNieWybrano;
  context.korekta_zaokraglen = 0;
  context.przyczyny = nullptr;

  com::Check(balance.Przenies());
  context.otworz_do_edycji = 0;
  return ID_WIZFINISH;
}

}  // namespace

HRESULT CCoBilansOtwarcia::Importuj(IUnknown* instance) { return Importuj(instance, RunPrzenoszenieBODlg); }

HRESULT CCoBilansOtwarcia::PrzeniesWszystkieKonta(IUnknown* instance) {
  return Importuj(instance, [this](IFlgInstance*, CPrzenoszenieBOKontekst& context) {
    return CarryWithTheWizardsDefaults(*this, context);
  });
}

HRESULT CCoBilansOtwarcia::PodajRaportPrzeniesienia(_RecordsetPtr* report) {
  return com::Store(report, raport_);
}

HRESULT CCoBilansOtwarcia::Importuj(IUnknown* instance, const KreatorPrzeniesienia& wizard) {
  return com::Guarded([&] {
    UseFactory(instance);
    com::Check(CheckRight(GetInstance(), kRightBOPrzeniesienie, IBilansOtwarcia::kIid));
    OdswiezRokGdyNieznany();
    const Variant key(year_id_);
    if (const HRESULT hr = Fetch(factory(), key); FAILED(hr) && hr != kErrObjectNotFound) return hr;
    if (GetRecordset(kNaglowek)->GetRecordCount() == 0) com::Ignore(New(factory(), key));
    if (GetFieldValue(L"bo_Zatwierdzony").BoolOr(false))
      return ReportError(GetCLSID(), IBilansOtwarcia::kIid, kErrBOPrzeniesienieZatwierdzony);
    if (CzyRokZamkniety())
      return ReportError(GetCLSID(), IBilansOtwarcia::kIid, kErrBOPrzeniesienieRokZamkniety);

    const CWaitCursor wait;
    // Its saves wait on the active connection.
    const NoTimeout no_timeout(ActiveConnection(factory()));
    const _ConnectionPtr connection = GetConnection();
    kontekst_.id_roku_biezacego = year_id_;
    CAdoKomenda symbol(connection, adVarChar, 20);
    kontekst_.symbol_roku_biezacego =
        symbol.Wykonaj(SqlText(L"SELECT ?=robr_Symbol FROM pd_RokObrotowy WHERE robr_Id = %ld", year_id_))
            .TextOr(L"");
    const RokObrotowy previous = PoprzedniRok();
    kontekst_.id_roku_poprzedniego = previous.id;
    kontekst_.poczatek_roku_poprzedniego = previous.od;
    kontekst_.koniec_roku_poprzedniego = previous.do_;
    kontekst_.symbol_roku_poprzedniego = previous.symbol;

    kontekst_.konta = AccountsToCarry(connection, year_id_);
    if (kontekst_.konta->GetRecordCount() == 0)
      return ReportError(GetCLSID(), IBilansOtwarcia::kIid, kErrBOBrakKontDoPrzeniesienia);
    const com::Ptr<IAnalizaRozrachunkow> analyser = NewAnalyser();
    kontekst_.analizator = analyser;
    com::Ignore(analyser->Inicjuj(GetInstance(), previous.id));
    com::Ignore(analyser->UwzgledniajBilansOtwarcia(1));

    const int ended = [&] {
      // The transfer locks the balance to save it; however the wizard ends, no lock stays behind.
      const base::ScopeExit unlock([this] {
        const com::ErrorInfoKeeper keeper;
        if (bool locked = false; SUCCEEDED(IsLocked(&locked)) && locked) com::Ignore(UnlockItem());
      });
      return wizard(GetInstance(), kontekst_);
    }();
    if (ended == ID_WIZFINISH && kontekst_.otworz_do_edycji != 0) return Wprowadz(nullptr, GetInstance());
    return S_OK;
  });
}
