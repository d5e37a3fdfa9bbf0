#include "module/chartui/informer/informer_pages.h"

#include "module/resources/informer_dialog.h"
#include "platform/ui/controls/edits.h"

namespace {

CDrvColInfo Label(TextView column, TextView caption) {
  return {.expression = CString(column), .caption = CString(caption), .width = 100, .stretch = true};
}

CDrvColInfo Amount(TextView column, TextView caption, bool summed = false) {
  return {.expression = CString(column),
          .caption = CString(caption),
          .width = 64,
          .cell = CellType::kAmount,
          .summed = summed};
}

}  // namespace

CInformatorPage::CInformatorPage(UINT template_id, TextView caption, InformerSubject& subject)
    : CFlgPropertyPage(template_id), subject_(subject), caption_(caption) {}

void CInformatorPage::AddDate(TextView label, UINT control_id, base::DateTime& date) {
  dates_.push_back({CString(label), control_id, &date});
  OnControl(control_id, ui::Event::kChanged, [this, control_id, &date] {
    const std::optional<base::DateTime> typed = Get<CDateEdit>(control_id).GetDate();
    if (!typed || *typed == date) return;
    date = *typed;
    FillList();
  });
  // What is no date gives way to the one that the list shows.
  OnControl(control_id, ui::Event::kFocusLost,
            [this, control_id, &date] { Get<CDateEdit>(control_id).SetDate(date); });
}

ui::DialogTemplate CInformatorPage::Template() const {
  std::vector<ui::Item> fields;
  for (const DateField& field : dates_)
    fields.push_back(ui::Field(field.label, ui::DateEdit(field.control_id)));
  const ui::Item list = ui::Slot(kControlInformatorGrid).Grow().Height(8);
  return {.caption = caption_,
          .body = fields.empty() ? ui::Column({list}) : ui::Column({ui::Row(fields), list})};
}

void CInformatorPage::OnLoadData(CFlgDataExchange& dx) {
  for (const DateField& field : dates_) DLX_Value(dx, field.control_id, *field.date);
  FillList();
  if (!list_.IsWindow()) list_.Init(*this, kControlInformatorGrid);
}

void CInformatorPage::ShowReport(_Recordset* report) { list_.ReplaceMainRecordset(report); }

CInformator_ZapisyPP::CInformator_ZapisyPP(InformerSubject& subject)
    : CInformatorPage(kPageInformatorZapisy, L"Zapisy", subject) {
  AddDate(L"&Od:", kControlInformatorOd, subject.from);
  AddDate(L"&Do:", kControlInformatorDo, subject.to);
  const CDrvColInfo columns[] = {
      {.expression = L"dko_DataDekretacji", .caption = L"Data", .width = 48},
      {.expression = L"dko_Konto", .caption = L"Konto", .width = 64},
      Label(L"dko_Opis", L"Opis"),
      Amount(L"dko_KwotaWn", L"Wn", true),
      Amount(L"dko_KwotaMa", L"Ma", true),
  };
  const CDrvTableInfo tables[] = {{.alias = L"DKO", .table = L"dkr_Pozycja", .key_column = L"dko_Id"}};
  list_.SetConfig({.title = L"Zapisy",
                   .sort_column = L"dko_DataDekretacji",
                   .empty_text = L"W tym okresie na koncie nie ma zapisów."},
                  columns, tables, subject.instance, L"InformatorZapisy");
  list_.SetSummaryGrid(true);
}

void CInformator_ZapisyPP::FillList() {
  list_.SetUserCondition(PostingsCondition(subject_.account, subject_.from, subject_.to));
  list_.RefreshGrid();
}

CInformator_OkresyPP::CInformator_OkresyPP(InformerSubject& subject)
    : CInformatorPage(kPageInformatorOkresy, L"Obroty w okresach", subject) {
  const CDrvColInfo columns[] = {Label(L"Opis", L"Okres"), Amount(L"Wn", L"Wn", true),
                                 Amount(L"Ma", L"Ma", true), Amount(L"SaldoWn", L"Saldo Wn"),
                                 Amount(L"SaldoMa", L"Saldo Ma")};
  list_.SetConfig({.title = L"Obroty w okresach"}, columns, {}, nullptr, {});
  list_.SetSummaryGrid(true);
}

CInformator_SaldoPP::CInformator_SaldoPP(InformerSubject& subject)
    : CInformatorPage(kPageInformatorSaldo, L"Saldo", subject) {
  AddDate(L"Na &dzień:", kControlInformatorNaDzien, subject.as_of);
  const CDrvColInfo columns[] = {Label(L"Opis", L"Pozycja"), Amount(L"Wn", L"Wn"), Amount(L"Ma", L"Ma")};
  const auto style = [](const RowValues& row) { return RowStyle{.bold = row(L"Opis") == Variant(L"Saldo")}; };
  list_.SetConfig({.title = L"Saldo", .row_style = style}, columns, {}, nullptr, {});
}

CInformator_WykorzystaniePP::CInformator_WykorzystaniePP(InformerSubject& subject)
    : CInformatorPage(kPageInformatorWykorzystanie, L"Wykorzystanie", subject) {
  const CDrvColInfo columns[] = {Label(L"Opis", L"Miejsce użycia"),
                                 {.expression = L"Uzywane",
                                  .caption = L"Konto jest używane",
                                  .cell = CellType::kChoice,
                                  .choices = dolv_lpszStatusBoolNieTak}};
  const auto style = [](const RowValues& row) { return RowStyle{.bold = row(L"Uzywane").BoolOr(false)}; };
  list_.SetConfig({.title = L"Wykorzystanie", .row_style = style}, columns, {}, nullptr, {});
}
