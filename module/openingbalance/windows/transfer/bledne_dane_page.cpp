#include "module/openingbalance/windows/transfer/bledne_dane_page.h"

#include "module/api/openingbalance/settlement_analysis.h"
#include "module/api/rights.h"
#include "module/host/helpers/permissions.h"
#include "module/resources/transfer_wizard.h"
#include "platform/base/format.h"
#include "platform/ui/controls/buttons.h"
#include "platform/ui/controls/lists.h"

namespace {

using Kontekst = CPrzenoszenieBOKontekst;

constexpr TextView kKorekta =
    L"Automatycznie koryguj bilans otwarcia o różnice zaokrągleń wynikające\nz naliczenia niezrealizowanych "
    L"różnic kursowych";

const ui::MenuItem kPowiazaniaKonta{kCmdPowiazaniaKonta, L"&Nieprawidłowo powiązane rozrachunki"};
const ui::MenuItem kPowiazaniaWszystkich{kCmdPowiazaniaWszystkich,
                                         L"Ni&eprawidłowo powiązane rozrachunki dla wszystkich kont"};
const ui::MenuItem kPrzyczynyKonta{kCmdPrzyczynyKonta, L"&Potencjalne przyczyny niezgodności sald"};
const ui::MenuItem kPrzyczynyWszystkich{kCmdPrzyczynyWszystkich,
                                        L"P&otencjalne przyczyny niezgodności sald dla wszystkich kont"};

CDrvColInfo Mark(TextView field, TextView caption, TextView short_caption) {
  return {.expression = CString(field),
          .caption = CString(caption),
          .short_caption = CString(short_caption),
          .width = 28,
          .cell = CellType::kCheck};
}

CDrvColInfo Balance(TextView field, TextView caption, TextView short_caption = {}) {
  return {.expression = CString(field),
          .caption = CString(caption),
          .short_caption = CString(short_caption),
          .width = 44,
          .cell = CellType::kAmount};
}

bool HasRows(const _RecordsetPtr& rows) { return rows && !rows->IsEOF(); }

}  // namespace

CPrzeniesienieBOBledneDane::CPrzeniesienieBOBledneDane(IFlgInstance* instance)
    : CPrzenoszenieBOPPage(instance, kDialogPrzenoszenieBOBledneDane) {
  OnCommand(kCmdPowiazaniaWszystkich, [this] { ShowForAll(false); });
  OnCommand(kCmdPowiazaniaKonta, [this] { ShowForCurrent(false); });
  OnCommand(kCmdPrzyczynyWszystkich, [this] { ShowForAll(true); });
  OnCommand(kCmdPrzyczynyKonta, [this] { ShowForCurrent(true); });
  OnCommand(kControlBledneWydruk, [this] { lista_.PrintGrid(); });
  OnControl(kControlBledneKontynuacja, ui::Event::kChanged, [this] { OnChoice(); });
}

ui::DialogTemplate CPrzeniesienieBOBledneDane::Template() const {
  return PageTemplate(
      L"Przenoszenie bilansu zamknięcia - analiza danych - wykryte nieprawidłowości",
      ui::Column(
          {ui::Label(L"UWAGA! Podczas analizy danych wykryto nieprawidłowości.").WithFont(ui::Font::kBold),
           ui::Label(L"Lista nieprawidłowości:"), ui::Slot(kControlPrzenoszenieSiatka).Grow().Height(8),
           ui::Row({ui::Link(kCmdPrzyczynyWszystkich, L"Potencjalne przyczyny niezgodności sald"),
                    ui::Stretch(),
                    ui::Link(kCmdPowiazaniaWszystkich, L"Nieprawidłowo powiązane rozrachunki")}),
           ui::Row({ui::Label(L"Zalecane działanie:", 2101),
                    ui::Link(kControlBledneWydruk, L"wydruk listy nieprawidłowości"),
                    ui::Label(L", przerwanie kreatora i sprawdzenie nieprawidłowości.", 2102)})
               .Spacing(0),
           ui::Label(L"W przypadku kontynuowania należy wybrać jedną z poniższych opcji:", 2103),
           ui::Combo(kControlBledneKontynuacja), ui::Check(kControlPrzenoszenieOpcja, kKorekta)}));
}

