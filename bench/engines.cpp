#include "bench/engines.h"

#include <unistd.h>

#include <cstdlib>
#include <thread>

#include "bench/relay/delay_relay.h"
#include "database/server.h"
#include "platform/base/encoding.h"
#include "platform/postgresql/location.h"
#include "platform/postgresql/round_trips.h"
#include "platform/sqlite/handle.h"

namespace bench {
namespace {

// The libraries that the server loads for the program's text type and functions.
constexpr const char* kServerLibraries[] = {"kalvero_tsql.so", "libkalvero_tsql.so", "libkalvero_com.so",
                                            "libkalvero_base.so"};

void RunScript(const std::string& arguments) {
  const std::string command =
      (test::SourceDirectory() / "tools" / "postgresql.sh").native() + " " + arguments;
  if (std::system(command.c_str()) != 0) throw std::runtime_error("Failed: " + command);
}

std::optional<std::chrono::microseconds> delay;

class Cluster {
 public:
  Cluster() {
    std::string arguments = "start " + socket();
    const int port = delay ? FreePort() : 0;
    if (delay) arguments += " --tcp-port=" + std::to_string(port);
    for (const char* library : kServerLibraries)
      arguments += " " + (test::BuildDirectory() / library).native();
    RunScript(arguments);
    if (delay) relay_.emplace(port, *delay);
  }
  Cluster(const Cluster&) = delete;
  Cluster& operator=(const Cluster&) = delete;
  ~Cluster() {
    try {
      RunScript("stop " + socket());
    } catch (const std::exception&) {
      // Its folder goes with the parent's anyway.
    }
  }

  // The folder of its socket.
  std::string socket() const { return (parent_.path() / "cluster").native(); }
  // Where its clients connect.
  std::string address() const {
    if (!relay_) return "host=" + socket();
    return "host=127.0.0.1&port=" + std::to_string(relay_->port());
  }
  const std::optional<DelayRelay>& relay() const { return relay_; }

 private:
  test::TempFolder parent_;
  std::optional<DelayRelay> relay_;
};

bool started = false;

const Cluster& TheCluster() {
  static const Cluster cluster;
  started = true;
  return cluster;
}

postgresql::Location ServerLocation(const std::string& prefix) {
  return *postgresql::ParseLocation(
      base::FromUtf8("postgresql:///" + prefix + "?" + TheCluster().address() + "&user=kalvero"));
}

}  // namespace

Place::Place(Engine engine) : engine_(engine) {
  if (engine_ == Engine::kEmbedded) {
    location_ = test::LocationOf(directory());
    return;
  }
  static int made = 0;
  prefix_ = "bench" + std::to_string(getpid()) + "_" + std::to_string(made++);
  location_ = ServerLocation(prefix_).Name();
}

Place::~Place() {
  if (engine_ == Engine::kEmbedded) return;
  try {
    const std::shared_ptr<tsql::Server> server = database::OpenServer(location_);
    for (const CString& database : server->Databases()) server->DropDatabase(database);
  } catch (const _com_error&) {
    // The cluster goes at the end of the program, its databases with it.
  }
}

void DelayServer(std::chrono::microseconds chosen) { delay = chosen; }

std::int64_t StatementCount::Sent() { return sqlite::StatementsRun() + postgresql::StatementsSent(); }

std::optional<std::int64_t> StatementCount::RoundTrips() {
  if (!started || !TheCluster().relay()) return std::nullopt;
  return TheCluster().relay()->RoundTrips();
}

void StatementCount::Pause() {
  paused_at_ = Sent();
  round_trips_paused_at_ = RoundTrips().value_or(0);
}

void StatementCount::Resume() {
  skipped_ += Sent() - paused_at_;
  // The relay counts what it takes in on a thread of its own, and what the case has just sent, such as the
  // last message of a connection that it closed, may not have reached it yet.
  if (RoundTrips()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  round_trips_skipped_ += RoundTrips().value_or(0) - round_trips_paused_at_;
}

void StatementCount::Report(benchmark::State& state, const std::string& unit, std::int64_t operations) const {
  state.counters["statements per " + unit] =
      static_cast<double>(Sent() - start_ - skipped_) / static_cast<double>(operations);
  // An embedded case sends nothing through the relay.
  if (const std::optional<std::int64_t> round_trips = RoundTrips();
      round_trips && round_trips_start_ && *round_trips > *round_trips_start_) {
    state.counters["round trips per " + unit] =
        static_cast<double>(*round_trips - *round_trips_start_ - round_trips_skipped_) /
        static_cast<double>(operations);
  }
}

void StatementCount::ReportRoundTrips(benchmark::State& state) const {
  if (const std::optional<std::int64_t> round_trips = RoundTrips(); round_trips && round_trips_start_) {
    state.counters["round trips per op"] =
        static_cast<double>(*round_trips - *round_trips_start_) / static_cast<double>(state.iterations());
  }
}

bool OnBothEngines(const std::string& name, EngineCase run, const Configure& configure) {
  for (const Engine engine : {Engine::kEmbedded, Engine::kServer}) {
    benchmark::internal::Benchmark* const registered = benchmark::RegisterBenchmark(
        (engine == Engine::kServer ? "postgresql:" + name : name).c_str(), run, engine);
    if (configure) configure(registered);
    if (engine == Engine::kServer) registered->UseRealTime();
  }
  return true;
}

}  // namespace bench
