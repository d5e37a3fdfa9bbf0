#include "platform/ado/row_writer.h"

#include "platform/ado/data_types.h"
#include "platform/ado/errors.h"
#include "platform/base/format.h"
#include "platform/tsql/session.h"

namespace ado {
namespace {

void AppendName(CString& sql, TextView name) {
  sql += L'[';
  if (name.find(L']') == TextView::npos) {
    sql += name;
  } else {
    for (const wchar_t c : name) sql.append(c == L']' ? 2 : 1, c);
  }
  sql += L']';
}

// The text of an insert is the same for every row that writes the same columns of the same table, as all
// new objects of a kind do; it is kept for the last few shapes.
class InsertTexts {
 public:
  const CString* Find(const RowStore& rows, TextView table, const std::vector<LONG>& written) const {
    for (const Entry& entry : entries_) {
      if (entry.columns.lock() == rows.shared_columns() && entry.table == table && entry.written == written)
        return &entry.sql;
    }
    return nullptr;
  }

  void Keep(const RowStore& rows, TextView table, std::vector<LONG> written, CString sql) {
    if (entries_.size() == kMaxShapes) entries_.pop_back();
    entries_.insert(entries_.begin(),
                    {rows.shared_columns(), CString(table), std::move(written), std::move(sql)});
  }

 private:
  static constexpr std::size_t kMaxShapes = 16;

  struct Entry {
    std::weak_ptr<const Columns> columns;
    CString table;
    std::vector<LONG> written;
    CString sql;
  };

  std::vector<Entry> entries_;
};

InsertTexts& KeptInserts() {
  static InsertTexts texts;
  return texts;
}

// One statement that writes one row to one table.
class Statement {
 public:
  Statement(_Connection* connection, RowStore& rows, RowId row, TextView table)
      : session_(connection->GetSession()), rows_(rows), row_(row), table_(table) {
    for (LONG column = 0; column < std::ssize(rows.columns()); ++column) {
      if (Column(column).base_table == table) columns_.push_back(column);
    }
    for (const LONG column : rows.ChangedColumns(row)) {
      if (Column(column).base_table == table && !Column(column).identity) changed_.push_back(column);
    }
    parameters_.reserve(columns_.size() + 1);
  }

  bool HasChanges() const { return !changed_.empty(); }

  void Insert() {
    const auto identity =
        std::ranges::find_if(columns_, [&](LONG column) { return Column(column).identity; });
    for (const LONG column : changed_) Bind(column, rows_.Value(row_, column));
    const bool reads_identity = identity != columns_.end();
    if (reads_identity)
      parameters_.push_back({.type = {tsql::TypeKind::kBigInt}, .direction = tsql::Direction::kOutput});

    InsertTexts& kept = KeptInserts();
    const CString* text = kept.Find(rows_, table_, changed_);
    if (!text) {
      Start(L"INSERT INTO ");
      CString markers;
      for (const LONG column : changed_) {
        sql_ += markers.empty() ? L" (" : L",";
        markers += markers.empty() ? L"?" : L",?";
        AppendName(sql_, Column(column).base_column);
      }
      sql_ += markers.empty() ? L" DEFAULT VALUES" : L") VALUES (" + markers + L")";
      if (reads_identity) sql_ += L" SELECT ? = @@IDENTITY";
      kept.Keep(rows_, table_, changed_, sql_);
      text = kept.Find(rows_, table_, changed_);
    }
    {
      // Nothing but the identity is read of the answer, and that is known before the server gives it.
      const std::shared_ptr<void> deferred = session_.DeferAnswer();
      session_.Execute(*text, parameters_);
    }
    if (reads_identity) rows_.SetValue(row_, *identity, parameters_.back().value);
  }

  void Update() {
    Start(L"UPDATE ");
    for (const LONG column : changed_) {
      sql_ += column == changed_.front() ? L" SET " : L",";
      AppendName(sql_, Column(column).base_column);
      sql_ += L"=?";
      Bind(column, rows_.Value(row_, column));
    }
    ExecuteOnOriginal(changed_);
  }

