// What T-SQL and ADO cost on top of the engine: a Floor case does the work of its Ado case on
// the same table with a prepared SQLite statement. Both read every column of every row.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "platform/ado/ado.h"
#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/sqlite/server.h"
#include "tests/support/common/folders.h"

namespace {

constexpr LONG kRowCount = 100'000;
constexpr TextView kDatabase = L"bench";
constexpr TextView kLookup = L"SELECT id, number, name, amount, leaf FROM account WHERE id = ";
constexpr TextView kRead = L"SELECT id, number, name, amount, leaf FROM account";
// With the default page cache the floor would be slower than the engine under ADO.
constexpr char kEnginesCacheSize[] = "PRAGMA cache_size=-65536";

class Accounts {
 public:
  Accounts() {
    const auto server = sqlite::OpenServer(folder_.path());
    server->CreateDatabase(kDatabase);
    connection_ = ado::Connect(server->Connect(kDatabase));
    connection_->ExecuteNoRecords(
        L"CREATE TABLE account (id int PRIMARY KEY, number varchar(50) NOT NULL, name varchar(255) NOT NULL, "
        L"amount money NOT NULL, leaf bit NOT NULL) CREATE INDEX by_number ON account (number)");
    connection_->BeginTrans();
    for (LONG id = 1; id <= kRowCount; ++id) {
      connection_->ExecuteNoRecords(base::Format(
          L"INSERT INTO account VALUES (%ld, '201-%06ld', 'Rozrachunki z odbiorcą nr %ld', %ld.25, %ld)", id,
          id, id, id, id % 2));
    }
    connection_->CommitTrans();
  }

  _Connection* connection() const { return connection_; }
  std::filesystem::path file() const { return folder_.path() / "bench.db"; }

 private:
  test::TempFolder folder_;
  _ConnectionPtr connection_;
};

const Accounts& TheAccounts() {
  static const Accounts accounts;
  return accounts;
}

class RawQuery {
 public:
  explicit RawQuery(TextView sql) {
    if (sqlite3_open_v2(TheAccounts().file().c_str(), &database_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK ||
        sqlite3_exec(database_, kEnginesCacheSize, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(database_, base::ToUtf8(sql).c_str(), -1, &statement_, nullptr) != SQLITE_OK) {
      throw std::runtime_error(sqlite3_errmsg(database_));
    }
  }
  RawQuery(const RawQuery&) = delete;
  RawQuery& operator=(const RawQuery&) = delete;
  ~RawQuery() {
    sqlite3_finalize(statement_);
    sqlite3_close(database_);
  }

  void Bind(LONG value) { sqlite3_bind_int(statement_, 1, value); }

  LONG ReadAll() {
    LONG rows = 0;
    for (; sqlite3_step(statement_) == SQLITE_ROW; ++rows) {
      benchmark::DoNotOptimize(sqlite3_column_int(statement_, 0));
      benchmark::DoNotOptimize(sqlite3_column_text(statement_, 1));
      benchmark::DoNotOptimize(sqlite3_column_text(statement_, 2));
      benchmark::DoNotOptimize(sqlite3_column_int64(statement_, 3));
      benchmark::DoNotOptimize(sqlite3_column_int(statement_, 4));
    }
    sqlite3_reset(statement_);
    return rows;
  }

 private:
  sqlite3* database_ = nullptr;
  sqlite3_stmt* statement_ = nullptr;
};

LONG ReadAll(_Connection* connection, TextView sql) {
  const _RecordsetPtr rs = ado::NewRecordset();
  rs->Open(sql, connection);
  const LONG columns = rs->GetFieldCount();
  LONG rows = 0;
  for (; !rs->IsEOF(); rs->MoveNext(), ++rows) {
    for (LONG column = 0; column < columns; ++column) benchmark::DoNotOptimize(rs->GetValue(column));
  }
  return rows;
}

// Visits all keys in a scattered order.
LONG NextKey(LONG key) {
  constexpr LONG kPrimeStride = 7919;
  return (key + kPrimeStride - 1) % kRowCount + 1;
}

void ExpectRows(std::int64_t read, std::int64_t expected) {
  if (read != expected) throw std::runtime_error("A query gave the wrong number of rows.");
}

void FloorLookup(benchmark::State& state) {
  RawQuery query(CString(kLookup) + L"?");
  LONG key = 1;
  for (auto _ : state) {
    key = NextKey(key);
    query.Bind(key);
    ExpectRows(query.ReadAll(), 1);
  }
}

void AdoLookup(benchmark::State& state) {
  _Connection* const connection = TheAccounts().connection();
  LONG key = 1;
  for (auto _ : state) {
    key = NextKey(key);
    ExpectRows(ReadAll(connection, CString(kLookup) + std::to_wstring(key)), 1);
  }
}

void FloorRead(benchmark::State& state) {
  RawQuery query(kRead);
  for (auto _ : state) ExpectRows(query.ReadAll(), state.range());
}

void AdoRead(benchmark::State& state) {
  _Connection* const connection = TheAccounts().connection();
  for (auto _ : state) ExpectRows(ReadAll(connection, kRead), state.range());
}

// Near the cost of a look-up as long as the pattern is answered from the index.
void AdoPrefix(benchmark::State& state) {
  _Connection* const connection = TheAccounts().connection();
  LONG key = 1;
  for (auto _ : state) {
    key = NextKey(key);
    const CString sql =
        base::Format(L"SELECT MIN(number) FROM account WHERE number LIKE '201-%04ld%%'", key / 100);
    ExpectRows(ReadAll(connection, sql), 1);
  }
}

BENCHMARK(FloorLookup)->Name("Floor/lookup");
BENCHMARK(AdoLookup)->Name("Ado/lookup");
BENCHMARK(AdoPrefix)->Name("Ado/prefix");
BENCHMARK(FloorRead)->Name("Floor/read")->Arg(kRowCount)->Unit(benchmark::kMillisecond);
BENCHMARK(AdoRead)->Name("Ado/read")->Arg(kRowCount)->Unit(benchmark::kMillisecond);

}  // namespace
