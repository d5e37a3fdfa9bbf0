#include "module/startwizard/summary/summary_page.h"

#include "module/api/fiscal_year_variants.h"
#include "module/resources/start_wizard.h"
#include "module/startwizard/wizard_dlg.h"
#include "platform/base/format.h"
#include "platform/ui/printing/report.h"

namespace {

constexpr UINT kControlDrukuj = 4011;

CString Pole(_Recordset* rs, TextView column) {
  if (!rs || rs->IsEOF()) return {};
  return rs->GetValue(column).TextOr(L"");
}

CString Data(_Recordset* rs, TextView column) {
  if (!rs || rs->IsEOF()) return L"Invalid DateTime";
  const Variant value = rs->GetValue(column);
  if (value.vt() != VT_DATE) return L"Invalid DateTime";
  const base::DateParts parts = value.ToDate().Parts();
  return base::Format(L"%02d-%02d-%04d", parts.day, parts.month, parts.year);
}

// A label and its value, a blank apart.
void Pozycja(CSummaryListBox& list, int line, TextView label, TextView value) {
  list.AddItem(line, CString(label) + L" ", value);
}

}  // namespace

CWizPage7::CWizPage7(CWizardDlg& sheet) : CFlgWizardPage(kDialogPodsumowanie, nullptr, true), sheet_(sheet) {
  SetTitleControl(kControlPodsumowanieNaglowek);
  SetWhiteBackground(true);
}

ui::DialogTemplate CWizPage7::Template() const {
  return {.caption = L"Podsumowanie",
          .body = ui::Column({
              ui::Label(L"Czas na podsumowanie", kControlPodsumowanieNaglowek),
              ui::Custom<CSummaryListBox>(kControlPodsumowanieLista).Grow(),
              ui::Custom<CProgressCtrl>(kControlPodsumowaniePostep),
              ui::Label(L"Poszczególne kroki ..............................", kControlPodsumowanieStatus),
              ui::Row({ui::Stretch(), ui::Link(kControlDrukuj, L"Wydrukuj podsumowanie")}),
          })};
}

CSummaryListBox& CWizPage7::lista() const { return Get<CSummaryListBox>(kControlPodsumowanieLista); }
CProgressCtrl& CWizPage7::postep() const { return Get<CProgressCtrl>(kControlPodsumowaniePostep); }
void CWizPage7::UstawStatus(TextView text) { Get<CWnd>(kControlPodsumowanieStatus).SetWindowText(text); }

std::vector<CString> CWizPage7::Linie() const {
  std::vector<CString> lines;
  if (!IsWindow()) return lines;
  for (int index = 0; index < lista().GetCount(); ++index) lines.push_back(lista().GetText(index));
  return lines;
}

void CWizPage7::SubclassControls() {
  postep().SetPos(0);
  postep().SetStep(1);
  OnControl(kControlDrukuj, ui::Event::kClicked, [this] { Drukuj(); });
}

LONG CWizPage7::ClearErrors() {
  postep().SetPos(0);
  UstawStatus(L"");
  return CFlgWizardPage::ClearErrors();
}

void CWizPage7::OnLoadData(CFlgDataExchange& /*dx*/) {
  UstawStatus(L"");
  lista().ResetContent();
  lista().AddHead(0, L"Bieżące ustawienia");
  int line = lista().GetCount();
  DodajPodmiot(line);
  DodajRokObrotowy(line);
  DodajParametry(line);
  DodajKartyINumeracje(line);
  DodajSzefa(line);
}

void CWizPage7::DodajPodmiot(int& line) {
  CSummaryListBox& list = lista();
  _Recordset* adres = sheet_.m_rsAdres.get();
  _Recordset* podmiot = sheet_.m_rsPodmiot.get();
  list.AddHead(line++, L"Dane podmiotu:");
  Pozycja(list, line++, L"Nazwa:", Pole(adres, L"adr_NazwaPelna"));
  Pozycja(list, line++, L"NIP:", Pole(adres, L"adr_NIP"));
  CString ulica = Pole(adres, L"adr_Ulica") + L" " + Pole(adres, L"adr_NrDomu");
  if (const CString lokal = Pole(adres, L"adr_NrLokalu"); !lokal.empty()) ulica += L"/" + lokal;
  Pozycja(list, line++, L"Adres:", ulica);
  const CString kod = Pole(adres, L"adr_Kod");
  const CString miasto = Pole(adres, L"adr_Miejscowosc");
  Pozycja(list, line++, L"Miejscowość:",
          !kod.empty() && !miasto.empty() ? kod + L", " + miasto : (kod.empty() ? miasto : kod));
  Pozycja(list, line++, L"Gmina/powiat:", sheet_.PodajOpis(summary::kGmina));
  Pozycja(list, line++, L"Poczta:", Pole(adres, L"adr_Poczta"));
  Pozycja(list, line++, L"Skrytka:", Pole(adres, L"adr_Skrytka"));
  Pozycja(list, line++, L"Województwo:", sheet_.PodajOpis(summary::kWojewodztwo));
  Pozycja(list, line++, L"Państwo:", sheet_.PodajOpis(summary::kPanstwo));
  Pozycja(list, line++, L"Regon:", Pole(podmiot, L"pd_Regon"));
  Pozycja(list, line++, L"WWW:", Pole(podmiot, L"pd_WWW"));
  Pozycja(list, line++, L"Email:", Pole(podmiot, L"pd_Email"));
  Pozycja(list, line++, L"Symbol w komunikacji:", Pole(sheet_.m_rsObiektKom.get(), L"kom_Symbol"));
  Pozycja(list, line++, L"Nazwa dla Płatnika:", Pole(podmiot, L"pd_NazwaDlaPlatnika"));
  Pozycja(
      list, line++, L"Forma księgowości:",
      sheet_.m_nFormaKsiegowosci == 3 ? L"księga handlowa" : L"uproszczona ewidencja przychodów i kosztów");
}

