#include <filesystem>
#include <thread>

#include "platform/base/encoding.h"
#include "platform/postgresql/link.h"
#include "platform/postgresql/location.h"
#include "tests/platform/tsql/database_fixture.h"

namespace {

using tsql::Fate;
using tsql::TypeKind;

constexpr tsql::Type kInt{TypeKind::kInt};
constexpr tsql::Type kName{TypeKind::kVarChar, 10};
constexpr tsql::Type kMoney{TypeKind::kMoney};

// A change that a client prepares once and runs row after row, against the text that it would run instead.
class ChangeTest : public test::DatabaseTest {
 protected:
  ChangeTest() {
    Run(L"CREATE TABLE Dzial (nr int PRIMARY KEY) "
        L"CREATE TABLE Osoba (id int IDENTITY(10, 1) PRIMARY KEY, nazwa varchar(10) NOT NULL UNIQUE, "
        L"  dzial int NULL REFERENCES Dzial (nr), placa money NOT NULL CHECK (placa >= 0)) "
        L"INSERT Dzial VALUES (1)");
  }

  static constexpr TextView kInsert = L"INSERT INTO [Osoba] ([nazwa],[dzial],[placa]) VALUES (?,?,?)";
  static constexpr tsql::Type kInsertMarkers[] = {kName, kInt, kMoney};

  tsql::Changed Insert(tsql::Change& change, Variant name, Variant dzial, Variant placa) {
    const Variant* values[] = {&name, &dzial, &placa};
    return session_->RunChange(change, values);
  }

