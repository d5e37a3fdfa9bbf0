#include "module/openingbalance/windows/transfer/konta_page.h"

#include "module/api/rights.h"
#include "module/host/reporting/show_messages.h"
#include "module/resources/transfer_wizard.h"
#include "platform/base/format.h"
#include "platform/tessaran/reporting/tip_msg_box.h"
#include "platform/ui/controls/buttons.h"

namespace {

constexpr TextView kOpis =
    L"W pierwszym kroku należy wybrać konta, dla których zostanie podjęta próba przeniesienia bilansu "
    L"zamknięcia z poprzedniego roku obrotowego. Przeniesienie możliwe jest dla kont nierozrachunkowych o "
    L"niezerowym saldzie na koniec poprzedniego roku lub kont rozrachunkowych, w przypadku których na koniec "
    L"poprzedniego roku istnieją nierozliczone rozrachunki powiązane z zapisami na tych kontach, o ile dla "
    L"tych kont w bieżącym roku obrotowym nie wprowadzono bilansu otwarcia.";

ui::Menu KontaMenu() {
  return {{.text = L"Konta",
           .items = {{kCmdZaznaczWszystkie, L"&Zaznacz wszystkie"},
                     {kCmdOdznaczWszystkie, L"&Odznacz wszystkie"}}}};
}

}  // namespace

CPrzeniesienieBOKonta::CPrzeniesienieBOKonta(IFlgInstance* instance)
    : CPrzenoszenieBOPPage(instance, kDialogPrzenoszenieBOKonta) {
  OnCommand(kCmdZaznaczWszystkie, [this] { konta_.SelectAll(); });
  OnCommand(kCmdOdznaczWszystkie, [this] { konta_.RemoveAll(); });
}

ui::DialogTemplate CPrzeniesienieBOKonta::Template() const {
  return PageTemplate(
      L"Przenoszenie bilansu zamknięcia - wybór kont",
      ui::Column(
          {ui::Paragraph(L"Kreator ten umożliwia przeniesienie bilansu zamknięcia z poprzedniego roku "
                         L"obrotowego jako bilansu otwarcia bieżącego roku obrotowego.",
                         kControlKontaWstep)
               .WithFont(ui::Font::kBold),
           ui::Paragraph(kOpis, kControlKontaOpis),
           ui::Label(L"Przenieś bilans zamknięcia następujących kont:"),
           ui::Slot(kControlPrzenoszenieSiatka).Grow().Height(8),
           ui::Row({ui::Link(kCmdZaznaczWszystkie, L"Zaznacz wszystkie"),
                    ui::Link(kCmdOdznaczWszystkie, L"Odznacz wszystkie")}),
           ui::Check(kControlPrzenoszenieOpcja,
                     L"Przenieś bilans zamknięcia kont rozrachunkowych jednostronnie\n(w postaci salda "
                     L"konta, bez podziału na obroty strony Wn oraz obroty strony Ma)")}));
}

void CPrzeniesienieBOKonta::SubclassControls() {
  const CDrvColInfo columns[] = {
      {.expression = L"ko_Id", .use = ColumnUse::kData},
      {.expression = L"ko_Nr", .caption = L"Konto", .width = 60, .fit = true},
      {.expression = L"ko_Nazwa", .caption = L"Nazwa", .width = 160, .stretch = true},
      {.expression = L"ko_Rozrachunkowe", .caption = L"Rozrachunkowe", .width = 52, .cell = CellType::kCheck},
  };
  const CDrvTableInfo key[] = {{.key_column = L"ko_Id"}};
  const _RecordsetPtr& accounts = PodajKontekst().konta;
  com::Require(accounts, E_POINTER);
  konta_.SetMainRecordset(accounts->Clone());
  konta_.SetConfig({.title = L"Przenoszenie bilansu zamknięcia - konta", .multi_select = false}, columns, key,
                   PodajInstancje(), L"Przenoszenie bilansu zamknięcia - konta");
  konta_.SetTitle(base::Format(
      L"Przenoszenie bilansu zamknięcia roku %ls - lista kont,\ndla których możliwe jest przeniesienie",
      PodajKontekst().symbol_roku_poprzedniego));
  konta_.SetViewAppendMenu(KontaMenu(), 0);
  konta_.Init(*this, kControlPrzenoszenieSiatka);
  konta_.SelectAll();
}

void CPrzeniesienieBOKonta::OnLoadData(CFlgDataExchange& dx) {
  // Without the right to carry one-sided balances the user still carries both sides.
  const HRESULT granted = PokazOstrzezenieKontrolki(&Get(kControlPrzenoszenieOpcja), PodajInstancje(),
                                                    kAccessOneSidedSettlements, true);
  DLX_Check(dx, kControlPrzenoszenieOpcja, SUCCEEDED(granted));
}

bool CPrzeniesienieBOKonta::OnKillActive() {
  CPrzenoszenieBOKontekst& context = PodajKontekst();
  context.wybrane_konta.clear();
  if (konta_.GetCheckedCount() == 0) {
    TipMsgBox(&Get(kControlPrzenoszenieSiatka), L"Musisz wybrać przynajmniej jedno konto.", L"Uwaga",
              MB_ICONEXCLAMATION);
    return false;
  }
  for (const Variant& id : konta_.ChoiceGrid().GetCheckedIDs()) context.wybrane_konta.push_back(id.ToLong());
  context.salda_jednostronne = Get<CCheckBox>(kControlPrzenoszenieOpcja).GetCheck() ? 1 : 0;
  return true;
}
