#pragma once

#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace bench {

// Of the whole process so far: run a case alone to learn its own.
inline void ReportPeakMemory(benchmark::State& state) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}

}  // namespace bench
