#include "platform/ado/row_writer.h"

#include "platform/ado/data_types.h"
#include "platform/ado/errors.h"
#include "platform/base/format.h"
#include "platform/tsql/session.h"

namespace ado {
namespace {

// Room for the columns of most tables without a heap allocation for each row written.
template <class T>
using ColumnList = boost::container::small_vector<T, 32>;

void AppendName(CString& sql, TextView name) {
  sql += L'[';
  if (name.find(L']') == TextView::npos) {
    sql += name;
  } else {
    for (const wchar_t c : name) sql.append(c == L']' ? 2 : 1, c);
  }
  sql += L']';
}

// The tables that the columns of a recordset come from, the first of which the others of a join describe,
// and the columns of each, ascending.
struct Layout {
  struct Table {
    TextView name;
    std::vector<LONG> columns;
    // Of the table's columns, the one that the table numbers itself, if any.
    std::optional<LONG> identity;
    bool has_key = false;
  };

  explicit Layout(std::shared_ptr<const Columns> of)
      : columns(std::move(of)), written_to(columns->size(), -1) {
    for (LONG column = 0; column < std::ssize(*columns); ++column) {
      const tsql::Column& read = (*columns)[column];
      if (read.base_table.empty()) continue;
      auto table = std::ranges::find(tables, TextView(read.base_table), &Table::name);
      if (table == tables.end()) table = tables.insert(table, {.name = read.base_table});
      if (!read.identity) written_to[column] = static_cast<int>(table - tables.begin());
      table->columns.push_back(column);
      if (read.identity && !table->identity) table->identity = column;
      table->has_key = table->has_key || read.key;
    }
  }

  const std::shared_ptr<const Columns> columns;
  std::vector<Table> tables;
  // The table that a write sets each column in: -1 for an expression or an identity.
  std::vector<int> written_to;
};

// The layouts of the columns written last: a layout is the same for all rows of a kind of object.
std::shared_ptr<const Layout> LayoutOf(const RowStore& rows) {
  static std::vector<std::shared_ptr<const Layout>> kept;
  constexpr std::size_t kMaxLayouts = 16;
  for (const auto& layout : kept) {
    if (layout->columns == rows.shared_columns()) return layout;
  }
  if (kept.size() == kMaxLayouts) kept.pop_back();
  kept.insert(kept.begin(), std::make_shared<const Layout>(rows.shared_columns()));
  return kept.front();
}

// The statements of the shapes written last, each prepared in its session. An insert's shape is the columns
// that it writes of its table, the same for all new objects of a kind, so that its text need not be made
// again; an update or a delete is known by its text.
class KeptChanges {
 public:
  // A hit moves to the front, where the next row of its kind finds it first.
  tsql::Change* FindInsert(const tsql::Session& session, const RowStore& rows, TextView table,
                           std::span<const LONG> written) {
    const std::shared_ptr<const Columns>& columns = rows.shared_columns();
    // The columns that are still in use are those of the entries with the same owner.
    const auto same_columns = [&](const Entry& entry) {
      return !entry.columns.owner_before(columns) && !columns.owner_before(entry.columns);
    };
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
      if (same_columns(*entry) && entry->table == table && std::ranges::equal(entry->written, written) &&
          entry->change->IsOf(session)) {
        std::rotate(entries_.begin(), entry, entry + 1);
        return entries_.front().change.get();
      }
    }
    return nullptr;
  }

  // An update or a delete of the same text may come from columns of other types, such as those of a
  // recordset read before its table was made anew: its markers must have the types of its values.
  tsql::Change* Find(const tsql::Session& session, TextView sql, const Columns& columns,
                     std::span<const LONG> marked) const {
    const auto same_types = [&](const Entry& entry) {
      return std::ranges::equal(entry.markers, marked, {}, {},
                                [&](LONG column) -> const tsql::Type& { return columns[column].type; });
    };
    for (const Entry& entry : entries_) {
      if (entry.columns.expired() && entry.sql == sql && entry.change->IsOf(session) && same_types(entry))
        return entry.change.get();
    }
    return nullptr;
  }

  // `rows` is null for an update or a delete.
  tsql::Change& Keep(tsql::Session& session, CString sql, std::vector<tsql::Type> markers,
                     const RowStore* rows = nullptr, TextView table = {},
                     std::span<const LONG> written = {}) {
    std::shared_ptr<tsql::Change> change = session.PrepareChange(sql, markers);
    if (entries_.size() == kMaxShapes) entries_.pop_back();
    entries_.insert(entries_.begin(), {rows ? rows->shared_columns() : nullptr,
                                       CString(table),
                                       {written.begin(), written.end()},
                                       std::move(sql),
                                       std::move(markers),
                                       std::move(change)});
    return *entries_.front().change;
  }

 private:
  static constexpr std::size_t kMaxShapes = 32;

  struct Entry {
    std::weak_ptr<const Columns> columns;
    CString table;
    std::vector<LONG> written;
    CString sql;
    std::vector<tsql::Type> markers;
    std::shared_ptr<tsql::Change> change;
  };

  std::vector<Entry> entries_;
};

KeptChanges& Kept() {
  static KeptChanges changes;
  return changes;
}

// One statement that writes one row to one table.
class Statement {
 public:
  Statement(_Connection* connection, RowStore& rows, RowId row, const Layout& layout, int table)
      : session_(connection->GetSession()),
        rows_(rows),
        row_(row),
        table_(layout.tables[table]),
        columns_(table_.columns) {
    rows.VisitChanged(row, [&](LONG column, const Variant& value) {
      if (layout.written_to[column] != table) return;
      changed_.push_back(column);
      changed_values_.push_back(&value);
    });
  }

  bool HasChanges() const { return !changed_.empty(); }

