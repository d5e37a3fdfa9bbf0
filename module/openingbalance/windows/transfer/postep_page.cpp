#include "module/openingbalance/windows/transfer/postep_page.h"

#include "module/api/openingbalance/bilans_otwarcia.h"
#include "module/openingbalance/object/bilans_otwarcia.h"
#include "module/openingbalance/windows/transfer/analiza_page.h"
#include "module/resources/transfer_wizard.h"
#include "platform/base/scope_exit.h"
#include "platform/com/object.h"
#include "platform/tessaran/windows/wizard/progress_ctrl.h"
#include "platform/tessaran/windows/wizard/summary_list.h"

namespace {

using Kontekst = CPrzenoszenieBOKontekst;

constexpr TextView kNiepoprawnie = L"Proces przenoszenia zakończony niepoprawnie.";

// Hears the balance's events for the page.
class Sink final : public com::Implements<IPrzenoszenieBOEvents> {
 public:
  explicit Sink(CPrzeniesienieBOPostep& page) : page_(page) {}

  HRESULT Message(TextView text) override {
    return com::Guarded([&] { page_.Message(text); });
  }
  HRESULT Percent(LONG percent) override {
    return com::Guarded([&] { page_.Percent(percent); });
  }
  HRESULT StartProgress() override {
    return com::Guarded([&] { page_.StartProgress(); });
  }
  HRESULT FinishProgress() override {
    return com::Guarded([&] { page_.FinishProgress(); });
  }
  HRESULT Start(TextView text) override {
    return com::Guarded([&] { page_.Start(text); });
  }
  HRESULT Finish(TextView text) override {
    return com::Guarded([&] { page_.Finish(text); });
  }

 private:
  CPrzeniesienieBOPostep& page_;
};

// What the chosen continuation means for the accounts with irregularities.
TextView ContinuationText(LONG choice) {
  switch (choice) {
    case Kontekst::kPrzeniesWszystkie:
      return L"Bilans zamknięcia kont, dla których wykryto nieprawidłowości, również zostanie przeniesiony.";
    case Kontekst::kPominZleRozliczone:
      return L"Bilans zamknięcia kont, dla których wykryto nieprawidłowo powiązane rozrachunki, nie zostanie "
             L"przeniesiony.";
    case Kontekst::kPominNiezgodneSalda:
      return L"Bilans zamknięcia kont, dla których wykryto niezgodność sald, nie zostanie przeniesiony.";
    case Kontekst::kPominNieprawidlowe:
      return L"Bilans zamknięcia kont, dla których wykryto nieprawidłowości, nie zostanie przeniesiony";
    default:
      return {};
  }
}

bool AnyWith(const _RecordsetPtr& analysis, TextView filter) {
  const _RecordsetPtr rows = analysis->Clone();
  rows->PutFilter(CString(filter));
  return rows->GetRecordCount() > 0;
}

}  // namespace

CPrzeniesienieBOPostep::CPrzeniesienieBOPostep(IFlgInstance* instance)
    : CPrzenoszenieBOPPage(instance, kDialogPrzenoszenieBOPostep) {}

CPrzeniesienieBOPostep::~CPrzeniesienieBOPostep() { DestroyWindow(); }

ui::DialogTemplate CPrzeniesienieBOPostep::Template() const {
  return PageTemplate(
      L"Przenoszenie bilansu zamknięcia - rozpoczęcie procesu",
      ui::Column({ui::Custom<CSummaryListBox>(kControlPostepPodsumowanie).Grow(),
                  ui::Label(L"", kControlPostepStatus), ui::Custom<CProgressCtrl>(kControlPostepPasek)}));
}

void CPrzeniesienieBOPostep::OnSetActive() {
  CPrzenoszenieBOPPage::OnSetActive();
  sheet()->Button(kIdWizardNext).SetWindowText(L"Wy&konaj");
  Summarise();
}

