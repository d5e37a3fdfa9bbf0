#include "app/components/openingbalance/analysis_window.h"

#include "platform/tessaran/windows/dialog/flg_dialog.h"
#include "platform/tessaran/windows/grid/list_cnt.h"

namespace app {
namespace {

constexpr UINT kDialogAnalysedDocuments = 11053;
constexpr UINT kControlAnalysedGrid = 2021;

struct Kind {
  CString caption;
  CString title;
  CString empty_text;
  std::vector<CDrvColInfo> columns;
};

CDrvColInfo Amount(TextView field, TextView caption) {
  return {.expression = CString(field), .caption = CString(caption), .width = 44, .cell = CellType::kAmount};
}

Kind KindOf(AnalysedDocuments kind) {
  const CDrvColInfo account{.expression = L"Konto", .caption = L"Konto", .width = 48, .fit = true};
  const CDrvColInfo name{.expression = L"ko_Nazwa", .caption = L"Nazwa konta", .width = 100};
  const CDrvColInfo document{
      .expression = L"nzf_NumerPelny", .caption = L"Dokument", .width = 60, .fit = true};
  const CDrvColInfo date{.expression = L"nzf_Data", .caption = L"Data", .width = 44, .fit = true};
  if (kind == AnalysedDocuments::kWrongLinks) {
    return {.caption = L"Nieprawidłowo powiązane rozrachunki",
            .title = L"Rozrachunki zaksięgowane po innej stronie konta, niż wymaga ich typ",
            .empty_text = L"Nie wykryto nieprawidłowo powiązanych rozrachunków.",
            .columns = {account,
                        name,
                        document,
                        date,
                        Amount(L"nzf_Wartosc", L"Wartość"),
                        {.expression = L"Strona", .caption = L"Strona zapisu", .width = 40},
                        Amount(L"Otwarte", L"Do rozliczenia")}};
  }
  return {.caption = L"Potencjalne przyczyny niezgodności sald",
          .title = L"Rozrachunki i zapisy, przez które saldo konta może różnić się od salda rozrachunków",
          .empty_text = L"Nie znaleziono potencjalnych przyczyn niezgodności sald.",
          .columns = {account,
                      name,
                      document,
                      date,
                      Amount(L"nzf_Wartosc", L"Wartość"),
                      Amount(L"KwotaZapisow", L"Kwota zapisów"),
                      {.expression = L"Przyczyna", .caption = L"Przyczyna", .width = 160, .stretch = true}}};
}

class AnalysedDocumentsDlg : public CFlgDialog {
 public:
  AnalysedDocumentsDlg(IFlgInstance* instance, AnalysedDocuments kind, _Recordset* rows)
      : CFlgDialog(kDialogAnalysedDocuments), instance_(instance), kind_(KindOf(kind)), rows_(rows) {}

  ui::DialogTemplate Template() const override {
    return {.caption = kind_.caption,
            .body = ui::Slot(kControlAnalysedGrid).Grow().Height(12),
            .buttons = ui::CloseButtons(),
            .size = {1100, 460}};
  }

 protected:
  void SubclassControls() override {
    list_.SetMainRecordset(rows_);
    list_.SetConfig({.title = kind_.title, .multi_select = false, .empty_text = kind_.empty_text},
                    kind_.columns, {}, instance_, L"");
    list_.Init(*this, kControlAnalysedGrid);
  }

 private:
  com::Ptr<IFlgInstance> instance_;
  Kind kind_;
  _RecordsetPtr rows_;
  CListCnt list_;
};

}  // namespace

void ShowAnalysedDocuments(IFlgInstance* instance, AnalysedDocuments kind, _Recordset* rows) {
  AnalysedDocumentsDlg(instance, kind, rows).DoModal();
}

}  // namespace app
