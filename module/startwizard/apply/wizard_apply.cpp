#include "module/startwizard/apply/wizard_apply.h"

#include <thread>

#include "module/api/accounts/borvalin.h"
#include "module/api/accounts/konta_syntetyczne.h"
#include "module/api/class_ids.h"
#include "module/api/startwizard/components.h"
#include "module/startwizard/apply/permissions.h"
#include "module/startwizard/pages/field_rules.h"
#include "platform/base/format.h"
#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/errors.h"
#include "platform/tessaran/interfaces/instance.h"
#include "platform/tessaran/sql.h"
#include "platform/ui/waiting/wait_cursor.h"

namespace {

constexpr int kEtapy = 11;
constexpr int kKsiegaPrzychodow = 4;
constexpr int kZrodloWzorzec = 0;
constexpr int kZrodloInnyRok = 1;

constexpr TextView kNazwaWeWlasciwosciach =
    L"DECLARE @nazwa nvarchar(255) SELECT @nazwa = pd_Nazwa FROM pd__Podmiot "
    L"IF EXISTS (SELECT * FROM ::fn_listextendedproperty('nazwa', NULL, NULL, NULL, NULL, NULL, NULL)) "
    L"EXEC sp_updateextendedproperty 'nazwa', @nazwa "
    L"ELSE EXEC sp_addextendedproperty 'nazwa', @nazwa";

// The two ends of a run that tell nothing more than the lines already shown: a company whose form of books
// was never chosen, and a list of synthetic accounts that has said itself that it failed.
_com_error Cicho(HRESULT hr) { return _com_error(hr); }

// A component that the chart stage needs, created and run before anything of the chart is begun. One that
// cannot be created stops the run; one without the interface is none, which stops the run when it is called.
template <class I>
com::Ptr<I> Komponent(const CLSID& clsid) {
  return com::Query<I>(com::Create<IUnknown>(clsid).get());
}

template <class I>
I* Wywolywany(const com::Ptr<I>& component) {
  com::Require(component, E_NOINTERFACE);
  return component.get();
}

}  // namespace

HRESULT CWizardDlg::OnUpdate() { return CPrzebiegKreatora(*this).Wykonaj(); }

CPrzebiegKreatora::CPrzebiegKreatora(CWizardDlg& sheet) : sheet_(sheet), page_(sheet.podsumowanie()) {}

HRESULT CPrzebiegKreatora::Wykonaj() {
  CWaitCursor wait;
  page_.postep().SetRange(0, kEtapy);
  page_.postep().SetPos(0);
  // Nothing may close or leave the sheet while it runs; the lines are shown as they come.
  for (const UINT id : {CFlgWizardDlg::kIdWstecz, CFlgWizardDlg::kIdDalej, CFlgWizardDlg::kIdWykonaj})
    sheet_.Button(id).EnableWindow(false);
  sheet_.EnableCancel(false);
  base::ScopeExit buttons([this] {
    sheet_.UpdateButtons();
    sheet_.EnableCancel(true);
  });

  if (const auto kalvero = com::Query<IKalvero>(sheet_.instance()))
    com::Check(kalvero->get_IdRokuObrotowego(&rok_przed_));
  const HRESULT hr = com::Guarded([this] {
    com::Require(sheet_.m_spConnection, E_POINTER);
    bledy_ = com::Create<IBledyGenerowaniaRokuObrotowego>(CLSID_CoListaBledowImpl);
    Transaction transaction(sheet_.m_spConnection.get());
    Etapy();
    transaction.Commit();
  });
  const std::optional<com::ErrorInfo> failure = FAILED(hr) ? com::GetErrorInfo() : std::nullopt;
  if (FAILED(hr)) {
    // The program must not go on in a year that the rollback took away.
    if (nowy_rok_ != kNoId) com::Ignore(com::Guarded([this] { SetYear(rok_przed_); }));
    if (!bez_komunikatu_) {
      const _com_error error = failure && failure->code == hr ? _com_error(*failure) : _com_error(hr);
      Niepowodzenie(_com_error(hr, OpisNiepowodzenia(error)));
    }
    return hr;
  }
  // The account was opened for editing by its page; the set-up is its save.
  if (const com::Ptr<IFlgItem> rachunek = sheet_.GetRachunekBankowy()) com::Ignore(rachunek->UnlockItem());
  Zakoncz();
  return S_OK;
}

void CPrzebiegKreatora::Etapy() {
  Podmiot();
  RachunekBankowy();
  RokObrotowy();
  PlanKont();
  Parametry();
  Personel();
  Komunikacja();
  Uprawnienia();
  KartyPlatnicze();
  Numeracja();
}