void CPrzeniesienieBOBledneDane::SubclassControls() {
  const CDrvColInfo columns[] = {
      {.expression = L"ko_Id", .use = ColumnUse::kData},
      {.expression = L"dko_Konto", .caption = L"Konto", .width = 60, .fit = true},
      {.expression = L"ko_Nazwa", .caption = L"Nazwa", .width = 90, .stretch = true},
      Mark(L"RI2", L"Zgodność sald", L"ZS"),
      Mark(L"RI1", L"Poprawność powiązań rozrachunków", L"PP"),
      Balance(L"SaldoWn", L"Saldo Wn"),
      Balance(L"SaldoMa", L"Saldo Ma"),
      Balance(L"SaldoRozWn", L"Saldo Wn (rozrachunki)", L"Saldo Wn (R)"),
      Balance(L"SaldoRozMa", L"Saldo Ma (rozrachunki)", L"Saldo Ma (R)"),
  };
  const CDrvTableInfo key[] = {{.key_column = L"ko_Id"}};
  const Kontekst& context = PodajKontekst();
  com::Require(context.analiza, E_POINTER);
  lista_.SetMainRecordset(context.analiza);
  lista_.SetConfig({.title = L"Konta, na których wykryto nieprawidłowości", .multi_select = false}, columns,
                   key, PodajInstancje(), L"Konta, na których wykryto nieprawidłowości");
  lista_.SetTitle(base::Format(L"Przenoszenie bilansu zamknięcia roku %ls - wykryte nieprawidłowości",
                               context.symbol_roku_poprzedniego));
  lista_.SetViewAppendMenu(
      {{.text = L"Konta",
        .items = {kPrzyczynyKonta, kPowiazaniaKonta, {}, kPrzyczynyWszystkich, kPowiazaniaWszystkich}}},
      0);
  lista_.Init(*this, kControlPrzenoszenieSiatka);

  auto& choices = Get<CComboBox>(kControlBledneKontynuacja);
  choices.AddItem(
      {L"przenieś bilans zamknięcia wszystkich kont (nieprawidłowe również)", Kontekst::kPrzeniesWszystkie});
  choices.AddItem({L"nie przenoś bilansu zamknięcia kont, dla których wykryto niezgodność sald",
                   Kontekst::kPominNiezgodneSalda});
  choices.AddItem(
      {L"nie przenoś bilansu zamknięcia kont, dla których wykryto nieprawidłowo powiązane "
       L"rozrachunki",
       Kontekst::kPominZleRozliczone});
  choices.AddItem({L"nie przenoś bilansu zamknięcia kont, dla których wykryto jakiekolwiek nieprawidłowości",
                   Kontekst::kPominNieprawidlowe});
  Get<CButton>(kCmdPowiazaniaWszystkich).SetMenu({kPowiazaniaKonta, kPowiazaniaWszystkich});
  Get<CButton>(kCmdPrzyczynyWszystkich).SetMenu({kPrzyczynyKonta, kPrzyczynyWszystkich});
  Get(kControlPrzenoszenieOpcja).EnableWindow(false);
}

void CPrzeniesienieBOBledneDane::OnSetActive() {
  const Kontekst& context = PodajKontekst();
  auto& choices = Get<CComboBox>(kControlBledneKontynuacja);
  if (!choices.SelectData(context.kontynuacja)) choices.SetCurSel(CItemList::kNone);
  // A new analysis is a new recordset.
  lista_.ReplaceMainRecordset(context.analiza);
  const _RecordsetPtr disagreeing = context.analiza->Clone();
  disagreeing->PutFilter(L"RI2 = 0");
  niezgodnosc_sald_ = !disagreeing->IsEOF();
  sa_przyczyny_ = niezgodnosc_sald_ && HasRows(context.przyczyny);
  UpdateRounding(false);
  CPrzenoszenieBOPPage::OnSetActive();
}

ULONG CPrzeniesienieBOBledneDane::PodajPrzyciskiKreatora(const CWizardSheet& sheet) const {
  const ULONG buttons = CPrzenoszenieBOPPage::PodajPrzyciskiKreatora(sheet);
  return PodajKontekst().kontynuacja == Kontekst::kNieWybrano ? buttons & ~CWizardSheet::kNext : buttons;
}

void CPrzeniesienieBOBledneDane::OnChoice() {
  Kontekst& context = PodajKontekst();
  context.kontynuacja =
      Get<CComboBox>(kControlBledneKontynuacja).GetSelectedData().value_or(Kontekst::kNieWybrano);
  sheet()->Button(kIdWizardNext).EnableWindow(context.kontynuacja > 0);
  UpdateRounding(true);
}

void CPrzeniesienieBOBledneDane::UpdateRounding(bool set_default) {
  const LONG choice = PodajKontekst().kontynuacja;
  const bool offered = niezgodnosc_sald_ && sa_przyczyny_ &&
                       (choice == Kontekst::kPrzeniesWszystkie || choice == Kontekst::kPominZleRozliczone);
  auto& rounding = Get<CCheckBox>(kControlPrzenoszenieOpcja);
  rounding.EnableWindow(offered);
  if (!offered) {
    rounding.SetCheck(false);
  } else if (set_default) {
    rounding.SetCheck(true);
  }
}

LONG CPrzeniesienieBOBledneDane::OnWizardNext() {
  PodajKontekst().korekta_zaokraglen = Get<CCheckBox>(kControlPrzenoszenieOpcja).GetCheck() ? 1 : 0;
  return kNeighbourPage;
}

bool CPrzeniesienieBOBledneDane::MayShowCauses() {
  return SUCCEEDED(SprawdzDostep(PodajInstancje(), kAccessSettlementCauses, this));
}

void CPrzeniesienieBOBledneDane::ShowForAll(bool causes) {
  if (causes && !MayShowCauses()) return;
  const auto analyser = com::Demand<IAnalizaRozrachunkow>(PodajKontekst().analizator);
  com::Check(causes ? analyser->PokazPrzyczyny(0) : analyser->PokazNieprawidlowePowiazania(0));
}

void CPrzeniesienieBOBledneDane::ShowForCurrent(bool causes) {
  if (causes && !MayShowCauses()) return;
  if (lista_.GridByRef().GetCurrentRow() == 0) return;
  const Variant id = lista_.GetValueFromCurrentRow(L"ko_Id");
  if (id.IsNullOrEmpty()) return;
  const auto analyser = com::Demand<IAnalizaRozrachunkow>(PodajKontekst().analizator);
  com::Check(causes ? analyser->PokazPrzyczynyKonta(id.ToLong())
                    : analyser->PokazNieprawidlowePowiazaniaKonta(id.ToLong()));
}
