#include "platform/tessaran/windows/grid/filter_dlg.h"

#include "platform/base/text.h"
#include "platform/tessaran/windows/dialog/flg_dialog.h"

namespace {

using grid::SqlParameter;

constexpr UINT kTemplateId = 30102;

ui::Item EditFor(SqlParameter::Type type, UINT id) {
  switch (type) {
    case SqlParameter::Type::kInteger:
      return ui::NumberEdit(id).Width(16);
    case SqlParameter::Type::kAmount:
      return ui::AmountEdit(id).Width(16);
    case SqlParameter::Type::kDate:
      return ui::DateEdit(id).Width(16);
    case SqlParameter::Type::kText:
      break;
  }
  return ui::Edit(id).Width(36).Grow();
}

class ParametersDlg : public CFlgDialog {
 public:
  // `range` is null when none is asked for.
  ParametersDlg(CWnd* owner, TextView title, std::vector<SqlParameter>& parameters, grid::DateRange* range)
      : CFlgDialog(kTemplateId, owner), title_(title), parameters_(parameters), range_(range) {}

  ui::DialogTemplate Template() const override {
    std::vector<ui::Item> fields;
    UINT id = CFilterDlg::kFirstValueId;
    for (const SqlParameter& parameter : parameters_) {
      fields.push_back(
          ui::Field(base::Replace(parameter.label, L"&", L"&&") + L":", EditFor(parameter.type, id++)));
    }
    if (range_) {
      fields.push_back(ui::Field(L"Okres &od:", ui::DateEdit(CFilterDlg::kDateFromId).Width(16)));
      fields.push_back(ui::Field(L"Okres &do:", ui::DateEdit(CFilterDlg::kDateToId).Width(16)));
    }
    return {.caption = title_.empty() ? L"Parametry" : title_,
            .body = ui::Form(std::move(fields)),
            .buttons = ui::OkCancelButtons()};
  }

 protected:
  void OnLoadData(CFlgDataExchange& dx) override {
    UINT id = CFilterDlg::kFirstValueId;
    for (const SqlParameter& parameter : parameters_) DLX_Text(dx, id++, parameter.initial);
  }

  void OnSaveData(CFlgDataExchange& dx) override {
    UINT id = CFilterDlg::kFirstValueId;
    for (SqlParameter& parameter : parameters_) DSX_Value(dx, id++, parameter.value);
    if (!range_) return;
    *range_ = {ReadDay(dx, CFilterDlg::kDateFromId), ReadDay(dx, CFilterDlg::kDateToId)};
    if (range_->from && range_->to && *range_->to < *range_->from) {
      dx.AddError(CFilterDlg::kDateToId, L"Koniec okresu nie może być wcześniejszy niż jego początek.");
    }
  }

 private:
  static std::optional<base::DateTime> ReadDay(CFlgDataExchange& dx, UINT id) {
    Variant day;
    DSX_Value(dx, id, day);
    return day.IsNullOrEmpty() ? std::nullopt : std::optional(day.ToDate());
  }

  CString title_;
  std::vector<SqlParameter>& parameters_;
  grid::DateRange* range_;
};

}  // namespace

CFilterDlg::CFilterDlg(TextView text, Mode mode, HWND parent, TextView title)
    : text_(text), mode_(mode), parent_(parent), title_(title) {}

int CFilterDlg::DoModal() {
  std::vector<SqlParameter> parameters;
  if (mode_ & kValues) parameters = grid::FindParameters(text_);
  const bool ask_range = (mode_ & kDateRange) && grid::HasDateRange(text_);
  if (parameters.empty() && !ask_range) return IDOK;

  if (ParametersDlg(parent_, title_, parameters, ask_range ? &range_ : nullptr).DoModal() != IDOK)
    return IDCANCEL;
  text_ = grid::FillParameters(text_, parameters);
  return IDOK;
}

void CFilterDlg::UpdateDateRangeIfPresent(CString& text) const {
  if (mode_ & kDateRange) text = grid::FillDateRange(text, range_);
}
