#include "platform/tessaran/windows/grid/data/list_reader.h"

#include <algorithm>
#include <unordered_map>

#include "platform/ado/row_store.h"
#include "platform/tessaran/sql.h"
#include "platform/tessaran/windows/grid/data/list_query.h"
#include "platform/tsql/values/convert.h"

namespace grid {
namespace {

constexpr LONG kKeyField = 0;
// A few screens of rows.
constexpr ado::RowId kBlockRows = 128;

// Where a field of the list comes from.
struct FieldSource {
  bool deferred = false;
  LONG field = kKeyField;
};

// Presents the list's query and the blocks of its deferred columns as one result.
class ListRows final : public tsql::Rows {
 public:
  ListRows(_Connection* connection, _RecordsetPtr list, RowsQuery deferred, std::vector<FieldSource> sources)
      : connection_(connection),
        list_(std::move(list)),
        listed_(list_->GetRows()),
        deferred_(std::move(deferred)),
        sources_(std::move(sources)) {}

  ado::Columns Columns() const {
    ado::Columns columns;
    for (const FieldSource source : sources_) columns.push_back(ColumnOf(source));
    return columns;
  }

  std::size_t size() const override { return listed_.size(); }

  Variant At(std::size_t row, std::size_t column) const override {
    const auto [deferred, field] = sources_[column];
    const auto listed = static_cast<ado::RowId>(row);
    if (!deferred) return listed_.Value(listed, field);
    const Block& block = BlockAt(listed - listed % kBlockRows);
    const std::optional<ado::RowId> found = block.rows[listed % kBlockRows];
    return found ? block.values->GetRows().Value(*found, field) : Variant::Null();
  }

  CString TextAt(std::size_t row, std::size_t column) const override {
    const tsql::Type& type = ColumnOf(sources_[column]).type;
    return tsql::Convert(tsql::FromVariant(At(row, column), type), type, tsql::kTextType).text();
  }

 private:
  struct Block {
    _RecordsetPtr values;
    // For each of its rows of the list, the row of `values`.
    std::vector<std::optional<ado::RowId>> rows;
  };

  // The first block tells the types of the deferred fields.
  const tsql::Column& ColumnOf(FieldSource source) const {
    return (source.deferred ? BlockAt(0).values : list_)->GetRows().columns()[source.field];
  }

  const Block& BlockAt(ado::RowId first) const {
    const auto known = blocks_.find(first);
    return (known != blocks_.end() ? known : blocks_.emplace(first, ReadBlock(first)).first)->second;
  }

  Block ReadBlock(ado::RowId first) const {
    const ado::RowStore& list = list_->GetRows();
    std::vector<Variant> ids;
    for (ado::RowId row = first; row < std::min(first + kBlockRows, list.size()); ++row)
      ids.push_back(list.Value(row, kKeyField));

    Block block{.values = Select(connection_, deferred_.Sql(ids))};
    const ado::RowStore& values = block.values->GetRows();
    std::unordered_map<CString, ado::RowId> by_id;
    for (ado::RowId row = 0; row < values.size(); ++row)
      by_id.emplace(values.Value(row, kKeyField).ToText(), row);
    for (const Variant& id : ids) {
      const auto found = by_id.find(id.TextOr({}));
      block.rows.push_back(found == by_id.end() ? std::nullopt : std::optional(found->second));
    }
    return block;
  }

  const _ConnectionPtr connection_;
  const _RecordsetPtr list_;
  // The rows of `list_`, which nothing else holds or reads again: looked up once rather than for each cell.
  const ado::RowStore& listed_;
  const RowsQuery deferred_;
  const std::vector<FieldSource> sources_;
  // By their first rows.
  mutable std::unordered_map<ado::RowId, Block> blocks_;
};

// Placing a row and totalling a column look at rows that are not in sight.
bool IsDeferred(const CBaseCustGridCfg& config, LONG column) {
  const CDrvColInfo& info = config.columns[column];
  return info.deferred && !info.summed && column != config.layout.sort_column;
}

}  // namespace

_RecordsetPtr ReadList(_Connection* connection, const CBaseCustGridCfg& config, TextView condition) {
  std::vector<LONG> at_once;
  std::vector<LONG> later;
  std::vector<FieldSource> sources{{.field = kKeyField}};
  for (const LONG column : ListedColumns(config)) {
    const bool deferred = IsDeferred(config, column);
    std::vector<LONG>& columns = deferred ? later : at_once;
    columns.push_back(column);
    sources.push_back({deferred, static_cast<LONG>(columns.size())});
  }

  _RecordsetPtr list = Select(connection, ListSql(config, at_once, condition));
  if (later.empty()) return list;
  const auto rows =
      std::make_shared<ListRows>(connection, std::move(list), RowsQuery(config, later), std::move(sources));
  return ado::RecordsetOver({.columns = std::make_shared<ado::Columns>(rows->Columns()), .rows = rows});
}

}  // namespace grid
