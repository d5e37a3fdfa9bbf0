#include "module/startwizard/pages/fiscal_year_pages.h"

#include <array>

#include "module/moduleui/dialogs/dictionary_lists.h"
#include "module/resources/start_wizard_pages.h"
#include "platform/ui/controls/lists.h"

namespace {

constexpr std::array kPlan = {kControlPlanNowy, kControlPlanKopia, kControlPlanBrak};

// The fiscal year's object skips its own checks with this code, and says nothing.
constexpr HRESULT kRokBezKontroli = com::Code(0x800410F8);

// The ways of making the chart: what the page says of each, and what the summary says.
struct Sposob {
  TextView opis;
  TextView skrot;
};
constexpr std::array<Sposob, 3> kSposoby = {{
    {L"Zostanie utworzony nowy wzorcowy plan kont na podstawie formy prawnej oraz typu i rodzaju "
     L"działalności "
     L"pomiotu",
     L"utworzony na podstawie formy prawnej oraz typu i rodzaju działalności"},
    {L"Plan kont zostanie przeniesiony ze wskazanego podmiotu i roku obrotowego (np. z poprzedniego roku "
     L"obrotowego)",
     L"przeniesiony z innego roku obrotowego"},
    {L"Plan kont nie zostanie automatycznie wygenerowany", L"nie zostanie automatycznie wygenerowany"},
}};

constexpr LONG kPlanNowy = 0;
constexpr LONG kPlanKopia = 1;
constexpr LONG kPlanBrak = 2;

}  // namespace

CWizPage4::CWizPage4(CWizardModel& model) : CKreatorPage(model, kDialogWizPage4) {
  OnControl(kControlFormaKsiegowosci, ui::Event::kChanged, [this] { OnFormChosen(); });
  for (const UINT id : kPlan) OnControl(id, ui::Event::kChanged, [this] { OnModeChosen(); });
}

ui::DialogTemplate CWizPage4::Template() const {
  return PageTemplate(
      L"Zdefiniuj formę księgowości i pierwszy rok obrotowy",
      ui::Column(
          {ui::Paragraph(
               L"Zdefiniowanie pierwszego roku obrotowego - określenie dat jego obowiązywania oraz "
               L"możliwość automatycznego wygenerowania planu kont: na podstawie danych podmiotu lub "
               L"przenosząc go z innego podmiotu (biura rachunkowe)."),
           ui::Group(L"Forma księgowości",
                     ui::Form({ui::Field(L"&Forma księgowości:", ui::Combo(kControlFormaKsiegowosci))})),
           ui::Group(
               L"Rok obrotowy",
               ui::Form({ui::Field(L"&Symbol roku:", ui::Edit(kControlSymbolRoku).Width(12),
                                   kControlSymbolRokuEtykieta),
                         ui::Field(L"&Od:", ui::Row({ui::DateEdit(kControlRokOd),
                                                     ui::Field(L"do:", ui::DateEdit(kControlRokDo))}))})),
           ui::Group(L"Generowanie planu kont",
                     ui::Column({ui::Radio(kControlPlanNowy, L"&utworzyć nowy wzorcowy plan kont"),
                                 ui::Radio(kControlPlanKopia,
                                           L"sko&piować plan kont z wybranego podmiotu i roku obrotowego"),
                                 ui::Radio(kControlPlanBrak, L"&nie tworzyć planu kont"),
                                 ui::Paragraph(L"Plan kont zostanie utworzony na podstawie wcześniejszych "
                                               L"wyborów: formy księgowości oraz typu i rodzaju działalności",
                                               kControlPlanOpis)
                                     .WithFont(ui::Font::kBold)})),
           ui::Stretch()}));
}

void CWizPage4::SubclassControls() {
  Get(kControlSymbolRokuEtykieta).SetFont(ui::Font::kBold);
  // Made here, so that a failure is that of the first save, which names it.
  com::Ignore(com::Guarded([&] { model().RokObrotowy(); }));
}

void CWizPage4::Load(CFlgDataExchange& dx) {
  _Recordset* rok = model().RokObrotowy();
  DLX_Field(dx, kControlSymbolRoku, rok, L"robr_Symbol");
  DLX_Field(dx, kControlRokOd, rok, L"robr_DataOd");
  DLX_Field(dx, kControlRokDo, rok, L"robr_DataDo");
  SetRadio(kPlan, model().ZrodloPlanuKont());
  OnModeChosen();
  CB_FillRodzajKsiegowosciKvo(dx, kControlFormaKsiegowosci);
  DLX_CBIdent(dx, kControlFormaKsiegowosci, model().FormaKsiegowosci());
  OnFormChosen();
}