  // What the text with the same values does, as the client would send it.
  void InsertAsText(Variant name, Variant dzial, Variant placa) {
    std::vector<tsql::Parameter> parameters{{.type = kName, .value = std::move(name)},
                                            {.type = kInt, .value = std::move(dzial)},
                                            {.type = kMoney, .value = std::move(placa)}};
    session_->Execute(kInsert, parameters);
  }
};

TEST_F(ChangeTest, FailsAsItsTextWouldAndLeavesNothingOfAFailedRow) {
  const std::shared_ptr<tsql::Change> insert = session_->PrepareChange(kInsert, kInsertMarkers);
  Insert(*insert, L"Ala", 1, base::Money::FromScaled(10'000));
  struct Case {
    Variant name, dzial, placa;
    HRESULT code;
  };
  const Case cases[] = {
      {L"ala ", Variant::Null(), 0, DB_E_ERRORSINCOMMAND},
      {Variant::Null(), 1, 0, DB_E_INTEGRITYVIOLATION},
      {L"Ola", 2, 0, DB_E_INTEGRITYVIOLATION},
      {L"Ola", 1, -1, DB_E_INTEGRITYVIOLATION},
      {L"Ola z Opola", 1, 0, DB_E_DATAOVERFLOW},
      {L"Ola", L"jeden", 0, DB_E_CANTCONVERTVALUE},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(testing::Message() << "case " << &row - cases);
    const _com_error prepared = [&]() -> _com_error {
      try {
        Insert(*insert, row.name, row.dzial, row.placa);
      } catch (const tsql::Error& error) {
        return error;
      }
      ADD_FAILURE() << "the prepared insert went through";
      return _com_error(S_OK);
    }();
    const _com_error text = [&]() -> _com_error {
      try {
        InsertAsText(row.name, row.dzial, row.placa);
      } catch (const tsql::Error& error) {
        return error;
      }
      ADD_FAILURE() << "the text went through";
      return _com_error(S_OK);
    }();
    EXPECT_EQ(prepared.Error(), row.code);
    EXPECT_EQ(prepared.Error(), text.Error());
    EXPECT_EQ(prepared.Description(), text.Description());
  }
  EXPECT_EQ(Answer(L"SELECT id, nazwa, dzial, placa FROM Osoba"), "10,Ala,1,1.0000");
}

// Row after row the values change, stay or become null, in any order; a failed row leaves the next one whole.
TEST_F(ChangeTest, WritesEachRowsOwnValuesWhateverTheRowsBeforeHeld) {
  Run(L"INSERT Dzial VALUES (2)");
  const std::shared_ptr<tsql::Change> insert = session_->PrepareChange(kInsert, kInsertMarkers);
  struct Case {
    Variant name, dzial, placa;
    HRESULT code = S_OK;
  };
  const Case cases[] = {
      {L"Ala", 1, 0},
      {L"Ola", 1, 0},
      {L"Ula", Variant::Null(), 0},
      {L"Ela", Variant(), 5},
      {L"Łucja", 2, 5},
      {L"Łucją", 2, 5},
      {L"Łucją", 2, 5, DB_E_ERRORSINCOMMAND},
      {L"Iza", 2, 5},
      {L"Iga", 3, 5, DB_E_INTEGRITYVIOLATION},
      {L"Iga", 3, 5, DB_E_INTEGRITYVIOLATION},
      {L"Iga", 1, 5},
      {L"Ó", 1, 6},
      {L"ab", 1, 6},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(testing::Message() << "case " << &row - cases);
    if (row.code == S_OK) {
      Insert(*insert, row.name, row.dzial, row.placa);
    } else {
      EXPECT_RAISES(Insert(*insert, row.name, row.dzial, row.placa), row.code);
    }
  }
  EXPECT_EQ(Answer(L"SELECT nazwa, dzial, placa FROM Osoba ORDER BY id"),
            base::ToUtf8(L"Ala,1,0.0000;Ola,1,0.0000;Ula,NULL,0.0000;Ela,NULL,5.0000;Łucja,2,5.0000;"
                         L"Łucją,2,5.0000;Iza,2,5.0000;Iga,1,5.0000;Ó,1,6.0000;ab,1,6.0000"));
}

TEST_F(ChangeTest, KeepsTheSessionsIdentityCountsAndFates) {
  const std::shared_ptr<tsql::Change> insert = session_->PrepareChange(kInsert, kInsertMarkers);
  const std::uint64_t changes = session_->ChangesTo(L"osoba");
  EXPECT_EQ(Insert(*insert, L"Ala", 1, 0).identity, Variant(std::int64_t{10}));
  EXPECT_EQ(Answer(L"SELECT @@IDENTITY, @@ROWCOUNT"), "10,1");
  EXPECT_EQ(session_->ChangesTo(L"Osoba"), changes + 1);

  // Outside a transaction the write ends a held snapshot, and the reads after it see what others wrote.
  std::shared_ptr<void> snapshot = session_->HoldSnapshot();
  const std::shared_ptr<const Fate> read = session_->WatchFate();
  EXPECT_EQ(Answer(L"SELECT COUNT(*) FROM Osoba"), "1");
  test::Answer(*Connect(), L"INSERT Osoba (nazwa, placa) VALUES ('Ela', 0)");
  EXPECT_EQ(Answer(L"SELECT COUNT(*) FROM Osoba"), "1");
  EXPECT_EQ(Insert(*insert, L"Ola", Variant(), 0).identity, Variant(std::int64_t{12}));
  EXPECT_EQ(*read, Fate::kCommitted);
  EXPECT_EQ(Answer(L"SELECT COUNT(*) FROM Osoba"), "3");
  snapshot.reset();

  // In a transaction its work is followed, and undone with it.
  session_->Begin();
  const std::shared_ptr<tsql::Change> update =
      session_->PrepareChange(L"UPDATE [Osoba] SET [placa]=? WHERE [dzial]=?", std::array{kMoney, kInt});
  const Variant placa = 7, dzial = 1;
  const Variant* values[] = {&placa, &dzial};
  EXPECT_EQ(session_->RunChange(*update, values).rows, 1);
  EXPECT_EQ(session_->RunChange(*update, values).identity, Variant());
  const std::shared_ptr<const Fate> work = session_->WatchFate();
  std::vector<Fate> told;
  session_->WhenSettled([&](Fate fate) { told.push_back(fate); });
  Insert(*insert, L"Ula", 1, 0);
  EXPECT_EQ(session_->ChangesTo(L"Osoba"), changes + 5);
  session_->Rollback();
  EXPECT_EQ(*work, Fate::kRolledBack);
  EXPECT_THAT(told, testing::ElementsAre(Fate::kRolledBack));
  EXPECT_EQ(Answer(L"SELECT nazwa, placa FROM Osoba ORDER BY id"), "Ala,0.0000;Ela,0.0000;Ola,0.0000");
}

TEST_F(ChangeTest, FollowsChangesOfTheSchemaMadeByAnySession) {
  const std::shared_ptr<tsql::Change> insert = session_->PrepareChange(kInsert, kInsertMarkers);
  Insert(*insert, L"Ala", 1, 0);
  test::Answer(*Connect(), L"ALTER TABLE Osoba ADD uwaga varchar(5) NOT NULL DEFAULT 'nowa'");
  Insert(*insert, L"Ola", 1, 0);
  Run(L"DROP TABLE Osoba CREATE TABLE Osoba (nazwa varchar(3) PRIMARY KEY, dzial int, placa int)");
  EXPECT_EQ(Insert(*insert, L"Ela", 1, 2).identity, Variant::Null());
  EXPECT_RAISES(Insert(*insert, L"Alicja", 1, 2), DB_E_DATAOVERFLOW);
  Run(L"DROP TABLE Osoba");
  EXPECT_RAISES(Insert(*insert, L"Ela", 1, 2), DB_E_NOTABLE);
}

TEST_F(ChangeTest, IsOneChangeOfMarkersRunOnlyByItsSession) {
  for (const TextView refused : {L"SELECT ?", L"INSERT Dzial VALUES (?) INSERT Dzial VALUES (?)",
                                 L"DECLARE @n int INSERT Dzial VALUES (?)"}) {
    EXPECT_RAISES(session_->PrepareChange(refused, std::array{kInt, kInt}), DB_E_ERRORSINCOMMAND)
        << base::ToUtf8(refused);
  }
  std::shared_ptr<tsql::Session> mine = Connect();
  const std::shared_ptr<tsql::Change> insert = mine->PrepareChange(L"INSERT Dzial VALUES (?)", {&kInt, 1});
  EXPECT_TRUE(insert->IsOf(*mine));
  EXPECT_FALSE(insert->IsOf(*session_));
  const Variant two = 2;
  const Variant* values[] = {&two};
  EXPECT_RAISES(session_->RunChange(*insert, values), DB_E_ERRORSINCOMMAND);
  EXPECT_RAISES(mine->RunChange(*insert, {}), DB_E_PARAMNOTOPTIONAL);
  mine->RunChange(*insert, values);
  // A session that has ended runs none of its changes, whatever session comes in its place.
  mine.reset();
  mine = Connect();
  EXPECT_FALSE(insert->IsOf(*mine));
  EXPECT_EQ(Answer(L"SELECT nr FROM Dzial ORDER BY nr"), "1;2");
}

// The engine's statements go with the session that prepared them, though someone keeps the change: the
// embedded engine's files are closed with the last session of the database.
TEST_F(ChangeTest, LetsGoOfTheDatabaseWithItsSessionWhoeverKeepsIt) {
  if (test::OnPostgresql()) GTEST_SKIP() << "A server's session keeps no file of this process open.";
  const auto files_open = [] {
    int open = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
      std::error_code failed;
      open += std::filesystem::read_symlink(entry, failed).filename().string().starts_with("firma.");
    }
    return open;
  };
  const std::shared_ptr<tsql::Change> insert =
      session_->PrepareChange(L"INSERT Dzial VALUES (?)", {&kInt, 1});
  const Variant two = 2;
  const Variant* values[] = {&two};
  session_->RunChange(*insert, values);
  EXPECT_GT(files_open(), 0);
  session_.reset();
  EXPECT_EQ(files_open(), 0);
}

// An update counts every row it finds, whether or not its values change; on the server those that already
// hold its values are left as they stand.
class UpdateTest : public test::DatabaseTest {
 protected:
  UpdateTest() {
    Run(L"CREATE TABLE Konto (nr varchar(10) PRIMARY KEY, rok int NOT NULL, rozrach bit NOT NULL, "
        L"  waluta varchar(3) NULL, kwota int NULL) "
        L"INSERT Konto VALUES ('A', 2024, 0, 'PLN', 5), ('B', 2024, 1, NULL, 0), ('C', 2024, 1, 'EUR', 0), "
        L"  ('D', 2025, 0, 'PLN', 5)");
  }

  static constexpr TextView kRows = L"SELECT nr, rozrach, waluta, kwota FROM Konto ORDER BY nr";
};

TEST_F(UpdateTest, CountsEveryRowFoundWhetherOrNotItChanges) {
  Expect({
      {L"DECLARE @r bit SET @r = 1 UPDATE Konto SET rozrach = @r, kwota = 0 WHERE rok = 2024 "
       L"SELECT @@ROWCOUNT",
       "3"},
      {kRows.data(), "A,true,PLN,0;B,true,NULL,0;C,true,EUR,0;D,false,PLN,5"},
      {L"UPDATE Konto SET waluta = NULL, rozrach = 1 WHERE rok = 2024 SELECT @@ROWCOUNT", "3"},
      {L"UPDATE Konto SET rozrach = 0, kwota = NULL WHERE nr IN ('A', 'B') SELECT @@ROWCOUNT", "2"},
      {kRows.data(), "A,false,NULL,NULL;B,false,NULL,NULL;C,true,NULL,0;D,false,PLN,5"},
      {L"DECLARE @k int SET @k = 7 UPDATE Konto SET kwota = @k WHERE rok = 2024 SELECT @@ROWCOUNT", "3"},
      {L"DECLARE @k int SET @k = 7 UPDATE Konto SET kwota = @k WHERE rok = 2024 SELECT @@ROWCOUNT", "3"},
      {L"UPDATE Konto SET waluta = 'pln' WHERE nr = 'D' SELECT @@ROWCOUNT", "1"},
      {L"UPDATE Konto SET waluta = 'USD' WHERE waluta IS NULL SELECT @@ROWCOUNT", "3"},
      {L"UPDATE Konto SET kwota = kwota + rok WHERE rok = 2025 SELECT @@ROWCOUNT", "1"},
      {L"UPDATE Konto SET kwota = 1 WHERE rok = 1999 SELECT @@ROWCOUNT", "0"},
      {L"UPDATE Konto SET rozrach = 1 SELECT @@ROWCOUNT", "4"},
      {kRows.data(), "A,true,USD,7;B,true,USD,7;C,true,USD,7;D,true,pln,2030"},
  });

  // A prepared change reports the same count, in the client's transaction too.
  const std::shared_ptr<tsql::Change> update =
      session_->PrepareChange(L"UPDATE [Konto] SET [rozrach]=?,[waluta]=NULL WHERE [rok]=?",
                              std::array{tsql::Type{TypeKind::kBit}, kInt});
  const Variant rozrach = 1, rok = 2024;
  const Variant* values[] = {&rozrach, &rok};
  const std::uint64_t changes = session_->ChangesTo(L"Konto");
  session_->Begin();
  EXPECT_EQ(session_->RunChange(*update, values).rows, 3);
  EXPECT_EQ(Answer(L"SELECT @@ROWCOUNT"), "3");
  EXPECT_EQ(session_->RunChange(*update, values).rows, 3);
  EXPECT_EQ(session_->ChangesTo(L"Konto"), changes + 2);
  session_->Commit();
  EXPECT_EQ(Answer(kRows), "A,true,NULL,7;B,true,NULL,7;C,true,NULL,7;D,true,pln,2030");
}

TEST_F(UpdateTest, LeavesTheRowsThatHoldItsValuesAsTheyStandOnTheServer) {
  if (!test::OnPostgresql()) GTEST_SKIP() << "The embedded engine's rows have no versions to compare.";
  const postgresql::Location place = *postgresql::ParseLocation(where_.location());
  postgresql::Link link(place, place.prefix + ".firma");
  const auto versions = [&] {
    std::vector<std::string> rows;
    for (const auto& row : link.Execute("SELECT nr::text || ' ' || ctid::text || ' ' || xmin::text "
                                        "FROM \"Konto\" ORDER BY nr::text")) {
      rows.push_back(row[0].value_or("NULL"));
    }
    return rows;
  };
  const std::vector<std::string> before = versions();
  EXPECT_EQ(Answer(L"DECLARE @r bit SET @r = 1 UPDATE Konto SET rozrach = @r, kwota = 0, waluta = NULL "
                   L"WHERE nr IN ('B', 'C') SELECT @@ROWCOUNT"),
            "2");
  EXPECT_EQ(Answer(L"UPDATE Konto SET rozrach = 0 WHERE rok = 2024 SELECT @@ROWCOUNT"), "3");
  const std::vector<std::string> after = versions();
  ASSERT_EQ(after.size(), 4u);
  EXPECT_EQ(after[0], before[0]);
  EXPECT_EQ(after[1].substr(0, 2), "B ");
  EXPECT_NE(after[1], before[1]);
  EXPECT_NE(after[2], before[2]);
  EXPECT_EQ(after[3], before[3]);
}

// In a shared table another session may change a found row before the update reaches it: the row that no
// longer matches is not counted.
TEST_F(UpdateTest, CountsOnlyTheRowsThatStillMatchWhenItReachesThemInASharedTable) {
  if (!test::OnPostgresql()) GTEST_SKIP() << "The embedded engine has one writer at a time.";
  Run(L"CREATE TABLE Licznik (id int PRIMARY KEY, ostatni int NOT NULL) ON [SHARED] "
      L"INSERT Licznik VALUES (1, 5)");
  const postgresql::Location place = *postgresql::ParseLocation(where_.location());
  postgresql::Link other(place, place.prefix + ".firma");
  postgresql::Link watch(place, place.prefix + ".firma");
  other.Execute("BEGIN");
  other.Execute("UPDATE \"Licznik\" SET \"ostatni\" = 6");
  std::string answer;
  std::thread update([&] {
    answer = Answer(L"UPDATE Licznik SET ostatni = 6 WHERE id = 1 AND ostatni = 5 SELECT @@ROWCOUNT");
  });
  while (!watch
              .Execute("SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' AND "
                       "query LIKE '%Licznik%'")[0][0]
              .value_or("0")
              .starts_with("1")) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  other.Execute("COMMIT");
  update.join();
  EXPECT_EQ(answer, "0");
  EXPECT_EQ(Answer(L"SELECT ostatni FROM Licznik"), "6");
}

}  // namespace
