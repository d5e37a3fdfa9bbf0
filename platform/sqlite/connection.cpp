#include "platform/sqlite/connection.h"

#include "platform/base/encoding.h"
#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/sqlite/tables.h"
#include "platform/sqlwriter/order_keys.h"
#include "platform/tsql/values/failure.h"

namespace sqlite {
namespace {

using plan::Storage;

// The layout of the files, which this code alone decides; the company's schema has a version of its own.
constexpr int kFormat = 1;

constexpr char kObjectColumns[] =
    "(id INTEGER PRIMARY KEY, folded TEXT NOT NULL UNIQUE, name TEXT NOT NULL, kind INTEGER NOT NULL, "
    "definition TEXT NOT NULL) STRICT";

// Made when the first global temporary object is.
const std::string kOwners = "main.\"tsql:owners\"";

std::string ObjectsOf(TextView name) {
  return tsql::IsPrivate(name) ? "temp.\"tsql:objects\"" : "main.\"tsql:objects\"";
}

plan::Table MirrorOf(const plan::Table& table) {
  return {
      .name = MirrorName(table), .storage = Storage::kVariable, .columns = table.columns, .keys = table.keys};
}

void AddRow(sqlite3_stmt* statement, int columns, tsql::RowBuffer& rows) {
  for (int i = 0; i < columns; ++i) {
    sqlite3_value* const value = sqlite3_column_value(statement, i);
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_INTEGER) {
      rows.AddInteger(sqlite3_value_int64(value));
    } else if (type == SQLITE_NULL) {
      rows.AddNull();
    } else if (type == SQLITE_FLOAT) {
      rows.AddReal(sqlite3_value_double(value));
    } else {
      const auto* const data = static_cast<const char*>(sqlite3_value_blob(value));
      const std::string_view bytes(data, sqlite3_value_bytes(value));
      type == SQLITE_TEXT ? rows.AddText(bytes) : rows.AddBytes(bytes);
    }
  }
}

// Whether the statement reads at most one row: a query of one row, or one of a single table whose condition
// holds each column of one of its unique keys to one value.
bool ReadsOneRowAtMost(const plan::Statement& statement) {
  if (statement.kind != plan::Statement::Kind::kSelect || !statement.query) return false;
  const plan::Query& query = *statement.query;
  if (query.single_row) return true;
  if (!query.operands.empty() || !query.from || !query.from->table) return false;
  const plan::Expression column{.kind = plan::Expression::Kind::kColumn, .source = query.from->id};
  return sqlwriter::DecidesRowOf(query, {}, column);
}

}  // namespace

class Connection::Statement final : public tsql::PreparedStatement {
 public:
  Statement(Connection& connection, Handle& handle, Translation translation, bool joins, bool writes,
            bool one_row)
      : connection_(connection),
        handle_(handle),
        sql_(std::move(translation.sql)),
        slots_(translation.slots.begin(), translation.slots.end()),
        joins_(joins),
        writes_(writes),
        one_row_(one_row),
        bound_(slots_.size()),
        idle_(handle.Prepare(sql_)) {
    for (const plan::TablePtr& table : translation.tables) {
      if (table->storage == Storage::kShared && &handle == &connection.company_) mirrored_.push_back(table);
    }
  }

  Changes Run(std::span<const tsql::Value> variables, tsql::RowBuffer* rows) override {
    if (joins_) connection_.JoinTransaction(writes_);
    for (const plan::TablePtr& table : mirrored_) connection_.FillMirror(*table);
    CountStatement();
    // A run under a function that this one calls gets a statement of its own, and its texts are copied. It
    // is not kept: the one kept is the statement whose parameters bound_ tells.
    const bool nested = !idle_;
    StatementPtr running = nested ? handle_.Prepare(sql_) : std::move(idle_);
    sqlite3_stmt* const statement = running.get();
    base::ScopeExit keep([&] {
      if (!nested) idle_ = std::move(running);
    });
    base::ScopeExit abandon([&] { sqlite3_reset(statement); });

    auto bound = bound_.begin();
    for (const int slot : slots_) {
      nested ? handle_.Bind(statement, slot + 1, variables[slot])
             : handle_.Bind(statement, slot + 1, variables[slot], *bound++);
    }
    const int columns = sqlite3_column_count(statement);
    if (!one_row_) {
      while (handle_.Step(statement)) AddRow(statement, columns, *rows);
    } else if (handle_.Step(statement)) {
      // No step more is needed to learn that there is no other row.
      AddRow(statement, columns, *rows);
      handle_.Finish(statement);
    }
    abandon.Dismiss();
    if (rows) return {};
    return {sqlite3_changes(handle_.get()), sqlite3_last_insert_rowid(handle_.get())};
  }

