#include "app/components/openingbalance/settlement_window.h"

#include "module/api/errors.h"
#include "module/api/openingbalance/settlement_windows.h"
#include "platform/base/format.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/windows/dialog/flg_dialog.h"
#include "platform/tessaran/windows/grid/list_cnt.h"
#include "platform/ui/controls/edits.h"

namespace app {
namespace {

constexpr UINT kDialogRozrachunkiKonta = 2140;
constexpr UINT kDialogDokument = 2141;
constexpr UINT kControlDokumenty = 2021;
constexpr UINT kLinkDodaj = 2113;
constexpr UINT kLinkPopraw = 2114;
constexpr UINT kLinkUsun = 2115;
constexpr UINT kControlNumer = 1002;
constexpr UINT kControlData = 1003;
constexpr UINT kControlTermin = 1004;
constexpr UINT kControlWartosc = 1005;

// Documents made in a balance are a receivable on the debit side and a liability on the credit side.
constexpr LONG kNaleznosc = 39;
constexpr LONG kZobowiazanie = 40;

bool IsInBalance(LONG status) { return status != kDokumentOdlaczony && status != kDokumentUsuniety; }

struct Document {
  CString number;
  base::DateTime date;
  Variant due = Variant::Null();
  base::Money value;
};

// One document's number, dates and value in PLN.
class CDokumentDlg : public CFlgDialog {
 public:
  CDokumentDlg(Document& document, CWnd* owner) : CFlgDialog(kDialogDokument, owner), document_(document) {}

  ui::DialogTemplate Template() const override {
    return {.caption = L"Dokument rozrachunku",
            .body = ui::Form({
                ui::Field(L"&Numer:", ui::Edit(kControlNumer).Width(24)),
                ui::Field(L"&Data:", ui::DateEdit(kControlData)),
                ui::Field(L"&Termin płatności:", ui::DateEdit(kControlTermin)),
                ui::Field(L"&Wartość w PLN:", ui::AmountEdit(kControlWartosc).Width(16)),
            }),
            .buttons = ui::OkCancelButtons()};
  }

 protected:
  void OnLoadData(CFlgDataExchange& dx) override {
    DLV_MaxChars(dx, kControlNumer, 50);
    DLX_Text(dx, kControlNumer, document_.number);
    Get<CDateEdit>(kControlData).SetDate(document_.date);
    if (document_.due.vt() == VT_DATE) Get<CDateEdit>(kControlTermin).SetDate(document_.due.ToDate());
    Get<CAmountEdit>(kControlWartosc).SetAmount(document_.value);
  }

  void OnSaveData(CFlgDataExchange& dx) override {
    DV_Required(dx, kControlNumer, L"Proszę podać numer dokumentu.");
    DSX_Text(dx, kControlNumer, document_.number);
    if (const std::optional<base::DateTime> date = Get<CDateEdit>(kControlData).GetDate()) {
      document_.date = *date;
    } else {
      dx.AddError(kControlData, L"Proszę podać datę dokumentu.");
    }
    const std::optional<base::DateTime> due = Get<CDateEdit>(kControlTermin).GetDate();
    document_.due = due ? Variant(*due) : Variant::Null();
    const base::Money value = Get<CAmountEdit>(kControlWartosc).GetAmount().value_or(base::Money());
    if (value <= base::Money()) dx.AddError(kControlWartosc, L"Wartość dokumentu musi być większa od zera.");
    document_.value = value;
  }

 private:
  Document& document_;
};

class CRozrachunkiKontaDlg : public CFlgDialog {
 public:
  CRozrachunkiKontaDlg(RozrachunkiBO& documents, TextView account, LONG side, bool editable,
                       std::optional<base::Money> offered)
      : CFlgDialog(kDialogRozrachunkiKonta),
        documents_(documents),
        account_(account),
        side_(side),
        offered_(offered) {
    SetReadOnly(!editable);
    SetAsksBeforeDiscarding(false);
    OnControl(kLinkDodaj, ui::Event::kClicked, [this] { Add(); });
    OnControl(kLinkPopraw, ui::Event::kClicked, [this] { Edit(); });
    OnControl(kLinkUsun, ui::Event::kClicked, [this] { Remove(); });
    OnCommand(kLinkDodaj, [this] { Add(); });
    OnCommand(kLinkPopraw, [this] { Edit(); });
    OnCommand(kLinkUsun, [this] { Remove(); });
    OnUpdateCommand(kLinkDodaj, [this](CCmdUI& state) { state.Enable(!IsReadOnly()); });
    for (const UINT id : {kLinkPopraw, kLinkUsun}) {
      OnUpdateCommand(id, [this](CCmdUI& state) { state.Enable(!IsReadOnly() && CurrentId()); });
    }
    SetAccelerators({{{VK_INSERT}, kLinkDodaj}, {{VK_DELETE}, kLinkUsun}});
  }

