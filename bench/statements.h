#pragma once

#include <benchmark/benchmark.h>

#include "platform/sqlite/handle.h"

namespace bench {

// Counts the SQLite statements that a case runs from its start, and reports them for each account that it
// made or read: the round trips that a database server would see.
class StatementCount {
 public:
  StatementCount() : start_(sqlite::StatementsRun()) {}

  void Report(benchmark::State& state, std::int64_t accounts) const {
    state.counters["statements per account"] =
        static_cast<double>(sqlite::StatementsRun() - start_) / static_cast<double>(accounts);
  }

 private:
  std::int64_t start_;
};

}  // namespace bench
