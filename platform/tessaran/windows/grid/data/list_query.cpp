#include "platform/tessaran/windows/grid/data/list_query.h"

#include <algorithm>

#include "platform/base/text.h"
#include "platform/tessaran/sql.h"

namespace grid {
namespace {

bool IsPlainName(TextView text) {
  const auto in_name = [](wchar_t c) { return base::IsLetter(c) || base::IsDigit(c) || c == L'_'; };
  return !text.empty() && !base::IsDigit(text.front()) && std::ranges::all_of(text, in_name);
}

const CString& AliasOf(const CDrvTableInfo& table) { return table.alias.empty() ? table.table : table.alias; }

CString Qualified(const CBaseCustGridCfg& config, LONG table_number, TextView column) {
  const auto table = std::ranges::find(config.tables, table_number, &CDrvTableInfo::number);
  com::Require(table != config.tables.end(), E_INVALIDARG);
  return base::Format(L"%ls.%ls", AliasOf(*table), column);
}

CString KeySql(const CBaseCustGridCfg& config) {
  return Qualified(config, config.tables.front().number, config.tables.front().key_column);
}

bool IsRead(const CBaseCustGridCfg& config, LONG column) {
  const ColumnUse use = config.columns[column].use;
  return use == ColumnUse::kShown || use == ColumnUse::kData || config.layout.columns[column].visible ||
         column == config.layout.sort_column;
}

CString Fields(const CBaseCustGridCfg& config, std::span<const LONG> columns) {
  CString fields = KeySql(config);
  for (const LONG column : columns) {
    const CDrvColInfo& info = config.columns[column];
    fields += L", " + ColumnSql(config, column);
    if (!info.alias.empty()) fields += L" AS " + SqlName(info.alias);
  }
  return fields;
}

CString From(const CBaseCustGridCfg& config) {
  const auto named = [](const CDrvTableInfo& table) { return table.table + L" " + AliasOf(table); };
  CString from = named(config.tables.front());
  for (const CDrvTableInfo& table : std::span(config.tables).subspan(1)) {
    from +=
        base::Format(L" LEFT JOIN %ls ON %ls = %ls.%ls", named(table),
                     Qualified(config, table.parent, table.parent_column), AliasOf(table), table.key_column);
    if (!table.condition.empty()) from += L" AND (" + table.condition + L")";
  }
  return from;
}

CString Query(const CBaseCustGridCfg& config, TextView fields, TextView condition) {
  CString sql = base::Format(L"SELECT %ls FROM %ls", fields, From(config));
  if (!condition.empty()) sql += base::Format(L" WHERE %ls", condition);
  return sql;
}

CString KeyIs(const CBaseCustGridCfg& config, const Variant& id) {
  return KeySql(config) + L" = " + VariantToSql(id);
}

}  // namespace

CString JoinConditions(TextView a, TextView b) {
  const CString first = base::Trim(a);
  const CString second = base::Trim(b);
  if (first.empty() || second.empty()) return first + second;
  return base::Format(L"(%ls) AND (%ls)", first, second);
}

CString ColumnSql(const CBaseCustGridCfg& config, LONG column) {
  const CDrvColInfo& info = config.columns.at(column);
  if (IsPlainName(info.expression)) return Qualified(config, info.table, info.expression);
  return L"(" + info.expression + L")";
}

std::vector<LONG> ListedColumns(const CBaseCustGridCfg& config) {
  std::vector<LONG> columns;
  for (LONG column = 0; column < std::ssize(config.columns); ++column) {
    const bool is_key = base::EqualsNoCase(config.columns[column].Name(), config.tables.front().key_column);
    if (IsRead(config, column) && !is_key) columns.push_back(column);
  }
  return columns;
}

CString ListSql(const CBaseCustGridCfg& config, std::span<const LONG> columns, TextView condition) {
  CString sql =
      Query(config, Fields(config, columns), JoinConditions(config.tables.front().condition, condition));
  const GridLayout& layout = config.layout;
  if (layout.sort_column == kNoColumn) return sql;

  // The key settles ties, so that a single row can later be put exactly where the server would put it.
  const TextView direction = layout.descending ? L" DESC" : L"";
  const CString sorted_by = ColumnSql(config, layout.sort_column);
  sql += base::Format(L" ORDER BY %ls%ls", sorted_by, direction);
  if (!base::EqualsNoCase(sorted_by, KeySql(config)))
    sql += base::Format(L", %ls%ls", KeySql(config), direction);
  return sql;
}

CString RowSql(const CBaseCustGridCfg& config, std::span<const CString> fields, TextView condition,
               const Variant& id) {
  CString selected = KeySql(config);
  for (const CString& name : fields.subspan(1))
    selected += L", " + ColumnSql(config, config.FindColumn(name));
  const CString listed = JoinConditions(config.tables.front().condition, condition);
  return Query(config, selected, JoinConditions(KeyIs(config, id), listed));
}

CString CellSql(const CBaseCustGridCfg& config, LONG column, const Variant& id) {
  return Query(config, ColumnSql(config, column), KeyIs(config, id));
}

RowsQuery::RowsQuery(const CBaseCustGridCfg& config, std::span<const LONG> columns)
    : head_(Query(config, Fields(config, columns), KeySql(config) + L" IN ")) {}

CString RowsQuery::Sql(std::span<const Variant> ids) const {
  CString listed;
  for (const Variant& id : ids) listed += (listed.empty() ? L"" : L",") + VariantToSql(id);
  return head_ + L"(" + (listed.empty() ? L"NULL" : listed) + L")";
}

}  // namespace grid
