#include "platform/tessaran/windows/grid/grid_report.h"

#include "platform/base/text.h"
#include "platform/tessaran/instance.h"

namespace {

using Align = ui::ReportColumn::Align;
using Kind = CellFormat::Kind;

// As the window has it, but with the whole caption where paper has room for it. Rows are indented only in
// the list's own order, where each follows the one that it belongs under.
ui::ReportColumn ColumnOf(const CDrvColInfo& info, const CellFormat& format, bool in_own_order) {
  Align align = format.IsNumeric() ? Align::kRight : Align::kLeft;
  if (format.kind() == Kind::kCheck || format.kind() == Kind::kFlag) align = Align::kCenter;
  return {.caption = info.caption.empty() ? info.short_caption : info.caption,
          .align = align,
          .indented = info.indented && in_own_order,
          .stretch = info.stretch,
          .short_caption = info.caption.empty() ? CString() : info.short_caption};
}

std::vector<CString> Header(const CBaseCnt& container) {
  std::vector<CString> lines;
  const IFlgInstancePtr instance =
      container.GetInstance() ? IFlgInstancePtr(container.GetInstance()) : CRtInstance::GetInstanceNoAssert();
  if (const auto titles = com::Query<IFlgTitle>(instance)) {
    for (const LONG index : {kCompanyTitle, kContextTitle}) {
      CString line;
      if (SUCCEEDED(titles->GetTitle(index, &line)) && !base::Trim(line).empty()) lines.push_back(line);
    }
  }
  for (const CString& line : base::Split(container.GetSubTitle(), L'\n')) {
    if (!base::Trim(line).empty()) lines.push_back(line);
  }
  if (!container.GetActiveFilterSql().empty()) {
    const CString& name = container.GetActiveFilterName();
    lines.push_back(name.empty() ? L"Filtr własny" : L"Filtr własny: " + name);
  }
  return lines;
}

std::vector<CString> Totals(const CBaseCnt& container, std::span<const LONG> columns) {
  const CBaseGrid& grid = container.GridByRef();
  std::vector<CString> totals;
  for (const LONG column : columns) {
    const bool summed = container.GetConfig().columns[column].summed;
    totals.push_back(summed ? grid.GetCellFormat(column).Text(grid.CalculateColumn(column)) : CString());
  }
  if (!totals.empty() && totals.front().empty()) totals.front() = L"Razem";
  return totals;
}

}  // namespace

ui::Report GridReport(const CBaseCnt& container, TextView title) {
  const CBaseGrid& grid = container.GridByRef();
  const CBaseCustGridCfg& config = container.GetConfig();
  const std::vector<LONG> columns = config.VisibleColumns();
  ui::Report report{.title = title.empty() ? container.GetTitle() : CString(title),
                    .header = Header(container)};
  for (const LONG column : columns)
    report.columns.push_back(
        ColumnOf(config.columns[column], grid.GetCellFormat(column), config.InOwnOrder()));
  for (LONG row = 1; row <= grid.GetRecordCountFromRecordset(); ++row) {
    const RowStyle style = grid.GetRowStyle(row);
    ui::ReportRow& printed =
        report.rows.emplace_back(ui::ReportRow{.indent = style.indent, .bold = style.bold});
    for (const LONG column : columns) printed.cells.push_back(grid.GetCellText(row, column));
  }
  if (container.HasSummaryGrid()) report.totals = Totals(container, columns);
  return report;
}
