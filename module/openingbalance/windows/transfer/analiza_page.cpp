#include "module/openingbalance/windows/transfer/analiza_page.h"

#include "module/api/openingbalance/settlement_analysis.h"
#include "module/resources/transfer_wizard.h"
#include "platform/ui/message_box.h"
#include "platform/ui/waiting/wait_cursor.h"

namespace {

constexpr TextView kOpisZgodnosci =
    L"wynikających z zapisów na kontach z saldami kont rozrachunkowych wynikających\nz wartości bilansowej "
    L"rozrachunków powiązanych z zapisami na tych kontach\n(w bilansie otwarcia lub w dekretach księgowych);";

constexpr TextView kOpisPowiazan =
    L"rozrachunku w zależności do typu konta rozrachunkowego, strony konta oraz\nwartości zapisu na koncie - "
    L"kwota dodatnia/ujemna); proces ten będzie dotyczył\nrozrachunków pozostających jako nierozliczone na "
    L"koniec poprzedniego roku\nobrotowego powiązanych z zapisami na kontach w poprzednim roku "
    L"obrotowym\n(w bilansie otwarcia lub w dekretach księgowych).";

constexpr TextView kOpisPrzyczyn =
    L"W przypadku wystąpienia niezgodności sald zostanie wykonana dodatkowa analiza\ndanych pod kątem "
    L"potencjalnych przyczyn tych niezgodności uwzględniająca wszystkie\nrozrachunki powiązane z zapisami na "
    L"kontach w poprzednim roku obrotowym.";

// What the link "reguły integralności" explains, in the program itself: the two checks of the analysis.
constexpr TextView kRegulyIntegralnosci =
    L"Przed przeniesieniem bilansu zamknięcia kreator sprawdza dwie reguły integralności kont "
    L"rozrachunkowych:\n\n"
    L"1. Zgodność sald. Saldo konta rozrachunkowego na koniec poprzedniego roku obrotowego, wynikające z "
    L"zapisów na koncie (w bilansie otwarcia i w dekretach księgowych), musi być równe wartości bilansowej "
    L"nierozliczonych rozrachunków powiązanych z tymi zapisami.\n\n"
    L"2. Poprawność powiązań. Rozrachunek powiązany z zapisem musi mieć typ odpowiedni do konta "
    L"rozrachunkowego, strony zapisu i znaku kwoty: należności i wypłaty stoją po stronie Wn, zobowiązania "
    L"i wpłaty po stronie Ma.\n\n"
    L"Konta, które nie spełniają którejś z reguł, kreator pokazuje w następnym kroku wraz z potencjalnymi "
    L"przyczynami niezgodności.";

ui::Item Point(ui::Item heading, TextView rest, ui::Item description) {
  // A dash before the first line, the lines under it indented.
  return ui::Column({ui::Row({ui::Label(L"-"), std::move(heading), ui::Label(rest)}).Spacing(6),
                     ui::Column({std::move(description)}).Margins(13, 0)})
      .Spacing(2);
}

// A read-only copy of what the analyser answered.
_RecordsetPtr Rows(const com::Ptr<IUnknown>& result) { return com::Demand<_Recordset>(result)->Clone(); }

}  // namespace

bool SaNieprawidlowosci(const CPrzenoszenieBOKontekst& context) {
  return context.analiza && context.analiza->GetRecordCount() != 0;
}

CPrzeniesienieBOAnaliza::CPrzeniesienieBOAnaliza(IFlgInstance* instance)
    : CPrzenoszenieBOPPage(instance, kDialogPrzenoszenieBOAnaliza) {
  OnCommand(kControlAnalizaReguly, [this] {
    ui::ShowMessage({.owner = this,
                     .caption = L"Reguły integralności",
                     .text = CString(kRegulyIntegralnosci),
                     .style = MB_OK | MB_ICONINFORMATION});
  });
}

ui::DialogTemplate CPrzeniesienieBOAnaliza::Template() const {
  return PageTemplate(
      L"Przenoszenie bilansu zamknięcia - analiza danych",
      ui::Column(
          {ui::Label(L"W kolejnym kroku zostanie przeprowadzona analiza danych pod kątem:"),
           Point(ui::Label(L"zgodności sald", kControlAnalizaZgodnosc).WithFont(ui::Font::kBold),
                 L"kont rozrachunkowych na koniec poprzedniego roku obrotowego", ui::Label(kOpisZgodnosci)),
           Point(ui::Label(L"poprawności powiązań rozrachunków", kControlAnalizaPowiazania)
                     .WithFont(ui::Font::kBold),
                 L"z zapisami na kontach (odpowiedni typ", ui::Label(kOpisPowiazan, kControlAnalizaOpis)),
           ui::Label(kOpisPrzyczyn),
           ui::Row({ui::Label(L"W trakcie analizy uwzględnione zostaną tzw. "),
                    ui::Link(kControlAnalizaReguly, L"reguły integralności"), ui::Label(L".")})
               .Spacing(0),
           ui::Label(L"Operacja ta może być długotrwała.")}));
}

LONG CPrzeniesienieBOAnaliza::OnWizardNext() {
  CPrzenoszenieBOKontekst& context = PodajKontekst();
  {
    const CWaitCursor wait;
    const CString condition = context.WarunekKontRozrachunkowych(PodajPolaczenie());
    const com::Ptr<IAnalizaRozrachunkow> analyser = com::Demand<IAnalizaRozrachunkow>(context.analizator);
    com::Ptr<IUnknown> analysis;
    com::Check(analyser->AnalizujKonta(0, condition, &analysis));
    context.analiza = Rows(analysis);
    // Every later reader sees only the accounts with an irregularity.
    context.analiza->PutFilter(L"RI1 = 0 OR RI2 = 0");
    if (!context.analiza->IsEOF()) {
      com::Ptr<IUnknown> causes;
      com::Check(analyser->AnalizujPrzyczyny(condition, &causes));
      context.przyczyny = Rows(causes);
    } else {
      // Those of an earlier analysis would keep documents of these accounts where they are.
      context.przyczyny = nullptr;
    }
  }
  return SaNieprawidlowosci(context) ? kNeighbourPage : static_cast<LONG>(kDialogPrzenoszenieBOPostep);
}
