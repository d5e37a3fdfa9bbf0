#include "platform/postgresql/tables.h"

#include <limits>

#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "platform/postgresql/sql_writer.h"
#include "platform/tsql/engine.h"
#include "platform/tsql/values/failure.h"

namespace postgresql {
namespace {

using plan::Storage;
using plan::Table;

bool IsPrivate(const Table& table) {
  return table.storage == Storage::kTemporary || table.storage == Storage::kVariable;
}

// Where the table's identity counts: the database's own counters, or the connection's.
std::string Schema(const Table& table) { return IsPrivate(table) ? "pg_temp." : "public."; }

template <class Range, class Text>
std::string Listed(const Range& range, const Text& text, std::string_view separator = ",") {
  std::string list;
  for (const auto& element : range) list.append(list.empty() ? "" : separator).append(text(element));
  return list;
}

std::string NameLiteral(TextView name) { return "'" + base::ToUtf8(base::Replace(name, L"'", L"''")) + "'"; }

std::string TableName(const Table& table) { return Quoted(table.name); }

// T-SQL's index names are unique only within their table.
std::string IndexName(const Table& table, TextView name) {
  return Quoted(table.name + L':' + base::Upper(name));
}

std::string ColumnSql(const Table& table, const plan::TableColumn& column) {
  std::string sql = Quoted(column.name) + " " + std::string(SqlType(column.type));
  if (!column.nullable) sql += " NOT NULL";
  if (column.identity) sql += " DEFAULT " + Schema(table) + "tsql_identity(" + NameLiteral(table.name) + ")";
  return sql;
}

std::string IdentityCheck(const plan::TableColumn& column) {
  using tsql::TypeKind;
  if (!column.identity || column.type.kind == TypeKind::kBigInt) return {};
  const LONG greatest = column.type.kind == TypeKind::kInt        ? std::numeric_limits<LONG>::max()
                        : column.type.kind == TypeKind::kSmallInt ? std::numeric_limits<SHORT>::max()
                                                                  : std::numeric_limits<std::uint8_t>::max();
  return ",CONSTRAINT \"tsql:identity\" CHECK(" + Quoted(column.name) + "<=" + std::to_string(greatest) + ")";
}

std::string ForeignKeySql(const Table& table, const plan::ForeignKey& key) {
  constexpr const char* kActions[] = {"NO ACTION", "CASCADE", "SET NULL"};
  return "FOREIGN KEY(" + Listed(key.columns, [&](int i) { return Quoted(table.columns[i].name); }) +
         ") REFERENCES " + Quoted(key.parent) + "(" + Listed(key.parent_columns, Quoted) + ") ON DELETE " +
         kActions[static_cast<int>(key.on_delete)] + " ON UPDATE " +
         kActions[static_cast<int>(key.on_update)];
}

// The layer may give two checks of a table one name, which the server takes only once.
std::string CheckName(const Table& table, std::size_t index) {
  const CString& name = table.checks[index].name;
  const bool repeated =
      std::any_of(table.checks.begin(), table.checks.begin() + static_cast<std::ptrdiff_t>(index),
                  [&](const plan::Check& check) { return check.name == name; });
  return Quoted(repeated ? name + L'#' + std::to_wstring(index) : name);
}

bool HasIdentity(const Table& table) {
  return std::ranges::any_of(table.columns, &plan::TableColumn::identity);
}

// Where the table's identity counts from, as statements of a script, ending in ';'.
std::string IdentityStart(const Table& table) {
  if (!HasIdentity(table)) return {};
  return (IsPrivate(table) ? IdentitiesDefinition() : std::string()) + "INSERT INTO " + Schema(table) +
         "\"tsql:identities\" VALUES (" + NameLiteral(table.name) + ", " +
         std::to_string(table.identity_seed - 1) + ") ON CONFLICT (name) DO UPDATE SET last = excluded.last;";
}

void StartIdentity(Link& link, const Table& table) {
  if (HasIdentity(table)) link.Run(IdentityStart(table));
}

std::string IndexSql(const Table& table, const plan::Index& index) {
  const std::string parts = Listed(index.parts, [&](const plan::Index::Part& part) {
    return Quoted(table.columns[part.column].name) + (part.descending ? " DESC NULLS LAST" : " NULLS FIRST");
  });
  return std::string(index.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") + IndexName(table, index.name) +
         " ON " + TableName(table) + "(" + parts + ")" + (index.unique ? " NULLS NOT DISTINCT" : "") +
         (index.filter ? " WHERE " + TranslateCondition(*index.filter) : "");
}

void RequireUnreferenced(Link& link, const Table& table) {
  if (table.storage != Storage::kDatabase) return;
  const auto children = link.Execute(
      "SELECT conrelid::regclass::text FROM pg_constraint WHERE contype = 'f' AND confrelid = $1::regclass "
      "AND conrelid <> confrelid",
      {TableName(table)});
  if (children.empty()) return;
  tsql::Fail(DB_E_INTEGRITYVIOLATION, L"Do tabeli '%ls' odwołuje się klucz obcy tabeli '%ls'.", table.name,
             base::FromUtf8(*children[0][0]));
}

}  // namespace

std::string IdentitiesDefinition() {
  // A private one lies in the connection's own schema, and so does its function.
  return R"(
CREATE TEMP TABLE IF NOT EXISTS "tsql:identities" (name text PRIMARY KEY, last bigint NOT NULL);
CREATE OR REPLACE FUNCTION pg_temp.tsql_identity(text) RETURNS bigint LANGUAGE sql VOLATILE AS
  'UPDATE pg_temp."tsql:identities" SET last = last + 1 WHERE name = $1 RETURNING last';
)";
}

void CreateTable(Link& link, const Table& table) { link.Run(TableDefinition(table)); }

std::string TableDefinition(const Table& table) {
  if (table.storage == Storage::kVariable && table.identity_seed != 1) {
    tsql::Refuse(L"Kolumna IDENTITY zmiennej tabelarycznej musi zaczynać się od 1.");
  }
  std::string body =
      Listed(table.columns, [&](const plan::TableColumn& column) { return ColumnSql(table, column); });
  for (const plan::TableColumn& column : table.columns) body += IdentityCheck(column);
  for (std::size_t i = 0; i < table.checks.size(); ++i) {
    body += ",CONSTRAINT " + CheckName(table, i) + " CHECK(" +
            TranslateCondition(*table.checks[i].condition) + ")";
  }
  // A key within the definition serves its own table's foreign keys too.
  const auto plain = [](const plan::Index& key) {
    return !key.filter && std::ranges::none_of(key.parts, &plan::Index::Part::descending);
  };
  for (const plan::Index& key : table.keys) {
    if (!plain(key)) continue;
    body += ",CONSTRAINT " + IndexName(table, key.name) + " UNIQUE NULLS NOT DISTINCT (" +
            Listed(key.parts,
                   [&](const plan::Index::Part& part) { return Quoted(table.columns[part.column].name); }) +
            ")";
  }
  for (const plan::ForeignKey& key : table.foreign_keys) body += "," + ForeignKeySql(table, key);
  // The table, where its identity starts and its other indexes in one script. A new table has no index yet,
  // so none of its own can be in the way.
  std::string script = IdentityStart(table) + (IsPrivate(table) ? "CREATE TEMP TABLE " : "CREATE TABLE ") +
                       TableName(table) + "(" + body + ")";
  for (const plan::Index& key : table.keys) {
    if (!plain(key)) script += ";" + IndexSql(table, key);
  }
  return script;
}

void ExtendTable(Link& link, const Table& before, const Table& after) {
  const std::string name = TableName(after);
  for (const plan::TableColumn& column : std::span(after.columns).subspan(before.columns.size())) {
    if (column.identity) tsql::Refuse(L"Nie można dodać kolumny IDENTITY do istniejącej tabeli.");
    plan::TableColumn nullable = column;
    nullable.nullable = true;
    link.Execute("ALTER TABLE " + name + " ADD COLUMN " + ColumnSql(after, nullable));
    if (column.nullable) continue;
    if (column.fallback)
      link.Execute("UPDATE " + name + " SET " + Quoted(column.name) + "=" + TranslateValue(*column.fallback));
    link.Execute("ALTER TABLE " + name + " ALTER COLUMN " + Quoted(column.name) + " SET NOT NULL");
  }
  for (std::size_t i = before.checks.size(); i < after.checks.size(); ++i) {
    link.Execute("ALTER TABLE " + name + " ADD CONSTRAINT " + CheckName(after, i) + " CHECK(" +
                 TranslateCondition(*after.checks[i].condition) + ")");
  }
  for (const plan::Index& key : std::span(after.keys).subspan(before.keys.size()))
    CreateIndex(link, after, key);
  for (const plan::ForeignKey& key : std::span(after.foreign_keys).subspan(before.foreign_keys.size()))
    link.Execute("ALTER TABLE " + name + " ADD " + ForeignKeySql(after, key));
}

void DropTable(Link& link, const Table& table) {
  RequireUnreferenced(link, table);
  link.Execute("DROP TABLE IF EXISTS " + TableName(table));
  if (HasIdentity(table))
    link.Execute("DELETE FROM " + Schema(table) + "\"tsql:identities\" WHERE name = $1",
                 {base::ToUtf8(table.name)});
}

void TruncateTable(Link& link, const Table& table) {
  RequireUnreferenced(link, table);
  link.Execute("DELETE FROM " + TableName(table));
  if (HasIdentity(table)) StartIdentity(link, table);
}

namespace {

bool HasIndex(Link& link, const std::string& quoted_name) {
  return link.Execute("SELECT to_regclass($1)", {quoted_name})[0][0].has_value();
}

}  // namespace

// An index's name holds its table's, so a name that the server finds taken is this table's index.
void CreateIndex(Link& link, const Table& table, const plan::Index& index) {
  try {
    link.Execute(IndexSql(table, index));
  } catch (const ServerError& error) {
    if (error.state() != kDuplicateRelation) throw;
    tsql::Refuse(L"Tabela '%ls' ma już indeks '%ls'.", table.name, index.name);
  }
}

std::string IndexDefinition(const Table& table, const plan::Index& index) { return IndexSql(table, index); }

void DropIndex(Link& link, const Table& table, TextView name) {
  const std::string index = IndexName(table, name);
  if (!HasIndex(link, index)) tsql::Refuse(L"Tabela '%ls' nie ma indeksu '%ls'.", table.name, name);
  link.Execute("DROP INDEX " + index);
}

void FollowIdentity(Link& link, const Table& table, std::int64_t greatest) {
  link.Execute(
      "UPDATE " + Schema(table) + "\"tsql:identities\" SET last = greatest(last, $2) WHERE name = $1",
      {base::ToUtf8(table.name), std::to_string(greatest)});
}

}  // namespace postgresql
