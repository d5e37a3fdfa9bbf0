// The batches of a currency position: the lots in which its amount in the currency came in.

#include "module/openingbalance/windows/amount/bilans_dostawy_dlg.h"

#include "module/api/errors.h"
#include "module/host/helpers/formatting.h"
#include "module/resources/bilans_otwarcia_dialog.h"
#include "platform/base/format.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/windows/dialog/flg_dialog.h"
#include "platform/tessaran/windows/grid/list_cnt.h"
#include "platform/ui/formats.h"

namespace {

constexpr TextView kTytul = L"Dostawy";

// The list's own part of the grid's context menu.
ui::Menu BatchMenu() {
  return {{.text = CString(kTytul),
           .items = {{kLinkDodajDostawe, L"&Dodaj\tInsert"},
                     {kLinkPoprawDostawe, L"&Popraw\tEnter"},
                     {kLinkUsunDostawe, L"&Usuń\tDelete"},
                     {},
                     {kCmdDostawaWGore, L"Prze&suń w górę"},
                     {kCmdDostawaWDol, L"Przesuń &w dół"}}}};
}

class CBilansDostawyDlg : public CFlgDialog {
 public:
  CBilansDostawyDlg(CCoBilansOtwarcia& balance, _Recordset* given, const DostawyPozycjiBO& position,
                    CWnd* parent)
      : CFlgDialog(kDialogDostawyBO, parent), balance_(balance), position_(position) {
    SetHelpTopic(L"Wprowadzanie_bilansu_otwarcia");
    SetFlxProfileSection(L"BilansDostawyDlg");
    SetReadOnly(position.tylko_do_odczytu);
    edited_ = given->Copy();
    PrepareNumbers(given);
    OnControl(kLinkDodajDostawe, ui::Event::kClicked, [this] { OnAdd(); });
    OnControl(kLinkPoprawDostawe, ui::Event::kClicked, [this] { OnEdit(); });
    OnControl(kLinkUsunDostawe, ui::Event::kClicked, [this] { OnDelete(); });
    OnControl(kButtonDostawaWGore, ui::Event::kClicked, [this] { Move(-1); });
    OnControl(kButtonDostawaWDol, ui::Event::kClicked, [this] { Move(1); });
    OnCommand(kLinkDodajDostawe, [this] { OnAdd(); });
    OnCommand(kLinkPoprawDostawe, [this] { OnEdit(); });
    OnCommand(kLinkUsunDostawe, [this] { OnDelete(); });
    OnCommand(kCmdDostawaWGore, [this] { Move(-1); });
    OnCommand(kCmdDostawaWDol, [this] { Move(1); });
    OnUpdateCommand(kLinkDodajDostawe, [this](CCmdUI& state) { state.Enable(!IsReadOnly()); });
    const UINT needing_a_row[] = {kLinkPoprawDostawe, kLinkUsunDostawe, kButtonDostawaWGore,
                                  kButtonDostawaWDol, kCmdDostawaWGore, kCmdDostawaWDol};
    for (const UINT id : needing_a_row) {
      OnUpdateCommand(id, [this](CCmdUI& state) { state.Enable(!IsReadOnly() && CurrentId().has_value()); });
    }
    SetAccelerators({{{VK_INSERT}, static_cast<UINT>(kLinkDodajDostawe)},
                     {{VK_DELETE}, static_cast<UINT>(kLinkUsunDostawe)},
                     {{.code = VK_RETURN, .ctrl = true}, static_cast<UINT>(IDOK)}});
  }

  ui::DialogTemplate Template() const override {
    return {.caption = L"Historia wpływów środków pieniężnych",
            .body = ui::Column({
                ui::Paragraph(Header(), kControlDostawyNaglowek),
                ui::Row({ui::Link(kLinkDodajDostawe, L"&Dodaj", ui::Icon::kAdd),
                         ui::Link(kLinkPoprawDostawe, L"&Popraw", ui::Icon::kEdit),
                         ui::Link(kLinkUsunDostawe, L"&Usuń", ui::Icon::kDelete), ui::Stretch(),
                         ui::Button(kButtonDostawaWGore, L"Prze&suń w górę"),
                         ui::Button(kButtonDostawaWDol, L"Przesuń &w dół")}),
                ui::Slot(kControlDostawySiatka).Grow().Height(8),
            }),
            .buttons = ui::OkCancelButtons(),
            .size = {760, 420}};
  }

  bool modified() const { return modified_; }
  const _RecordsetPtr& edited() const { return edited_; }

