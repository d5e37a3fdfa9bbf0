#include "platform/postgresql/round_trips.h"

#include "database/server.h"
#include "tests/support/common/checks.h"
#include "tests/support/postgresql/temp_server.h"

namespace {

// What a statement costs on a network is its round trips to the server. The server keeps a statement that
// runs again, and tells a session of a change of the schema as it commits, so that a query asks for the
// schema's version in its own round trip only after such a change.
class RoundTripsTest : public testing::Test {
 protected:
  RoundTripsTest() {
    server_->CreateDatabase(L"firma");
    session_ = server_->Connect(L"firma");
    session_->Execute(
        L"CREATE TABLE Konto (id int PRIMARY KEY, nr varchar(20)) "
        L"INSERT Konto VALUES (1, '201'), (2, '202'), (3, '203')");
  }

  // Of the batch, which it runs.
  std::int64_t Cost(TextView batch) {
    const std::int64_t before = postgresql::RoundTrips();
    const std::int64_t statements_before = postgresql::StatementsSent();
    last_ = session_->Execute(batch);
    statements_ = postgresql::StatementsSent() - statements_before;
    return postgresql::RoundTrips() - before;
  }

  test::TempServer where_;
  std::shared_ptr<tsql::Server> server_ = database::OpenServer(where_.location());
  std::shared_ptr<tsql::Session> session_;
  std::vector<tsql::Result> last_;
  // Those that the server ran for the last batch.
  std::int64_t statements_ = 0;
};

TEST_F(RoundTripsTest, AQueryThatRunsAgainTakesOneRoundTripAndSeesAnotherSessionsChangeAtOnce) {
  Cost(L"SELECT * FROM Konto WHERE id = 1");
  EXPECT_EQ(Cost(L"SELECT * FROM Konto WHERE id = 2"), 1);
  EXPECT_EQ(statements_, 1);
  EXPECT_EQ(last_[0].columns->size(), 2u);

  const auto other = server_->Connect(L"firma");
  other->Execute(L"ALTER TABLE Konto ADD opis varchar(10)");
  Cost(L"SELECT * FROM Konto WHERE id = 3");
  ASSERT_EQ(last_[0].columns->size(), 3u);
  EXPECT_EQ(last_[0].rows->At(0, 1).ToText(), L"203");
  EXPECT_EQ(Cost(L"SELECT * FROM Konto WHERE id = 1"), 1);
  EXPECT_EQ(statements_, 1);

  // A view that another session defines anew is read anew, and one that it changes in a transaction only
  // once that commits.
  other->Execute(L"CREATE VIEW Numery AS SELECT nr FROM Konto");
  Cost(L"SELECT * FROM Numery WHERE nr = '201'");
  other->Begin();
  other->Execute(L"ALTER VIEW Numery AS SELECT nr, id FROM Konto");
  Cost(L"SELECT * FROM Numery WHERE nr = '202'");
  EXPECT_EQ(last_[0].columns->size(), 1u);
  other->Commit();
  Cost(L"SELECT * FROM Numery WHERE nr = '203'");
  ASSERT_EQ(last_[0].columns->size(), 2u);
  EXPECT_EQ(last_[0].rows->At(0, 1).ToLong(), 3);
}

TEST_F(RoundTripsTest, AQueryThatFailsOnTheServerIsRaisedAndTheNextOneWorks) {
  for (int run = 0; run < 2; ++run) {
    EXPECT_TRUE(FAILED(com::Guarded([&] { Cost(L"SELECT 1 / (id - 1) FROM Konto WHERE nr = '201'"); })));
    Cost(L"SELECT nr FROM Konto WHERE id = 2");
    EXPECT_EQ(last_[0].rows->At(0, 0).ToText(), L"202");
  }
}

TEST_F(RoundTripsTest, AChangeInATransactionTakesOneRoundTripAndAFailedOneTakesBackOnlyItself) {
  session_->Begin();
  Cost(L"INSERT Konto VALUES (4, '204')");
  EXPECT_EQ(Cost(L"INSERT Konto VALUES (5, '205')"), 1);
  EXPECT_TRUE(FAILED(com::Guarded([&] { Cost(L"INSERT Konto VALUES (6, '206'), (5, '205')"); })));
  EXPECT_EQ(Cost(L"INSERT Konto VALUES (7, '207')"), 1);
  session_->Commit();
  Cost(L"SELECT COUNT(*), MAX(nr) FROM Konto");
  EXPECT_EQ(last_[0].rows->At(0, 0).ToLong(), 6);
  EXPECT_EQ(last_[0].rows->At(0, 1).ToText(), L"207");
}

}  // namespace
