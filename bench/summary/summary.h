#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// The figures of one case in a run: the medians of its repetitions, in milliseconds.
struct Figures {
  double real_ms = 0;
  double cpu_ms = 0;
  // Statements and round trips per account or per operation, by the counter's name.
  std::map<std::string, double> counters;
};

// What a run of the benchmark, written as Google Benchmark's JSON, measured: each case by its name without
// the options that the program gave it (Link/10000, not Link/10000/real_time), and the network's delay
// between the server cases and their cluster, where there was one. Runs that failed are left out.
// Raises std::runtime_error where the text is no such run.
struct Run {
  std::map<std::string, Figures> cases;
  std::optional<long> delay_us;
};
Run ReadRun(std::string_view json);

// A case set against what bounds it in the same run: its floor, the embedded twin of a server case, and the
// same case at a tenth of its size. Each ratio has the limit that the program keeps it within, if any.
struct Comparison {
  std::string against;
  double ratio = 0;
  std::optional<double> limit;

  bool Over() const { return limit && ratio > *limit; }
};

struct SummaryLine {
  std::string name;
  Figures figures;
  // Whether the floor is compared in CPU time rather than in real time.
  bool in_cpu_time = false;
  std::optional<Comparison> floor;
  std::optional<Comparison> embedded;
  std::optional<Comparison> growth;
};

// Every case of the run, in the order of their names.
std::vector<SummaryLine> Summarize(const Run& run);
// A table of them, a line for each.
std::string FormatSummary(const std::vector<SummaryLine>& lines);

}  // namespace bench
