// What T-SQL and ADO cost on top of the engine: a Floor case does the work of its Ado case on
// the same table with a prepared SQLite statement. Both read every column of every row. The Ado cases run
// on the server too, prefixed "postgresql:", beside a floor of plain libpq.

#include <array>
#include <charconv>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "bench/engines.h"
#include "bench/raw_server.h"
#include "database/server.h"
#include "platform/ado/ado.h"
#include "platform/base/encoding.h"
#include "platform/base/format.h"

namespace {

constexpr LONG kRowCount = 100'000;
// Rows inserted by one statement while the table is filled.
constexpr LONG kRowsPerInsert = 1'000;
constexpr TextView kDatabase = L"bench";
constexpr TextView kLookup = L"SELECT id, number, name, amount, leaf FROM account WHERE id = ";
constexpr TextView kRead = L"SELECT id, number, name, amount, leaf FROM account";
// With the default page cache the floor would be slower than the engine under ADO.
constexpr char kEnginesCacheSize[] = "PRAGMA cache_size=-65536";

class Accounts {
 public:
  explicit Accounts(bench::Engine engine) : place_(engine) {
    const auto server = database::OpenServer(place_.location());
    server->CreateDatabase(kDatabase);
    connection_ = ado::Connect(server->Connect(kDatabase));
    connection_->ExecuteNoRecords(
        L"CREATE TABLE account (id int PRIMARY KEY, number varchar(50) NOT NULL, name varchar(255) NOT NULL, "
        L"amount money NOT NULL, leaf bit NOT NULL) CREATE INDEX by_number ON account (number)");
    connection_->BeginTrans();
    for (LONG first = 1; first <= kRowCount; first += kRowsPerInsert) {
      CString insert = L"INSERT INTO account VALUES ";
      for (LONG id = first; id < first + kRowsPerInsert; ++id) {
        insert += base::Format(L"%ls(%ld, '201-%06ld', 'Rozrachunki z odbiorcą nr %ld', %ld.25, %ld)",
                               id == first ? L"" : L", ", id, id, id, id, id % 2);
      }
      connection_->ExecuteNoRecords(insert);
    }
    connection_->CommitTrans();
  }

  _Connection* connection() const { return connection_; }
  const bench::Place& place() const { return place_; }
  std::filesystem::path file() const { return place_.directory() / "bench.db"; }

 private:
  bench::Place place_;
  _ConnectionPtr connection_;
};

const Accounts& TheAccounts(bench::Engine engine = bench::Engine::kEmbedded) {
  if (engine == bench::Engine::kServer) {
    static const Accounts on_server(engine);
    return on_server;
  }
  static const Accounts embedded(engine);
  return embedded;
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

// A statement that the server prepared once, each run one round trip.
void ServerFloorLookup(benchmark::State& state) {
  const bench::RawServer raw(TheAccounts(bench::Engine::kServer).place(), kDatabase);
  raw.Prepare("lookup", base::ToUtf8(kLookup) + "$1", 1);
  LONG key = 1;
  const bench::StatementCount statements;
  for (auto _ : state) {
    key = NextKey(key);
    const std::string value = std::to_string(key);
    const char* const values[] = {value.c_str()};
    PGresult* const result = raw.Check(PQexecPrepared(raw.get(), "lookup", 1, values, nullptr, nullptr, 0));
    ExpectRows(PQntuples(result), 1);
    for (int column = 0; column < PQnfields(result); ++column)
      benchmark::DoNotOptimize(PQgetvalue(result, 0, column));
    PQclear(result);
  }
  statements.ReportRoundTrips(state);
}

// The caller's text with the key at its end. Made without the C library's wide formatting, which costs more
// than the floor's binding of the key: the caller's work is not what is measured.
CString LookupOf(LONG key) {
  std::array<char, 12> digits{};
  const char* const end = std::to_chars(digits.data(), digits.data() + digits.size(), key).ptr;
  CString text;
  text.reserve(kLookup.size() + digits.size());
  text.append(kLookup);
  for (const char* digit = digits.data(); digit != end; ++digit) text.push_back(*digit);
  return text;
}

void AdoLookup(benchmark::State& state, bench::Engine engine) {
  _Connection* const connection = TheAccounts(engine).connection();
  LONG key = 1;
  const bench::StatementCount statements;
  for (auto _ : state) {
    key = NextKey(key);
    ExpectRows(ReadAll(connection, LookupOf(key)), 1);
  }
  statements.Report(state);
}

void FloorRead(benchmark::State& state) {
  RawQuery query(kRead);
  for (auto _ : state) ExpectRows(query.ReadAll(), state.range());
}

void AdoRead(benchmark::State& state, bench::Engine engine) {
  _Connection* const connection = TheAccounts(engine).connection();
  const bench::StatementCount statements;
  for (auto _ : state) ExpectRows(ReadAll(connection, kRead), state.range());
  statements.Report(state);
}

// Near the cost of a look-up as long as the pattern is answered from the index.
void AdoPrefix(benchmark::State& state, bench::Engine engine) {
  _Connection* const connection = TheAccounts(engine).connection();
  LONG key = 1;
  for (auto _ : state) {
    key = NextKey(key);
    const CString sql =
        base::Format(L"SELECT MIN(number) FROM account WHERE number LIKE '201-%04ld%%'", key / 100);
    ExpectRows(ReadAll(connection, sql), 1);
  }
}

BENCHMARK(FloorLookup)->Name("Floor/lookup");
[[maybe_unused]] const bool kAdoLookup = bench::OnBothEngines("Ado/lookup", AdoLookup);
BENCHMARK(ServerFloorLookup)->Name("postgresql:Floor/lookup")->UseRealTime();
[[maybe_unused]] const bool kAdoPrefix = bench::OnBothEngines("Ado/prefix", AdoPrefix);
BENCHMARK(FloorRead)->Name("Floor/read")->Arg(kRowCount)->Unit(benchmark::kMillisecond);
[[maybe_unused]] const bool kAdoRead = bench::OnBothEngines(
    "Ado/read", AdoRead,
    [](benchmark::internal::Benchmark* read) { read->Arg(kRowCount)->Unit(benchmark::kMillisecond); });

}  // namespace
