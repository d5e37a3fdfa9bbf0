#include <atomic>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "database/company.h"
#include "database/server.h"
#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/postgresql/cluster.h"
#include "platform/postgresql/link.h"
#include "tests/platform/postgresql/quiet_relay.h"
#include "tests/support/common/checks.h"
#include "tests/support/common/folders.h"
#include "tests/support/postgresql/lost_commit_relay.h"
#include "tests/support/postgresql/temp_server.h"
#include "tests/support/postgresql/test_server.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

std::string TextOf(HRESULT code) { return base::ToUtf8(com::ErrorText(code)); }

// A cluster of the test's own, which it may restart or start without the server library, or start only
// later.
class OwnCluster {
 public:
  explicit OwnCluster(bool with_library, bool started = true) : with_library_(with_library) {
    if (started) Start();
  }
  OwnCluster(const OwnCluster&) = delete;
  OwnCluster& operator=(const OwnCluster&) = delete;
  ~OwnCluster() { EXPECT_EQ(std::system((Script() + " stop " + folder().native()).c_str()), 0); }

  std::filesystem::path folder() const { return parent_.path() / "cluster"; }
  CString Location(TextView login = L"kalvero") const {
    return L"postgresql:///biuro?host=" + test::LocationOf(folder()) + L"&user=" + CString(login);
  }
  void Restart() const { EXPECT_EQ(std::system((Script() + " restart " + folder().native()).c_str()), 0); }
  void Start() const {
    std::string command = Script() + " start " + folder().native();
    if (with_library_) {
      for (const char* library :
           {"kalvero_tsql.so", "libkalvero_tsql.so", "libkalvero_com.so", "libkalvero_base.so"}) {
        command += " " + (test::BuildDirectory() / library).native();
      }
    }
    EXPECT_EQ(std::system(command.c_str()), 0);
  }

 private:
  static std::string Script() {
    std::string script = (test::SourceDirectory() / "tools" / "postgresql.sh").native();
#ifdef KALVERO_POSTGRESQL_SANITIZER_RUNTIME
    script = "KALVERO_POSTGRESQL_SANITIZER_RUNTIME=" KALVERO_POSTGRESQL_SANITIZER_RUNTIME " " + script;
#endif
    return script;
  }

  const bool with_library_;
  test::TempFolder parent_;
};

TEST(FaultsTest, AServerThatIsNotRunningIsNamedAndReachedAtTheSameLocationOnceItRuns) {
  const OwnCluster cluster(true, false);
  const HRESULT code = com::Guarded([&] { database::OpenServer(cluster.Location()); });
  EXPECT_EQ(code, E_FAIL);
  EXPECT_THAT(TextOf(code),
              AllOf(HasSubstr("Nie można połączyć się z serwerem baz danych"),
                    HasSubstr(base::ToUtf8(postgresql::ParseLocation(cluster.Location())->Name()))));

  cluster.Start();
  const auto server = database::OpenServer(cluster.Location());
  server->CreateDatabase(L"firma");
  EXPECT_EQ(server->Databases().size(), 1u);
}

TEST(FaultsTest, ADatabaseOfAnotherProgramOrANewerVersionIsRefusedWithTheServersName) {
  const test::TempServer where;
  postgresql::Cluster(where.parsed()).CreateDatabase(L"obca");
  const auto server = database::OpenServer(where.location());
  server->CreateDatabase(L"nowa");
  postgresql::Link nowa(where.parsed(), where.parsed().prefix + ".nowa");
  nowa.Execute("UPDATE \"tsql:schema\" SET format = format + 1");

  for (const auto& [database, what] :
       {std::pair{L"obca", "nie jest bazą tego programu"}, {L"nowa", "z nowszej wersji"}}) {
    const HRESULT code = com::Guarded([&] { server->Connect(database); });
    EXPECT_EQ(code, E_FAIL);
    EXPECT_THAT(TextOf(code), AllOf(HasSubstr(what), HasSubstr(base::ToUtf8(where.location()))));
  }
}

