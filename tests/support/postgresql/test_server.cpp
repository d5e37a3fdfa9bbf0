#include "tests/support/postgresql/test_server.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// Whether the process is stopped, as it is once SIGSTOP has reached it.
bool Stopped(pid_t process) {
  std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t end = line.rfind(')');
  return end != std::string::npos && line.size() > end + 2 && line[end + 2] == 'T';
}

// Makes the `holder` wait for the turn behind a commit of so many notifications, which holds it for a while,
// and stops it there, so that the turn comes to it while it cannot use it. Answers whether it holds the
// turn, stopped in its wait.
bool StopWithTheTurn(postgresql::Link& watch, postgresql::Link& holder, pid_t holder_pid, int notifications) {
  const std::string holder_id = std::to_string(holder_pid);
  postgresql::Link busy(holder.location(), holder.database());
  const std::string busy_id = BackendOf(busy);
  busy.Run("BEGIN");
  busy.Execute("SELECT count(pg_notify('test_turn', n::text)) FROM generate_series(1, $1::int) n",
               {std::to_string(notifications)});
  holder.Run("BEGIN; NOTIFY test_turn");
  PQsendQuery(busy.get(), "COMMIT");
  // Whether the session has the turn; nothing while it wants none.
  const auto turn = [&](const std::string& id) {
    const auto rows =
        watch.Execute(std::string("SELECT l.granted ") + kNotifyingTurn + " AND l.pid = $1::int", {id});
    return rows.empty() ? std::optional<bool>() : std::optional<bool>(*rows[0][0] == "t");
  };
  for (auto busy_turn = turn(busy_id); !Answered(busy) && busy_turn != true;) busy_turn = turn(busy_id);
  PQsendQuery(holder.get(), "COMMIT");
  std::optional<bool> holds;
  while (!Answered(holder) && !(holds = turn(holder_id))) continue;
  bool kept = false;
  if (holds == false) {
    kill(holder_pid, SIGSTOP);
    while (!Stopped(holder_pid)) continue;
    // Stopped in its wait, it holds nothing that others wait for, and so the busy one ends and the turn
    // comes to it. The turn may have come to it just before it stopped, though, and then it may hold or be
    // queued for the server's own locks, the lock table's among them, which is not read until it goes on.
    kept = *watch.Execute("SELECT (wait_event_type = 'Lock') IS TRUE FROM pg_stat_get_activity($1::int)",
                          {holder_id})[0][0] == "t";
    while (kept && turn(holder_id) != true) continue;
    if (!kept) kill(holder_pid, SIGCONT);
  }
  Finish(busy);
  if (!kept) Finish(holder);
  return kept;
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
  // A busy server may take longer to come to the holder's commit than the first of them holds the turn.
  for (int attempt = 0; attempt < 20 && !stopped; ++attempt)
    stopped = StopWithTheTurn(watch, holder, holder_pid, 50'000 << std::min(attempt, 4));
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