void CPrzebiegKreatora::Etap(TextView text) {
  wiersze_.clear();
  page_.lista().SetAutoScroll(true);
  page_.lista().AddHead(page_.lista().GetCount(), text);
  sheet_.PumpMessages();
}

void CPrzebiegKreatora::Szczegol(TextView first, TextView second) {
  page_.lista().AddItem(page_.lista().GetCount(), first, second);
  sheet_.PumpMessages();
}

void CPrzebiegKreatora::Krok() {
  page_.postep().StepIt();
  sheet_.PumpMessages();
}

void CPrzebiegKreatora::Wymagaj(HRESULT hr) {
  if (SUCCEEDED(hr)) return;
  if (const com::ErrorInfo* info = com::PeekErrorInfo(hr)) throw _com_error(*info);
  throw _com_error(hr);
}

void CPrzebiegKreatora::Sprawdz(IFlgItem* item) {
  com::Require(item, E_POINTER);
  const HRESULT hr = item->Validate();
  if (SUCCEEDED(hr)) return;
  CString text;
  com::Ignore(item->GetErrorText(0, &text));
  throw _com_error(hr, text);
}

void CPrzebiegKreatora::Zapisz(IFlgItem* item, bool own_transaction) {
  com::Require(item, E_POINTER);
  if (!own_transaction) Wymagaj(item->SetUseTransaction(false));
  Wymagaj(item->Update());
}

void CPrzebiegKreatora::SetYear(LONG year_id) {
  Wymagaj(com::Demand<IKalvero>(sheet_.instance())->put_IdRokuObrotowego(year_id));
}

void CPrzebiegKreatora::Podmiot() {
  Etap(L"Aktualizowanie danych podmiotu...");
  Wymagaj(sheet_.GetPodmiot());
  Wiersze({sheet_.m_rsPodmiot.get(), sheet_.m_rsAdres.get()});
  Sprawdz(sheet_.m_spPodmiot.get());
  if (sheet_.m_nFormaKsiegowosci == 0) {
    bez_komunikatu_ = true;
    throw Cicho(E_FAIL);
  }
  sheet_.m_rsPodmiot->PutValue(L"pd_TypKsiegowosci", Variant(LONG{sheet_.m_nFormaKsiegowosci}));
  Zapisz(sheet_.m_spPodmiot.get());
  NazwaWeWlasciwosciach();
  Krok();
}

// The company was made before it had a name; from now on other programs of the family, and the first start
// of another company that takes its chart, know it by the name it has been given.
void CPrzebiegKreatora::NazwaWeWlasciwosciach() {
  Execute(sheet_.m_spConnection.get(), kNazwaWeWlasciwosciach);
}

// The bank account saves inside the run's transaction by itself.
void CPrzebiegKreatora::RachunekBankowy() {
  Etap(L"Aktualizowanie rachunku bankowego podmiotu...");
  const com::Ptr<IFlgItem> rachunek = sheet_.GetRachunekBankowy();
  com::Require(rachunek, kErrObjectNotFound);
  Sprawdz(rachunek.get());
  Zapisz(rachunek.get(), true);
  Krok();
}

void CPrzebiegKreatora::RokObrotowy() {
  Etap(L"Tworzenie roku obrotowego...");
  Wymagaj(sheet_.GetRokObrotowy());
  Wiersze({sheet_.m_rsRokObrotowy.get()});
  IFlgItem* rok = sheet_.m_spRokObrotowy.get();
  Wymagaj(com::Demand<IPierwszyRokObrotowy>(rok)->UstawPierwszyRok(1));
  Sprawdz(rok);
  Zapisz(rok);
  _RecordsetPtr rs;
  Wymagaj(CWizardDlg::PodajRecordset(rok, 0, rs));
  nowy_rok_ = rs->GetValue(L"robr_Id").ToLong();
  SetYear(nowy_rok_);
  Krok();
}

// Whatever the source, even none, the chart needs both components: a company whose generator or placement is
// missing is not set up.
void CPrzebiegKreatora::PlanKont() {
  const int zrodlo = sheet_.m_nZrodloPlanuKont;
  const auto generator = Komponent<IBorvalin>(CLSID_CoBorvalin);
  const auto placement = Komponent<IUmiejscowienieKont>(CLSID_UmiejscowienieKont);
  if (zrodlo != kZrodloWzorzec && zrodlo != kZrodloInnyRok) return;
  _ConnectionPtr source;
  if (zrodlo == kZrodloInnyRok) {
    Wymagaj(sheet_.data_factory()->GetNewConnection(&source));
    source->ExecuteNoRecords(L"use " + SqlName(sheet_.m_strBazaZrodlowa));
  }
  Etap(L"Generowanie planu kont...");
  Generuj(*Wywolywany(generator), source.get());
  Krok();
  Etap(L"Umiejscawianie kont...");
  Umiejscow(*Wywolywany(placement), source.get());
  Krok();
  KontaSyntetyczne(source.get());
}

