#include "module/startwizard/pages/numbering_page.h"

#include <array>

#include "module/moduleui/dialogs/dictionary_lists.h"
#include "module/resources/start_wizard_pages.h"
#include "platform/base/date_time.h"
#include "platform/base/format.h"

namespace {

constexpr std::array kLuki = {kControlLukiNieWypelniaj, kControlLukiWDniu, kControlLukiZawsze};
constexpr std::array<TextView, 3> kLukiTekst = {L"nie wypełniaj", L"wypełniaj w obrębie dnia",
                                                L"wypełniaj bez względu na datę"};
constexpr std::array kPrzelaczniki = {kControlNrRozszerzenie, kControlNrUzytkownik, kControlNrMagazyn,
                                      kControlNrMiesiac, kControlNrRok};

// The types of document of the sales and cash programs whose numbering is set.
constexpr std::array<LONG, 7> kTypyDokumentow = {55, 56, 57, 18, 17, 58, 59};

// Each switch: its column and what it adds to the summary's form of a number.
struct Czesc {
  UINT id;
  TextView kolumna;
  TextView format;
};
constexpr std::array<Czesc, 5> kCzesci = {{
    {kControlNrRozszerzenie, L"np_NrRoz", L"/Rozszerzenie"},
    {kControlNrUzytkownik, L"np_NrSymbolUzyt", L""},
    {kControlNrMagazyn, L"np_NrSymbolRej", L"/Magazyn"},
    {kControlNrMiesiac, L"np_NrMiesiac", L"/Miesiąc"},
    {kControlNrRok, L"np_NrRok", L"/Rok"},
}};

}  // namespace

CWizPageNumeracja::CWizPageNumeracja(CWizardModel& model) : CKreatorPage(model, kDialogWizPageNumeracja) {
  for (const UINT id : kPrzelaczniki) OnControl(id, ui::Event::kChanged, [this] { RefreshExample(); });
}

ui::DialogTemplate CWizPageNumeracja::Template() const {
  return PageTemplate(
      L"Numeracja dokumentów",
      ui::Column(
          {ui::Group(
               L"Postać numeru",
               ui::Column({ui::Check(kControlNrRozszerzenie, L"Łamany przez &rozszerzenie numeru"),
                           ui::Row({ui::Check(kControlNrUzytkownik,
                                              L"Użyj &identyfikatora użytkownika "
                                              L"do rozszerzenia numeru")})
                               .Margins(20, 0),
                           ui::Check(kControlNrMagazyn, L"Łamany przez &symbol magazynu/kasy"),
                           ui::Check(kControlNrMiesiac, L"Łamany przez &miesiąc"),
                           ui::Check(kControlNrRok, L"Łamany przez r&ok"),
                           ui::Field(L"Przykład:",
                                     ui::Row({ui::Edit(kControlNrPrzykladFaktury).ReadOnly().Width(24),
                                              ui::Edit(kControlNrPrzykladKasy).ReadOnly().Width(24)}))})),
           ui::Group(L"Luki w numeracji",
                     ui::Column({ui::Radio(kControlLukiNieWypelniaj, L"Nie wy&pełniaj"),
                                 ui::Radio(kControlLukiWDniu, L"Wypełniaj w o&brębie dnia"),
                                 ui::Radio(kControlLukiZawsze, L"Wypełniaj b&ez względu na datę")})),
           ui::Stretch()}));
}

void CWizPageNumeracja::Load(CFlgDataExchange& /*dx*/) {
  SetChecked(kControlNrMagazyn, false);
  SetChecked(kControlNrRok, true);
  RefreshExample();
  SetRadio(kLuki, 0);
}

void CWizPageNumeracja::RefreshExample() {
  CString faktura, kasa;
  const bool rozszerzenie = IsChecked(kControlNrRozszerzenie);
  Enable(kControlNrUzytkownik, rozszerzenie);
  if (rozszerzenie) {
    const TextView czesc = IsChecked(kControlNrUzytkownik) ? L"/SF" : L"/ROZ";
    faktura += czesc;
    kasa += czesc;
  }
  if (IsChecked(kControlNrMagazyn)) {
    faktura += L"/MAG";
    kasa += L"/KAS";
  }
  const base::DateParts dzis = base::DateTime::Now().Parts();
  if (IsChecked(kControlNrMiesiac)) {
    const CString miesiac = base::Format(L"/%0.2d", dzis.month);
    faktura += miesiac;
    kasa += miesiac;
  }
  if (IsChecked(kControlNrRok)) {
    const CString rok = base::Format(L"/%d", dzis.year);
    faktura += rok;
    kasa += rok;
  }
  Get(kControlNrPrzykladFaktury).SetWindowText(L"FS 1" + faktura);
  Get(kControlNrPrzykladKasy).SetWindowText(L"KP 1" + kasa);
}

void CWizPageNumeracja::Save(CFlgDataExchange& /*dx*/) {
  format_ = L"1";
  sql_ = L"update nr_Parametr set ";
  for (const Czesc& czesc : kCzesci) {
    const bool on = IsChecked(czesc.id);
    sql_ += base::Format(L"%ls=%d,", czesc.kolumna, on ? 1 : 0);
    if (on) format_ += czesc.format;
  }
  const int luki = std::max(GetRadio(kLuki), 0);
  sql_ += base::Format(L"np_NrLuka=%d", luki);
  sql_ += base::Format(L" WHERE np_Typ in (%ld,%ld,%ld,%ld,%ld,%ld,%ld)", kTypyDokumentow[0],
                       kTypyDokumentow[1], kTypyDokumentow[2], kTypyDokumentow[3], kTypyDokumentow[4],
                       kTypyDokumentow[5], kTypyDokumentow[6]);
  luki_ = kLukiTekst[luki];
  model().SqlNumeracji() = sql_;
  model().UstawOpis(summary::kFormatNumeracji, format_);
  model().UstawOpis(summary::kLukiNumeracji, luki_);
}

LONG CWizPageNumeracja::ClearErrors() {
  const LONG neighbour = CKreatorPage::ClearErrors();
  if (model().FormaKsiegowosci() != kFormaZestawieniePrzychodowIKosztow) return neighbour;
  return model().BrakKartyPlatniczej() ? kDialogWizPageKarta : kDialogWizPage4e;
}
