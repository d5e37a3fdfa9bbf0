#include "module/startwizard/pages/parameter_pages.h"

#include <array>

#include "module/moduleui/dialogs/dictionary_lists.h"
#include "module/resources/start_wizard_pages.h"
#include "module/startwizard/pages/field_rules.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/errors.h"
#include "platform/tessaran/interfaces/data.h"
#include "platform/tessaran/messages.h"
#include "platform/tessaran/reporting/tip_msg_box.h"
#include "platform/ui/controls/buttons.h"

namespace {

constexpr std::array kOkres = {kControlOkresMiesieczny, kControlOkresKwartalny};
constexpr std::array kZPiK = {kControlZPiKMiesiac, kControlZPiKKwartal, kControlZPiKRok};
constexpr std::array kAnalityki = {kControlAnalitykiOddzielne, kControlAnalitykiWspolne};
constexpr int kZPiKNarastajaco = 2;
constexpr TextView kBladAnalityk = L"Nieprawidłowe określenie sposobu obsługi analityk";

ui::Item BlokadaGroup() {
  return ui::Group(
      L"Współpraca Kalveroa QX z Davivaro VU",
      ui::Check(kControlBlokadaRozliczen, L"&Blokuj rozliczanie rozrachunków w programie sprzedaży"));
}

bool IsSet(const Variant& value) { return !value.IsNullOrEmpty() && value.ToLong() != 0; }

CString ErrorDescription(HRESULT code) { return com::ErrorText(code); }

}  // namespace

CWizPage4e::CWizPage4e(CWizardModel& model) : CKreatorPage(model, kDialogWizPage4e) {
  for (const UINT id : kZPiK) OnControl(id, ui::Event::kChanged, [this] { EnableStart(); });
}

ui::DialogTemplate CWizPage4e::Template() const {
  return PageTemplate(
      L"Parametry Zestawienia przychodów i kosztów",
      ui::Column(
          {ui::Group(L"Okres sprawozdawczy/sposób rozliczenia CIT",
                     ui::Row({ui::Radio(kControlOkresMiesieczny, L"miesięczny"),
                              ui::Radio(kControlOkresKwartalny, L"kwartalny")})),
           ui::Group(L"Numeracja ZPiK",
                     ui::Column({ui::Radio(kControlZPiKMiesiac, L"rozdzielna dla każdego &miesiąca"),
                                 ui::Radio(kControlZPiKKwartal, L"rozdzielna dla każdego kwar&tału"),
                                 ui::Radio(kControlZPiKRok, L"łączna liczona w ciągu &roku"),
                                 ui::Form({ui::Field(L"&począwszy od:", ui::NumberEdit(kControlZPiKOd))})})),
           BlokadaGroup(), ui::Stretch()}));
}

void CWizPage4e::Load(CFlgDataExchange& dx) {
  _Recordset* rok = model().RokObrotowy();
  SetRadio(kOkres, rok->GetValue(L"robr_OkresSprawozdawczy").LongOr(0));
  SetChecked(kControlBlokadaRozliczen,
             IsSet(model().Parametry()->GetValue(L"kvop_BlokadaRozliczRozrWMarloku")));
  SetRadio(kZPiK, rok->GetValue(L"robr_NumeracjaZPiK").LongOr(0));
  DLX_Field(dx, kControlZPiKOd, rok, L"robr_ZPiKOd");
  EnableStart();
}

void CWizPage4e::EnableStart() { Enable(kControlZPiKOd, GetRadio(kZPiK) == kZPiKNarastajaco); }

void CWizPage4e::Save(CFlgDataExchange& dx) {
  _Recordset* rok = model().RokObrotowy();
  const int okres = std::max(GetRadio(kOkres), 0);
  rok->PutValue(L"robr_OkresSprawozdawczy", Variant(static_cast<LONG>(okres)));
  const bool blokada = IsChecked(kControlBlokadaRozliczen);
  model().Parametry()->PutValue(L"kvop_BlokadaRozliczRozrWMarloku",
                                Variant(static_cast<SHORT>(blokada ? -1 : 0)));
  rok->PutValue(L"robr_NumeracjaZPiK", Variant(static_cast<LONG>(std::max(GetRadio(kZPiK), 0))));
  DSX_Field(dx, kControlZPiKOd, rok, L"robr_ZPiKOd");
  okres_ = okres == 0 ? L"miesięczny" : L"kwartalny";
  blokada_ = OnOffText(blokada);
  model().UstawOpis(summary::kOkresSprawozdawczy, okres_);
  model().UstawOpis(summary::kBlokowanieRozrachunkow, blokada_);
}