void CPrzebiegKreatora::Generuj(IBorvalin& generator, _Connection* source) {
  const HRESULT hr =
      source ? generator.GenerujNaPodstawieEx(sheet_.instance().get(), source, sheet_.m_nIdRokuZrodlowego,
                                              nowy_rok_, sheet_.m_bPrzeniesKKart, sheet_.m_bPrzeniesKRozr,
                                              bledy_.get())
             : generator.GenerujWzorcowyEx(sheet_.instance().get(), nowy_rok_,
                                           static_cast<PKGrupa>(sheet_.m_nZespolyKont), bledy_.get());
  const std::optional<com::ErrorInfo> failure = FAILED(hr) ? com::GetErrorInfo() : std::nullopt;
  if (SUCCEEDED(hr) || source) RaportujNiepodlaczoneKartoteki();
  if (SUCCEEDED(hr)) return;
  Etap(L"Nie udało się stworzyć planu kont.");
  if (failure && failure->code == hr) throw _com_error(*failure);
  throw _com_error(hr);
}

void CPrzebiegKreatora::Umiejscow(IUmiejscowienieKont& placement, _Connection* source) {
  const HRESULT hr =
      source ? placement.UmiejscowNaPodstawie(sheet_.instance().get(), source, sheet_.m_nIdRokuZrodlowego,
                                              nowy_rok_, sheet_.m_nSprawozdania)
             : placement.Umiejscow(sheet_.instance().get(), nowy_rok_, sheet_.m_nSprawozdania);
  if (SUCCEEDED(hr)) return;
  const std::optional<com::ErrorInfo> failure = com::GetErrorInfo();
  Etap(L"Nie udało się umiejscowić kont.");
  if (failure && failure->code == hr) throw _com_error(*failure);
  throw _com_error(hr);
}

void CPrzebiegKreatora::KontaSyntetyczne(_Connection* source) {
  Etap(L"Tworzenie wykazu kont syntetycznych...");
  const auto lista = com::Create<IKontaSyntetyczne>(CLSID_CoKontaSyntetyczne);
  LONG rok = kNoId;
  Wymagaj(com::Demand<IKalvero>(sheet_.instance())->get_IdRokuObrotowego(&rok));
  const HRESULT hr = source ? lista->WczytajNaPodstawieInnegoRoku(sheet_.data_factory().get(), source,
                                                                  sheet_.m_nIdRokuZrodlowego, rok)
                            : lista->WczytajDomyslne(sheet_.data_factory().get(), rok,
                                                     static_cast<PKGrupa>(sheet_.m_nZespolyKont));
  if (FAILED(hr)) {
    Etap(L"Nie udało się utworzyć wykazu kont syntetycznych.");
    Krok();
    bez_komunikatu_ = true;
    throw Cicho(hr);
  }
  Krok();
}

void CPrzebiegKreatora::Parametry() {
  if (sheet_.m_nFormaKsiegowosci == kKsiegaPrzychodow) {
    // The page of the statement of income and costs writes the program's parameters too.
    if (sheet_.m_spParametry) {
      Sprawdz(sheet_.m_spParametry.get());
      Zapisz(sheet_.m_spParametry.get());
    }
    return;
  }
  Etap(L"Aktualizowanie parametrów dziennika...");
  Wymagaj(sheet_.GetParamDziennika());
  Wiersze({sheet_.m_rsParamDziennika.get()});
  sheet_.m_rsParamDziennika->PutValue(L"dkpd_NumerLp", Variant(LONG{sheet_.m_nNumerLp}));
  sheet_.m_rsParamDziennika->PutValue(L"dkpd_NumerPozycji", Variant(LONG{sheet_.m_nNumerPozycji}));
  Zapisz(sheet_.m_spParamDziennika.get());
  Krok();

  const auto stage = [this](TextView line, HRESULT (CWizardDlg::*get)(), com::Ptr<IFlgItem> CWizardDlg::*item,
                            _RecordsetPtr CWizardDlg::*row) {
    Etap(line);
    Wymagaj((sheet_.*get)());
    Wiersze({(sheet_.*row).get()});
    Sprawdz((sheet_.*item).get());
    Zapisz((sheet_.*item).get());
    Krok();
  };
  stage(L"Aktualizowanie parametrów analityk kontrahentów...", &CWizardDlg::GetParamAnalityk,
        &CWizardDlg::m_spParamAnalityk, &CWizardDlg::m_rsParamAnalityk);
  stage(L"Aktualizowanie parametrów Kalveroa...", &CWizardDlg::GetParametry, &CWizardDlg::m_spParametry,
        &CWizardDlg::m_rsParametry);
  stage(L"Aktualizowanie parametrów dekretacji...", &CWizardDlg::GetParamRozrachunkow,
        &CWizardDlg::m_spParamRozrachunkow, &CWizardDlg::m_rsParamRozrachunkow);
}

