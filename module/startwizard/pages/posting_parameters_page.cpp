#include "module/startwizard/pages/posting_parameters_page.h"

#include "module/moduleui/dialogs/dictionary_lists.h"
#include "module/resources/start_wizard_pages.h"
#include "module/startwizard/pages/field_rules.h"
#include "platform/ui/controls/buttons.h"

namespace {

// The controls and their columns, in the order of loading and saving.
constexpr std::pair<UINT, TextView> kPola[] = {
    {kControlTrybRozrachunkow, L"dkrp_AutoDodawanieRozr"},
    {kControlAutoNrTransakcji, L"dkrp_AutoNrTransakcji"},
    {kControlTerminPlatnosci, L"dkrp_DomyslnyTermPlat"},
    {kControlRozliczanieRozrachunkow, L"dkrp_SposobAutoRozliczRozr"},
    {kControlKontrolaKreguKosztow, L"dkrp_KontrolaKreguKosztow"},
};

}  // namespace

CWizPage6::CWizPage6(CWizardModel& model) : CKreatorPage(model, kDialogWizPage6) {}

ui::DialogTemplate CWizPage6::Template() const {
  return PageTemplate(
      L"Zdefiniuj parametry dokumentów księgowych",
      ui::Column(
          {ui::Paragraph(
               L"Określenie parametrów dotyczących dekretacji dokumentów księgowych. Większość z nich "
               L"dotyczy operacji na rozrachunkach, czyli tego jak ma się zachowywać program po "
               L"wprowadzeniu zapisów na konta oznaczone w planie kont jako rozrachunkowe."),
           ui::Group(L"Wprowadzanie rozrachunków na podstawie zapisów na kontach",
                     ui::Form({ui::Field(L"Try&b wprowadzania rozrachunków:",
                                         ui::Combo(kControlTrybRozrachunkow).Width(24)),
                               ui::Check(kControlAutoNrTransakcji,
                                         L"A&utomatyczne wypełnianie numeru transakcji\n"
                                         L"numerem dokumentu źródłowego"),
                               ui::Field(L"D&omyślny termin płatności (dni):",
                                         ui::NumberEdit(kControlTerminPlatnosci))})),
           ui::Group(L"Rozliczanie rozrachunków z poziomu dekretu",
                     ui::Form({ui::Field(L"Automatyczne &rozliczanie rozrachunków:",
                                         ui::Combo(kControlRozliczanieRozrachunkow).Width(24))})),
           ui::Group(L"Pozostałe parametry",
                     ui::Form({ui::Field(L"&Tryb kontroli kręgu kosztów:",
                                         ui::Combo(kControlKontrolaKreguKosztow).Width(24))})),
           ui::Paragraph(
               L"Powyższe parametry mają charakter globalny - dotyczą wprowadzania wszystkich dekretów. "
               L"Istnieją jeszcze ustalenia indywidualne, określane dla poszczególnych rejestrów "
               L"księgowych."),
           ui::Stretch()}));
}

void CWizPage6::SubclassControls() {
  com::Ignore(com::Guarded([&] { model().ParamRozrachunkow(); }));
}

void CWizPage6::Load(CFlgDataExchange& dx) {
  CB_FillAutomatyczneWprowadzanieRorachunkow(dx, kControlTrybRozrachunkow);
  CB_FillSposobRozliczaniaRozrachunku(dx, kControlRozliczanieRozrachunkow);
  CB_FillSposobKontroliZapisu(dx, kControlKontrolaKreguKosztow);
  _Recordset* row = model().ParamRozrachunkow();
  for (const auto& [id, column] : kPola) DLX_Field(dx, id, row, column);
}

void CWizPage6::Save(CFlgDataExchange& dx) {
  podsumowanie_.clear();
  _Recordset* row = model().ParamRozrachunkow();
  const bool kept = DV_FieldRules(dx, kDialogWizPage6);
  for (const auto& [id, column] : kPola) {
    if (kept || id != kControlTerminPlatnosci) DSX_Field(dx, id, row, column);
    podsumowanie_.push_back(id == kControlAutoNrTransakcji ? OnOffText(IsChecked(id))
                                                           : Get(id).GetWindowText());
  }
  // The page has no box for the suggested rate of a currency, so the summary says it is off.
  const auto* kurs = dynamic_cast<const CCheckBox*>(GetDlgItem(kControlOstatniKursWaluty));
  podsumowanie_.push_back(OnOffText(kurs && kurs->GetCheck()));
  const TextView names[] = {summary::kAutoRozrachunki,      summary::kAutoNumer,
                            summary::kTerminPlatnosci,      summary::kAutoRozliczanie,
                            summary::kKontrolaKreguKosztow, summary::kOstatniKurs};
  for (std::size_t i = 0; i < std::size(names); ++i) model().UstawOpis(names[i], podsumowanie_[i]);
}
