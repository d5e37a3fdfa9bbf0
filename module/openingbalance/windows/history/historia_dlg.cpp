#include "module/openingbalance/windows/history/historia_dlg.h"

#include "module/resources/bilans_otwarcia_dialog.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/tessaran/windows/dialog/flg_dialog.h"
#include "platform/tessaran/windows/grid/list_cnt.h"
#include "platform/ui/controls/lists.h"

namespace {

constexpr TextView kTytul = L"Historia bilansu otwarcia";
constexpr LONG kDowolnaZmiana = -1;

// As the change log keeps them.
constexpr wchar_t kTypyZmian[] = L"Zatwierdzenie\nKorekta\nUtworzenie\nPrzeniesienie";
constexpr wchar_t kStrony[] = L"1\tWinien\n2\tMa";
constexpr wchar_t kTypySzczegolow[] = L"Zmiana wartości\nDodano zapis\nUsunieto zapis\nZmiana rozrachunku";

CString DayOf(const Variant& date) {
  if (date.vt() != VT_DATE) return {};
  const base::DateParts parts = date.ToDate().Parts();
  return base::Format(L"%04d-%02d-%02d", parts.year, parts.month, parts.day);
}

class CHistoriaSzczegolyDlg : public CFlgDialog {
 public:
  CHistoriaSzczegolyDlg(_Recordset* details, const Variant& date, CWnd* parent)
      : CFlgDialog(kDialogHistoriaSzczegolyBO, parent),
        details_(details),
        title_(CString(kTytul) + L" z " + DayOf(date)) {
    SetHelpTopic(L"Okno_Historia_bilansu_otwarcia");
    SetFlxProfileSection(L"HistoriaBOSzczegoly");
  }

  ui::DialogTemplate Template() const override {
    return {.caption = title_,
            .body = ui::Slot(kControlHistoriaSiatka).Grow().Height(10),
            .buttons = ui::CloseButtons(),
            .size = {720, 400}};
  }

 protected:
  void SubclassControls() override {
    const CDrvColInfo columns[] = {
        {.expression = L"Ident", .use = ColumnUse::kData},
        {.expression = L"Konto", .caption = L"Konto", .width = 60},
        {.expression = L"Strona",
         .caption = L"Strona",
         .width = 30,
         .cell = CellType::kChoice,
         .choices = kStrony},
        {.expression = L"Typ",
         .caption = L"Typ",
         .width = 70,
         .stretch = true,
         .cell = CellType::kChoice,
         .choices = kTypySzczegolow},
        {.expression = L"StanPrzed", .caption = L"Stan przed", .width = 50, .cell = CellType::kAmount},
        {.expression = L"StanPo", .caption = L"Stan po", .width = 50, .cell = CellType::kAmount},
    };
    const CDrvTableInfo key[] = {{.key_column = L"Ident"}};
    list_.SetMainRecordset(details_);
    list_.SetConfig({.title = title_, .multi_select = false}, columns, key, nullptr, L"HistoriaBOSzczegoly");
    list_.Init(*this, kControlHistoriaSiatka);
  }

 private:
  _RecordsetPtr details_;
  CString title_;
  CListCnt list_;
};

class CHistoriaDlg : public CFlgDialog {
 public:
  CHistoriaDlg(BO::IHistBO& history, CWnd* parent)
      : CFlgDialog(kDialogHistoriaBO, parent), history_(history), changes_(history.PodajHistorie()) {
    SetHelpTopic(L"Okno_Historia_bilansu_otwarcia");
    SetFlxProfileSection(L"HistoriaBO");
    OnControl(kControlTypZmianyBO, ui::Event::kChanged, [this] { ApplyFilter(); });
    OnControl(kLinkSzczegolyZmianyBO, ui::Event::kClicked, [this] { ShowDetails(); });
    OnCommand(kLinkSzczegolyZmianyBO, [this] { ShowDetails(); });
  }

  ui::DialogTemplate Template() const override {
    return {.caption = CString(kTytul),
            .body = ui::Column({
                ui::Row({ui::Field(L"Lista zmian BO &typu:", ui::Combo(kControlTypZmianyBO).Width(20)),
                         ui::Stretch(), ui::Link(kLinkSzczegolyZmianyBO, L"&Szczegóły")}),
                ui::Slot(kControlHistoriaSiatka).Grow().Height(10),
            }),
            .buttons = ui::CloseButtons(),
            .size = {760, 420}};
  }

 protected:
  void SubclassControls() override {
    const CDrvColInfo columns[] = {
        {.expression = L"Ident", .use = ColumnUse::kData},
        // As wide as its longest kind, "Zatwierdzenie".
        {.expression = L"Typ",
         .caption = L"Typ",
         .width = 70,
         .cell = CellType::kChoice,
         .choices = kTypyZmian},
        {.expression = L"Modyfikowal", .caption = L"Kto modyfikował", .width = 80},
        {.expression = L"DataModyfikacji", .caption = L"Data", .width = 60},
        {.expression = L"Hid", .caption = L"Stanowisko", .width = 100, .stretch = true},
    };
    const CDrvTableInfo key[] = {{.key_column = L"Ident"}};
    list_.SetMainRecordset(changes_);
    list_.SetConfig({.title = CString(kTytul), .multi_select = false}, columns, key, nullptr, L"HistoriaBO");
    list_.SetViewAppendMenu({}, kLinkSzczegolyZmianyBO);
    list_.Init(*this, kControlHistoriaSiatka);
  }

  void OnLoadData(CFlgDataExchange& dx) override {
    CB_ResetContent(dx, kControlTypZmianyBO);
    CB_Add(dx, kControlTypZmianyBO, L"(dowolna)", kDowolnaZmiana);
    for (LONG type = kZatwierdzenieBO; type <= kPrzeniesienieBO; ++type)
      CB_Add(dx, kControlTypZmianyBO, base::Split(kTypyZmian, L'\n').at(type), type);
    DLX_CBIdent(dx, kControlTypZmianyBO, filter_);
  }

 private:
  void ApplyFilter() {
    filter_ = Get<CComboBox>(kControlTypZmianyBO).GetSelectedData().value_or(kDowolnaZmiana);
    changes_->PutFilter(filter_ == kDowolnaZmiana ? Variant(LONG{0})
                                                  : Variant(base::Format(L"Typ=%ld", filter_)));
    list_.RefreshGrid();
  }

  void ShowDetails() {
    Variant id;
    if (!list_.GridByRef().GetID(id)) return;
    const LONG type = list_.GetValueFromCurrentRow(L"Typ").LongOr(-1);
    const Variant date = list_.GetValueFromCurrentRow(L"DataModyfikacji");
    if (type != kKorektaBO && type != kPrzeniesienieBO) {
      ui::ShowMessage({.owner = this,
                       .caption = L"Szczegóły zmiany",
                       .text = L"Opcja dostępna dla wpisów typu \"Korekta\" oraz \"Przeniesienie\"",
                       .style = MB_OK | MB_ICONINFORMATION});
      return;
    }
    CHistoriaSzczegolyDlg(history_.PodajSzczegolyZmiany(id), date, this).DoModal();
  }

  BO::IHistBO& history_;
  _RecordsetPtr changes_;
  CListCnt list_;
  LONG filter_ = kDowolnaZmiana;
};

}  // namespace

void RunHistoriaBODlg(BO::IHistBO& history, CWnd* parent) { CHistoriaDlg(history, parent).DoModal(); }