void CWizPage7::DodajRokObrotowy(int& line) {
  CSummaryListBox& list = lista();
  _RecordsetPtr rok;
  if (sheet_.m_spRokObrotowy) com::Check(CWizardDlg::PodajRecordset(sheet_.m_spRokObrotowy.get(), 0, rok));
  list.AddHead(line++, L"Rok obrotowy:");
  Pozycja(list, line++, L"Symbol:", Pole(rok.get(), L"robr_Symbol"));
  Pozycja(list, line++, L"Data od:", Data(rok.get(), L"robr_DataOd"));
  Pozycja(list, line++, L"Data do:", Data(rok.get(), L"robr_DataDo"));
  if (sheet_.m_nFormaKsiegowosci == 4) return;
  const LONG rzs = rok && !rok->IsEOF() ? rok->GetValue(L"robr_WariantRZS").LongOr(0) : 0;
  const LONG pp = rok && !rok->IsEOF() ? rok->GetValue(L"robr_WariantPP").LongOr(0) : 0;
  if (rzs == kWariantRzsKalkulacyjny) Pozycja(list, line++, L"Wariant RZS:", L"kalkulacyjny");
  if (rzs == kWariantRzsPorownawczy) Pozycja(list, line++, L"Wariant RZS:", L"porównawczy");
  if (rzs == kWariantRzsMikro) Pozycja(list, line++, L"Wariant RZS:", L"dla jednostek mikro");
  if (pp == kWariantPpBezposredni) Pozycja(list, line++, L"Wariant PP:", L"bezpośredni");
  if (pp == kWariantPpPosredni) Pozycja(list, line++, L"Wariant PP:", L"pośredni");
}

void CWizPage7::DodajParametry(int& line) {
  CSummaryListBox& list = lista();
  const auto item = [&](TextView label, TextView name) {
    Pozycja(list, line++, label, sheet_.PodajOpis(name));
  };
  if (sheet_.m_nFormaKsiegowosci == 4) {
    list.AddHead(line++, L"Parametry zestawienia przychodów i kosztów:");
    item(L"Okres sprawozdawczy/sposób rozliczenia CIT:", summary::kOkresSprawozdawczy);
    item(L"Blokowanie rozrachunków w Marloku:", summary::kBlokowanieRozrachunkow);
    return;
  }
  list.AddHead(line++, L"Plan kont:");
  item(L"Sposób generowania:", summary::kSposobGenerowania);
  list.AddHead(line++, L"Parametry główne Kalveroa:");
  item(L"Analityka dostawców/odbiorców:", summary::kAnalitykaKontrahentow);
  item(L"Blokowanie rozrachunków w Marloku:", summary::kBlokowanieRozrachunkow);
  list.AddHead(line++, L"Parametry dokumentów księgowych:");
  item(L"Automatyczne wprowadzanie rozrachunków:", summary::kAutoRozrachunki);
  item(L"Automatyczne wypełnianie numeru:", summary::kAutoNumer);
  item(L"Domyślny termin płatności:", summary::kTerminPlatnosci);
  item(L"Automatyczne rozliczanie rozrachunków:", summary::kAutoRozliczanie);
  item(L"Kontrola kręgu kosztów:", summary::kKontrolaKreguKosztow);
  item(L"Podpowiadanie ostatniego kursu waluty:", summary::kOstatniKurs);
}

void CWizPage7::DodajKartyINumeracje(int& line) {
  CSummaryListBox& list = lista();
  if (sheet_.BrakKartyPlatniczej()) {
    list.AddHead(line++, L"Karty płatnicze:");
    Pozycja(list, line++, L"Dostępne przy rozliczaniu należności:",
            sheet_.m_bKartyPlatnicze ? L"tak" : L"nie");
    if (sheet_.m_bKartyPlatnicze) Pozycja(list, line++, L"Obsługiwane przez Centrum:", sheet_.m_strCentrum);
  }
  if (!sheet_.m_bKomponentNumeracji) {
    list.AddHead(line++, L"Numeracja dokumentów:");
    Pozycja(list, line++, L"Format:", sheet_.PodajOpis(summary::kFormatNumeracji));
    Pozycja(list, line++, L"Luki:", sheet_.PodajOpis(summary::kLukiNumeracji));
  }
}

// The main user logs in by his identifier from the next start on, so the summary says which one it will be.
void CWizPage7::DodajSzefa(int& line) {
  CSummaryListBox& list = lista();
  _Recordset* szef = sheet_.m_rsSzef.get();
  list.AddHead(line++, L"Szef:");
  CString nazwisko = Pole(szef, L"uz_Imie");
  if (const CString drugie = Pole(szef, L"uz_Nazwisko"); !drugie.empty())
    nazwisko += (nazwisko.empty() ? L"" : L" ") + drugie;
  Pozycja(list, line++, L"Imię i nazwisko:", nazwisko);
  Pozycja(list, line++, L"Nazwa logowania:", Pole(szef, L"uz_Identyfikator"));
}

void CWizPage7::Drukuj() {
  ui::Report report{.title = L"Kalvero QX - ustawienia początkowe", .columns = {{.stretch = true}}};
  for (int index = 0; index < lista().GetCount(); ++index) {
    report.rows.push_back({.cells = {lista().GetText(index)},
                           .indent = lista().IsHeading(index) ? 0 : 1,
                           .bold = lista().IsHeading(index)});
  }
  ui::PrintReport(this, report);
}
