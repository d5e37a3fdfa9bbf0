// What a workstation waits for as it starts on a company: the first start, which makes the company's
// schema and first rows, and each start after it, which opens the company and reads its parameters. Both run
// on the server too, prefixed "postgresql:", where their round trips decide. The closing of a company between
// two opens is neither timed nor counted.

#include <benchmark/benchmark.h>

#include "bench/company.h"
#include "bench/engines.h"
#include "database/company.h"

namespace {

void FirstStart(benchmark::State& state, bench::Engine engine) {
  const bench::Place place(engine);
  int made = 0;
  const bench::StatementCount statements;
  for (auto _ : state) database::OpenCompany(place.location(), L"firma" + std::to_wstring(++made));
  statements.Report(state);
}

void OpenCompany(benchmark::State& state, bench::Engine engine) {
  bench::Company company(engine);
  bench::StatementCount statements;
  for (auto _ : state) {
    state.PauseTiming();
    statements.Pause();
    company.Close();
    statements.Resume();
    state.ResumeTiming();
    company.Open();
  }
  statements.Report(state);
}

void InMilliseconds(benchmark::internal::Benchmark* run) { run->Unit(benchmark::kMillisecond); }

[[maybe_unused]] const bool kFirstStart = bench::OnBothEngines("FirstStart", FirstStart, InMilliseconds);
[[maybe_unused]] const bool kOpenCompany = bench::OnBothEngines("OpenCompany", OpenCompany, InMilliseconds);

}  // namespace