 protected:
  void SubclassControls() override {
    const CDrvColInfo columns[] = {
        {.expression = L"bor_Id", .use = ColumnUse::kData},
        {.expression = L"bor_Dokument", .caption = L"Dokument źródłowy", .width = 160, .stretch = true},
        {.expression = L"bor_Kwota",
         .caption = L"Kwota w walucie",
         .width = 80,
         .cell = CellType::kAmount,
         .summed = true},
        {.expression = L"Kurs", .caption = L"Kurs", .width = 60},
        {.expression = L"bor_LiczbaJednostek",
         .caption = L"Liczba jednostek",
         .short_caption = L"Lj.",
         .width = 30},
    };
    const CDrvTableInfo key[] = {{.key_column = L"bor_Id"}};
    list_.SetSummaryGrid(true);
    list_.SetMainRecordset(Shown());
    list_.SetConfig({.title = L"Historia wpływów środków pieniężnych.",
                     .multi_select = false,
                     .empty_text = L"Nie określono jeszcze dostaw tej pozycji."},
                    columns, key, balance_.GetInstance(), L"BO - rozbicie na dostawy");
    list_.SetSubTitle(Header());
    list_.SetViewAppendMenu(BatchMenu(), kLinkPoprawDostawe);
    list_.Init(*this, kControlDostawySiatka);
  }

  void OnSaveData(CFlgDataExchange& dx) override {
    if (!CCoBilansOtwarcia::SprawdzSumeDostaw(edited_, position_.kwota_w_walucie,
                                              CCoBilansOtwarcia::kWszystkiePozycje)) {
      dx.AddError(0, com::ErrorText(kErrBODostawyNiezgodne));
    }
  }

 private:
  CString Header() const {
    return base::Format(L"Konto: %ls, waluta: %ls, kwota w walucie: %ls.", position_.konto, position_.waluta,
                        KwotaNaTekst(position_.kwota_w_walucie));
  }

  // New batches get ids below those of all others, and order numbers after them.
  void PrepareNumbers(_Recordset* given) {
    std::optional<LONG> lowest;
    for (_Recordset& row : CRsRange(given)) {
      const LONG id = row.GetValue(L"bor_Id").ToLong();
      lowest = std::min(lowest.value_or(id), id);
      next_number_ = std::max(next_number_, row.GetValue(L"bor_LP").LongOr(0) + 1);
    }
    if (lowest) next_id_ = *lowest - 1;
  }

  // What the list shows: the batches in their order, the rate with four decimals.
  _RecordsetPtr Shown() const {
    const _RecordsetPtr rows = ado::NewRecordset();
    rows->AppendField(L"bor_Id", adInteger);
    rows->AppendField(L"bor_Dokument", adVarChar, 30);
    rows->AppendField(L"bor_Kwota", adCurrency);
    rows->AppendField(L"Kurs", adVarChar, 30);
    rows->AppendField(L"bor_LiczbaJednostek", adInteger);
    rows->OpenFabricated();
    const _RecordsetPtr ordered = edited_->Clone();
    ordered->PutSort(L"bor_LP ASC");
    for (_Recordset& row : CRsRange(ordered)) {
      rows->AddNew();
      rows->PutValue(L"bor_Id", row.GetValue(L"bor_Id"));
      rows->PutValue(L"bor_Dokument", row.GetValue(L"bor_Dokument"));
      rows->PutValue(L"bor_Kwota", row.GetValue(L"bor_Kwota"));
      rows->PutValue(L"Kurs", ui::AmountText(row.GetValue(L"bor_Kurs").MoneyOr({}), 4));
      rows->PutValue(L"bor_LiczbaJednostek", row.GetValue(L"bor_LiczbaJednostek"));
      rows->Update();
    }
    return rows;
  }

  void ShowBatches(std::optional<LONG> current) {
    list_.ReplaceMainRecordset(Shown());
    if (current) list_.GridByRef().MoveToID(Variant(*current));
  }

  std::optional<LONG> CurrentId() const {
    if (!list_.IsWindow()) return std::nullopt;
    Variant id;
    if (!list_.GridByRef().GetID(id) || id.vt() != VT_I4) return std::nullopt;
    return id.ToLong();
  }

  // Puts the edited set on the batch.
  bool Find(LONG id) {
    for (_Recordset& row : CRsRange(edited_)) {
      if (row.GetValue(L"bor_Id").ToLong() == id) return true;
    }
    return false;
  }

