#include "platform/sqlite/tables.h"

#include <limits>

#include "platform/base/encoding.h"
#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/sqlite/functions.h"
#include "platform/sqlite/sql_writer.h"
#include "platform/tsql/values/failure.h"

namespace sqlite {
namespace {

using plan::Storage;
using plan::Table;
using tsql::Value;

constexpr int kNoColumn = -1;
// The suffix of the index that makes the nulls of a unique key equal.
constexpr TextView kNullsSuffix = L":nulls";

std::string SchemaOf(const Table& table) {
  return table.storage == Storage::kTemporary || table.storage == Storage::kVariable ? "temp" : "main";
}

bool Exists(Handle& handle, const Table& table, const CString& name) {
  return !handle.Query("SELECT 1 FROM " + SchemaOf(table) + ".sqlite_schema WHERE name=?", {{name}}).empty();
}

template <class Range, class Text>
std::string Listed(const Range& range, const Text& text, std::string_view separator = ",") {
  std::string list;
  for (const auto& element : range) list.append(list.empty() ? "" : separator).append(text(element));
  return list;
}

int RowIdColumn(const Table& table) {
  const auto& columns = table.columns;
  auto found = std::ranges::find_if(columns, &plan::TableColumn::identity);
  if (found == columns.end() && std::ranges::count_if(columns, &plan::TableColumn::key) == 1) {
    found = std::ranges::find_if(columns, &plan::TableColumn::key);
  }
  return found != columns.end() && IsInteger(found->type) ? static_cast<int>(found - columns.begin())
                                                          : kNoColumn;
}

bool HasSequence(const Table& table) {
  return table.storage != Storage::kVariable &&
         std::ranges::any_of(table.columns, &plan::TableColumn::identity);
}

void StartSequence(Handle& handle, const Table& table) {
  if (!HasSequence(table) || table.identity_seed == 1) return;
  handle.Execute("INSERT INTO " + SchemaOf(table) + ".sqlite_sequence VALUES (?,?)",
                 {{table.name, table.identity_seed - 1}});
}

std::string ColumnSql(const plan::TableColumn& column) {
  const char* type = " INTEGER";
  if (IsText(column.type)) type = " TEXT COLLATE tsql";
  if (IsFloat(column.type)) type = " REAL";
  if (IsBinary(column.type)) type = " BLOB";
  return Quoted(column.name) + type;
}

// SQLite counts identities in 64 bits, whatever their type.
std::string IdentityCheck(const plan::TableColumn& column) {
  using tsql::TypeKind;
  if (!column.identity || column.type.kind == TypeKind::kBigInt) return {};
  const LONG greatest = column.type.kind == TypeKind::kInt        ? std::numeric_limits<LONG>::max()
                        : column.type.kind == TypeKind::kSmallInt ? std::numeric_limits<SHORT>::max()
                                                                  : std::numeric_limits<std::uint8_t>::max();
  return ",CONSTRAINT " + Quoted(kIdentityCheck) + " CHECK(" + Quoted(column.name) +
         "<=" + std::to_string(greatest) + ")";
}

std::string TableSql(const Table& table, int row_id) {
  constexpr const char* kActions[] = {"NO ACTION", "CASCADE", "SET NULL"};
  std::string body = Listed(table.columns, [&](const plan::TableColumn& column) {
    if (&column - table.columns.data() != row_id)
      return ColumnSql(column) + (column.nullable ? "" : " NOT NULL");
    return ColumnSql(column) + (HasSequence(table) ? " PRIMARY KEY AUTOINCREMENT" : " PRIMARY KEY");
  });
  for (const plan::TableColumn& column : table.columns) body += IdentityCheck(column);
  for (const plan::Check& check : table.checks) {
    body += ",CONSTRAINT " + Quoted(check.name) + " CHECK(" + Translate(*check.condition) + ")";
  }
  for (const plan::ForeignKey& key : table.foreign_keys) {
    body += ",FOREIGN KEY(" + Listed(key.columns, [&](int i) { return Quoted(table.columns[i].name); }) +
            ") REFERENCES " + Quoted(key.parent) + "(" + Listed(key.parent_columns, Quoted) + ") ON DELETE " +
            kActions[static_cast<int>(key.on_delete)] + " ON UPDATE " +
            kActions[static_cast<int>(key.on_update)];
  }
  return Quoted(table.name) + "(" + body + ") STRICT";
}

// T-SQL's index names are unique only within their table.
CString IndexName(const Table& table, TextView name) { return table.name + L':' + base::Upper(name); }

void RequireUnreferenced(Handle& handle, const Table& table) {
  if (table.storage != Storage::kDatabase) return;
  const auto children = handle.Execute(
      "SELECT s.name FROM sqlite_schema s, pragma_foreign_key_list(s.name) k "
      "WHERE s.type='table' AND k.\"table\"=?1 AND s.name<>?1",
      {{table.name}});
  if (children.empty()) return;
  tsql::Fail(DB_E_INTEGRITYVIOLATION, L"Do tabeli '%ls' odwołuje się klucz obcy tabeli '%ls'.", table.name,
             children[0][0].text());
}

// Also raises when a parent's columns are no key.
void VerifyForeignKeys(Handle& handle, const Table& table) {
  if (handle.Execute("PRAGMA foreign_key_check(" + Quoted(table.name) + ")").empty()) return;
  tsql::Fail(DB_E_INTEGRITYVIOLATION, kForeignKeyBroken);
}

// SQLite cannot add a constraint, but lets the text of a table be replaced by one with the same columns.
void ReplaceDefinition(Handle& handle, const Table& table) {
  int row_id = kNoColumn;
  for (const Handle::Row& row :
       handle.Execute("SELECT cid FROM pragma_table_info(?) WHERE pk", {{table.name}})) {
    row_id = static_cast<int>(row[0].integer());
  }
  const std::string schema = SchemaOf(table), version = "PRAGMA " + schema + ".schema_version";
  const std::int64_t next = handle.Execute(version)[0][0].integer() + 1;
  handle.Execute("PRAGMA writable_schema=ON");
  const base::ScopeExit reload([&] { handle.Execute("PRAGMA writable_schema=RESET"); });
  handle.Execute("UPDATE " + schema + ".sqlite_schema SET sql=? WHERE type='table' AND name=?",
                 {{base::FromUtf8("CREATE TABLE " + TableSql(table, row_id)), table.name}});
  handle.Execute(version + "=" + std::to_string(next));
}

}  // namespace

void CreateTable(Handle& handle, const Table& table) {
  const int row_id = RowIdColumn(table);
  if (table.storage == Storage::kVariable && table.identity_seed != 1) {
    tsql::Refuse(L"Kolumna IDENTITY zmiennej tabelarycznej musi zaczynać się od 1.");
  }
  handle.Execute("CREATE TABLE " + SchemaOf(table) + "." + TableSql(table, row_id));
  StartSequence(handle, table);
  for (const plan::Index& key : table.keys) {
    if (key.parts.size() > 1 || key.parts[0].column != row_id) CreateIndex(handle, table, key);
  }
  if (!table.foreign_keys.empty()) VerifyForeignKeys(handle, table);
}

bool HasTable(Handle& handle, const Table& table) { return Exists(handle, table, table.name); }

void ExtendTable(Handle& handle, const Table& before, const Table& after) {
  const std::string name = Quoted(after.name);
  const auto any_row = [&](const std::string& condition) {
    return !handle.Execute("SELECT 1 FROM " + name + " WHERE " + condition + " LIMIT 1").empty();
  };
  for (const plan::TableColumn& column : std::span(after.columns).subspan(before.columns.size())) {
    if (column.identity) tsql::Refuse(L"Nie można dodać kolumny IDENTITY do istniejącej tabeli.");
    handle.Execute("ALTER TABLE " + name + " ADD COLUMN " + ColumnSql(column));
    if (column.nullable || !column.fallback) continue;
    handle.Execute("UPDATE " + name + " SET " + Quoted(column.name) + "=" + Translate(*column.fallback));
  }
  for (const plan::TableColumn& column : after.columns) {
    if (!column.nullable && any_row(Quoted(column.name) + " IS NULL")) {
      tsql::Fail(DB_E_INTEGRITYVIOLATION, kNullRefused, column.name);
    }
  }
  for (const plan::Check& check : std::span(after.checks).subspan(before.checks.size())) {
    if (any_row("NOT " + Translate(*check.condition)))
      tsql::Fail(DB_E_INTEGRITYVIOLATION, kCheckBroken, check.name);
  }
  for (const plan::Index& key : std::span(after.keys).subspan(before.keys.size()))
    CreateIndex(handle, after, key);
  ReplaceDefinition(handle, after);
  if (after.foreign_keys.size() > before.foreign_keys.size()) VerifyForeignKeys(handle, after);
}

void DropTable(Handle& handle, const Table& table) {
  RequireUnreferenced(handle, table);
  handle.Execute("DROP TABLE IF EXISTS " + SchemaOf(table) + "." + Quoted(table.name));
}

void TruncateTable(Handle& handle, const Table& table) {
  RequireUnreferenced(handle, table);
  handle.Query("DELETE FROM " + Quoted(table.name));
  if (!HasSequence(table)) return;
  handle.Execute("DELETE FROM " + SchemaOf(table) + ".sqlite_sequence WHERE name=?", {{table.name}});
  StartSequence(handle, table);
}

void CreateIndex(Handle& handle, const Table& table, const plan::Index& index) {
  using Part = plan::Index::Part;
  const CString name = IndexName(table, index.name);
  if (Exists(handle, table, name)) tsql::Refuse(L"Tabela '%ls' ma już indeks '%ls'.", table.name, index.name);
  const auto create = [&](TextView suffix, const std::string& parts, const std::string& filter) {
    handle.Execute(std::string(index.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") + SchemaOf(table) +
                   "." + Quoted(name + CString(suffix)) + " ON " + Quoted(table.name) + "(" + parts + ")" +
                   (filter.empty() ? "" : " WHERE " + filter));
  };
  const auto column = [&](const Part& part) { return Quoted(table.columns[part.column].name); };
  const std::string filter = index.filter ? Translate(*index.filter) : "";
  create(
      {},
      Listed(index.parts, [&](const Part& part) { return column(part) + (part.descending ? " DESC" : ""); }),
      filter);

  std::vector<Part> nullable = index.parts;
  std::erase_if(nullable, [&](const Part& part) { return !table.columns[part.column].nullable; });
  if (!index.unique || nullable.empty()) return;
  // No value of any column is the real number infinity.
  create(kNullsSuffix,
         Listed(index.parts,
                [&](const Part& part) { return "ifnull(" + column(part) + ",9e999) COLLATE tsql"; }),
         "(" +
             Listed(
                 nullable, [&](const Part& part) { return column(part) + " IS NULL"; }, " OR ") +
             ")" + (filter.empty() ? "" : " AND " + filter));
}

void DropIndex(Handle& handle, const Table& table, TextView name) {
  const CString index = IndexName(table, name);
  if (!Exists(handle, table, index)) tsql::Refuse(L"Tabela '%ls' nie ma indeksu '%ls'.", table.name, name);
  handle.Execute("DROP INDEX " + Quoted(index));
  handle.Execute("DROP INDEX IF EXISTS " + Quoted(index + CString(kNullsSuffix)));
}

}  // namespace sqlite
