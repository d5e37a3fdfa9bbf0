#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/base/encoding.h"
#include "platform/base/files.h"
#include "platform/base/scope_exit.h"
#include "tests/platform/tsql/database_fixture.h"

namespace {

using namespace std::chrono_literals;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

class ServerTest : public test::DatabaseTest {
 protected:
  ServerTest() {
    Run(L"CREATE TABLE Saldo (id int PRIMARY KEY, kwota money NOT NULL, opis varchar(max)) "
        L"CREATE TABLE Blokada (id int PRIMARY KEY, spid int DEFAULT @@spid) ON [SHARED] "
        L"INSERT Saldo (id, kwota) VALUES (1, 100), (2, 0)");
  }

  // Runs `work` in a new process with a session of its own. No connection may cross a fork.
  pid_t Spawn(const std::function<void(tsql::Session&)>& work) {
    session_.reset();
    const pid_t child = fork();
    if (child != 0) return child;
    _exit(FAILED(com::Guarded([&] { work(*where_.Open()->Connect(L"firma")); })));
  }

  static int Wait(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return status;
  }

  void Overwrite(std::streamoff offset, const std::string& bytes) {
    session_.reset();
    std::fstream file(where_.directory() / "firma.db", std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(offset) << bytes;
  }

  static constexpr std::streamoff kPageSize = 4096;

  // The offset of the first leaf page of an index that holds `text`, or 0.
  std::streamoff IndexLeafWith(const std::string& text) {
    constexpr char kIndexLeaf = 0x0A;
    const std::string file = base::ReadFile(where_.directory() / "firma.db");
    for (std::streamoff page = kPageSize; page < std::ssize(file); page += kPageSize) {
      if (file[page] == kIndexLeaf && file.substr(page, kPageSize).find(text) != std::string::npos)
        return page;
    }
    return 0;
  }

  // Waits until the file system's clock has moved past the change time of `file`, so that a change made
  // now gives it another.
  static void AfterTheClockOf(const std::filesystem::path& file) {
    const auto changed = [](const std::filesystem::path& path) {
      struct stat status {};
      stat(path.c_str(), &status);
      return std::pair(status.st_ctim.tv_sec, status.st_ctim.tv_nsec);
    };
    const std::filesystem::path probe = file.native() + ".probe";
    const base::ScopeExit remove([&] { std::filesystem::remove(probe); });
    do std::ofstream(probe) << 'x';
    while (changed(probe) <= changed(file));
  }

  std::string FirstFailure() {
    const HRESULT code = com::Guarded([&] { Connect()->Execute(L"UPDATE Saldo SET kwota = 1"); });
    return FAILED(code) ? base::ToUtf8(com::ErrorText(code)) : "";
  }
};

TEST_F(ServerTest, TransactionsNestAndFailedStatementsLeaveNothing) {
  Expect({
      {L"COMMIT", "!no transaction"},
      {L"BEGIN TRAN UPDATE Saldo SET kwota = kwota + 1 BEGIN TRANSACTION SELECT @@TRANCOUNT COMMIT TRAN",
       "2"},
      {L"UPDATE Saldo SET kwota = 10 / (2 - id)", "!command"},
      {L"INSERT Saldo (id, kwota) VALUES (3, 0), (1, 0)", "!command"},
      {L"INSERT Saldo (id, kwota) VALUES (3, 0), (4, 'x')", "!convert"},
      {L"SAVE TRAN s DELETE Saldo ROLLBACK TRAN s SELECT @@TRANCOUNT, SUM(kwota), COUNT(*) FROM Saldo",
       "1,102.0000,2"},
      {L"ROLLBACK SELECT SUM(kwota) FROM Saldo", "100.0000"},
      {L"BEGIN TRAN DELETE Saldo RAISERROR('stop', 16, 1) COMMIT", "!command"},
      {L"SELECT @@TRANCOUNT, COUNT(*) FROM Saldo BEGIN TRAN DELETE Saldo", "0,2"},
  });
  session_ = Connect();
  EXPECT_EQ(Answer(L"UPDATE Saldo SET kwota = 1 SELECT @@ROWCOUNT"), "2");
}

// Each is told once, after the end of the work that it waits for has reached the database and the request
// that ended it is over, so that it may read what the rollback left and the request keeps its rows.
TEST_F(ServerTest, ThoseWaitingForWorkAreToldOfItsFateOnceTheDatabaseHasIt) {
  std::vector<std::string> told;
  const auto wait = [&](const char* name) {
    session_->WhenSettled([&told, this, name](tsql::Fate fate) {
      const char* fates[] = {"pending", "committed", "rolled back"};
      told.push_back(std::string(name) + " " + fates[static_cast<int>(fate)] + " " +
                     Answer(L"SELECT @@TRANCOUNT, SUM(kwota) FROM Saldo"));
    });
  };
  wait("outside");
  EXPECT_EQ(told, std::vector<std::string>{"outside committed 0,100.0000"});
  told.clear();

  Run(L"BEGIN TRAN UPDATE Saldo SET kwota = kwota + 1");
  wait("before the savepoint");
  Run(L"SAVE TRAN s UPDATE Saldo SET kwota = kwota + 10");
  wait("after the savepoint");
  EXPECT_EQ(Answer(L"ROLLBACK TRAN s SELECT SUM(kwota) FROM Saldo"), "102.0000");
  EXPECT_EQ(told, std::vector<std::string>{"after the savepoint rolled back 1,102.0000"});
  EXPECT_EQ(Answer(L"COMMIT SELECT SUM(kwota) FROM Saldo"), "102.0000");
  EXPECT_EQ(told[1], "before the savepoint committed 0,102.0000");

  for (const bool commit : {false, true}) {
    told.clear();
    session_->Begin();
    Run(L"UPDATE Saldo SET kwota = kwota + 1");
    wait("first");
    wait("second");
    commit ? session_->Commit() : session_->Rollback();
    const std::string sum = commit ? "104.0000" : "102.0000";
    const char* fate = commit ? " committed 0," : " rolled back 0,";
    EXPECT_EQ(told, (std::vector<std::string>{"first" + (fate + sum), "second" + (fate + sum)}));
  }

  // A request that fails after it has ended the work keeps its failure.
  told.clear();
  Run(L"BEGIN TRAN UPDATE Saldo SET kwota = 0");
  wait("failed");
  EXPECT_EQ(Failure(L"ROLLBACK RAISERROR('stop', 16, 1)").Description(), L"stop");
  EXPECT_EQ(told, std::vector<std::string>{"failed rolled back 0,104.0000"});
  told.clear();
  Run(L"BEGIN TRAN DELETE Saldo");
  wait("dropped");
  session_.reset();
  EXPECT_EQ(told, std::vector<std::string>{});
}

TEST_F(ServerTest, AWriterWaitsOnlySoLongAndAReaderNotAtAll) {
  const auto writer = Connect();
  writer->Execute(L"BEGIN TRAN DELETE Saldo");
  session_->SetCommandTimeout(20ms);
  Expect({
      {L"SELECT * INTO #t FROM Saldo SELECT COUNT(*) FROM #t", "2"},
      {L"DELETE Saldo", "!command time-out"},
      {L"SET LOCK_TIMEOUT 0 BEGIN TRAN", ""},
      {L"SELECT COUNT(*) FROM Saldo", "!lock time-out"},
  });
  writer->Commit();
  EXPECT_EQ(Answer(L"SELECT COUNT(*) FROM Saldo COMMIT"), "0");
}

// A wait limit of 0 does not wait at all, also where the server would wait for a lock of its own: on
// PostgreSQL a reader waits for the definitions that a writer's open transaction changes.
TEST_F(ServerTest, NoWaitForATableWhoseDefinitionAWriterChangesWithALimitOf0) {
  const auto writer = Connect();
  writer->Execute(L"BEGIN TRAN ALTER TABLE Saldo ADD uwaga int NULL");
  Expect({{L"SET LOCK_TIMEOUT 0 SELECT COUNT(*) FROM Saldo", test::OnPostgresql() ? "!lock time-out" : "2"}});
  writer->Commit();
  EXPECT_EQ(Answer(L"SELECT COUNT(uwaga) FROM Saldo"), "0");
}

TEST_F(ServerTest, AHeldSnapshotKeepsNoWriterWaitingAndEndsWithTheHoldersWrite) {
  const auto writer = Connect();
  writer->Execute(L"SET LOCK_TIMEOUT 0");
  const TextView sum = L"SELECT SUM(kwota) FROM Saldo";
  std::shared_ptr<void> snapshot = session_->HoldSnapshot();
  const std::shared_ptr<const tsql::Fate> fate = session_->WatchFate();
  EXPECT_EQ(Answer(sum), "100.0000");
  EXPECT_EQ(test::Answer(*writer, L"UPDATE Saldo SET kwota = kwota + 1"), "");
  EXPECT_EQ(Answer(sum), "100.0000");
  EXPECT_EQ(*fate, tsql::Fate::kPending);
  // The holder's own write ends the snapshot: it sees what others have committed since.
  EXPECT_EQ(Answer(L"UPDATE Saldo SET opis = 'x' WHERE id = 1 SELECT SUM(kwota) FROM Saldo"), "102.0000");
  EXPECT_EQ(*fate, tsql::Fate::kCommitted);
  EXPECT_EQ(*session_->WatchFate(), tsql::Fate::kPending);
  EXPECT_EQ(test::Answer(*writer, L"UPDATE Saldo SET kwota = kwota + 1"), "");
  EXPECT_EQ(Answer(sum), "102.0000");
  snapshot.reset();
  EXPECT_EQ(Answer(sum), "104.0000");
  EXPECT_EQ(*session_->WatchFate(), tsql::Fate::kCommitted);
}

TEST_F(ServerTest, ChangesOfATableAreCountedForItsSessionAlone) {
  const auto other = Connect();
  // A session's first look at the schema counts as a change of it.
  other->Execute(L"SELECT COUNT(*) FROM Saldo");
  const std::uint64_t before = session_->ChangesTo(L"saldo");
  const std::uint64_t others_before = other->ChangesTo(L"Saldo");
  Run(L"UPDATE Saldo SET kwota = 1 WHERE id = 5 SELECT * FROM Saldo");
  other->Execute(L"DELETE Saldo");
  EXPECT_EQ(session_->ChangesTo(L"SALDO"), before + 1);
  EXPECT_EQ(other->ChangesTo(L"Saldo"), others_before + 1);
  Run(L"CREATE TABLE Inna (id int)");
  EXPECT_GT(session_->ChangesTo(L"Saldo"), before + 1);
}

// A change that the foreign keys' actions carry to other tables counts for them too, however far it goes.
TEST_F(ServerTest, ChangesCarriedByForeignKeysAreCountedForTheirTables) {
  Run(L"CREATE TABLE Konto (nr varchar(10) PRIMARY KEY) "
      L"CREATE TABLE Zapis (id int PRIMARY KEY, nr varchar(10) REFERENCES Konto (nr) ON UPDATE CASCADE) "
      L"CREATE TABLE Rozliczenie (id int PRIMARY KEY, zapis int NULL REFERENCES Zapis (id) ON DELETE SET "
      L"NULL, "
      L"  nr varchar(10) NULL REFERENCES Konto (nr)) "
      L"CREATE TABLE Uwaga (id int PRIMARY KEY, zapis int REFERENCES Zapis (id) ON DELETE CASCADE) "
      L"INSERT Konto VALUES ('201') INSERT Zapis VALUES (1, '201') INSERT Rozliczenie VALUES (1, 1, NULL) "
      L"SELECT * FROM Zapis, Rozliczenie, Uwaga");
  const auto counts = [&] {
    std::vector<std::uint64_t> counts;
    for (const TextView table : {L"Konto", L"Zapis", L"Rozliczenie", L"Uwaga"})
      counts.push_back(session_->ChangesTo(table));
    return counts;
  };
  const std::vector<std::uint64_t> before = counts();
  Run(L"INSERT Konto VALUES ('202')");
  EXPECT_THAT(counts(), ElementsAre(before[0] + 1, before[1], before[2], before[3]));
  Run(L"UPDATE Konto SET nr = '203' WHERE nr = '201'");
  EXPECT_EQ(Answer(L"SELECT nr FROM Zapis"), "203");
  EXPECT_THAT(counts(), ElementsAre(before[0] + 2, before[1] + 1, before[2], before[3]));
  Run(L"DELETE Zapis");
  EXPECT_EQ(Answer(L"SELECT COUNT(*) FROM Rozliczenie WHERE zapis IS NULL"), "1");
  EXPECT_THAT(counts(), ElementsAre(before[0] + 2, before[1] + 2, before[2] + 1, before[3] + 1));
  Run(L"DELETE Konto");
  EXPECT_THAT(counts(), ElementsAre(before[0] + 3, before[1] + 2, before[2] + 1, before[3] + 1));
}

TEST_F(ServerTest, SharedTablesStandOutsideTransactions) {
  const auto other = Connect();
  other->Execute(L"SET LOCK_TIMEOUT 0");
  const TextView locked = L"SELECT Saldo.id FROM Saldo JOIN Blokada ON Blokada.id = Saldo.id ORDER BY 1";
  Run(L"BEGIN TRAN INSERT Saldo (id, kwota) VALUES (3, 0) INSERT Blokada (id) VALUES (3)");
  EXPECT_EQ(Answer(locked), "3");
  EXPECT_EQ(test::Answer(*other, L"INSERT Blokada (id) VALUES (3)"), "!command");
  EXPECT_EQ(test::Answer(*other, L"INSERT Blokada (id) SELECT MIN(id) FROM Saldo"), "");
  EXPECT_EQ(Answer(locked), "1;3");
  EXPECT_EQ(Answer(L"ROLLBACK SELECT id FROM Blokada WHERE spid = @@spid SELECT COUNT(*) FROM Blokada"),
            "3 | 2");
  EXPECT_EQ(Answer(locked), "1");
}

TEST_F(ServerTest, ProcessesLoseNoneOfEachOthersUpdates) {
  const auto count = [](tsql::Session& session) {
    for (int i = 0; i < 40; ++i) {
      session.Execute(
          L"DECLARE @k money BEGIN TRAN SELECT @k = kwota FROM Saldo WHERE id = 2 "
          L"UPDATE Saldo SET kwota = @k + 1 WHERE id = 2 COMMIT");
    }
    session.Execute(L"INSERT Blokada (id) VALUES (@@spid)");
  };
  for (const pid_t child : {Spawn(count), Spawn(count), Spawn(count)}) EXPECT_EQ(Wait(child), 0);
  EXPECT_EQ(test::Answer(*Connect(), L"SELECT kwota FROM Saldo WHERE id = 2 SELECT COUNT(*) FROM Blokada"),
            "120.0000 | 3");
}

TEST_F(ServerTest, AKilledProcessKeepsItsCommitsAndNothingElse) {
  const int status = Wait(Spawn([](tsql::Session& session) {
    session.Execute(
        L"INSERT Blokada (id) VALUES (1) UPDATE Saldo SET kwota = 50 BEGIN TRAN DELETE Saldo WHERE id = 1");
    raise(SIGKILL);
  }));
  ASSERT_TRUE(WIFSIGNALED(status));
  session_ = Connect();
  EXPECT_EQ(Answer(L"UPDATE Saldo SET opis = '' SELECT kwota FROM Saldo"), "50.0000;50.0000");
  const LONG dead = std::stoi(Answer(L"SELECT spid FROM Blokada"));
  EXPECT_FALSE(server_->IsAlive(dead));
  EXPECT_GT(session_->Spid(), dead);
  EXPECT_TRUE(server_->IsAlive(session_->Spid()));
}

TEST_F(ServerTest, AGlobalTemporaryTableIsSeenByAllUntilItsMakerEnds) {
  auto maker = Connect();
  maker->Execute(L"EXEC ('SELECT id INTO ##t FROM Saldo')");
  Connect();
  Expect({
      {L"INSERT ##T VALUES (3) SELECT COUNT(*) FROM tempdb..##t", "3"},
      {L"CREATE TABLE ##t (a int)", "!command"},
  });
  maker->Execute(L"BEGIN TRAN DELETE Saldo");
  maker.reset();
  EXPECT_EQ(Answer(L"SELECT object_id('tempdb..##t'), COUNT(*) FROM Saldo"), "NULL,2");

  // A maker that cannot drop its table at once leaves it to whoever wants the name.
  maker = Connect();
  maker->Execute(L"CREATE TABLE ##t (a int)");
  Run(L"BEGIN TRAN DELETE Saldo");
  maker.reset();
  EXPECT_EQ(Answer(L"SELECT 7 b INTO ##t SELECT b FROM ##t ROLLBACK"), "7");

  Wait(Spawn([](tsql::Session& session) {
    session.Execute(L"CREATE TABLE ##t (a int)");
    raise(SIGKILL);
  }));
  // A server's end of the killed process's connection lives on until the server has seen it closed.
  std::string answer;
  for (const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
       (answer = test::Answer(*Connect(), L"SELECT * FROM ##t")) != "!no table" &&
       std::chrono::steady_clock::now() < deadline;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(answer, "!no table");
}

// A server lets one transaction at a time commit what it notifies, in all of its databases together. A change
// of the schema notifies the sessions that listen, so its commit waits for that turn, however short the wait
// that it was given: it waits for no session of its own database. A maker that ends drops its global
// temporary table then, and a transaction that changed the schema commits.
TEST_F(ServerTest, AChangeOfTheSchemaWaitsForTheServersTurnToNotifyWhateverItsWaitLimit) {
  if (!test::OnPostgresql()) GTEST_SKIP() << "The embedded engine notifies no other process.";
  auto maker = Connect();
  maker->Execute(L"CREATE TABLE ##t (a int)");
  EXPECT_EQ(Answer(L"CREATE TABLE T (a int) INSERT ##t VALUES (1) SELECT COUNT(*) FROM ##t"), "1");
  maker->Execute(L"BEGIN TRAN DELETE Saldo");
  EXPECT_TRUE(test::HoldNotifyingTurn(where_.location(), "firma", [&] { maker.reset(); }));
  EXPECT_TRUE(test::HoldNotifyingTurn(where_.location(), "firma", [&] {
    EXPECT_EQ(Answer(L"SET LOCK_TIMEOUT 0 BEGIN TRAN DROP TABLE T COMMIT SELECT @@TRANCOUNT"), "0");
  }));
  EXPECT_EQ(Answer(L"SELECT object_id('tempdb..##t'), object_id('T'), COUNT(*) FROM Saldo"), "NULL,NULL,2");
}

TEST_F(ServerTest, AFullDiskChangesNothing) {
  {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const base::ScopeExit restore([limit] { setrlimit(RLIMIT_FSIZE, &limit); });
    signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = 200'000;
    setrlimit(RLIMIT_FSIZE, &limit);
    Run(L"BEGIN TRAN UPDATE Saldo SET kwota = 0, opis = '" + CString(300'000, L'x') + L"'");
    EXPECT_THAT(Answer(L"COMMIT"), HasSubstr("firma.db"));
  }
  EXPECT_EQ(Answer(L"SELECT @@TRANCOUNT, SUM(kwota) FROM Saldo UPDATE Saldo SET kwota = 1"), "0,100.0000");
}

// A process that died may have been writing when the system or the disk failed, so the file is checked
// before anyone writes to it again. A damaged page that the next change would not touch is then found too.
TEST_F(ServerTest, AfterAnUncleanEndADamagedFileIsFoundBeforeItIsWritten) {
  Run(L"CREATE TABLE Konto (id int IDENTITY PRIMARY KEY, nr varchar(20) NOT NULL) "
      L"CREATE INDEX IX_Konto_nr ON Konto (nr) "
      L"DECLARE @i int = 1000 WHILE @i < 4000 BEGIN INSERT Konto (nr) VALUES ('konto ' + CONVERT(varchar, "
      L"@i)) "
      L"SET @i += 1 END");
  ASSERT_TRUE(WIFSIGNALED(Wait(Spawn([](tsql::Session& session) {
    session.Execute(L"SELECT COUNT(*) FROM Saldo");
    raise(SIGKILL);
  }))));
  const std::streamoff page = IndexLeafWith("konto 2500");
  ASSERT_GT(page, 0);
  Overwrite(page, std::string(kPageSize, 'x'));

  for (int attempt = 0; attempt < 2; ++attempt) {
    session_ = Connect();
    EXPECT_EQ(Answer(L"SELECT COUNT(*) FROM Saldo"), "2");
    const tsql::Error refused = Failure(L"INSERT Konto (nr) VALUES ('zzz')");
    EXPECT_EQ(refused.Info().code, STG_E_DOCFILECORRUPT);
    EXPECT_THAT(base::ToUtf8(refused.ErrorMessage()), AllOf(HasSubstr("firma.db"), HasSubstr("uszkodzony")));
  }
}

// The last session closed cleanly, and the file was damaged or restored before the next one opened it.
TEST_F(ServerTest, AFileChangedWhileClosedIsCheckedBeforeItIsWritten) {
  Run(L"CREATE TABLE Konto (id int IDENTITY PRIMARY KEY, nr varchar(20) NOT NULL) "
      L"CREATE INDEX IX_Konto_nr ON Konto (nr) "
      L"DECLARE @i int = 1000 WHILE @i < 4000 BEGIN INSERT Konto (nr) VALUES ('konto ' + CONVERT(varchar, "
      L"@i)) "
      L"SET @i += 1 END");
  session_.reset();
  const std::streamoff page = IndexLeafWith("konto 2500");
  ASSERT_GT(page, 0);
  const std::string sound = base::ReadFile(where_.directory() / "firma.db").substr(page, kPageSize);

  // A sound file that reopens as it was closed is trusted, also when it is changed and closed again.
  session_ = Connect();
  EXPECT_EQ(
      Answer(L"INSERT Konto (nr) VALUES ('konto 0040') SELECT COUNT(*) FROM Konto WHERE nr = 'konto 0040'"),
      "1");
  session_.reset();
  AfterTheClockOf(where_.directory() / "firma.db");
  Overwrite(page, std::string(kPageSize, '\0'));
  for (int attempt = 0; attempt < 2; ++attempt) {
    session_ = Connect();
    const tsql::Error refused = Failure(L"INSERT Konto (nr) VALUES ('konto 0040')");
    EXPECT_EQ(refused.Info().code, STG_E_DOCFILECORRUPT);
    EXPECT_THAT(base::ToUtf8(refused.ErrorMessage()),
                AllOf(HasSubstr("firma.db"), HasSubstr("uszkodzony"), HasSubstr("od ostatniego zamknięcia")));
    session_.reset();
  }
  Overwrite(page, sound);
  session_ = Connect();
  EXPECT_EQ(Answer(L"INSERT Konto (nr) VALUES ('konto 0041') SELECT COUNT(*) FROM Konto"), "3002");
}

// Root may write any file, so the test takes an ordinary user's place while it lives.
class OrdinaryUser {
 public:
  explicit OrdinaryUser(const std::filesystem::path& folder) : switched_(geteuid() == 0) {
    if (!switched_) return;
    constexpr uid_t kNobody = 65534;
    std::vector<std::filesystem::path> paths{folder};
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) paths.push_back(entry);
    for (const auto& path : paths) EXPECT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
    EXPECT_EQ(seteuid(kNobody), 0);
  }
  OrdinaryUser(const OrdinaryUser&) = delete;
  OrdinaryUser& operator=(const OrdinaryUser&) = delete;
  ~OrdinaryUser() {
    if (switched_) EXPECT_EQ(seteuid(0), 0);
  }

 private:
  const bool switched_;
};

TEST_F(ServerTest, AReadOnlyFileAndAReadOnlyFolderAreToldApart) {
  namespace fs = std::filesystem;
  using fs::perms;
  session_.reset();
  const fs::path folder = where_.directory();
  const fs::path file = folder / "firma.db";
  const OrdinaryUser user(folder);

  fs::permissions(file, perms::owner_read);
  EXPECT_THAT(FirstFailure(), AllOf(HasSubstr("Plik " + file.native() + " jest tylko do odczytu"),
                                    testing::Not(HasSubstr("praw"))));
  fs::permissions(file, perms::owner_read | perms::owner_write);
  for (const char* journal : {"-wal", "-shm"}) fs::remove(file.native() + journal);
  EXPECT_EQ(FirstFailure(), "");

  fs::permissions(folder, perms::owner_read | perms::owner_exec);
  EXPECT_THAT(FirstFailure(), AllOf(HasSubstr("Katalog danych " + folder.native() + " jest tylko do odczytu"),
                                    testing::Not(HasSubstr("praw"))));
  fs::permissions(folder, perms::owner_all);
}

TEST_F(ServerTest, RefusesDamagedAndNewerFiles) {
  constexpr int kVersionOffset = 63, kPageSize = 4096;
  Overwrite(kVersionOffset, "\x02");
  EXPECT_THAT(FirstFailure(), HasSubstr("z nowszej wersji"));
  Overwrite(kVersionOffset, "\x01");
  EXPECT_EQ(FirstFailure(), "");
  Overwrite(kPageSize, std::string(kPageSize, 'x'));
  EXPECT_THAT(FirstFailure(), HasSubstr("jest uszkodzony"));
  Overwrite(0, "not a database");
  EXPECT_THAT(FirstFailure(), HasSubstr("jest uszkodzony"));
}

// The suite's second run relies on it to find code that takes an order of rows for granted.
TEST_F(ServerTest, AVariableTurnsTheOrderOfUnorderedRowsRound) {
  constexpr char kVariable[] = "KALVERO_REVERSE_UNORDERED_SELECTS";
  const char* const set = std::getenv(kVariable);
  const base::ScopeExit restore([&, former = set ? std::optional<std::string>(set) : std::nullopt] {
    former ? setenv(kVariable, former->c_str(), 1) : unsetenv(kVariable);
  });
  for (const auto& [value, rows] : {std::pair{"1", "2;1"}, {"0", "1;2"}, {"", "1;2"}}) {
    setenv(kVariable, value, 1);
    EXPECT_EQ(test::Answer(*Connect(), L"SELECT id FROM Saldo"), rows) << value;
    EXPECT_EQ(test::Answer(*Connect(), L"SELECT id FROM Saldo ORDER BY id"), "1;2");
  }
}

TEST_F(ServerTest, KeepsSeveralDatabasesWhoseNamesAreNoPaths) {
  server_->CreateDatabase(L"../Żuk.1%");
  server_->CreateDatabase(L"FIRMA");
  EXPECT_THAT(server_->Databases(), ElementsAre(L"../Żuk.1%", L"firma"));
  Expect({
      {L"use [../żuk.1%] CREATE TABLE Saldo (a int) SELECT DB_NAME()", "../Żuk.1%"},
      {L"SELECT COUNT(*) FROM Saldo", "0"},
      {L"USE brak", "!command"},
      {L"USE Firma", ""},
      {L"SELECT COUNT(*) FROM Saldo", "2"},
  });
  server_->DropDatabase(L"../żuk.1%");
  EXPECT_THAT(server_->Databases(), ElementsAre(L"firma"));
}

// A process killed while it renamed a database may have moved the journals and not yet the file. What it left
// under the new name belongs to no file and must not be read into the one that takes that name.
TEST_F(ServerTest, ARenamedDatabaseTakesNoJournalThatItsNewNameHadLeft) {
  namespace fs = std::filesystem;
  server_->CreateDatabase(L"inna");
  const std::shared_ptr<tsql::Session> other = server_->Connect(L"inna");
  other->Execute(L"CREATE TABLE Saldo (id int) INSERT Saldo VALUES (7), (8), (9)");
  for (const char* journal : {"-wal", "-shm"}) {
    ASSERT_TRUE(fs::exists(where_.directory() / ("inna.db" + std::string(journal))));
    fs::copy_file(where_.directory() / ("inna.db" + std::string(journal)),
                  where_.directory() / ("nowa.db" + std::string(journal)));
  }
  session_.reset();
  server_->RenameDatabase(L"firma", L"nowa");
  EXPECT_EQ(test::Answer(*server_->Connect(L"nowa"), L"SELECT id FROM Saldo ORDER BY id"), "1;2");
}

}  // namespace