void CWizPage4::OnFormChosen() {
  const LONG forma = Get<CItemList>(kControlFormaKsiegowosci).GetSelectedData().value_or(0);
  model().FormaKsiegowosci() = forma;
  const bool z_planem = forma == kFormaKsiegiHandlowe;
  SetRadio(kPlan, z_planem ? kPlanNowy : kPlanBrak);
  OnModeChosen();
  for (const UINT id : kPlan) Enable(id, z_planem);
  Enable(kControlPlanOpis, z_planem);
}

void CWizPage4::OnModeChosen() {
  const int mode = GetRadio(kPlan);
  if (mode < 0) return;
  Get(kControlPlanOpis).SetWindowText(kSposoby[mode].opis);
  sposob_ = kSposoby[mode].skrot;
  model().UstawOpis(summary::kSposobGenerowania, sposob_);
}

void CWizPage4::Save(CFlgDataExchange& dx) {
  DV_Required(dx, kControlSymbolRoku, L"Należy podać symbol roku obrotowego.");
  _Recordset* rok = model().RokObrotowy();
  DSX_Field(dx, kControlSymbolRoku, rok, L"robr_Symbol");
  DSX_Field(dx, kControlRokOd, rok, L"robr_DataOd");
  DSX_Field(dx, kControlRokDo, rok, L"robr_DataDo");
  CString opis;
  const HRESULT valid = model().ValidateRokObrotowy(&opis);
  if (FAILED(valid) && valid != kRokBezKontroli) dx.AddError(kControlSymbolRoku, opis);
  model().ZrodloPlanuKont() = GetRadio(kPlan);
  LONG forma = 0;
  DSX_CBIdent(dx, kControlFormaKsiegowosci, forma);
  model().FormaKsiegowosci() = forma;
  if (forma == 0) dx.AddError(kControlFormaKsiegowosci, L"Należy wybrać formę księgowości!");
}

LONG CWizPage4::CheckPage() {
  if (CKreatorPage::CheckPage() == kStayOnPage) return kStayOnPage;
  if (model().FormaKsiegowosci() == kFormaZestawieniePrzychodowIKosztow) return kDialogWizPage4e;
  switch (model().ZrodloPlanuKont()) {
    case kPlanNowy:
      return kDialogWizPage4_1;
    case kPlanKopia:
      return kDialogWizPage4c;
    case kPlanBrak:
      return kDialogWizPage4d;
    default:
      return kStayOnPage;
  }
}

CWizPage4_1::CWizPage4_1(CWizardModel& model) : CKreatorPage(model, kDialogWizPage4_1) {}

ui::DialogTemplate CWizPage4_1::Template() const {
  constexpr TextView kZespoly[] = {
      L"Zespół &0 - Majątek trwały",
      L"Zespół &1 - Środki pieniężne i rachunki bankowe",
      L"Zespół &2 - Rozrachunki i roszczenia",
      L"Zespół &3 - Materiały i towary",
      L"Zespół &4 - Koszty według rodzajów i ich rozliczenie",
      L"Zespół &5 - Koszty według typów działalności i ich rozliczenie",
      L"Zespół &6 - Produkty i rozliczenia międzyokresowe",
      L"Zespół &7 - Przychody i koszty związane z ich osiągnięciem",
      L"Zespół &8 - Kapitały (fundusze), rezerwy i wynik finansowy",
  };
  std::vector<ui::Item> boxes;
  for (std::size_t group = 0; group < std::size(kZespoly); ++group) {
    boxes.push_back(ui::Check(kControlZespoly[group], kZespoly[group]));
  }
  boxes.push_back(ui::Stretch());
  return PageTemplate(L"Szczegóły planu kont", ui::Column(std::move(boxes)));
}

void CWizPage4_1::Load(CFlgDataExchange& /*dx*/) {
  for (const UINT id : kControlZespoly) SetChecked(id, true);
}

void CWizPage4_1::Save(CFlgDataExchange& /*dx*/) {
  LONG& zespoly = model().ZespolyKont();
  for (std::size_t group = 0; group < std::size(kControlZespoly); ++group) {
    const LONG bit = 1 << group;
    zespoly = IsChecked(kControlZespoly[group]) ? zespoly | bit : zespoly & ~bit;
  }
}

LONG CWizPage4_1::CheckPage() {
  return CKreatorPage::CheckPage() == kStayOnPage ? kStayOnPage : static_cast<LONG>(kDialogWizPage4a);
}

LONG CWizPage4_1::ClearErrors() {
  CKreatorPage::ClearErrors();
  return kDialogWizPage4;
}