  ui::DialogTemplate Template() const override {
    return {.caption = base::Format(L"Rozrachunki konta %ls – strona %ls", account_,
                                    side_ == kStronaWn ? L"Wn" : L"Ma"),
            .body = ui::Column({
                ui::Row({ui::Link(kLinkDodaj, L"&Dodaj", ui::Icon::kAdd),
                         ui::Link(kLinkPopraw, L"&Popraw", ui::Icon::kEdit),
                         ui::Link(kLinkUsun, L"&Usuń z bilansu", ui::Icon::kDelete), ui::Stretch()}),
                ui::Slot(kControlDokumenty).Grow().Height(8),
            }),
            .buttons = ui::CloseButtons(),
            .size = {760, 380}};
  }

  bool changed() const { return changed_; }

 protected:
  void SubclassControls() override {
    const CDrvColInfo columns[] = {
        {.expression = L"nzf_Id", .use = ColumnUse::kData},
        {.expression = L"nzf_NumerPelny", .caption = L"Numer", .width = 120, .stretch = true},
        {.expression = L"nzf_Data", .caption = L"Data", .width = 44},
        {.expression = L"nzf_TerminPlatnosci", .caption = L"Termin płatności", .width = 44},
        {.expression = L"WartoscBilansowa",
         .caption = L"Wartość w bilansie",
         .width = 60,
         .cell = CellType::kAmount,
         .summed = true},
    };
    const CDrvTableInfo key[] = {{.key_column = L"nzf_Id"}};
    list_.SetSummaryGrid(true);
    list_.SetMainRecordset(Shown());
    list_.SetConfig({.title = L"Rozrachunki konta",
                     .multi_select = false,
                     .empty_text = L"Konto nie ma po tej stronie rozrachunków w bilansie otwarcia."},
                    columns, key, nullptr, L"");
    list_.SetViewAppendMenu({}, kLinkPopraw);
    list_.Init(*this, kControlDokumenty);
  }

 private:
  // The side's documents that are in the balance, with what they count for in it.
  _RecordsetPtr Shown() const {
    const _RecordsetPtr rows = ado::NewRecordset();
    rows->AppendField(L"nzf_Id", adInteger);
    rows->AppendField(L"nzf_NumerPelny", adVarChar, 50);
    rows->AppendField(L"nzf_Data", adDBTimeStamp);
    rows->AppendField(L"nzf_TerminPlatnosci", adDBTimeStamp);
    rows->AppendField(L"WartoscBilansowa", adCurrency);
    rows->OpenFabricated();
    _RecordsetPtr all;
    com::Check(documents_.PodajDokumenty(&all));
    const _RecordsetPtr walk = all->Clone();
    for (_Recordset& document : CRsRange(walk)) {
      if (document.GetValue(L"Konto").TextOr(L"") != account_ ||
          document.GetValue(L"Strona").LongOr(0) != side_ ||
          !IsInBalance(document.GetValue(L"Status").LongOr(kDokumentUsuniety))) {
        continue;
      }
      rows->AddNew();
      for (const TextView column : {L"nzf_Id", L"nzf_NumerPelny", L"nzf_Data", L"nzf_TerminPlatnosci"})
        rows->PutValue(column, document.GetValue(column));
      rows->PutValue(L"WartoscBilansowa", document.GetValue(L"WartoscBilansowa"));
      rows->Update();
    }
    return rows;
  }