LONG CWizPage4e::CheckPage() {
  if (CKreatorPage::CheckPage() == kStayOnPage) return kStayOnPage;
  if (model().BrakKartyPlatniczej()) return kDialogWizPageKarta;
  return model().KomponentNumeracji() ? kDialogWizPgSzef : kDialogWizPageNumeracja;
}

LONG CWizPage4e::ClearErrors() {
  CKreatorPage::ClearErrors();
  return kDialogWizPage4;
}

CWizPage5::CWizPage5(CWizardModel& model) : CKreatorPage(model, kDialogWizPage5) {
  OnCommand(kControlRejestrDodaj, [this] { Dodaj(); });
  OnCommand(kControlRejestrPopraw, [this] { Popraw(); });
  OnCommand(kControlRejestrUsun, [this] { Usun(); });
}

ui::DialogTemplate CWizPage5::Template() const {
  return PageTemplate(
      L"Rejestry księgowe",
      ui::Column(
          {ui::Paragraph(L"Kalvero QX pracuje w ujęciu rejestrowym. Należy więc zdefiniować rejestry "
                         L"księgowe oraz określić w jaki sposób będą numerowane pozycje na wydrukach "
                         L"dzienników księgowych."),
           ui::Slot(kControlRejestry).Grow().Height(8),
           ui::Row({ui::Link(kControlRejestrDodaj, L"Dodaj"), ui::Link(kControlRejestrPopraw, L"Popraw"),
                    ui::Link(kControlRejestrUsun, L"Usuń")}),
           ui::Group(
               L"Numeracja pozycji w dziennikach księgowań",
               ui::Form({ui::Field(L"&Numer w dzienniku:", ui::NumberEdit(kControlNumerLp)),
                         ui::Field(L"Numer &pozycji dekretu:", ui::NumberEdit(kControlNumerPozycji))}))}));
}

void CWizPage5::SubclassControls() {
  const CDrvColInfo columns[] = {
      {.expression = L"rks_Id", .caption = L"Identyfikator", .use = ColumnUse::kData},
      {.expression = L"rks_Symbol", .caption = L"Symbol", .width = 125},
      {.expression = L"rks_Nazwa", .caption = L"Nazwa", .width = 120},
      {.expression = L"rks_Opis", .caption = L"Opis", .width = 120, .stretch = true},
  };
  const CDrvTableInfo tables[] = {{.table = L"sl_RejestrKsiegowy", .key_column = L"rks_Id"}};
  rejestry_.SetConfig({.title = L"Rejestry księgowe", .sort_column = L"rks_Symbol", .multi_select = false},
                      columns, tables, model().Instance(), L"RejestryKsiegowe");
  rejestry_.SetTitle(L"Rejestry księgowe");
  rejestry_.Init(*this, kControlRejestry);
}

void CWizPage5::Load(CFlgDataExchange& dx) {
  DLX_Value(dx, kControlNumerLp, Variant(model().NumerLp()));
  DLX_Value(dx, kControlNumerPozycji, Variant(model().NumerPozycji()));
}

void CWizPage5::Save(CFlgDataExchange& dx) {
  if (!DV_FieldRules(dx, kDialogWizPage5)) return;
  Variant lp, pozycja;
  if (DSX_Value(dx, kControlNumerLp, lp) && !lp.IsNullOrEmpty()) model().NumerLp() = lp.ToLong();
  if (DSX_Value(dx, kControlNumerPozycji, pozycja) && !pozycja.IsNullOrEmpty()) {
    model().NumerPozycji() = pozycja.ToLong();
  }
}

LONG CWizPage5::ClearErrors() { return kDialogWizPage4; }

void CWizPage5::Dodaj() {
  com::Ptr<IFlgItem> item;
  const HRESULT made = com::Guarded([&] {
    item = com::Create<IFlgItem>(model().KlasaRejestru());
    com::Check(item->New(model().DataFactory(), {}));
  });
  if (FAILED(made)) {
    TipMsgBox(&Get(kControlRejestrDodaj), ErrorDescription(made), L"Uprawnienie", MB_ICONERROR);
    return;
  }
  if (com::Demand<IFlgItemView>(item)->Edit(nullptr, model().Instance()) != S_OK) return;
  Variant id;
  com::Check(com::Demand<IFlgData>(item)->GetCtx(&id));
  rejestry_.GridByRef().PostAdd(id);
}

