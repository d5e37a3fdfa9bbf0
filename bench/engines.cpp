#include "bench/engines.h"

#include <unistd.h>

#include <cstdlib>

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

class Cluster {
 public:
  Cluster() {
    std::string arguments = "start " + socket();
    for (const char* library : kServerLibraries)
      arguments += " " + (test::BuildDirectory() / library).native();
    RunScript(arguments);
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

 private:
  test::TempFolder parent_;
};

const Cluster& TheCluster() {
  static const Cluster cluster;
  return cluster;
}

postgresql::Location ServerLocation(const std::string& prefix) {
  return *postgresql::ParseLocation(
      base::FromUtf8("postgresql:///" + prefix + "?host=" + TheCluster().socket() + "&user=kalvero"));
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

std::int64_t StatementCount::Sent() { return sqlite::StatementsRun() + postgresql::RoundTrips(); }

}  // namespace bench
