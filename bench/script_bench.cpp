// What a script pays for walking the chart. The time must grow in step with the number of accounts.

#include <benchmark/benchmark.h>

#include "app/components/scripts/user_script.h"
#include "bench/company.h"
#include "bench/engines.h"

namespace {

constexpr TextView kWalk =
    LR"(
  For Each account In Kalvero.PlanKont.Konta("ko_Poziom > 0 AND ko_IdElementuKartoteki IS NOT NULL", "ko_Nr")
    If account.Numer <> "" And account.Nazwa <> "" Then count = count + 1
  Next
  WScript.Echo count)";

void ScriptWalk(benchmark::State& state) {
  const auto count = static_cast<LONG>(state.range(0));
  bench::Company company;
  company.AddCustomers(count);
  company.LinkCustomers(company.AddAccount(L"201"));
  const bench::StatementCount statements;
  for (auto _ : state) {
    app::RunScript(company.instance(), kWalk, [&](TextView walked) {
      if (walked != std::to_wstring(count))
        state.SkipWithError("The script walked the wrong number of accounts.");
    });
  }
  statements.Report(state, state.iterations() * count);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(ScriptWalk)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
