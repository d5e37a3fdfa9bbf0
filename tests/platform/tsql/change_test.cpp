#include <filesystem>

#include "platform/base/encoding.h"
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

}  // namespace