 private:
  Connection& connection_;
  Handle& handle_;
  const std::string sql_;
  const std::vector<int> slots_;
  const bool joins_;
  const bool writes_;
  const bool one_row_;
  std::vector<plan::TablePtr> mirrored_;
  // What the idle statement's parameters hold, by parameter; declared first, so that its texts outlast it.
  std::vector<Handle::Bound> bound_;
  // Null while the statement runs.
  StatementPtr idle_;
};

void CreateFiles(const DatabaseFiles& files) {
  const WaitLimit limit;
  for (const std::filesystem::path& file : {files.shared, files.company}) {
    Handle handle(file, true, limit, nullptr);
    // Until the caller has flushed and renamed the company's file, there is nothing to lose.
    handle.Execute("PRAGMA synchronous=OFF");
    if (file == files.company) {
      handle.Execute("CREATE TABLE " + ObjectsOf({}) + kObjectColumns);
      handle.Execute("PRAGMA user_version=" + std::to_string(kFormat));
    } else {
      CleanEnds::Create(handle);
    }
    handle.Execute("PRAGMA journal_mode=WAL");
  }
}

Connection::Connection(DatabaseFiles files, tsql::Environment& environment,
                       const std::function<bool(LONG)>& is_alive)
    : files_(std::move(files)), company_(files_.company, false, limit_, &environment) {
  const std::int64_t format = company_.Execute("PRAGMA user_version")[0][0].integer();
  if (format != kFormat) {
    tsql::Fail(E_FAIL,
               format > kFormat ? L"Plik bazy danych %ls pochodzi z nowszej wersji programu."
                                : L"Plik bazy danych %ls jest uszkodzony.",
               base::FromUtf8(files_.company.native()));
  }
  for (const char* setting : {"synchronous=FULL", "temp_store=MEMORY", "cache_size=-65536"}) {
    company_.Execute(std::string("PRAGMA ") + setting);
  }
  company_.Execute("CREATE TABLE " + ObjectsOf(L"#") + kObjectColumns);

  const auto spid = static_cast<LONG>(environment.Fact(tsql::SessionFact::kSpid).integer());
  clean_ends_.emplace(Shared(), spid, is_alive, files_.company);
  if (clean_ends_->doubtful()) {
    company_.GuardWrites([this] {
      CheckSound(company_, files_.company, clean_ends_->unclean());
      clean_ends_->Settle(Shared());
    });
  }
}

Connection::~Connection() {
  if (!clean_ends_ || !shared_) return;
  // A file that was never checked keeps its doubt for the next session.
  if (!clean_ends_->Close(*shared_) || clean_ends_->doubtful()) return;
  // The mark is of the file with every commit in it, as the next session's first look finds it.
  try {
    company_.Execute("PRAGMA main.wal_checkpoint(TRUNCATE)");
  } catch (...) {
    return;
  }
  CleanEnds::KeepMark(*shared_, files_.company);
}

Handle& Connection::Shared() {
  if (shared_) return *shared_;
  base::ScopeExit close([this] { shared_.reset(); });
  Handle& shared = shared_.emplace(files_.shared, true, limit_, &company_.environment());
  // Its rows tell of running sessions, so they need not outlast a power cut.
  shared.Execute("PRAGMA synchronous=NORMAL");
  if (shared.Execute("PRAGMA journal_mode")[0][0].text() != L"wal") shared.Execute("PRAGMA journal_mode=WAL");
  close.Dismiss();
  return shared;
}

Handle& Connection::Provided(const plan::Table& table) {
  if (table.storage != Storage::kShared) return company_;
  if (!shared_tables_.contains(table.name)) {
    if (!HasTable(Shared(), table)) sqlite::CreateTable(Shared(), table);
    shared_tables_.insert(table.name);
  }
  return Shared();
}

void Connection::Provide(const plan::Table& table) {
  if (HasTable(company_, table)) return;
  sqlite::CreateTable(company_, table);
  if (company_.computing()) made_too_late_.push_back(table);
}

