#include "platform/tessaran/windows/grid/data/custom_filter.h"

#include "platform/tessaran/sql.h"
#include "platform/tessaran/windows/grid/data/list_query.h"
#include "platform/ui/formats.h"

namespace grid {
namespace {

using enum FilterOperator;
using Kind = CellFormat::Kind;

// Writes conditions on one column.
class Conditions {
 public:
  Conditions(CString column, FilterDialect dialect) : column_(std::move(column)), dialect_(dialect) {}

  CString Compare(TextView sign, const Variant& value) const {
    return base::Format(L"%ls %ls %ls", column_, sign, Literal(value));
  }

  CString Like(TextView prefix, TextView text) const {
    return base::Format(L"%ls LIKE '%ls%ls%%'", column_, prefix, SqlLikeString(text));
  }

  CString OrNull(const CString& condition) const {
    return base::Format(L"(%ls OR %ls %ls NULL)", condition, column_,
                        dialect_ == FilterDialect::kSql ? L"IS" : L"=");
  }

  // A day stands for all its moments.
  CString OnDays(FilterOperator op, base::DateTime day) const {
    const CString from = Compare(L">=", day.Date());
    const CString to = Compare(L"<", day.Date().AddDays(1));
    return op == kAtLeast ? from : op == kAtMost ? to : from + L" AND " + to;
  }

 private:
  CString Literal(const Variant& value) const {
    if (dialect_ == FilterDialect::kRecordset) {
      if (value.vt() == VT_DATE) return L"#" + value.ToDate().DateText() + L"#";
      if (value.vt() == VT_BSTR) return L"'" + SqlOkStringW(value.text()) + L"'";
    }
    return VariantToSql(value);
  }

  CString column_;
  FilterDialect dialect_;
};

CString Condition(const Conditions& column, FilterOperator op, const CellFormat& format,
                  const Variant& value) {
  if (format.IsDate()) return column.OnDays(op, value.ToDate());
  // A row without a value looks unchecked, or unflagged, and so it is filtered.
  const bool null_equals =
      (format.kind() == Kind::kFlag || format.kind() == Kind::kCheck) && value.ToLong() == 0;
  switch (op) {
    case kContains:
      return column.Like(L"%", value.ToText());
    case kStartsWith:
      return column.Like(L"", value.ToText());
    case kEqual:
      return null_equals ? column.OrNull(column.Compare(L"=", value)) : column.Compare(L"=", value);
    case kNotEqual:
      return null_equals ? column.Compare(L"<>", value) : column.OrNull(column.Compare(L"<>", value));
    case kAtLeast:
      return column.Compare(L">=", value);
    case kAtMost:
      return column.Compare(L"<=", value);
  }
  throw _com_error(E_INVALIDARG);
}

CString ValueText(const CellFormat& format, const Variant& value) {
  if (format.IsDate()) return ui::DateText(value.ToDate());
  return format.IsNumeric() ? format.Text(value) : L"„" + format.Text(value) + L"”";
}

}  // namespace

std::vector<FilterOperator> OperatorsFor(const CellFormat& format) {
  if (format.HasChoices()) return {kEqual, kNotEqual};
  if (format.IsDate()) return {kEqual, kAtLeast, kAtMost};
  if (format.IsNumeric()) return {kEqual, kNotEqual, kAtLeast, kAtMost};
  return {kContains, kStartsWith, kEqual, kNotEqual, kAtLeast, kAtMost};
}

CString OperatorText(FilterOperator op, const CellFormat& format) {
  switch (op) {
    case kContains:
      return L"zawiera";
    case kStartsWith:
      return L"zaczyna się od";
    case kEqual:
      return L"to";
    case kNotEqual:
      return L"to nie";
    case kAtLeast:
      return format.IsNumeric() ? L"co najmniej" : L"od";
    case kAtMost:
      return format.IsNumeric() ? L"najwyżej" : L"do";
  }
  throw _com_error(E_INVALIDARG);
}

void AddCriterion(CustomFilter& filter, const FilterCriterion& criterion, const CBaseCustGridCfg& config,
                  const CellFormat& format, FilterDialect dialect) {
  const Variant value = format.Parse(criterion.value);

  const CDrvColInfo& info = config.columns.at(criterion.column);
  const Conditions column(
      dialect == FilterDialect::kSql ? ColumnSql(config, criterion.column) : SqlName(info.Name()), dialect);
  const CString condition = Condition(column, criterion.op, format, value);
  if (!filter.condition.empty()) {
    filter.condition += L" AND ";
    filter.name += L", ";
  }
  filter.condition += condition;
  filter.name += base::Format(L"%ls %ls %ls", info.caption, OperatorText(criterion.op, format),
                              ValueText(format, value));
}

}  // namespace grid
