// The cases' program: Google Benchmark's own options, and --pg-delay-us=N, which puts N microseconds of
// network in each direction between the server cases and their cluster.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstring>
#include <string_view>

#include "bench/engines.h"

namespace {

constexpr std::string_view kDelayOption = "--pg-delay-us=";

// Takes the option out of the arguments; answers false for a malformed one.
bool TakeDelay(int& argc, char** argv) {
  int kept = 0;
  bool valid = true;
  for (int i = 0; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (i == 0 || !argument.starts_with(kDelayOption)) {
      argv[kept++] = argv[i];
      continue;
    }
    const std::string_view digits = argument.substr(kDelayOption.size());
    long microseconds = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), microseconds);
    valid = valid && error == std::errc() && end == digits.data() + digits.size() && microseconds >= 0;
    bench::DelayServer(std::chrono::microseconds(microseconds));
    benchmark::AddCustomContext("pg_delay_us", std::string(digits));
  }
  argc = kept;
  return valid;
}

}  // namespace

int main(int argc, char** argv) {
  if (!TakeDelay(argc, argv)) {
    std::fprintf(stderr, "%s takes microseconds, a whole number of them.\n", kDelayOption.data());
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
