#include "platform/tessaran/windows/grid/grid_config.h"

#include <algorithm>

#include "platform/base/text.h"
#include "platform/com/stream.h"
#include "platform/tessaran/windows/grid/data/cell_format.h"

namespace {

constexpr LONG kLayoutVersion = 1;
constexpr LONG kWidestColumn = 4000;
constexpr LONG kGeneratedTextWidth = 110;

LONG ReadInRange(IStream* stream, LONG least, LONG most) {
  const LONG value = com::ReadLong(stream);
  com::Require(value >= least && value <= most, STG_E_READFAULT);
  return value;
}

// kNoColumn for a column that is gone or can no longer be shown.
LONG ReadColumn(IStream* stream, const CBaseCustGridCfg& config) {
  const LONG column = config.FindColumn(com::ReadText(stream));
  return config.CanShow(column) ? column : kNoColumn;
}

GridLayout ReadLayout(IStream* stream, const CBaseCustGridCfg& config) {
  GridLayout layout = config.DefaultLayout();
  ReadInRange(stream, kLayoutVersion, kLayoutVersion);
  for (LONG count = com::ReadLong(stream); count > 0; --count) {
    const LONG column = ReadColumn(stream, config);
    const GridLayout::Column read{.visible = ReadInRange(stream, 0, 1) == 1,
                                  .width = ReadInRange(stream, 0, kWidestColumn)};
    if (column != kNoColumn) layout.columns[column] = read;
  }
  com::Require(std::ranges::any_of(layout.columns, &GridLayout::Column::visible), STG_E_READFAULT);

  const LONG sort_column = ReadColumn(stream, config);
  const bool descending = ReadInRange(stream, 0, 1) == 1;
  if (sort_column != kNoColumn) {
    layout.sort_column = sort_column;
    layout.descending = descending;
  }

  for (LONG count = com::ReadLong(stream); count > 0; --count) {
    const FilterCriterion criterion{
        .column = ReadColumn(stream, config),
        .op = FilterOperator{ReadInRange(stream, 0, static_cast<LONG>(FilterOperator::kAtMost))},
        .value = com::ReadText(stream)};
    if (criterion.column != kNoColumn) layout.criteria.push_back(criterion);
  }
  return layout;
}

}  // namespace

LONG CBaseCustGridCfg::FindColumn(TextView name) const {
  for (LONG column = 0; column < std::ssize(columns); ++column) {
    if (base::EqualsNoCase(columns[column].Name(), name)) return column;
  }
  return kNoColumn;
}

bool CBaseCustGridCfg::InOwnOrder() const {
  return layout.sort_column == FindColumn(list.sort_column) && !layout.descending;
}

CDrvColInfo* CBaseCustGridCfg::FlagColumn() {
  const auto found = std::ranges::find(columns, CellType::kFlag, &CDrvColInfo::cell);
  return found == columns.end() ? nullptr : &*found;
}

bool CBaseCustGridCfg::CanShow(LONG column) const {
  if (column < 0 || column >= std::ssize(columns)) return false;
  return columns[column].use == ColumnUse::kShown || columns[column].use == ColumnUse::kOptional;
}

std::vector<LONG> CBaseCustGridCfg::VisibleColumns() const {
  std::vector<LONG> visible;
  for (LONG column = 0; column < std::ssize(layout.columns); ++column) {
    if (layout.columns[column].visible) visible.push_back(column);
  }
  return visible;
}

GridLayout CBaseCustGridCfg::DefaultLayout() const {
  GridLayout defaults{.sort_column = FindColumn(list.sort_column)};
  for (const CDrvColInfo& column : columns) {
    defaults.columns.push_back({.visible = column.use == ColumnUse::kShown});
  }
  return defaults;
}

Bytes CBaseCustGridCfg::SaveLayout() const {
  const com::Ptr<IStream> stream = com::MakeMemoryStream();
  const auto write_column = [&](LONG column) {
    com::WriteText(stream, column == kNoColumn ? CString() : columns[column].Name());
  };
  com::WriteLong(stream, kLayoutVersion);
  com::WriteLong(stream, static_cast<LONG>(columns.size()));
  for (LONG column = 0; column < std::ssize(columns); ++column) {
    write_column(column);
    com::WriteLong(stream, layout.columns[column].visible);
    com::WriteLong(stream, std::min(layout.columns[column].width, kWidestColumn));
  }
  write_column(layout.sort_column);
  com::WriteLong(stream, layout.descending);
  com::WriteLong(stream, static_cast<LONG>(layout.criteria.size()));
  for (const FilterCriterion& criterion : layout.criteria) {
    write_column(criterion.column);
    com::WriteLong(stream, static_cast<LONG>(criterion.op));
    com::WriteText(stream, criterion.value);
  }
  return com::StreamContents(stream);
}

void CBaseCustGridCfg::LoadLayout(const Bytes& data) {
  try {
    layout = ReadLayout(com::MakeMemoryStream(data), *this);
  } catch (const _com_error&) {
    layout = DefaultLayout();
  }
}

std::vector<CDrvColInfo> CMapCustGridCfg::GenerateDefaultColumnsInfo(_Recordset* recordset) {
  std::vector<CDrvColInfo> columns;
  for (LONG index = 0; index < recordset->GetFieldCount(); ++index) {
    const FieldPtr field = recordset->GetField(index);
    const DataTypeEnum type = field->GetType();
    const CString name = field->GetName();
    if (name.empty() || type == adBinary || type == adVarBinary || type == adLongVarBinary) continue;
    CDrvColInfo column{.expression = name, .caption = name, .summed = type == adCurrency};
    if (IsTextType(type)) column.width = kGeneratedTextWidth;
    columns.push_back(std::move(column));
  }
  return columns;
}