void CPrzebiegKreatora::Personel() {
  Etap(L"Aktualizowanie danych personelu...");
  com::Require(sheet_.m_spSzef, kErrObjectNotFound);
  Wiersze({sheet_.m_rsSzef.get()});
  Sprawdz(sheet_.m_spSzef.get());
  Zapisz(sheet_.m_spSzef.get());
  Krok();
}

void CPrzebiegKreatora::Komunikacja() {
  Etap(L"Aktualizowanie parametrów komunikacji...");
  com::Require(sheet_.m_spObiektKom, kErrObjectNotFound);
  Sprawdz(sheet_.m_spObiektKom.get());
  Zapisz(sheet_.m_spObiektKom.get());
  Krok();
}

void CPrzebiegKreatora::Uprawnienia() {
  Etap(L"Aktualizowanie nazw i widoczności uprawnień...");
  ReduzRenamePermissions(sheet_.m_spConnection.get(), sheet_.m_nFormaKsiegowosci);
  ReduzHidePermissions(sheet_.m_spConnection.get(), sheet_.m_nFormaKsiegowosci);
  Krok();
}

// A choice of no cards is saved too: it may clear a card that the parameters held.
void CPrzebiegKreatora::KartyPlatnicze() {
  if (!sheet_.BrakKartyPlatniczej()) return;
  if (!sheet_.m_bKartyPlatnicze) {
    if (sheet_.m_spParamFinansowe) Wymagaj(sheet_.KonfigurujKartyPlatnicze(L"", false));
    return;
  }
  Etap(L"Konfiguracja kart płatniczych...");
  Wymagaj(sheet_.KonfigurujKartyPlatnicze(sheet_.m_strCentrum, true));
  Krok();
}

void CPrzebiegKreatora::Numeracja() {
  if (sheet_.m_bKomponentNumeracji) return;
  Etap(L"Aktualizowanie parametrów numeracji...");
  if (!sheet_.m_strNumeracja.empty()) sheet_.m_spConnection->ExecuteNoRecords(sheet_.m_strNumeracja);
  Krok();
}

void CPrzebiegKreatora::RaportujNiepodlaczoneKartoteki() {
  niepodlaczone_ = false;
  const std::vector<CString> entries = ErrorEntries(*bledy_);
  if (entries.empty()) return;
  niepodlaczone_ = true;
  Szczegol(L"Szczegóły: ", L"Nie podłączono kartotek");
  for (const CString& entry : entries) Szczegol(L"", entry);
}

void CPrzebiegKreatora::Zakoncz() {
  if (niepodlaczone_) {
    constexpr TextView kProblemy =
        L"Proces zakończony (wystąpiły problemy przy podłączaniu kartotek powiązanych).";
    page_.UstawStatus(kProblemy);
    Etap(kProblemy);
  } else {
    page_.UstawStatus(L"Proces zakończony poprawnie.");
    Etap(L"Proces zakończony poprawnie");
  }
  page_.postep().SetPos(kEtapy);
}

CString CPrzebiegKreatora::OpisNiepowodzenia(const _com_error& error) const {
  const CString opis = base::Trim(error.ErrorMessage());
  for (_Recordset* row : wiersze_) {
    const CFieldRule* rule = BrokenRule(row);
    if (!rule) continue;
    return base::Format(L"%ls Strona „%ls”, pole „%ls”: %ls", opis, rule->page, rule->field,
                        rule->Fault(row->GetValue(rule->column)).value_or(L""));
  }
  return opis;
}

void CPrzebiegKreatora::Niepowodzenie(const _com_error& error) {
  const CString opis = base::Trim(error.ErrorMessage());
  page_.UstawStatus(L"Proces zakończony niepoprawnie! " + opis);
  Etap(L"Proces zakończony niepoprawnie!");
  Szczegol(opis, L"");
  for (int position = page_.postep().GetPos(); position > 0; --position) {
    page_.postep().SetPos(position - 1);
    sheet_.PumpMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}
