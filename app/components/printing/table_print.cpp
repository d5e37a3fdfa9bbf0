#include "app/components/printing/table_print.h"

#include <deque>

#include "platform/base/text.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/recordsets.h"
#include "platform/ui/formats.h"
#include "platform/ui/printing/report.h"

namespace app {
namespace {

using Align = ui::ReportColumn::Align;

// How a column of a data source is printed. A summed one also has a total under it.
struct LayoutColumn {
  TextView field;
  TextView caption;
  Align align = Align::kLeft;
  bool stretch = false;
  bool summed = false;
};

struct Layout {
  LONG kind;
  TextView source;
  std::span<const LayoutColumn> columns;
  TextView totals_caption;
};

constexpr LayoutColumn kBilansOtwarcia[] = {
    {L"ko_Nr", L"Konto"},
    {L"ko_Nazwa", L"Nazwa konta", Align::kLeft, true},
    {L"dko_KwotaWn", L"Wn", Align::kRight, false, true},
    {L"dko_KwotaMa", L"Ma", Align::kRight, false, true},
};

constexpr Layout kLayouts[] = {{kWydrukBilansuOtwarcia, L"BilansOtwarcia", kBilansOtwarcia, L"Razem"}};

CString CellText(const Variant& value) {
  switch (value.vt()) {
    case VT_NULL:
    case VT_EMPTY:
      return {};
    case VT_CY:
      return ui::AmountText(value.ToMoney());
    case VT_DATE:
      return ui::DateText(value.ToDate());
    default:
      return value.ToText();
  }
}

// The rows as the source's filter lets them through, on a clone, so that the caller's position stays.
_RecordsetPtr Rows(const auto& source) {
  const _RecordsetPtr rows = source.rows->Clone();
  if (!source.filter.empty()) rows->PutFilter(source.filter);
  return rows;
}

}  // namespace

HRESULT TablePrint::UstawRodzaj(LONG kind) { return com::Store(&kind_, kind); }

HRESULT TablePrint::DodajZrodloDanych(_Recordset* rows, TextView name, TextView filter) {
  if (!rows) return E_POINTER;
  return com::Guarded([&] { sources_.push_back({CString(name), rows, CString(filter)}); });
}

HRESULT TablePrint::UstawParametr(TextView name, const Variant& value) {
  return com::Guarded([&] { parameters_[CString(name)] = value; });
}

HRESULT TablePrint::UstawInstancje(IFlgInstance* instance) { return com::Store(&instance_, instance); }

CString TablePrint::Parameter(TextView name) const {
  const auto found = parameters_.find(CString(name));
  return found == parameters_.end() ? CString() : found->second.TextOr(L"");
}

HRESULT TablePrint::Drukuj() {
  return com::Guarded([this] {
    com::Require(!sources_.empty(), E_UNEXPECTED);
    ui::Report report{.title = Parameter(L"Tytul")};
    if (const auto titles = com::Query<IFlgTitle>(instance_)) {
      CString company;
      if (SUCCEEDED(titles->GetTitle(kCompanyTitle, &company)) && !company.empty())
        report.header.push_back(company);
    }
    if (const CString subtitle = Parameter(L"Podtytul"); !subtitle.empty()) report.header.push_back(subtitle);
    // Lines that the printed object says of itself, under its subtitle.
    for (const CString& line : base::Split(Parameter(L"Opis"), L'\n')) {
      if (!base::Trim(line).empty()) report.header.push_back(line);
    }

    const auto layout = std::ranges::find(kLayouts, kind_, &Layout::kind);
    const auto source = layout == std::end(kLayouts)
                            ? sources_.begin()
                            : std::ranges::find(sources_, CString(layout->source), &Source::name);
    com::Require(source != sources_.end(), E_INVALIDARG);
    const _RecordsetPtr rows = Rows(*source);

    std::vector<LayoutColumn> columns;
    std::deque<CString> names;
    if (layout != std::end(kLayouts)) {
      columns.assign(layout->columns.begin(), layout->columns.end());
    } else {
      for (LONG field = 0; field < rows->GetFieldCount(); ++field) {
        const CString& name = names.emplace_back(rows->GetField(field)->GetName());
        columns.push_back({name, name});
      }
    }
    // Amounts stand on one line whatever the names beside them need.
    for (const LayoutColumn& column : columns) {
      report.columns.push_back({.caption = CString(column.caption),
                                .align = column.align,
                                .stretch = column.stretch,
                                .unbroken = column.summed});
    }

    std::vector<base::Money> sums(columns.size());
    for (_Recordset& row : CRsRange(rows)) {
      ui::ReportRow& printed = report.rows.emplace_back();
      for (std::size_t index = 0; index < columns.size(); ++index) {
        const Variant value = row.GetValue(columns[index].field);
        printed.cells.push_back(CellText(value));
        if (columns[index].summed) sums[index] += value.MoneyOr({});
      }
    }
    if (layout != std::end(kLayouts) && !layout->totals_caption.empty()) {
      for (std::size_t index = 0; index < columns.size(); ++index) {
        report.totals.push_back(columns[index].summed ? ui::AmountText(sums[index])
                                : index == 0          ? CString(layout->totals_caption)
                                                      : CString());
      }
    }
    return ui::PrintReport(instance_ ? CurrentWindow(instance_) : nullptr, report) ? S_OK : S_FALSE;
  });
}

}  // namespace app
