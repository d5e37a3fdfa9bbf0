#include "tests/support/postgresql/test_server.h"

#include <sys/socket.h>
#include <sys/un.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <thread>

#include "database/server.h"
#include "platform/base/encoding.h"
#include "platform/postgresql/link.h"

namespace test {

bool OnPostgresql() { return !ClusterSocket().empty(); }

void CutServerConnections(int keep) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    const int fd = std::atoi(entry.path().filename().c_str());
    sockaddr_un peer{};
    socklen_t size = sizeof peer;
    if (fd == keep || getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) != 0) continue;
    if (peer.sun_family == AF_UNIX && std::string_view(peer.sun_path).find(".s.PGSQL") != std::string::npos)
      shutdown(fd, SHUT_RDWR);
  }
}

bool BreakInsideInsert(const CString& location, const std::string& database, TextView table, int nth,
                       ServerFault fault, const std::function<void()>& operation) {
  const postgresql::Location place = *postgresql::ParseLocation(location);
  const std::string name = place.prefix + "." + database;
  std::optional<postgresql::Link> admin(std::in_place, place, name);
  const std::string quoted = admin->Quoted(base::ToUtf8(table));
  admin->Run(
      "CREATE SEQUENCE test_break; CREATE FUNCTION test_break() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN "
      "IF "
      "nextval('test_break') = " +
      std::to_string(nth) +
      " THEN PERFORM pg_sleep(2); END IF; RETURN NEW; END$$; CREATE TRIGGER test_break " +
      "BEFORE INSERT ON " + quoted + " FOR EACH ROW EXECUTE FUNCTION test_break()");
  std::atomic<bool> done = false;
  bool broke = false;
  std::thread breaking([&] {
    postgresql::Link watch(place, "postgres");
    const auto waiting = [&] {
      return watch.Execute("SELECT pid FROM pg_stat_activity WHERE datname = $1 AND wait_event = 'PgSleep'",
                           {name});
    };
    for (; !done && !broke; std::this_thread::sleep_for(std::chrono::milliseconds(1))) {
      const auto sessions = waiting();
      if (sessions.empty()) continue;
      broke = true;
      if (fault == ServerFault::kEnd) {
        watch.Execute("SELECT pg_terminate_backend($1::int, 10000)", {*sessions[0][0]});
        continue;
      }
      CutServerConnections(PQsocket(watch.get()));
      // What the cut session had sent goes on without it, to its end after the wait.
      while (!watch.Execute("SELECT 1 FROM pg_stat_activity WHERE pid = $1::int", {*sessions[0][0]}).empty())
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  operation();
  done = true;
  breaking.join();
  // Made anew, since the cut may have taken the first.
  admin.emplace(place, name);
  admin->Run("DROP TRIGGER test_break ON " + quoted +
             "; DROP FUNCTION test_break(); DROP SEQUENCE test_break");
  return broke;
}

TestServer::TestServer() {
  if (OnPostgresql()) {
    location_ = cluster_.emplace().location();
  } else {
    location_ = LocationOf(folder_.emplace().path());
  }
}

std::shared_ptr<tsql::Server> TestServer::Open() const { return database::OpenServer(location_); }

}  // namespace test