void Connection::AttachCompany() {
  if (!company_attached_)
    Shared().Execute("ATTACH ? AS company", {{base::FromUtf8(files_.company.native())}});
  company_attached_ = true;
}

// A transaction takes the write lock as it begins on the engine, and with it the newest snapshot.
std::int64_t Connection::SchemaVersion() {
  const bool held = transaction_ == Transaction::kOpen && company_.in_transaction() && !changing_schema_;
  if (held && held_version_) return *held_version_;
  const std::int64_t version = company_.Query("PRAGMA main.schema_version")[0][0].integer();
  if (held) held_version_ = version;
  return version;
}

std::optional<tsql::StoredObject> Connection::FindObject(TextView name) {
  const auto rows = company_.Query(
      "SELECT name, kind, definition, id FROM " + ObjectsOf(name) + " WHERE folded=?", {{base::Upper(name)}});
  if (rows.empty()) return std::nullopt;
  const Handle::Row& row = rows[0];
  const auto id = static_cast<LONG>(row[3].integer());
  return tsql::StoredObject{row[0].text(), static_cast<tsql::ObjectKind>(row[1].integer()), row[2].text(),
                            tsql::IsPrivate(name) ? -id : id};
}

std::vector<tsql::StoredObject> Connection::Objects() {
  std::vector<tsql::StoredObject> objects;
  for (const Handle::Row& row : company_.Query("SELECT name, kind, definition, id FROM " + ObjectsOf({}))) {
    objects.push_back({row[0].text(), static_cast<tsql::ObjectKind>(row[1].integer()), row[2].text(),
                       static_cast<LONG>(row[3].integer())});
  }
  return objects;
}

void Connection::StoreObject(const tsql::StoredObject& object) {
  RemoveObject(object.name);
  company_.Query("INSERT INTO " + ObjectsOf(object.name) + " VALUES (NULL,?,?,?,?)",
                 {{base::Upper(object.name), object.name, static_cast<int>(object.kind), object.definition}});
}

void Connection::RemoveObject(TextView name) {
  company_.Query("DELETE FROM " + ObjectsOf(name) + " WHERE folded=?", {{base::Upper(name)}});
  if (sqlite3_changes(company_.get()) == 0 || tsql::IsPrivate(name)) return;
  // A change of SQLite's own schema makes every connection's statements stale.
  company_.Execute("CREATE VIEW \"tsql:changed\" AS SELECT 1");
  company_.Execute("DROP VIEW \"tsql:changed\"");
}

std::vector<std::pair<CString, LONG>> Connection::Owners() {
  const std::string objects = ObjectsOf({});
  if (company_.Query("SELECT 1 FROM " + objects + " WHERE folded GLOB '##*'").empty()) return {};
  std::vector<std::pair<CString, LONG>> owners;
  for (const Handle::Row& row :
       company_.Execute("SELECT name, spid FROM " + objects + " JOIN " + kOwners + " USING (folded)")) {
    owners.emplace_back(row[0].text(), static_cast<LONG>(row[1].integer()));
  }
  return owners;
}

void Connection::SetOwner(TextView name, LONG spid) {
  company_.Execute("CREATE TABLE IF NOT EXISTS " + kOwners +
                   " (folded TEXT PRIMARY KEY, spid INTEGER NOT NULL) STRICT");
  company_.Execute("DELETE FROM " + kOwners + " WHERE folded NOT IN (SELECT folded FROM " + ObjectsOf({}) +
                   ")");
  company_.Execute("REPLACE INTO " + kOwners + " VALUES (?,?)", {{base::Upper(name), spid}});
}

void Connection::ChangeSchema(bool is_private, const std::function<void()>& change) {
  held_version_.reset();
  const base::ScopeExit changed([this, changing = std::exchange(changing_schema_, true)] {
    changing_schema_ = changing;
    held_version_.reset();
  });
  if (!is_private) EndReading();
  JoinTransaction(false);
  const bool own = !company_.in_transaction();
  company_.Query(!own ? "SAVEPOINT change" : is_private ? "BEGIN" : "BEGIN IMMEDIATE");
  base::ScopeExit undo([&] {
    company_.Query(own ? "ROLLBACK" : "ROLLBACK TO change");
    if (!own) company_.Query("RELEASE change");
  });
  change();
  company_.Query(own ? "COMMIT" : "RELEASE change");
  undo.Dismiss();
}

