#include <optional>

#include "database/server.h"
#include "platform/base/format.h"
#include "platform/postgresql/link.h"
#include "platform/postgresql/round_trips.h"
#include "tests/support/common/checks.h"
#include "tests/support/postgresql/temp_server.h"

namespace {

// The server plans a query by what it last counted of each table's rows. A transaction that changes a table
// in large part, as an import fills an empty one, brings those counts up to date as it commits, in the
// commit's own round trip, so that the next reads of the table are planned for the rows that it holds.
class StatisticsTest : public testing::Test {
 protected:
  StatisticsTest() {
    server_->CreateDatabase(L"firma");
    session_ = server_->Connect(L"firma");
    session_->Execute(L"CREATE TABLE Konto (id int PRIMARY KEY, nr varchar(20) NOT NULL)");
    watcher_.emplace(where_.parsed(), where_.parsed().prefix + ".firma");
  }

  // The rows that the server has counted in the table, as its planner has them; nothing before it first
  // counted them.
  std::optional<double> Counted() {
    const auto rows =
        watcher_->Execute("SELECT reltuples FROM pg_class WHERE oid = to_regclass('public.\"Konto\"')");
    const double counted = std::stod(*rows.at(0).at(0));
    return counted < 0 ? std::nullopt : std::optional(counted);
  }

  // Runs the batch in a transaction and ends it; answers the round trips of its end.
  std::int64_t RunAndEnd(const CString& batch, bool commit) {
    session_->Begin();
    session_->Execute(batch);
    const std::int64_t before = postgresql::RoundTrips();
    commit ? session_->Commit() : session_->Rollback();
    return postgresql::RoundTrips() - before;
  }

  test::TempServer where_;
  std::shared_ptr<tsql::Server> server_ = database::OpenServer(where_.location());
  std::shared_ptr<tsql::Session> session_;
  std::optional<postgresql::Link> watcher_;
};

// Makes the table hold `rows` rows, or more up to the next power of two.
CString Filled(int rows) {
  return base::Format(
      L"DELETE Konto INSERT Konto VALUES (1, '201') WHILE (SELECT COUNT(*) FROM Konto) < %d "
      L"INSERT Konto SELECT id + (SELECT MAX(id) FROM Konto), nr FROM Konto",
      rows);
}

// Adds `rows` rows, fewer than the table holds, with numbers after the greatest.
CString Added(int rows) {
  return base::Format(L"INSERT Konto SELECT id + (SELECT MAX(id) FROM Konto), nr FROM Konto WHERE id <= %d",
                      rows);
}

TEST_F(StatisticsTest, ACommitThatChangesATableInLargePartCountsItsRowsInItsOwnRoundTrip) {
  const struct {
    const char* what;
    CString batch;
    bool commit;
    std::optional<double> counted;
  } steps[] = {
      {"a few rows are no import", Filled(64), true, std::nullopt},
      {"a rollback leaves the table as it was", Filled(4'096), false, std::nullopt},
      {"an import is counted", Filled(16'384), true, 16'384},
      {"less than a tenth of the table is not counted anew", Added(1'024), true, 16'384},
      {"a tenth of it is", Added(2'048), true, 19'456},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    EXPECT_EQ(RunAndEnd(step.batch, step.commit), 1);
    EXPECT_EQ(Counted(), step.counted);
  }
}

// A change outside a transaction commits as one, and is counted the same way.
TEST_F(StatisticsTest, AChangeOutsideATransactionThatChangesATableInLargePartCountsItsRows) {
  RunAndEnd(Filled(2'048), true);
  session_->Execute(L"DELETE Konto WHERE id > 1024");
  EXPECT_EQ(Counted(), 1'024);
}

}  // namespace