  void Delete() {
    Start(L"DELETE FROM ");
    ExecuteOnOriginal({});
  }

 private:
  const tsql::Column& Column(LONG column) const { return rows_.columns()[column]; }

  void Start(TextView verb) {
    sql_ = verb;
    AppendName(sql_, table_);
  }

  void Bind(LONG column, Variant value) {
    parameters_.push_back({.type = Column(column).type, .value = std::move(value)});
  }

  Variant ExecuteAndRead(TextView function) {
    sql_.append(L" SELECT ? = ").append(function);
    parameters_.push_back({.type = {tsql::TypeKind::kBigInt}, .direction = tsql::Direction::kOutput});
    session_.Execute(sql_, parameters_);
    return parameters_.back().value;
  }

  // Without a key among the columns, all of them together have to tell the row.
  std::vector<LONG> ColumnsToCompare(const std::vector<LONG>& updated) const {
    const bool has_key = std::ranges::any_of(columns_, [&](LONG column) { return Column(column).key; });
    std::vector<LONG> compared;
    for (const LONG column : columns_) {
      const bool wanted = !has_key || Column(column).key || std::ranges::binary_search(updated, column);
      if (wanted && !IsLong(Column(column).type) && rows_.IsOriginalKnown(row_, column)) {
        compared.push_back(column);
      }
    }
    return compared;
  }

  void ExecuteOnOriginal(const std::vector<LONG>& updated) {
    const std::vector<LONG> compared = ColumnsToCompare(updated);
    if (compared.empty()) RefuseAmbiguousRow();
    for (const LONG column : compared) {
      sql_ += column == compared.front() ? L" WHERE " : L" AND ";
      AppendName(sql_, Column(column).base_column);
      Variant original = rows_.OriginalValue(row_, column);
      sql_ += original.IsNull() ? L" IS NULL" : L"=?";
      if (!original.IsNull()) Bind(column, std::move(original));
    }
    const LONG count = ExecuteAndRead(L"@@ROWCOUNT").ToLong();
    if (count == 0) Refuse(DB_E_CONCURRENCYVIOLATION);
    if (count > 1) RefuseAmbiguousRow();
  }

  [[noreturn]] void RefuseAmbiguousRow() const {
    throw _com_error(
        E_FAIL, base::Format(L"Odczytane kolumny nie wskazują jednoznacznie rekordu tabeli %ls.", table_));
  }

  tsql::Session& session_;
  RowStore& rows_;
  RowId row_;
  TextView table_;
  // The table's columns, and those of them that are to be written; both ascending.
  std::vector<LONG> columns_;
  std::vector<LONG> changed_;
  CString sql_;
  std::vector<tsql::Parameter> parameters_;
};

std::vector<TextView> BaseTables(const Columns& columns) {
  std::vector<TextView> tables;
  for (const tsql::Column& column : columns) {
    if (!column.base_table.empty() && std::ranges::find(tables, column.base_table) == tables.end()) {
      tables.push_back(column.base_table);
    }
  }
  return tables;
}

}  // namespace

void WriteRow(_Connection* connection, RowStore& rows, RowId row) {
  if (!connection) Refuse(adErrInvalidConnection);
  if (!rows.IsPending(row)) return;
  const std::vector<TextView> tables = BaseTables(rows.columns());
  if (tables.empty())
    throw _com_error(E_FAIL, L"Żadna kolumna zestawu rekordów nie pochodzi wprost z tabeli.");

  const RecordStatusEnum status = rows.Status(row);
  // The other tables of a join only describe the first one's row.
  if (status == adRecDeleted) return Statement(connection, rows, row, tables.front()).Delete();
  for (const TextView table : tables) {
    Statement statement(connection, rows, row, table);
    if (status == adRecModified) {
      if (statement.HasChanges()) statement.Update();
    } else if (statement.HasChanges() || table == tables.front()) {
      statement.Insert();
    }
  }
}

}  // namespace ado