TEST(FaultsTest, AConnectionDroppedInTheMiddleOfASaveLeavesNothingAndTheNextSessionWorks) {
  const test::TempServer where;
  const auto server = database::OpenServer(where.location());
  server->CreateDatabase(L"firma");
  const auto session = server->Connect(L"firma");
  session->Execute(L"CREATE TABLE Saldo (id int PRIMARY KEY)");
  session->Begin();
  session->Execute(L"INSERT Saldo VALUES (1)");

  postgresql::Link(where.parsed(), "postgres")
      .Execute("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = $1",
               {where.parsed().prefix + ".firma"});
  const HRESULT code = com::Guarded([&] { session->Commit(); });
  EXPECT_EQ(code, E_FAIL);
  EXPECT_THAT(TextOf(code),
              AllOf(HasSubstr("Utracono połączenie"), HasSubstr(base::ToUtf8(where.location()))));

  const auto next = server->Connect(L"firma");
  next->Execute(L"INSERT Saldo VALUES (2)");
  EXPECT_EQ(next->Execute(L"SELECT COUNT(*), MIN(id) FROM Saldo")[0].rows->At(0, 1).ToLong(), 2);
}

// The connection breaks at a commit: the commit is lost on the way, and the server stores nothing, or its
// answer is, after the server has committed, also where the server's session is ended then or the server
// cannot be reached for a while. The session tells each as the server ended it, and goes on.
TEST(FaultsTest, ACommitWhoseAnswerIsLostIsToldAsTheServerEndedIt) {
  const test::TempServer where;
  database::OpenServer(where.location())->CreateDatabase(L"firma");
  test::LostCommitRelay relay;
  const auto session = database::OpenServer(relay.Through(where.location()))->Connect(L"firma");
  session->Execute(L"CREATE TABLE Saldo (id int PRIMARY KEY)");
  using namespace std::chrono_literals;
  const struct {
    test::LostCommitRelay::Loss loss;
    std::chrono::milliseconds unreachable;
    // Or the statement's own, outside a transaction.
    bool in_transaction;
    bool committed;
  } kCases[] = {
      {test::LostCommitRelay::Loss::kAnswer, 0ms, true, true},
      {test::LostCommitRelay::Loss::kAnswerEnded, 0ms, true, true},
      // As while the server restarts.
      {test::LostCommitRelay::Loss::kAnswer, 1500ms, true, true},
      {test::LostCommitRelay::Loss::kCommit, 0ms, true, false},
      {test::LostCommitRelay::Loss::kAnswer, 0ms, false, true},
      {test::LostCommitRelay::Loss::kCommit, 0ms, false, false},
  };
  int id = 0;
  for (const auto& [loss, unreachable, in_transaction, committed] : kCases) {
    SCOPED_TRACE(++id);
    relay.Arm("\"Saldo\"", loss, unreachable);
    const HRESULT code = com::Guarded([&] {
      if (in_transaction) session->Begin();
      session->Execute(base::Format(L"INSERT Saldo VALUES (%d)", id));
      if (in_transaction) session->Commit();
    });
    EXPECT_TRUE(relay.Struck());
    if (committed) {
      EXPECT_EQ(code, S_OK) << TextOf(code);
    } else {
      EXPECT_EQ(code, E_FAIL);
      EXPECT_THAT(TextOf(code), HasSubstr("Utracono połączenie"));
    }
    EXPECT_EQ(session->TransactionCount(), 0);
  }
  session->Execute(L"INSERT Saldo VALUES (7)");
  const auto rows = session->Execute(L"SELECT COUNT(*), SUM(id) FROM Saldo")[0].rows;
  EXPECT_EQ(rows->At(0, 0).ToLong(), 5);
  EXPECT_EQ(rows->At(0, 1).ToLong(), 1 + 2 + 3 + 5 + 7);
}

