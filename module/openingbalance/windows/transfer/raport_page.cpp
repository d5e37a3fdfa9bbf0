#include "module/openingbalance/windows/transfer/raport_page.h"

#include "module/openingbalance/object/bilans_otwarcia.h"
#include "module/resources/transfer_wizard.h"
#include "platform/base/format.h"
#include "platform/ui/controls/buttons.h"

namespace {

constexpr TextView kTytul = L"Raport z przeniesienia bilansu zamknięcia";

struct Status {
  UINT control;
  StanPrzeniesieniaBO state;
  TextView name;
};

constexpr Status kStatuses[] = {
    {kControlRaportPoprawne, kPrzeniesionePoprawnie, L"przeniesiony poprawnie (P)"},
    {kControlRaportOstrzezenie, kPrzeniesioneZOstrzezeniem, L"przeniesiony z ostrzeżeniem (O)"},
    {kControlRaportBlad, kPrzeniesioneZBledem, L"przeniesiony z błędem (B)"},
    {kControlRaportNieprzeniesione, kNieprzeniesione, L"nieprzeniesiony (N)"},
};

CString UserName(IFlgInstance* instance) {
  const com::Ptr<IFlgSessionInfo> session = com::Query<IFlgSessionInfo>(instance);
  com::Require(session, E_POINTER);
  CString name;
  com::Check(session->GetUserName(&name));
  return name;
}

}  // namespace

CPrzeniesienieBORaport::CPrzeniesienieBORaport(IFlgInstance* instance)
    : CPrzenoszenieBOPPage(instance, kDialogPrzenoszenieBORaport) {
  for (const Status& status : kStatuses)
    OnControl(status.control, ui::Event::kChanged, [this] { OnStatusChanged(); });
  OnCommand(kControlRaportDrukuj, [this] { lista_.PrintGrid(); });
}

ui::DialogTemplate CPrzeniesienieBORaport::Template() const {
  const auto box = [](const Status& status, TextView text) { return ui::Check(status.control, text); };
  return PageTemplate(
      L"Przenoszenie bilansu zamknięcia - raport z przeniesienia",
      ui::Column({ui::Row({ui::Label(L"Status:"),
                           ui::Column({box(kStatuses[0], L"przeniesiony &poprawnie (P)"),
                                       box(kStatuses[1], L"przeniesiony z &ostrzeżeniem (O)")}),
                           ui::Column({box(kStatuses[2], L"przeniesiony z &błędem (B)"),
                                       box(kStatuses[3], L"&nieprzeniesiony (N)")})}),
                  ui::Column({ui::Label(L"", kControlRaportTytul).WithFont(ui::Font::kBold),
                              ui::Label(L"", kControlRaportPodtytul).WithFont(ui::Font::kMuted)})
                      .Spacing(2),
                  ui::Slot(kControlPrzenoszenieSiatka).Grow().Height(10),
                  ui::Row({ui::Check(kControlPrzenoszenieOpcja, L"Otwórz bilans otwarcia do &edycji"),
                           ui::Stretch(), ui::Link(kControlRaportDrukuj, L"Drukuj raport")})}));
}

void CPrzeniesienieBORaport::SubclassControls() {
  const CDrvColInfo columns[] = {
      {.expression = L"Konto", .caption = L"Konto", .width = 60, .fit = true},
      {.expression = L"NazwaKonta", .caption = L"Nazwa", .width = 140},
      {.expression = L"Stan",
       .caption = L"Status przeniesienia bilansu zamknięcia",
       .short_caption = L"S",
       .width = 24,
       .cell = CellType::kChoice,
       .choices = L"P\nO\nB\nN"},
      {.expression = L"Opis", .caption = L"Opis", .width = 200, .stretch = true},
  };
  CPrzenoszenieBOKontekst& context = PodajKontekst();
  CCoBilansOtwarcia& owner = *context.wlasciciel;
  // A run that failed before it began its report leaves an empty one.
  if (!owner.raport()) owner.WyczyscRaportPrzeniesienia();
  lista_.SetMainRecordset(owner.raport());
  lista_.SetConfig({.title = CString(kTytul), .multi_select = false}, columns, {}, PodajInstancje(), kTytul);
  lista_.Init(*this, kControlPrzenoszenieSiatka);
  const CString title = base::Format(L"%ls roku %ls", kTytul, context.symbol_roku_poprzedniego);
  lista_.SetTitle(title);
  Get(kControlRaportTytul).SetWindowText(title);
  info_ = base::Format(L"Bieżący rok obrotowy: %ls, Użytkownik: %ls", context.symbol_roku_biezacego,
                       UserName(PodajInstancje()));
  ShowSubtitle(L"(dowolny)");
}

void CPrzeniesienieBORaport::ShowSubtitle(TextView status) {
  const CString subtitle = info_ + L"\nStatus: " + CString(status);
  lista_.SetSubTitle(subtitle);
  Get(kControlRaportPodtytul).SetWindowText(subtitle);
}

void CPrzeniesienieBORaport::OnLoadData(CFlgDataExchange& dx) {
  DLX_Check(dx, kControlPrzenoszenieOpcja, PodajKontekst().otworz_do_edycji != 0);
  for (const Status& status : kStatuses) DLX_Check(dx, status.control, true);
}

void CPrzeniesienieBORaport::OnSetActive() {
  CPrzenoszenieBOPPage::OnSetActive();
  sheet()->Button(IDCANCEL).EnableWindow(false);
  sheet()->Button(kIdWizardBack).EnableWindow(false);
}

bool CPrzeniesienieBORaport::OnWizardFinish() {
  PodajKontekst().otworz_do_edycji = Get<CCheckBox>(kControlPrzenoszenieOpcja).GetCheck() ? 1 : 0;
  return true;
}

CPrzeniesienieBORaport::Filtr CPrzeniesienieBORaport::FiltrStanu(bool poprawne, bool ostrzezenie, bool blad,
                                                                 bool nieprzeniesione) {
  const bool checked[] = {poprawne, ostrzezenie, blad, nieprzeniesione};
  Filtr filter;
  int count = 0;
  for (std::size_t i = 0; i < std::size(kStatuses); ++i) {
    if (!checked[i]) continue;
    filter.warunek +=
        base::Format(count == 0 ? L"Stan = %ld" : L" OR Stan = %ld", static_cast<LONG>(kStatuses[i].state));
    filter.status += (count == 0 ? L"" : L", ") + CString(kStatuses[i].name);
    ++count;
  }
  if (count == 0) {
    // Matches no row.
    filter.warunek = base::Format(L"Stan = %ld", static_cast<LONG>(0x80000000));
    filter.status = L"(nie wybrano)";
  } else if (count == std::ssize(kStatuses)) {
    filter.status = L"(dowolny)";
  }
  return filter;
}

void CPrzeniesienieBORaport::OnStatusChanged() {
  const auto checked = [this](int i) { return Get<CCheckBox>(kStatuses[i].control).GetCheck(); };
  const Filtr filter = FiltrStanu(checked(0), checked(1), checked(2), checked(3));
  ShowSubtitle(filter.status);
  lista_.GetMainRecordset()->PutFilter(filter.warunek);
  lista_.RefreshGrid();
}
