#include "module/openingbalance/windows/editor/bilans_otwarcia_dlg.h"

#include "module/api/openingbalance/settlement_windows.h"
#include "module/resources/bilans_otwarcia_dialog.h"
#include "platform/base/format.h"
#include "platform/tessaran/sql.h"
#include "platform/tessaran/windows/grid/base_cnt.h"

namespace {

constexpr TextView kTytul = L"Bilans otwarcia";

// The keys of the table, bound to the commands of a grid's container. The table carries out those that it
// has; the others find nothing to filter, select or flag in it.
const ui::Accelerators kKlawiszeTabeli = {
    {{VK_F8}, kCmdGridFilter},
    {{VK_F7}, kCmdGridFind},
    {{.code = 'F', .ctrl = true}, kCmdGridFlagComment},
    {{.code = 'K', .ctrl = true, .shift = true}, kCmdGridClearFilter},
    {{.code = 'W', .ctrl = true, .shift = true}, kCmdGridSelectAll},
};

}  // namespace

CBilansOtwarciaDlg::CBilansOtwarciaDlg(CCoBilansOtwarcia& balance, CWnd* parent)
    : CFlgObjectDlg(&balance, kDialogBilansOtwarcia, parent), balance_(balance) {
  grid_.SetHost(this);
  table_.SetAccelerators(kKlawiszeTabeli);
  SetHelpTopic(L"Wprowadzanie_bilansu_otwarcia");
  SetFlxProfileSection(L"BilansOtwarciaDlg");
  SetAccelerators({{{VK_F9}, kCmdRozrachunkiPozycji}});
  OnMessage(kMsgZmianaPozycjiBO, [this](const ui::MessageArgs&) {
    positions_changed_ = true;
    SetModified();
    return 1;
  });
  OnControl(kLinkWczytajWszystkieKonta, ui::Event::kClicked, [this] { grid_.WczytajWszystkieKonta(); });
  OnControl(kLinkUsunWszystkieZapisy, ui::Event::kClicked, [this] { UsunWszystkieZapisy(); });
  OnCommand(kCmdRozrachunkiPozycji, [this] { grid_.PokazRozrachunkiBiezacej(); });
  OnUpdateCommand(kCmdRozrachunkiPozycji, [this](CCmdUI& state) { state.Enable(AmountCellOfRow(true)); });
  OnCommand(kCmdKwotaWWalucie, [this] { grid_.KwotaWWalucie(); });
  OnUpdateCommand(kCmdKwotaWWalucie, [this](CCmdUI& state) { state.Enable(AmountCellOfRow(false)); });
  OnCommand(kCmdUsunZapisyKonta, [this] { UsunZapisyKonta(); });
  OnUpdateCommand(kCmdUsunZapisyKonta, [this](CCmdUI& state) {
    const Variant key = grid_.Wartosc(grid_.BiezacyWiersz(), L"ko_Id");
    state.Enable(CanDelete() && key.vt() == VT_I4 && key.ToLong() > 0);
  });
}

CBilansOtwarciaDlg::~CBilansOtwarciaDlg() { DestroyWindow(); }

ui::DialogTemplate CBilansOtwarciaDlg::Template() const {
  std::vector<ui::Item> buttons =
      IsReadOnly() ? ui::CloseButtons()
                   : std::vector<ui::Item>{ui::Button(IDOK, L"Zapi&sz"), ui::Button(IDCANCEL, L"Anuluj")};
  return {
      .caption = CString(kTytul),
      .body = ui::Column({
          ui::Row({ui::Label(CString(kTytul), kControlBilansOtwarciaTytul).WithFont(ui::Font::kTitle),
                   ui::Stretch(),
                   ui::Column({ui::Link(kLinkWczytajWszystkieKonta, L"Wczytaj wszystkie konta bilansowe"),
                               ui::Link(kLinkUsunWszystkieZapisy, L"Usuń wszystkie zapisy")})}),
          ui::Slot(kControlBilansOtwarciaSiatka).Grow().Height(5),
          ui::Paragraph(L"Enter i Tab przechodzą do następnej kwoty, Ins do nowego konta, F2 otwiera plan "
                        L"kont, F6 kwotę w walucie, F7 szuka konta, F11 rozrachunki.")
              .WithFont(ui::Font::kMuted),
      }),
      .buttons = std::move(buttons),
      .size = {1040, 600}};
}

// "Bilans otwarcia roku 2025"; a year that cannot be read keeps the plain title.
CString CBilansOtwarciaDlg::TitleOfYear() const {
  CString symbol;
  com::Ignore(com::Guarded([&] {
    const _RecordsetPtr year =
        Select(balance_.GetConnection(), L"SELECT robr_Symbol FROM pd_RokObrotowy WHERE robr_Id=%ld",
               balance_.GetFieldLong(L"bo_IdRoku"));
    if (year->GetRecordCount() == 1) symbol = year->GetValue(0L).TextOr(L"");
  }));
  return symbol.empty() ? CString(kTytul) : L"Bilans otwarcia roku " + symbol;
}