// The server's session of a first start ends while the company's schema goes to it in scripts: the start
// fails, no company is left, and the next start makes it whole.
TEST(FaultsTest, AFirstStartWhoseServerSessionEndsLeavesNoCompanyAndTheNextOneMakesItWhole) {
  const test::TempServer where;
  const std::string draft = where.parsed().prefix + ".firma\x1F" + base::ToUtf8(L"zakładana");
  std::atomic<bool> started = false;
  std::atomic<std::int64_t> ended = 0;
  std::thread ender([&] {
    postgresql::Link watcher(where.parsed(), "postgres");
    while (!started) std::this_thread::yield();
    for (int tries = 0; ended == 0 && tries < 100'000; ++tries) {
      ended =
          std::stoll(*watcher.Execute("SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE "
                                      "datname = $1 AND xact_start IS "
                                      "NOT NULL AND query LIKE '%tsql:objects%'",
                                      {draft})[0][0]);
    }
  });
  const HRESULT code = com::Guarded([&] {
    started = true;
    database::OpenCompany(where.location(), L"firma");
  });
  ender.join();
  ASSERT_GT(ended, 0);
  EXPECT_EQ(code, E_FAIL);
  EXPECT_THAT(TextOf(code), HasSubstr("Utracono połączenie"));
  EXPECT_FALSE(database::OpenServer(where.location())->HasDatabase(L"firma"));

  const auto session = database::OpenCompany(where.location(), L"firma")->Connect(L"firma");
  const auto rows =
      session
          ->Execute(
              L"SELECT CAST(Complete AS int), (SELECT COUNT(*) FROM sysobjects WHERE name = 'spFlaguj') FROM "
              L"SchemaVersion")[0]
          .rows;
  EXPECT_EQ(rows->At(0, 0).ToLong(), 1);
  EXPECT_EQ(rows->At(0, 1).ToLong(), 1);
}

