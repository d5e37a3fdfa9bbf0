// What making accounts through the module costs, against SQLite inserting the same rows into the same table.
// Every case is one transaction, commit included. Linking runs on the server too, prefixed "postgresql:",
// against libpq inserting the same rows in one pipeline.

#include <optional>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "bench/company.h"
#include "bench/engines.h"
#include "bench/peak_memory.h"
#include "bench/raw_server.h"
#include "module/api/accounts/borvalin.h"
#include "module/api/class_ids.h"
#include "platform/sqlite/functions.h"
#include "platform/tessaran/sql.h"

namespace {

constexpr LONG kTiny = 1'000;
constexpr LONG kSmall = 10'000;
constexpr LONG kLarge = 100'000;

// Of the analytic accounts, or of all.
void ExpectAccounts(bench::Company& company, LONG year_id, std::int64_t count, bool analytic = true) {
  const LONG found =
      SelectValue(company.connection(),
                  L"SELECT COUNT(*) FROM pk_Borvalin WHERE ko_IdRokuObrotowego=%ld AND ko_Poziom>=%ld",
                  year_id, analytic ? 1 : 0)
          .ToLong();
  if (found != count) throw std::runtime_error("The chart has the wrong number of accounts.");
}

void FloorInsert(benchmark::State& state) {
  bench::Company company;
  company.AddCustomers(static_cast<LONG>(state.range()));
  company.LinkCustomers(company.AddAccount(L"201"));
  const sqlite::WaitLimit limit;
  sqlite::Handle raw(company.file(), false, limit, nullptr);
  sqlite::RegisterBasics(raw);
  raw.Execute("PRAGMA cache_size=-65536");
  raw.Execute("PRAGMA foreign_keys=ON");
  const std::vector<sqlite::Handle::Row> rows = raw.Execute("SELECT * FROM pk_Borvalin WHERE ko_Poziom>0");
  std::string markers = "?";
  for (std::size_t column = 1; column < rows.at(0).size(); ++column) markers += ",?";
  const sqlite::StatementPtr insert = raw.Prepare("INSERT INTO pk_Borvalin VALUES (" + markers + ")");
  for (auto _ : state) {
    state.PauseTiming();
    raw.Execute("DELETE FROM pk_Borvalin WHERE ko_Poziom>0");
    state.ResumeTiming();
    raw.Execute("BEGIN");
    for (const sqlite::Handle::Row& row : rows) {
      for (int column = 0; column < std::ssize(row); ++column)
        raw.Bind(insert.get(), column + 1, row[column]);
      raw.Step(insert.get());
    }
    raw.Execute("COMMIT");
  }
  ExpectAccounts(company, company.year(), state.range());
}

void ServerFloorInsert(benchmark::State& state) {
  bench::Company company(bench::Engine::kServer);
  company.AddCustomers(static_cast<LONG>(state.range()));
  company.LinkCustomers(company.AddAccount(L"201"));
  const bench::RawServer raw(company.place(), L"bench");
  constexpr char kAnalytic[] = " FROM \"pk_Borvalin\" WHERE \"ko_Poziom\">0";
  const std::vector<bench::RawServer::Row> rows =
      raw.Rows(std::string("SELECT *") + kAnalytic + " ORDER BY \"ko_Id\"");
  std::string markers = "$1";
  for (std::size_t column = 1; column < rows.at(0).size(); ++column)
    markers += ",$" + std::to_string(column + 1);
  raw.Prepare("insert", "INSERT INTO \"pk_Borvalin\" VALUES (" + markers + ")",
              static_cast<int>(rows[0].size()));
  const bench::StatementCount statements;
  for (auto _ : state) {
    state.PauseTiming();
    raw.Execute(std::string("DELETE") + kAnalytic);
    state.ResumeTiming();
    raw.RunAll("insert", rows);
  }
  statements.ReportRoundTrips(state);
  ExpectAccounts(company, company.year(), state.range());
}

void Link(benchmark::State& state, bench::Engine engine) {
  bench::Company company(engine);
  company.AddCustomers(static_cast<LONG>(state.range()));
  LONG number = 200;
  const bench::StatementCount statements;
  for (auto _ : state) company.LinkCustomers(company.AddAccount(std::to_wstring(++number)));
  statements.Report(state, state.range() * state.iterations());
  bench::ReportPeakMemory(state);
  ExpectAccounts(company, company.year(), state.range() * state.iterations());
}

// A link of two levels, whose accounts of the first level get sub-accounts in the same link: as many elements
// on the first level as the argument, with one below each. Counted per account of the first level.
void LinkTwoLevels(benchmark::State& state, bench::Engine engine) {
  bench::Company company(engine);
  const std::vector<LONG> registries = {company.AddRegistry(static_cast<LONG>(state.range())),
                                        company.AddRegistry(1)};
  LONG number = 200;
  const bench::StatementCount statements;
  for (auto _ : state) company.LinkRegistries(company.AddAccount(std::to_wstring(++number)), registries);
  statements.Report(state, state.range() * state.iterations());
  ExpectAccounts(company, company.year(), 2 * state.range() * state.iterations());
}

// Copies accounts that stand for no registry, which a copy would generate anew.
void CopyYear(benchmark::State& state) {
  bench::Company company;
  {
    Transaction transaction(company.connection());
    company.AddAccount(L"201");
    for (LONG i = 1; i <= state.range(); ++i) company.AddAccount(base::Format(L"201-%06ld", i));
    transaction.Commit();
  }
  int year = 2025;
  LONG target = 0;
  const bench::StatementCount statements;
  for (auto _ : state) {
    target = company.AddYear(++year);
    Transaction transaction(company.connection());
    CString report;
    com::Check(com::Create<IBorvalin>(CLSID_CoBorvalin)
                   ->GenerujNaPodstawie(company.instance(), company.connection(), company.year(), target,
                                        true, true, &report));
    transaction.Commit();
  }
  statements.Report(state, state.range() * state.iterations());
  bench::ReportPeakMemory(state);
  ExpectAccounts(company, target, state.range());
}

// Synthetic accounts with analytic ones under each, made one by one as the chart window's add command makes
// them, all in one transaction.
// A hundred synthetic accounts or fewer, numbered 300 and on, each with its analytic accounts: 99 of two
// digits, or 999 of three where there are more than 10,000 accounts, since a synthetic number has three.
void AddAccounts(benchmark::State& state) {
  const LONG per_synthetic = state.range() > kSmall ? 1'000 : 100;
  const LONG synthetics = static_cast<LONG>(state.range()) / per_synthetic;
  const TextView analytic_number = per_synthetic > 100 ? L"%ld-%03ld" : L"%ld-%02ld";
  int year = 2025;
  bench::StatementCount statements;
  // Each run has a company of its own. The last one is closed while the clock stands, since closing it
  // writes its log into the database file, which is no part of adding accounts.
  std::optional<bench::Company> company;
  for (auto _ : state) {
    state.PauseTiming();
    statements.Pause();
    company.reset();
    company.emplace();
    const LONG year_id = company->AddYear(++year);
    statements.Resume();
    state.ResumeTiming();
    Transaction transaction(company->connection());
    for (LONG synthetic = 0; synthetic < synthetics; ++synthetic) {
      const LONG parent_id = company->AddAccountAsWindow(year_id, 0, std::to_wstring(300 + synthetic));
      for (LONG analytic = 1; analytic < per_synthetic; ++analytic) {
        company->AddAccountAsWindow(year_id, parent_id,
                                    base::Format(analytic_number, 300 + synthetic, analytic));
      }
    }
    transaction.Commit();
    state.PauseTiming();
    statements.Pause();
    ExpectAccounts(*company, year_id, state.range(), false);
    statements.Resume();
    state.ResumeTiming();
  }
  statements.Pause();
  company.reset();
  statements.Resume();
  statements.Report(state, state.range() * state.iterations());
  bench::ReportPeakMemory(state);
}

BENCHMARK(FloorInsert)->Name("Floor/insert")->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(ServerFloorInsert)
    ->Name("postgresql:Floor/insert")
    ->Arg(kSmall)
    ->Arg(kLarge)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
[[maybe_unused]] const bool kLink =
    bench::OnBothEngines("Link", Link, [](benchmark::internal::Benchmark* link) {
      link->Arg(kTiny)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
    });
[[maybe_unused]] const bool kLinkTwoLevels = bench::OnBothEngines(
    "Link/levels", LinkTwoLevels,
    [](benchmark::internal::Benchmark* link) { link->Arg(kTiny)->Unit(benchmark::kMillisecond); });
BENCHMARK(CopyYear)->Name("CopyYear")->Arg(kTiny)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(AddAccounts)
    ->Name("AddAccounts")
    ->Arg(kTiny)
    ->Arg(kSmall)
    ->Arg(kLarge)
    ->Unit(benchmark::kMillisecond);

}  // namespace