void CPrzeniesienieBOPostep::Summarise() {
  auto& summary = Get<CSummaryListBox>(kControlPostepPodsumowanie);
  summary.SetAutoScroll(true);
  summary.ResetContent();
  summary.AddHead(summary.GetCount(), L"Podsumowanie:");
  const Kontekst& context = PodajKontekst();
  com::Require(context.analiza, E_POINTER);
  const auto item = [&summary](TextView text) { summary.AddItem(summary.GetCount(), L"", text); };
  if (context.salda_jednostronne != 0) {
    item(
        L"Bilans zamknięcia kont rozrachunkowych będzie przeniesiony jednostronnie  (w postaci salda konta, "
        L"bez podziału na obroty strony Wn oraz obroty strony Ma).");
    item(L"");
  }
  const bool wrong_links = AnyWith(context.analiza, L"RI1 = 0");
  const bool disagreement = AnyWith(context.analiza, L"RI2 = 0");
  if (wrong_links && disagreement) {
    item(
        L"Podczas analizy danych wykryto nieprawidłowości (niezgodność sald, nieprawidłowe powiązania "
        L"rozrachunków).");
  } else if (wrong_links) {
    item(L"Podczas analizy danych wykryto nieprawidłowości (nieprawidłowe powiązania rozrachunków).");
  } else if (disagreement) {
    item(L"Podczas analizy danych wykryto nieprawidłowości (niezgodność sald).");
  } else {
    item(L"Podczas analizy danych nie wykryto nieprawidłowości.");
    item(L"Proces przenoszenia bilansu zamknięcia może być kontynuowany.");
  }
  if (wrong_links || disagreement) {
    item(L"Wybrano kontynuowanie przenoszenia bilansu zamknięcia.");
    if (const TextView choice = ContinuationText(context.kontynuacja); !choice.empty()) item(choice);
    item(
        L"Ewentualne zmiany w bilansie otwarcia będzie można wprowadzić po przeniesieniu bilansu "
        L"zamknięcia.\nIstnieje także możliwość podjęcia kolejnej próby przeniesienia bilansu zamknięcia "
        L"kont, "
        L"dla których");
    item(
        L"wykryto nieprawidłowości, o ile w bieżącym roku obrotowym nie istnieje bilans otwarcia tych "
        L"kont\n(zrezygnowano z przeniesienia lub po przeniesieniu bilans otwarcia został usunięty). ");
  }
  summary.AddItem(summary.GetCount(), L"  ", L"");
}

bool CPrzeniesienieBOPostep::OnKillActive() {
  sheet()->Button(kIdWizardNext).SetWindowText(kDalej);
  return true;
}

LONG CPrzeniesienieBOPostep::OnWizardNext() {
  if (wykonano_) return kNeighbourPage;
  sheet()->SetWindowText(L"Przenoszenie bilansu zamknięcia - przebieg procesu");
  Pump();
  Run();
  wykonano_ = true;
  sheet()->SetWindowText(L"Przenoszenie bilansu zamknięcia - proces zakończony");
  return kStayOnPage;
}

LONG CPrzeniesienieBOPostep::OnWizardBack() {
  return SaNieprawidlowosci(PodajKontekst()) ? kNeighbourPage
                                             : static_cast<LONG>(kDialogPrzenoszenieBOAnaliza);
}

void CPrzeniesienieBOPostep::Run() {
  CWizardSheet& wizard = *sheet();
  for (const UINT button : {static_cast<UINT>(IDCANCEL), kIdWizardBack, kIdWizardNext})
    wizard.Button(button).EnableWindow(false);
  // Whatever the transfer does, the user can go on to the report; Cancel and Back stay disabled.
  const base::ScopeExit go_on([&wizard] {
    CWnd& next = wizard.Button(kIdWizardNext);
    next.EnableWindow(true);
    next.SetWindowText(kDalej);
    next.SetFocus();
  });
  CCoBilansOtwarcia& owner = *PodajKontekst().wlasciciel;
  ULONG cookie = 0;
  com::Check(owner.Advise(IPrzenoszenieBOEvents::kIid, com::Make<Sink>(*this), &cookie));
  const base::ScopeExit disconnect([&owner, cookie] { com::Ignore(owner.Unadvise(cookie)); });
  // A failure that the transfer raises, rather than reports, ends the run as a failed one.
  if (const HRESULT hr = com::Guarded([&] { com::Ignore(owner.Przenies()); }); FAILED(hr)) {
    const CString why = com::ErrorText(hr);
    Finish(kNiepoprawnie);
    auto& summary = Get<CSummaryListBox>(kControlPostepPodsumowanie);
    summary.AddItem(summary.GetCount(), L"", why);
  }
}

void CPrzeniesienieBOPostep::Pump() {
  if (CWizardSheet* wizard = sheet()) wizard->PumpMessages();
}

void CPrzeniesienieBOPostep::Message(TextView text) {
  Get(kControlPostepStatus).SetWindowText(text);
  Pump();
}

void CPrzeniesienieBOPostep::Percent(LONG percent) {
  Get<CProgressCtrl>(kControlPostepPasek).SetPos(percent);
  Pump();
}

void CPrzeniesienieBOPostep::StartProgress() {
  auto& bar = Get<CProgressCtrl>(kControlPostepPasek);
  bar.SetRange(0, 100);
  bar.SetPos(0);
  bar.SetStep(1);
  Pump();
}

void CPrzeniesienieBOPostep::FinishProgress() {
  Get<CProgressCtrl>(kControlPostepPasek).SetPos(100);
  Pump();
}

void CPrzeniesienieBOPostep::Start(TextView text) {
  auto& summary = Get<CSummaryListBox>(kControlPostepPodsumowanie);
  summary.AddHead(summary.GetCount(), text);
  Pump();
}

void CPrzeniesienieBOPostep::Finish(TextView text) {
  Get(kControlPostepStatus).SetWindowText(text);
  auto& summary = Get<CSummaryListBox>(kControlPostepPodsumowanie);
  summary.AddHead(summary.GetCount(), text);
  Pump();
}
