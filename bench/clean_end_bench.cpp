// What the first write of a session costs in a company of 100 000 accounts: at once when the file is as the
// last session left it, and with SQLite's quick check before it when the file changed while it was closed.

#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include "bench/company.h"
#include "database/server.h"
#include "platform/base/encoding.h"
#include "platform/tessaran/sql.h"
#include "platform/tsql/session.h"

namespace {

constexpr LONG kAccounts = 100'000;

// Copies the company's file, with its accounts 240-00001 and on, into a data directory that no session holds.
void CopyChart(LONG count, const std::filesystem::path& data) {
  bench::Company company;
  const _ConnectionPtr connection = company.connection();
  Execute(connection,
          CString(bench::kSettlementAccounts) +
              LR"(
    INSERT pk_Borvalin (ko_Id, ko_IdRokuObrotowego, ko_Nr, ko_Nazwa, ko_Poziom, ko_JestLisciem, ko_Bilansowe)
    SELECT 1000000 + n, %2$ld, nr, 'Rozrachunek nr ' + CAST(n AS varchar(6)), 1, 1, 1
    FROM @Konta)",
          count, company.year());
  std::filesystem::create_directories(data);
  for (const char* part : {"", "-wal"}) {
    const std::filesystem::path file = company.file().native() + part;
    if (std::filesystem::exists(file)) std::filesystem::copy_file(file, data / file.filename());
  }
}

void FirstWrite(benchmark::State& state, bool changed) {
  const test::TempFolder folder;
  const std::filesystem::path data = folder.path() / "data";
  CopyChart(static_cast<LONG>(state.range()), data);
  const auto server = database::OpenServer(base::FromUtf8(data.native()));
  const auto write = [&] {
    server->Connect(L"bench")->Execute(L"UPDATE pk_Borvalin SET ko_Nazwa = ko_Nazwa WHERE ko_Id = 1000001");
  };
  // The copy has no shared file yet, so the first session checks it and leaves the mark.
  write();
  const std::filesystem::path file = data / "bench.db";
  for (auto _ : state) {
    if (changed) {
      state.PauseTiming();
      // A change of mode alone moves the change time.
      chmod(file.c_str(), 0600);
      chmod(file.c_str(), 0644);
      state.ResumeTiming();
    }
    write();
  }
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
}

BENCHMARK_CAPTURE(FirstWrite, , false)
    ->Name("FirstWrite/unchanged")
    ->Arg(kAccounts)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstWrite, , true)
    ->Name("FirstWrite/changed")
    ->Arg(kAccounts)
    ->Unit(benchmark::kMillisecond);

}  // namespace