  void Insert() {
    for (std::size_t i = 0; i < changed_.size(); ++i) Bind(changed_[i], *changed_values_[i]);
    KeptChanges& kept = Kept();
    tsql::Change* change = kept.FindInsert(session_, rows_, table_.name, {changed_.data(), changed_.size()});
    if (!change) {
      Start(L"INSERT INTO ");
      CString markers;
      for (const LONG column : changed_) {
        sql_ += markers.empty() ? L" (" : L",";
        markers += markers.empty() ? L"?" : L",?";
        AppendName(sql_, Column(column).base_column);
      }
      sql_ += markers.empty() ? L" DEFAULT VALUES" : L") VALUES (" + markers + L")";
      change = &kept.Keep(session_, std::move(sql_), MarkerTypes(), &rows_, table_.name,
                          {changed_.data(), changed_.size()});
    }
    tsql::Changed changed;
    {
      // Nothing but the identity is read of the answer, and that is known before the server gives it.
      const std::shared_ptr<void> deferred = session_.DeferAnswer();
      changed = session_.RunChange(*change, {values_.data(), values_.size()});
    }
    if (table_.identity) rows_.SetValue(row_, *table_.identity, changed.identity);
  }

  void Update() {
    Start(L"UPDATE ");
    for (std::size_t i = 0; i < changed_.size(); ++i) {
      sql_ += i == 0 ? L" SET " : L",";
      AppendName(sql_, Column(changed_[i]).base_column);
      sql_ += L"=?";
      Bind(changed_[i], *changed_values_[i]);
    }
    ExecuteOnOriginal({changed_.data(), changed_.size()});
  }

  void Delete() {
    Start(L"DELETE FROM ");
    ExecuteOnOriginal({});
  }

 private:
  const tsql::Column& Column(LONG column) const { return rows_.columns()[column]; }

  void Start(TextView verb) {
    sql_ = verb;
    AppendName(sql_, table_.name);
  }

  std::vector<tsql::Type> MarkerTypes() const {
    std::vector<tsql::Type> types;
    for (const LONG column : marked_) types.push_back(Column(column).type);
    return types;
  }

  void Bind(LONG column, const Variant& value) {
    marked_.push_back(column);
    values_.push_back(&value);
  }

  // Without a key among the columns, all of them together have to tell the row.
  std::vector<LONG> ColumnsToCompare(std::span<const LONG> updated) const {
    std::vector<LONG> compared;
    for (const LONG column : columns_) {
      const bool wanted =
          !table_.has_key || Column(column).key || std::ranges::binary_search(updated, column);
      if (wanted && !IsLong(Column(column).type) && rows_.IsOriginalKnown(row_, column)) {
        compared.push_back(column);
      }
    }
    return compared;
  }

  void ExecuteOnOriginal(std::span<const LONG> updated) {
    const std::vector<LONG> compared = ColumnsToCompare(updated);
    if (compared.empty()) RefuseAmbiguousRow();
    // The markers point into it.
    originals_.reserve(compared.size());
    for (const LONG column : compared) {
      sql_ += column == compared.front() ? L" WHERE " : L" AND ";
      AppendName(sql_, Column(column).base_column);
      const Variant& original = originals_.emplace_back(rows_.OriginalValue(row_, column));
      sql_ += original.IsNull() ? L" IS NULL" : L"=?";
      if (!original.IsNull()) Bind(column, original);
    }
    KeptChanges& kept = Kept();
    tsql::Change* change = kept.Find(session_, sql_, rows_.columns(), {marked_.data(), marked_.size()});
    if (!change) change = &kept.Keep(session_, sql_, MarkerTypes());
    const LONG count = session_.RunChange(*change, {values_.data(), values_.size()}).rows;
    if (count == 0) Refuse(DB_E_CONCURRENCYVIOLATION);
    if (count > 1) RefuseAmbiguousRow();
  }

  [[noreturn]] void RefuseAmbiguousRow() const {
    throw _com_error(E_FAIL, base::Format(L"Odczytane kolumny nie wskazują jednoznacznie rekordu tabeli %ls.",
                                          table_.name));
  }

  tsql::Session& session_;
  RowStore& rows_;
  RowId row_;
  const Layout::Table& table_;
  // The table's columns, and those of them that are to be written; both ascending.
  const std::vector<LONG>& columns_;
  ColumnList<LONG> changed_;
  // The row's value of each of changed_, as ChangedValue gives it.
  ColumnList<const Variant*> changed_values_;
  CString sql_;
  // The column and the value of each marker. The values are the row's own or, kept here, its originals.
  ColumnList<LONG> marked_;
  ColumnList<const Variant*> values_;
  std::vector<Variant> originals_;
};

}  // namespace

void WriteRow(_Connection* connection, RowStore& rows, RowId row) {
  if (!connection) Refuse(adErrInvalidConnection);
  if (!rows.IsPending(row)) return;
  // Kept here, since the writes may run scripts that write other rows.
  const std::shared_ptr<const Layout> kept = LayoutOf(rows);
  const Layout& layout = *kept;
  if (layout.tables.empty())
    throw _com_error(E_FAIL, L"Żadna kolumna zestawu rekordów nie pochodzi wprost z tabeli.");

  const RecordStatusEnum status = rows.Status(row);
  // The other tables of a join only describe the first one's row.
  if (status == adRecDeleted) return Statement(connection, rows, row, layout, 0).Delete();
  for (int table = 0; table < std::ssize(layout.tables); ++table) {
    Statement statement(connection, rows, row, layout, table);
    if (status == adRecModified) {
      if (statement.HasChanges()) statement.Update();
    } else if (statement.HasChanges() || table == 0) {
      statement.Insert();
    }
  }
}

}  // namespace ado
