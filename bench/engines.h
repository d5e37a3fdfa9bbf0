#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>

#include "tests/support/common/folders.h"

namespace bench {

// The engine under a case. The server is a private PostgreSQL cluster on a local socket, started at the
// first case that needs it and removed when the program ends.
enum class Engine { kEmbedded, kServer };

// Where a case keeps its databases: a data directory of its own, or a location of its own on the private
// cluster. Either goes away with the object.
class Place {
 public:
  explicit Place(Engine engine);
  Place(const Place&) = delete;
  Place& operator=(const Place&) = delete;
  ~Place();

  // As database::OpenServer takes it.
  const CString& location() const { return location_; }
  // The data directory of the embedded engine, which a floor case opens with SQLite itself.
  std::filesystem::path directory() const { return folder_.path() / "data"; }

 private:
  const Engine engine_;
  test::TempFolder folder_;
  std::string prefix_;
  CString location_;
};

// Counts the statements that a case sends to its engine from its start, and reports them per operation:
// the round trips that decide its speed over a network.
class StatementCount {
 public:
  StatementCount() : start_(Sent()) {}

  // Per account that the case made or read.
  void Report(benchmark::State& state, std::int64_t accounts) const {
    Report(state, "statements per account", accounts);
  }
  // Per iteration.
  void Report(benchmark::State& state) const { Report(state, "statements per op", state.iterations()); }

 private:
  static std::int64_t Sent();
  void Report(benchmark::State& state, const char* counter, std::int64_t operations) const {
    state.counters[counter] = static_cast<double>(Sent() - start_) / static_cast<double>(operations);
  }

  std::int64_t start_;
};

}  // namespace bench