void CBilansOtwarciaDlg::SubclassControls() {
  grid_.OnSetReadOnly(IsReadOnly());
  approved_ = !IsReadOnly() && balance_.GetFieldLong(L"bo_Zatwierdzony") != 0;
  if (approved_) GetDescendantWindow(kLinkUsunWszystkieZapisy)->EnableWindow(false);
  const CString title = TitleOfYear();
  GetDescendantWindow(kControlBilansOtwarciaTytul)->SetWindowText(title);
  SetWindowText(title);
  com::Check(balance_.PodajSaldaKont(&accounts_));
  grid_.Zaladuj(accounts_);
  table_.Create(*this, kControlBilansOtwarciaSiatka);
  table_.SetAccessibleName(title);
  table_.SetFocus();
}

// What is being typed is stored first; a refused cell keeps the window open, with the cell to mend.
bool CBilansOtwarciaDlg::HandleApply() {
  if (grid_.TransferCurrentCell()) return CFlgObjectDlg::HandleApply();
  table_.SetFocus();
  return false;
}

void CBilansOtwarciaDlg::OnRefreshDlg() { table_.ShowRows(); }

void CBilansOtwarciaDlg::ZglosZmiane() { SendMessage(kMsgZmianaPozycjiBO, {.value = 1, .window = &table_}); }

bool CBilansOtwarciaDlg::OnContextMenu(std::optional<ui::Point> position) {
  const ui::Menu menu = {
      {.id = kCmdRozrachunkiPozycji, .text = L"&Rozrachunki\tF11"},
      {.id = kCmdKwotaWWalucie, .text = L"Kwota w &walucie\tF6"},
      {},
      {.id = kCmdUsunZapisyKonta, .text = L"&Usuń zapisy"},
  };
  RunPopupMenu(menu, *this, position);
  return true;
}

bool CBilansOtwarciaDlg::AmountCellOfRow(bool settlement) const {
  const LONG column = grid_.BiezacaKolumna();
  const int row = grid_.BiezacyWiersz();
  return (column == kKolumnaKwotaWn || column == kKolumnaKwotaMa) && row < grid_.PodajWierszDopisywania() &&
         grid_.JestKontemRozrachunkowym(row) == settlement;
}

bool CBilansOtwarciaDlg::CanDelete() const { return !approved_ && !IsReadOnly(); }

bool CBilansOtwarciaDlg::Ask(TextView text) {
  return ui::ShowMessage({.owner = this,
                          .caption = CString(kTytul),
                          .text = CString(text),
                          .style = MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2}) == IDYES;
}

void CBilansOtwarciaDlg::ReportDeleteResult(HRESULT hr) {
  const auto show = [&](TextView caption, TextView text) {
    com::Check(balance_.GetInstance()->ShowMessage(caption, text, this));
  };
  if (hr == kErrBORozrachunkiRozliczone) {
    show(L"Informacja", L"Istnieją rozrachunki rozliczone. Nie można ich usunąć.");
  } else if (hr == kErrBORozrachunekWNastepnymRoku) {
    show(L"Informacja",
         L"Nie można usunąć rozrachunku lub spłaty, ponieważ jest ona powiązana z bilansem otwarcia w jednym "
         L"z "
         L"następnych lat obrotowych.");
  } else if (FAILED(hr)) {
    show(L"Błąd", com::ErrorText(hr));
  }
}

void CBilansOtwarciaDlg::UsunWszystkieZapisy() {
  if (!CanDelete()) return;
  if (!Ask(L"Czy usunąć wszystkie zapisy?")) return;
  if (!Ask(L"Uwaga! Operacja spowoduje usunięcie wszystkich zapisów,\nłącznie z kwotami w walutach oraz "
           L"rozrachunkami\n(rozrachunki dodane zostaną usunięte, natomiast\nrozrachunki podłączone zostaną "
           L"odłączone).\n\nCzy usunąć wszystkie zapisy?")) {
    return;
  }
  ReportDeleteResult(grid_.UsunWszystkieZapisy());
  table_.ShowRows();
}

void CBilansOtwarciaDlg::UsunZapisyKonta() {
  const int row = grid_.BiezacyWiersz();
  if (!CanDelete() || row >= grid_.PodajWierszDopisywania()) return;
  const Variant number = grid_.Wartosc(row, L"ko_Nr");
  const Variant settlement = grid_.Wartosc(row, L"ko_Rozrachunkowe");
  if (number.vt() != VT_BSTR) return;
  const CString account = number.text();
  if (!Ask(base::Format(L"Czy usunąć wszystkie zapisy na koncie %ls?", account))) return;
  const CString warning =
      settlement.BoolOr(false)
          ? L"Uwaga! Operacja spowoduje usunięcie wszystkich zapisów na koncie %ls.\nRozrachunki dodane "
            L"zostaną "
            L"usunięte, natomiast rozrachunki podłączone zostaną odłączone.\n\nCzy usunąć wszystkie zapisy?"
          : L"Uwaga! Operacja spowoduje usunięcie wszystkich zapisów na koncie %ls.\n\nCzy usunąć wszystkie "
            L"zapisy?";
  if (!Ask(base::Format(warning, account))) return;
  ReportDeleteResult(grid_.UsunZapisyKonta(row));
  grid_.UstawRozniceBilansowa();
  table_.ShowRows();
}
