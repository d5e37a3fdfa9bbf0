#include <chrono>
#include <thread>

#include "database/server.h"
#include "platform/base/encoding.h"
#include "platform/postgresql/link.h"
#include "tests/support/common/checks.h"
#include "tests/support/postgresql/temp_server.h"

namespace {

constexpr int kAccounts = 100'000;

// What the server has counted for the database: the temporary files of its sessions and the rows that they
// read. A session reports them when it goes idle at least a second after its last report, or else
// ten seconds later.
struct Counted {
  std::int64_t temporary_files;
  std::int64_t rows_read;
};

Counted CountedFor(postgresql::Link& watcher, const std::string& database) {
  const auto row = watcher.Execute("SELECT temp_files, tup_returned FROM pg_stat_database WHERE datname = $1",
                                   {database})[0];
  return {std::stoll(*row[0]), std::stoll(*row[1])};
}

Counted CountedAfterRead(postgresql::Link& watcher, const std::string& database, const Counted& before,
                         tsql::Session& session) {
  Counted after = CountedFor(watcher, database);
  for (const auto given_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
       after.rows_read < before.rows_read + kAccounts && std::chrono::steady_clock::now() < given_up;
       after = CountedFor(watcher, database)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    session.Execute(L"SELECT COUNT(*) FROM Konto WHERE id = 1");
  }
  return after;
}

// The list of a large company's chart, read in the order of its numbers, is sorted by the server in memory,
// without writing its rows to disk and reading them back; also in a session of the server begun anew, after
// the server ended the one before.
TEST(SortMemoryTest, AChartOfAHundredThousandAccountsIsSortedInMemory) {
  const test::TempServer where;
  const auto server = database::OpenServer(where.location());
  server->CreateDatabase(L"firma");
  const auto session = server->Connect(L"firma");
  session->Execute(L"CREATE TABLE Konto (id int PRIMARY KEY, nr varchar(30) NULL, nazwa varchar(50) NULL)");
  const std::string database = where.parsed().prefix + ".firma";
  // A function's rows in FROM would go through a store that spills to disk as a sort does; in the select
  // list they do not.
  postgresql::Link(where.parsed(), database)
      .Execute(
          "INSERT INTO \"Konto\" SELECT g, '201-' || lpad(g::text, 6, '0'), 'Spółka nr ' || g "
          "FROM (SELECT generate_series(1, $1::int) AS g) AS numbers",
          {std::to_string(kAccounts)});
  postgresql::Link watcher(where.parsed(), "postgres");
  for (const bool ended : {false, true}) {
    SCOPED_TRACE(ended ? "in a new session of the server" : "in the first session of the server");
    if (ended) {
      watcher.Execute("SELECT pg_terminate_backend(pid, 10000) FROM pg_stat_activity WHERE datname = $1",
                      {database});
    }
    const Counted before = CountedFor(watcher, database);
    const auto rows = session->Execute(L"SELECT id, nr, nazwa FROM Konto ORDER BY nr, id")[0].rows;
    ASSERT_EQ(rows->size(), std::size_t{kAccounts});
    EXPECT_EQ(rows->At(0, 1).ToText(), L"201-000001");
    const Counted after = CountedAfterRead(watcher, database, before, *session);
    ASSERT_GE(after.rows_read, before.rows_read + kAccounts) << "The session's reading was never counted.";
    EXPECT_EQ(after.temporary_files, before.temporary_files);
  }
}

}  // namespace
