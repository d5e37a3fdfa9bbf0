#include "tests/support/postgresql/test_server.h"

#include <signal.h>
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
#include "platform/base/scope_exit.h"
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

namespace {

// The server's lock that a transaction that notifies takes as it commits, one for all of its databases.
constexpr char kNotifyingTurn[] =
    "FROM pg_locks l JOIN pg_stat_activity a USING (pid) WHERE l.locktype = 'object' AND "
    "l.classid = 'pg_database'::regclass AND l.objid = 0";

std::string BackendOf(postgresql::Link& link) { return *link.Execute("SELECT pg_backend_pid()")[0][0]; }

bool Answered(postgresql::Link& link) {
  PQconsumeInput(link.get());
  return !PQisBusy(link.get());
}

void Finish(postgresql::Link& link) {
  while (PGresult* const result = PQgetResult(link.get())) PQclear(result);
}

// Makes the `holder` wait for the turn behind a commit of many notifications, which holds it for a while,
// and stops it there, so that the turn comes to it while it cannot use it. Answers whether it holds the
// turn, stopped in its wait.
bool StopWithTheTurn(postgresql::Link& watch, postgresql::Link& holder, pid_t holder_pid) {
  const std::string holder_id = std::to_string(holder_pid);
  postgresql::Link busy(holder.location(), holder.database());
  const std::string busy_id = BackendOf(busy);
  busy.Run("BEGIN");
  busy.Execute("SELECT count(pg_notify('test_turn', n::text)) FROM generate_series(1, 100000) n");
  holder.Run("BEGIN; NOTIFY test_turn");
  PQsendQuery(busy.get(), "COMMIT");
  const auto granted = [&](const std::string& id) {
    const auto rows =
        watch.Execute(std::string("SELECT l.granted ") + kNotifyingTurn + " AND l.pid = $1::int", {id});
    return rows.empty() ? std::optional<bool>() : std::optional<bool>(*rows[0][0] == "t");
  };
  while (!Answered(busy) && granted(busy_id) != true) continue;
  // Stopped while it waits, it holds no lock of the server's own that others might wait for, though the
  // turn may have come to it just before it stopped: it is asked where it was.
  PQsendQuery(holder.get(), "COMMIT");
  std::optional<bool> holds;
  while (!Answered(holder) && !(holds = granted(holder_id))) continue;
  if (holds == false) kill(holder_pid, SIGSTOP);
  Finish(busy);
  if (holds == false) {
    const auto rows =
        watch.Execute(std::string("SELECT (l.granted AND a.wait_event_type = 'Lock') IS TRUE ") +
                          kNotifyingTurn + " AND l.pid = $1::int",
                      {holder_id});
    if (!rows.empty() && *rows[0][0] == "t") return true;
    kill(holder_pid, SIGCONT);
  }
  Finish(holder);
  return false;
}

}  // namespace

bool HoldNotifyingTurn(const CString& location, const std::string& database,
                       const std::function<void()>& operation) {
  const postgresql::Location place = *postgresql::ParseLocation(location);
  const std::string name = place.prefix + "." + database;
  postgresql::Link watch(place, "postgres");
  postgresql::Link holder(place, "postgres");
  const pid_t holder_pid = std::stoi(BackendOf(holder));
  bool stopped = false;
  for (int attempt = 0; attempt < 50 && !stopped; ++attempt)
    stopped = StopWithTheTurn(watch, holder, holder_pid);
  if (!stopped) throw std::runtime_error("The server's turn to notify could not be held.");
  std::atomic<bool> done = false;
  bool waited = false;
  std::thread letting_go([&] {
    postgresql::Link look(place, "postgres");
    const base::ScopeExit go_on([&] { kill(holder_pid, SIGCONT); });
    for (; !done && !waited; std::this_thread::sleep_for(std::chrono::milliseconds(1))) {
      waited =
          !look.Execute(std::string("SELECT 1 ") + kNotifyingTurn + " AND NOT l.granted AND a.datname = $1",
                        {name})
               .empty();
    }
  });
  const base::ScopeExit let_go([&] {
    done = true;
    letting_go.join();
    Finish(holder);
  });
  operation();
  return waited;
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