  std::optional<LONG> CurrentId() const {
    Variant id;
    if (!list_.IsWindow() || !list_.GridByRef().GetID(id) || id.vt() != VT_I4) return std::nullopt;
    return id.ToLong();
  }

  void Show(std::optional<LONG> current) {
    list_.ReplaceMainRecordset(Shown());
    if (current) list_.GridByRef().MoveToID(Variant(*current));
  }

  // The component's recordset, on the document.
  _Recordset& Row(LONG id) {
    _RecordsetPtr all;
    com::Check(documents_.PodajDokumenty(&all));
    for (_Recordset& document : CRsRange(all)) {
      if (document.GetValue(L"nzf_Id").ToLong() == id) return *all;
    }
    throw _com_error(kErrDokumentNieWBilansie);
  }

  void Write(_Recordset& row, const Document& document) {
    row.PutValue(L"nzf_NumerPelny", document.number);
    row.PutValue(L"nzf_Data", document.date);
    row.PutValue(L"nzf_TerminPlatnosci", document.due);
    row.PutValue(L"nzf_WartoscWaluta", document.value);
    row.PutValue(L"nzf_WartoscPierwotnaWaluta", document.value);
    row.PutValue(L"WartoscBilansowa", document.value);
    row.Update();
    com::Check(documents_.Przelicz(row.GetValue(L"nzf_Id").ToLong()));
    changed_ = true;
  }

  void Add() {
    if (IsReadOnly()) return;
    com::Check(documents_.DodajDokument(account_, side_, side_ == kStronaWn ? kNaleznosc : kZobowiazanie));
    _RecordsetPtr all;
    com::Check(documents_.PodajDokumenty(&all));
    const LONG id = all->GetValue(L"nzf_Id").ToLong();
    Document document{.date = all->GetValue(L"nzf_Data").ToDate(), .value = offered_.value_or(base::Money())};
    if (CDokumentDlg(document, this).DoModal() != IDOK) {
      Variant bookmark;
      com::Check(documents_.Odlacz(account_, side_, id, &bookmark));
      return;
    }
    offered_.reset();
    Write(Row(id), document);
    Show(id);
    // On the link, the next Enter would begin another document.
    list_.SetFocus();
  }

  void Edit() {
    const std::optional<LONG> id = CurrentId();
    if (!id || IsReadOnly()) return;
    if (!com::Check(documents_.MoznaEdytowac(*id))) {
      ui::ShowMessage({.owner = this,
                       .caption = L"Rozrachunki",
                       .text =
                           L"Ten dokument nie powstał w bilansie otwarcia albo jest już spłacony: nie można "
                           L"go zmienić.",
                       .style = MB_OK | MB_ICONEXCLAMATION});
      return;
    }
    _Recordset& row = Row(*id);
    Document document{.number = row.GetValue(L"nzf_NumerPelny").TextOr(L""),
                      .date = row.GetValue(L"nzf_Data").ToDate(),
                      .due = row.GetValue(L"nzf_TerminPlatnosci"),
                      .value = row.GetValue(L"WartoscBilansowa").MoneyOr({})};
    if (CDokumentDlg(document, this).DoModal() != IDOK) return;
    Write(Row(*id), document);
    Show(id);
  }

  void Remove() {
    const std::optional<LONG> id = CurrentId();
    if (!id || IsReadOnly()) return;
    if (ui::ShowMessage({.owner = this,
                         .caption = L"Rozrachunki",
                         .text = L"Czy usunąć dokument z bilansu otwarcia?",
                         .style = MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2}) != IDYES) {
      return;
    }
    Variant bookmark;
    com::Check(documents_.Odlacz(account_, side_, *id, &bookmark));
    changed_ = true;
    Show(std::nullopt);
  }

  RozrachunkiBO& documents_;
  CString account_;
  LONG side_;
  CListCnt list_;
  bool changed_ = false;
  std::optional<base::Money> offered_;
};

}  // namespace

bool RunRozrachunkiKontaDlg(RozrachunkiBO& documents, TextView account, LONG side, bool editable,
                            std::optional<base::Money> offered) {
  CRozrachunkiKontaDlg dialog(documents, account, side, editable, offered);
  dialog.DoModal();
  return dialog.changed();
}

}  // namespace app
