#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "tests/support/common/folders.h"

namespace bench {

// The engine under a case. The server is a private PostgreSQL cluster on a local socket, started at the
// first case that needs it and removed when the program ends.
enum class Engine { kEmbedded, kServer };

// A case that runs on either engine.
using EngineCase = void (*)(benchmark::State&, Engine);
using Configure = std::function<void(benchmark::internal::Benchmark*)>;

// Registers `run` as `name` on the embedded engine and as "postgresql:" and `name` on the server, both with
// the sizes and the unit that `configure` gives them. The server case is timed in real time, since its
// cluster works in processes of its own. Kept in a static, so that it registers before main.
bool OnBothEngines(const std::string& name, EngineCase run, const Configure& configure = {});

// Puts a network between the server cases and their cluster, as an office has it: they reach it over TCP
// through a relay that holds every chunk for `delay` in each direction and counts the round trips. Asked
// before the first server case.
void DelayServer(std::chrono::microseconds delay);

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

// Counts the statements that a case sends to its engine from its start, and reports them per operation,
// and beside them the round trips that the relay saw where the server cases reach their cluster through
// one: what decides their speed over a network.
class StatementCount {
 public:
  StatementCount() : start_(Sent()), round_trips_start_(RoundTrips()) {}

  // Per account that the case made or read.
  void Report(benchmark::State& state, std::int64_t accounts) const { Report(state, "account", accounts); }
  // Per iteration.
  void Report(benchmark::State& state) const { Report(state, "op", state.iterations()); }
  // Only the round trips, per iteration, for a case that speaks to its engine without the program.
  void ReportRoundTrips(benchmark::State& state) const;
  // What a case sends to prepare each run, while its timing is paused, is not counted as the case's.
  void Pause();
  void Resume();

 private:
  static std::int64_t Sent();
  // Those that the relay has counted; nothing without one.
  static std::optional<std::int64_t> RoundTrips();
  void Report(benchmark::State& state, const std::string& unit, std::int64_t operations) const;

  std::int64_t start_;
  std::optional<std::int64_t> round_trips_start_;
  std::int64_t paused_at_ = 0;
  std::int64_t skipped_ = 0;
  std::int64_t round_trips_paused_at_ = 0;
  std::int64_t round_trips_skipped_ = 0;
};

}  // namespace bench