  // A change of batches after the exchange differences of the account were computed would leave them wrong.
  bool MayChange() {
    if (IsReadOnly()) return false;
    if (com::Check(balance_.MaRozniceKursowe(position_.konto))) {
      ui::ShowMessage({.owner = this,
                       .caption = CString(kTytul),
                       .text = L"Po naliczeniu różnic kursowych edycja dostaw jest niemożliwa.",
                       .style = MB_OK | MB_ICONEXCLAMATION});
      return false;
    }
    return true;
  }

  void OnAdd() {
    if (!MayChange()) return;
    DostawaBO batch;
    if (!RunBilansDostawaDlg(batch, position_.waluta, position_.jednostki, this)) return;
    modified_ = true;
    const LONG id = next_id_--;
    edited_->AddNew();
    edited_->PutValue(L"bor_Id", id);
    edited_->PutValue(L"bor_Dokument", batch.dokument);
    edited_->PutValue(L"bor_Kwota", batch.kwota);
    edited_->PutValue(L"bor_Kurs", batch.kurs);
    edited_->PutValue(L"bor_LiczbaJednostek", position_.jednostki);
    edited_->PutValue(L"bor_LP", next_number_++);
    edited_->Update();
    ShowBatches(id);
    // On the link, the next Enter would begin another batch.
    list_.SetFocus();
  }

  void OnEdit() {
    const std::optional<LONG> id = CurrentId();
    if (!id || !MayChange() || !Find(*id)) return;
    DostawaBO batch{.dokument = edited_->GetValue(L"bor_Dokument").TextOr(L""),
                    .kwota = edited_->GetValue(L"bor_Kwota").MoneyOr({}),
                    .kurs = edited_->GetValue(L"bor_Kurs").MoneyOr({})};
    if (!RunBilansDostawaDlg(batch, position_.waluta, position_.jednostki, this) || !Find(*id)) return;
    modified_ = true;
    edited_->PutValue(L"bor_Dokument", batch.dokument);
    edited_->PutValue(L"bor_Kwota", batch.kwota);
    edited_->PutValue(L"bor_Kurs", batch.kurs);
    edited_->Update();
    ShowBatches(id);
  }

  void OnDelete() {
    const std::optional<LONG> id = CurrentId();
    if (!id || !MayChange()) return;
    if (ui::ShowMessage({.owner = this,
                         .caption = CString(kTytul),
                         .text = L"Czy na pewno usunąc wybraną dostawę?",
                         .style = MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2}) != IDYES ||
        !Find(*id)) {
      return;
    }
    modified_ = true;
    edited_->Delete();
    ShowBatches(std::nullopt);
  }

  // Swaps the order numbers of the batch and its neighbour.
  void Move(int step) {
    const std::optional<LONG> id = CurrentId();
    if (!id || !MayChange()) return;
    const _RecordsetPtr ordered = edited_->Clone();
    ordered->PutSort(L"bor_LP ASC");
    LONG position = 0;
    for (_Recordset& row : CRsRange(ordered)) {
      ++position;
      if (row.GetValue(L"bor_Id").ToLong() == *id) break;
    }
    const LONG neighbour = position + step;
    if (neighbour < 1 || neighbour > ordered->GetRecordCount()) return;
    ordered->PutAbsolutePosition(position);
    const Variant own_number = ordered->GetValue(L"bor_LP");
    ordered->PutAbsolutePosition(neighbour);
    const LONG other_id = ordered->GetValue(L"bor_Id").ToLong();
    const Variant other_number = ordered->GetValue(L"bor_LP");
    for (const auto& [batch, number] : {std::pair{other_id, own_number}, std::pair{*id, other_number}}) {
      if (!Find(batch)) return;
      edited_->PutValue(L"bor_LP", number);
      edited_->Update();
    }
    modified_ = true;
    ShowBatches(id);
  }

  CCoBilansOtwarcia& balance_;
  DostawyPozycjiBO position_;
  _RecordsetPtr edited_;
  CListCnt list_;
  LONG next_id_ = -1;
  LONG next_number_ = 1;
  bool modified_ = false;
};

}  // namespace

_RecordsetPtr RunBilansDostawyDlg(CCoBilansOtwarcia& balance, _Recordset* given,
                                  const DostawyPozycjiBO& position, CWnd* parent) {
  CBilansDostawyDlg dialog(balance, given, position, parent);
  if (dialog.DoModal() != IDOK || !dialog.modified()) return nullptr;
  return dialog.edited();
}