// The network goes quiet in the middle of a transaction: the session hears within the address's limits that
// the server does not answer, and the server keeps nothing of it. The limits bound only silence: a statement
// that runs longer than they do, on a network that answers, ends as it should.
TEST(FaultsTest, ASilentServerIsToldWithinTheLimitsAndKeepsNothingHalfDone) {
  const test::TempServer where;
  const auto direct = database::OpenServer(where.location());
  direct->CreateDatabase(L"firma");
  direct->Connect(L"firma")->Execute(L"CREATE TABLE Saldo (id int PRIMARY KEY)");
  const std::string database = where.parsed().prefix + ".firma";
  {
    test::QuietRelay relay(test::ClusterSocket());
    if (!relay.ready()) GTEST_SKIP() << "Only a user who may make a network of his own can run this test.";
    const CString location = base::Format(
        L"postgresql://127.0.0.1:%d/%ls?user=kalvero&keepalives_idle=1&keepalives_interval=1&"
        L"keepalives_count=2&tcp_user_timeout=2000",
        relay.port(), base::FromUtf8(where.parsed().prefix));
    postgresql::Link(*postgresql::ParseLocation(location), database).Execute("SELECT pg_sleep(3)");

    const auto session = database::OpenServer(location)->Connect(L"firma");
    session->Begin();
    session->Execute(L"INSERT Saldo VALUES (1)");
    relay.Silence();
    const HRESULT code = com::Guarded([&] {
      session->Execute(L"INSERT Saldo VALUES (2)");
      session->Commit();
    });
    EXPECT_EQ(code, E_FAIL);
    EXPECT_THAT(TextOf(code), AllOf(HasSubstr("nie odpowiada"), HasSubstr("127.0.0.1")));
  }
  // The server ends the transaction once it sees its client go.
  postgresql::Link maintenance(where.parsed(), "postgres");
  while (*maintenance.Execute("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = $1", {database})[0][0] !=
         "0") {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(direct->Connect(L"firma")->Execute(L"SELECT COUNT(*) FROM Saldo")[0].rows->At(0, 0).ToLong(), 0);
}

// A restart between two statements goes unnoticed, since the server tells its sessions that it shuts down:
// the next statement goes to a new session of the server, with private tables of its own. A transaction that
// the restart broke off is told, and nothing of it is stored.
TEST(FaultsTest, AfterAServerRestartTheSessionGoesOnInANewSessionAndAnOpenTransactionIsTold) {
  const OwnCluster cluster(true);
  const auto server = database::OpenServer(cluster.Location());
  server->CreateDatabase(L"firma");
  const auto session = server->Connect(L"firma");
  session->Execute(L"CREATE TABLE Saldo (id int PRIMARY KEY) INSERT Saldo VALUES (1)");

  cluster.Restart();
  session->Execute(L"INSERT Saldo VALUES (2)");
  EXPECT_EQ(server->Connect(L"firma")->Execute(L"SELECT COUNT(*) FROM Saldo")[0].rows->At(0, 0).ToLong(), 2);
  session->Execute(L"SET NOCOUNT ON CREATE TABLE #nowa (id int) INSERT #nowa SELECT id FROM Saldo");
  EXPECT_EQ(session->Execute(L"SELECT COUNT(*) FROM #nowa")[0].rows->At(0, 0).ToLong(), 2);

  session->Begin();
  session->Execute(L"INSERT Saldo VALUES (3)");
  cluster.Restart();
  const HRESULT code = com::Guarded([&] {
    session->Execute(L"INSERT Saldo VALUES (4)");
    session->Commit();
  });
  EXPECT_EQ(code, E_FAIL);
  EXPECT_THAT(TextOf(code), AllOf(HasSubstr("Utracono połączenie"), HasSubstr(base::ToUtf8(server->Name()))));
  session->Rollback();
  EXPECT_EQ(session->Execute(L"SELECT COUNT(*) FROM Saldo")[0].rows->At(0, 0).ToLong(), 2);
}

TEST(FaultsTest, AWrongPasswordIsRefusedWithTheServersNameAndWithoutThePassword) {
  const OwnCluster cluster(true);
  postgresql::Link(*postgresql::ParseLocation(cluster.Location()), "postgres")
      .Execute("CREATE ROLE anna LOGIN SUPERUSER PASSWORD 'właściwe'");
  const std::filesystem::path rules = cluster.folder() / "data" / "pg_hba.conf";
  std::ofstream(rules) << "local all anna scram-sha-256\nlocal all all trust\n";
  cluster.Restart();

  const CString location = cluster.Location(L"anna");
  const std::string name = base::ToUtf8(postgresql::ParseLocation(location)->Name());
  const test::TempFolder home;
  const std::filesystem::path passwords = home.path() / "pgpass";
  const char* const set = std::getenv("PGPASSFILE");
  const std::optional<std::string> kept = set ? std::optional<std::string>(set) : std::nullopt;
  setenv("PGPASSFILE", passwords.c_str(), 1);
  // The program asks for the server's own database first, so a line that names the office's finds nothing.
  const struct {
    const char* lines;
    const char* in_address;
    const char* told;
  } kCases[] = {
      {nullptr, nullptr, "chce hasła użytkownika anna do bazy danych postgres, a w "},
      {"*:*:biuro:anna:właściwe\n", nullptr, "chce hasła użytkownika anna do bazy danych postgres"},
      {"*:*:*:anna:niewlasciwe\n", nullptr,
       "odmówił logowania z hasłem użytkownikowi anna do bazy danych postgres"},
      {nullptr, "niewlasciwe", "password authentication failed"},
  };
  const auto write_passwords = [&](const char* lines) {
    std::filesystem::remove(passwords);
    if (!lines) return;
    std::ofstream(passwords) << lines;
    std::filesystem::permissions(passwords,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  };
  for (const auto& [lines, in_address, told] : kCases) {
    write_passwords(lines);
    const HRESULT code = com::Guarded([&] {
      database::OpenServer(in_address ? location + L"&password=" + base::FromUtf8(in_address) : location);
    });
    EXPECT_EQ(code, E_FAIL) << told;
    EXPECT_THAT(TextOf(code),
                AllOf(HasSubstr(name), HasSubstr(told), HasSubstr(passwords.string()), HasSubstr(":*:anna:"),
                      HasSubstr("chmod 600"), Not(HasSubstr("niewlasciwe")), Not(HasSubstr("właściwe"))));
  }
  write_passwords("*:*:*:anna:właściwe\n");
  EXPECT_EQ(database::OpenServer(location)->Databases().size(), 0u);
  write_passwords(nullptr);
  EXPECT_EQ(database::OpenServer(location + L"&password=w%C5%82a%C5%9Bciwe")->Databases().size(), 0u);
  kept ? setenv("PGPASSFILE", kept->c_str(), 1) : unsetenv("PGPASSFILE");
}

TEST(FaultsTest, AServerWithoutTheProgramsLibraryIsNamedAndKeepsNoHalfMadeDatabase) {
  const OwnCluster cluster(false);
  const auto server = database::OpenServer(cluster.Location());
  const HRESULT code = com::Guarded([&] { server->CreateDatabase(L"firma"); });
  EXPECT_EQ(code, E_FAIL);
  EXPECT_THAT(TextOf(code),
              AllOf(HasSubstr("brakuje biblioteki kalvero_tsql"), HasSubstr(base::ToUtf8(server->Name()))));
  EXPECT_TRUE(server->Databases().empty());
  EXPECT_EQ(*postgresql::Link(*postgresql::ParseLocation(cluster.Location()), "postgres")
                 .Execute("SELECT COUNT(*) FROM pg_database WHERE starts_with(datname, 'biuro')")[0][0],
            "1");
}

// Only a superuser may declare the program's type and functions: a login that may less, even one that may
// make databases, is told so before anything is made on the server.
TEST(FaultsTest, ALoginThatIsNotASuperuserIsToldSoAndLeavesNothingBehind) {
  const test::TempServer where;
  postgresql::Link maintenance(where.parsed(), "postgres");
  const std::string prefix = where.parsed().prefix;
  for (const char* rights : {"LOGIN", "LOGIN CREATEDB"}) {
    SCOPED_TRACE(rights);
    const std::string login = prefix + "_ksiegowa";
    maintenance.Execute("CREATE ROLE " + maintenance.Quoted(login) + " " + rights);
    const CString location =
        base::FromUtf8("postgresql:///" + prefix + "?host=" + test::ClusterSocket() + "&user=" + login);
    const HRESULT code = com::Guarded([&] { database::OpenServer(location)->CreateDatabase(L"firma"); });
    EXPECT_EQ(code, E_ACCESSDENIED);
    EXPECT_THAT(TextOf(code), AllOf(HasSubstr("Login " + login), HasSubstr("nie jest superużytkownikiem"),
                                    Not(HasSubstr("permission denied"))));
    EXPECT_EQ(*maintenance.Execute("SELECT COUNT(*) FROM pg_database WHERE starts_with(datname, $1)",
                                   {prefix})[0][0],
              "0");
    maintenance.Execute("DROP ROLE " + maintenance.Quoted(login));
  }
}

// A location whose own database a superuser has made is reached without the server's own database, and a
// login that is not a superuser is still told so there, before it makes anything.
TEST(FaultsTest, ALoginThatIsNotASuperuserIsToldSoWhereTheLocationIsMadeAlready) {
  const test::TempServer where;
  database::OpenServer(where.location());
  postgresql::Link maintenance(where.parsed(), "postgres");
  const std::string prefix = where.parsed().prefix;
  const std::string login = prefix + "_kasjer";
  maintenance.Execute("CREATE ROLE " + maintenance.Quoted(login) + " LOGIN CREATEDB");
  const CString location =
      base::FromUtf8("postgresql:///" + prefix + "?host=" + test::ClusterSocket() + "&user=" + login);
  const HRESULT code = com::Guarded([&] { database::OpenServer(location)->CreateDatabase(L"firma"); });
  EXPECT_EQ(code, E_ACCESSDENIED);
  EXPECT_THAT(TextOf(code), AllOf(HasSubstr("Login " + login), HasSubstr("nie jest superużytkownikiem")));
  EXPECT_EQ(*maintenance.Execute("SELECT COUNT(*) FROM pg_database WHERE starts_with(datname, $1)",
                                 {prefix + "."})[0][0],
            "0");
  maintenance.Execute("DROP ROLE " + maintenance.Quoted(login));
}

}  // namespace