// A rollback brings the catalogue back, but not the shared file. So a shared table stays there when it is
// dropped, and gives way only to a new one of its name.
void Connection::CreateTable(const plan::Table& table) {
  if (table.storage == Storage::kShared) sqlite::DropTable(Shared(), table);
  sqlite::CreateTable(HandleOf(table), table);
}

void Connection::DropTable(const plan::Table& table) {
  if (table.storage != Storage::kShared) sqlite::DropTable(company_, table);
}

void Connection::ExtendTable(const plan::Table& before, const plan::Table& after) {
  sqlite::ExtendTable(Provided(before), before, after);
}

void Connection::CreateIndex(const plan::Table& table, const plan::Index& index) {
  sqlite::CreateIndex(Provided(table), table, index);
}

void Connection::DropIndex(const plan::Table& table, TextView name) {
  sqlite::DropIndex(Provided(table), table, name);
}

void Connection::TruncateTable(const plan::Table& table) {
  JoinTransaction(true);
  if (table.storage == Storage::kVariable) Provide(table);
  sqlite::TruncateTable(Provided(table), table);
}

std::unique_ptr<tsql::PreparedStatement> Connection::Prepare(const plan::Statement& statement) {
  if (!company_.computing()) {
    for (const plan::Table& table : std::exchange(made_too_late_, {})) Provide(table);
  }
  Translation translation = Translate(statement, false);
  if (statement.table) Provided(*statement.table);
  for (const plan::TablePtr& table : translation.tables) Provided(*table);
  std::set<Storage> touched;
  for (const plan::TablePtr& table : translation.tables) touched.insert(table->storage);
  const bool shared = touched.erase(Storage::kShared);
  const bool company = touched.erase(Storage::kDatabase);

  if (statement.table ? statement.table->storage == Storage::kShared
                      : shared && !company && touched.empty()) {
    if (!touched.empty()) tsql::Refuse(L"Zmiana tabeli wspólnej nie może korzystać z tabel tymczasowych.");
    if (company) AttachCompany();
    return std::make_unique<Statement>(*this, Shared(), std::move(translation), false, true,
                                       ReadsOneRowAtMost(statement));
  }
  for (const plan::TablePtr& table : translation.tables) {
    if (table->storage == Storage::kVariable) Provide(*table);
    if (table->storage == Storage::kShared) Provide(MirrorOf(*table));
  }
  if (shared) translation = Translate(statement, true);
  const bool writes = statement.table != nullptr;
  return std::make_unique<Statement>(*this, company_, std::move(translation), company || writes, writes,
                                     ReadsOneRowAtMost(statement));
}

// Were the shared file attached instead, a transaction would go on seeing its first snapshot of it.
void Connection::FillMirror(const plan::Table& table) {
  const plan::Table mirror = MirrorOf(table);
  Provide(mirror);
  sqlite::TruncateTable(company_, mirror);
  std::string insert = "INSERT INTO " + Quoted(mirror.name) + " VALUES (?";
  for (std::size_t i = 1; i < table.columns.size(); ++i) insert += ",?";
  insert += ")";
  for (const Handle::Row& row : Shared().Query("SELECT * FROM main." + Quoted(table.name)))
    company_.Query(insert, row);
}

void Connection::EndSnapshot() {
  if (company_.in_transaction()) company_.Query("COMMIT");
}

void Connection::JoinTransaction(bool writes) {
  if (transaction_ != Transaction::kNone) return DeferringConnection::JoinTransaction();
  if (writes) {
    EndReading();
  } else if (snapshot_holds_ > 0 && !reading_ && !company_.in_transaction()) {
    company_.Query("BEGIN");
    reading_ = true;
  }
}

void Connection::RaiseLost() const {
  tsql::Fail(E_FAIL, L"Transakcja została wycofana z powodu wcześniejszego błędu zapisu.");
}

void Connection::CommitOnEngine() {
  const base::ScopeExit end([this] { RollbackOnEngine(); });
  company_.Query("COMMIT");
}

void Connection::RollbackOnEngine() {
  if (company_.in_transaction()) company_.Query("ROLLBACK");
}

void Connection::SaveOnEngine(int savepoint) { company_.Execute("SAVEPOINT s" + std::to_string(savepoint)); }

void Connection::RollbackToOnEngine(int savepoint) {
  held_version_.reset();
  company_.Execute("ROLLBACK TO s" + std::to_string(savepoint));
}

}  // namespace sqlite
