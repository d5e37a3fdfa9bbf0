// The cases' program: Google Benchmark's own options; --pg-delay-us=N, which puts N microseconds of network
// in each direction between the server cases and their cluster; --summary, which runs each case three times,
// unless --benchmark_repetitions says otherwise, and ends with a table of the medians, each case against its
// floor, its embedded twin and itself at a tenth of its size; and --summary-of=FILE, which runs nothing and
// makes that table of a run written before with --benchmark_out=FILE --benchmark_out_format=json.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "bench/engines.h"
#include "bench/summary/summary.h"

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

constexpr std::string_view kSummaryOption = "--summary";
constexpr std::string_view kSummaryOfOption = "--summary-of=";

// Takes the option out of the arguments; answers whether it was there, and in `value` what follows its "=".
bool TakeOption(int& argc, char** argv, std::string_view option, std::string* value = nullptr) {
  bool found = false;
  int kept = 0;
  for (int i = 0; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const bool taken = i > 0 && (value ? argument.starts_with(option) : argument == option);
    if (taken && value) *value = argument.substr(option.size());
    found = found || taken;
    if (!taken) argv[kept++] = argv[i];
  }
  argc = kept;
  return found;
}

// The value of one of Google Benchmark's options, if it was given.
std::optional<std::string> OptionOf(int argc, char** argv, std::string_view name) {
  const std::string prefix = "--" + std::string(name) + "=";
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]).starts_with(prefix)) return std::string(argv[i] + prefix.size());
  }
  return std::nullopt;
}

int PrintSummary(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  try {
    std::cout << "\n" << bench::FormatSummary(bench::Summarize(bench::ReadRun(text.str()))) << std::flush;
  } catch (const std::runtime_error& error) {
    std::cerr << file.native() << ": " << error.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (std::string summary_of; TakeOption(argc, argv, kSummaryOfOption, &summary_of))
    return PrintSummary(summary_of);
  if (!TakeDelay(argc, argv)) {
    std::fprintf(stderr, "%s takes microseconds, a whole number of them.\n", kDelayOption.data());
    return 1;
  }
  const bool summary = TakeOption(argc, argv, kSummaryOption);
  // With the summary the run is also written as JSON, into the file that the options name or else into one
  // of its own.
  std::vector<std::string> added;
  std::filesystem::path out;
  bool own_out = false;
  if (summary) {
    if (!OptionOf(argc, argv, "benchmark_repetitions")) added.push_back("--benchmark_repetitions=3");
    if (const std::optional<std::string> given = OptionOf(argc, argv, "benchmark_out")) {
      out = *given;
    } else {
      out = std::filesystem::temp_directory_path() / ("kalvero-bench-" + std::to_string(getpid()) + ".json");
      own_out = true;
      added.push_back("--benchmark_out=" + out.native());
    }
    added.push_back("--benchmark_out_format=json");
  }
  std::vector<char*> arguments(argv, argv + argc);
  for (std::string& argument : added) arguments.push_back(argument.data());
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!summary) return 0;
  const int printed = PrintSummary(out);
  if (own_out) std::filesystem::remove(out);
  return printed;
}
