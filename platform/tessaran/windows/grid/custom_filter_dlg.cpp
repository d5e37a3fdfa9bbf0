#include "platform/tessaran/windows/grid/custom_filter_dlg.h"

#include <algorithm>

#include "platform/base/text.h"
#include "platform/ui/controls/lists.h"

namespace grid {
namespace {

constexpr UINT kTemplateId = 30101;

}  // namespace

CustomFilterDlg::CustomFilterDlg(CBaseCnt& container)
    : CFlgDialog(kTemplateId, &container),
      container_(container),
      columns_(container.GetConfig().VisibleColumns()),
      criteria_(container.GetConfig().layout.criteria) {
  // Only the type of a column that is shown is known.
  std::erase_if(criteria_,
                [&](const FilterCriterion& line) { return std::ranges::count(columns_, line.column) == 0; });

  for (UINT line = 0; line < kLines; ++line) {
    OnControl(kColumnId + line, ui::Event::kChanged,
              [this, line] { ShowLine(line, BlankLine(ChosenColumn(line))); });
  }
  OnCommand(kClearId, [this] {
    criteria_.clear();
    RemoveErrors();
    LoadData();
  });
}

ui::DialogTemplate CustomFilterDlg::Template() const {
  std::vector<ui::Item> items = {ui::Label(L"Pokaż tylko pozycje, które spełniają wszystkie warunki:")};
  for (UINT line = 0; line < kLines; ++line) {
    items.push_back(ui::Row({
        ui::Combo(kColumnId + line).Width(24).Tip(L"Kolumna"),
        ui::Combo(kOperatorId + line).Width(16).Tip(L"Warunek"),
        ui::Edit(kValueId + line).Width(26).Grow().Tip(L"Wartość"),
        ui::Combo(kChoiceId + line).Width(26).Grow().Tip(L"Wartość").Hidden(),
    }));
  }
  items.push_back(ui::Row({ui::Link(kClearId, L"&Wyczyść warunki")}));
  const CString& title = container_.GetTitle();
  return {.caption = title.empty() ? L"Filtr własny" : L"Filtr własny – " + title,
          .body = ui::Column(std::move(items)),
          .buttons = ui::OkCancelButtons()};
}

const CellFormat& CustomFilterDlg::FormatOf(LONG column) const {
  return container_.GridByRef().GetCellFormat(column);
}

LONG CustomFilterDlg::ChosenColumn(UINT line) const {
  return Get<CComboBox>(kColumnId + line).GetSelectedData().value_or(kNoColumn);
}

void CustomFilterDlg::SubclassControls() {
  for (UINT line = 0; line < kLines; ++line) {
    auto& combo = Get<CComboBox>(kColumnId + line);
    combo.AddItem({L"(wybierz kolumnę)", kNoColumn});
    for (const LONG column : columns_)
      combo.AddItem({container_.GetConfig().columns[column].caption, column});
  }
}

FilterCriterion CustomFilterDlg::BlankLine(LONG column) const {
  if (column == kNoColumn) return {};
  return {.column = column, .op = OperatorsFor(FormatOf(column)).front()};
}

void CustomFilterDlg::OnLoadData(CFlgDataExchange&) {
  std::vector<FilterCriterion> lines = criteria_;
  if (lines.empty()) {
    const auto text = std::ranges::find(columns_, CellFormat::Kind::kText,
                                        [&](LONG column) { return FormatOf(column).kind(); });
    if (text != columns_.end()) lines.push_back(BlankLine(*text));
  }
  lines.resize(kLines);
  for (UINT line = 0; line < kLines; ++line) ShowLine(line, lines[line]);
  Get(Get(kValueId).IsWindowEnabled() ? kValueId : kColumnId).SetFocus();
}

void CustomFilterDlg::ShowLine(UINT line, const FilterCriterion& criterion) {
  auto& operators = Get<CComboBox>(kOperatorId + line);
  auto& choices = Get<CComboBox>(kChoiceId + line);
  CWnd& value = Get(kValueId + line);
  const CellFormat* format = criterion.column == kNoColumn ? nullptr : &FormatOf(criterion.column);
  const bool picked = format && format->HasChoices();

  Get<CComboBox>(kColumnId + line).SelectData(criterion.column);
  operators.ResetContent();
  operators.EnableWindow(format);
  choices.ResetContent();
  choices.ShowWindow(picked);
  value.ShowWindow(!picked);
  value.EnableWindow(format && !picked);
  value.SetWindowText(picked ? CString() : criterion.value);
  if (!format) return;

  for (const FilterOperator op : OperatorsFor(*format))
    operators.AddItem({OperatorText(op, *format), static_cast<LONG>(op)});
  if (!operators.SelectData(static_cast<LONG>(criterion.op))) operators.SetCurSel(0);
  for (const CellFormat::Choice& choice : format->choices()) {
    if (choice.text.empty()) continue;
    const std::optional<GridColor> color = format->FlagColor(choice.value);
    choices.AddItem({choice.text, choice.value, color ? ui::Icon::kFlag : ui::Icon::kNone, color});
  }
  const std::optional<std::int64_t> chosen = base::ParseInteger(criterion.value);
  if (!chosen || !choices.SelectData(static_cast<LONG>(*chosen))) choices.SetCurSel(0);
}

// Nothing for a line without a column or without a value.
std::optional<FilterCriterion> CustomFilterDlg::ReadLine(UINT line) const {
  const LONG column = ChosenColumn(line);
  const std::optional<LONG> choice = Get<CComboBox>(kChoiceId + line).GetSelectedData();
  const CString value = choice ? std::to_wstring(*choice) : base::Trim(Get(kValueId + line).GetWindowText());
  if (column == kNoColumn || value.empty()) return std::nullopt;
  return FilterCriterion{column, FilterOperator{Get<CComboBox>(kOperatorId + line).GetSelectedData().value()},
                         value};
}

void CustomFilterDlg::OnSaveData(CFlgDataExchange& dx) {
  const FilterDialect dialect =
      container_.GetMainRecordset() ? FilterDialect::kRecordset : FilterDialect::kSql;
  criteria_.clear();
  filter_ = {};
  for (UINT line = 0; line < kLines; ++line) {
    const std::optional<FilterCriterion> criterion = ReadLine(line);
    if (!criterion) continue;
    try {
      AddCriterion(filter_, *criterion, container_.GetConfig(), FormatOf(criterion->column), dialect);
      criteria_.push_back(*criterion);
    } catch (const _com_error& error) {
      dx.AddError(kValueId + line, error.ErrorMessage());
    }
  }
}

}  // namespace grid