com::Ptr<IFlgItem> CWizPage5::CurrentRegister() {
  Variant id;
  if (!rejestry_.GridByRef().GetID(id) || id.IsNullOrEmpty() || id.ToLong() == 0) return {};
  com::Ptr<IFlgItem> item;
  const HRESULT fetched = com::Guarded([&] {
    item = com::Create<IFlgItem>(model().KlasaRejestru());
    com::Check(item->Fetch(model().DataFactory(), id));
    com::Check(item->LockItem());
  });
  if (FAILED(fetched)) {
    TipMsgBox(&Get(kControlRejestry), ErrorDescription(fetched), L"Słownik", MB_ICONINFORMATION);
    return {};
  }
  return item;
}

void CWizPage5::Popraw() {
  const com::Ptr<IFlgItem> item = CurrentRegister();
  if (!item) return;
  const HRESULT edited = com::Demand<IFlgItemView>(item)->Edit(nullptr, model().Instance());
  if (FAILED(edited)) {
    TipMsgBox(&Get(kControlRejestry), ErrorDescription(edited), L"Słownik", MB_ICONINFORMATION);
    return;
  }
  Variant id;
  com::Check(com::Demand<IFlgData>(item)->GetCtx(&id));
  if (!id.IsNullOrEmpty()) rejestry_.GridByRef().PostEdit(id);
}

void CWizPage5::Usun() {
  const com::Ptr<IFlgItem> item = CurrentRegister();
  if (!item) return;
  Variant id;
  com::Check(com::Demand<IFlgData>(item)->GetCtx(&id));
  const HRESULT deleted = com::Demand<IFlgItemView>(item)->DeleteItem(nullptr, model().Instance());
  if (FAILED(deleted)) {
    const CString text =
        IsDrvError(deleted) ? ErrorDescription(deleted) : L"Nie można usunąć danego elementu.";
    TipMsgBox(&Get(kControlRejestry), text, L"Słownik", MB_ICONINFORMATION);
    return;
  }
  if (deleted == S_OK) rejestry_.GridByRef().PostDel(id);
}

CWizPage5a::CWizPage5a(CWizardModel& model) : CKreatorPage(model, kDialogWizPage5a) {}

ui::DialogTemplate CWizPage5a::Template() const {
  return PageTemplate(
      L"Określ główne parametry Kalveroa QX",
      ui::Column({ui::Group(L"Obsługa numerów analityk dostawców i odbiorców",
                            ui::Column({ui::Radio(kControlAnalitykiOddzielne,
                                                  L"&Oddzielne analityki dla odbiorców i dostawców"),
                                        ui::Radio(kControlAnalitykiWspolne,
                                                  L"W&spólna analityka dla odbiorców i dostawców")})),
                  BlokadaGroup(), ui::Stretch()}));
}

void CWizPage5a::Load(CFlgDataExchange& /*dx*/) {
  wczytany_tryb_ = model().TrybAnalityk();
  SetRadio(kAnalityki, wczytany_tryb_);
  SetChecked(kControlBlokadaRozliczen,
             IsSet(model().Parametry()->GetValue(L"kvop_BlokadaRozliczRozrWMarloku")));
}

void CWizPage5a::Save(CFlgDataExchange& dx) {
  const LONG tryb = std::max(GetRadio(kAnalityki), 0);
  if (tryb != wczytany_tryb_) {
    bool moze = false;
    if (FAILED(com::Guarded([&] { moze = model().MoznaZmienicTrybAnalityk(); }))) {
      dx.AddError(kControlAnalitykiOddzielne, kBladAnalityk);
    } else if (!moze) {
      dx.AddError(kControlAnalitykiOddzielne, L"Zmiana sposobu obsługi analityk nie jest możliwa.");
    }
  }
  if (FAILED(com::Guarded([&] { model().UstawTrybAnalityk(tryb); }))) {
    dx.AddError(kControlAnalitykiOddzielne, kBladAnalityk);
  }
  analityki_ = tryb == 1 ? L"wspólna" : L"oddzielne";
  model().UstawOpis(summary::kAnalitykaKontrahentow, analityki_);
  const bool blokada = IsChecked(kControlBlokadaRozliczen);
  model().Parametry()->PutValue(L"kvop_BlokadaRozliczRozrWMarloku", Variant(static_cast<LONG>(blokada)));
  blokada_ = OnOffText(blokada);
  model().UstawOpis(summary::kBlokowanieRozrachunkow, blokada_);
}
