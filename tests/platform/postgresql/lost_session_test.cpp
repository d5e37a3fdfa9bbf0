#include "database/server.h"
#include "platform/base/encoding.h"
#include "platform/postgresql/link.h"
#include "tests/support/common/checks.h"
#include "tests/support/postgresql/temp_server.h"
#include "tests/support/postgresql/test_server.h"

namespace {

using testing::HasSubstr;

// What the server's administrator ends of the company's sessions before the next step: those that are busy,
// as one in the middle of a transaction, or all of them; and whether the step goes before they are gone.
constexpr const char* kEndBusy = "@busy";
constexpr const char* kEndAll = "@all";
constexpr const char* kEndAllAtOnce = "@now";
// Or the process's connections to the server are cut, as a broken network does.
constexpr const char* kCut = "@cut";
// A step "#n" inserts n through a change that the session has prepared once, as the row writer does.
constexpr char kPrepared = '#';
// What a step is told: nothing, or that the connection to the server was lost.
constexpr const char* kDone = "";
constexpr const char* kLost = "Utracono połączenie";

struct Step {
  const char* what;
  const char* told = kDone;
};

// A session whose server sessions were ended goes on in new ones. A transaction that one of them held is lost
// whole: its statements and its commit fail, and only its rollback ends it, so that nothing of it is stored
// and nothing is told as stored. Outside a transaction nothing is lost, and the next statement goes to a new
// session of the server, as does a query whose session ends under it.
TEST(LostSessionTest, ATransactionOfAnEndedSessionIsLostWholeAndTheSessionGoesOn) {
  const struct {
    const char* name;
    std::vector<Step> steps;
    const char* stored;
  } kCases[] = {
      {"a statement after the loss, and the commit",
       {{"BEGIN"},
        {"INSERT Saldo VALUES (1)"},
        {kEndBusy},
        {"INSERT Saldo VALUES (2)", kLost},
        {"COMMIT", kLost},
        {"BEGIN"},
        {"INSERT Saldo VALUES (3)"},
        {"COMMIT"}},
       "3"},
      {"the commit right after the loss",
       {{"BEGIN"}, {"INSERT Saldo VALUES (1)"}, {kEndAll}, {"COMMIT", kLost}, {"INSERT Saldo VALUES (2)"}},
       "2"},
      {"a cut connection",
       {{"BEGIN"},
        {"INSERT Saldo VALUES (1)"},
        {kCut},
        {"INSERT Saldo VALUES (2)", kLost},
        {"COMMIT", kLost},
        {"INSERT Saldo VALUES (3)"},
        {kCut},
        {"SELECT COUNT(*) FROM Saldo"}},
       "3"},
      {"a rollback to a savepoint and the statements after it",
       {{"BEGIN"},
        {"SAVE TRANSACTION a INSERT Saldo VALUES (1)"},
        {kEndBusy},
        {"INSERT Saldo VALUES (2)", kLost},
        {"ROLLBACK TRANSACTION a", kLost},
        {"INSERT Saldo VALUES (3)", kLost},
        {"SAVE TRANSACTION b", kLost},
        {"ROLLBACK"},
        {"BEGIN"},
        {"INSERT Saldo VALUES (4)"},
        {"COMMIT"}},
       "4"},
      {"a failed statement whose loss only the commit finds",
       {{"CREATE TABLE #pomocnicza (id int)"},
        {"BEGIN"},
        {"INSERT #pomocnicza VALUES (1)"},
        {kEndBusy},
        {"INSERT Saldo VALUES (1)", kLost},
        {"COMMIT", kLost},
        {"SELECT COUNT(*) FROM Saldo"}},
       ""},
      {"outside a transaction",
       {{"INSERT Saldo VALUES (1)"},
        {kEndAll},
        {"SELECT COUNT(*) FROM Saldo"},
        {kEndAll},
        {"INSERT Saldo VALUES (2)"},
        {kEndAll},
        {"BEGIN"},
        {"INSERT Saldo VALUES (3)"},
        {"COMMIT"},
        {kEndAllAtOnce},
        {"SELECT COUNT(*) FROM Saldo"}},
       "1 2 3"},
      {"a prepared insert",
       {{"#1"},
        {"BEGIN"},
        {"#2"},
        {kEndBusy},
        {"#3", kLost},
        {"COMMIT", kLost},
        {"#4"},
        {kEndAll},
        {"BEGIN"},
        {"#5"},
        {"COMMIT"}},
       "1 4 5"},
      {"a table shared by the sessions",
       {{"INSERT Blokada VALUES (1)"},
        {kEndAll},
        {"SELECT COUNT(*) FROM Blokada"},
        {kEndAll},
        {"INSERT Blokada VALUES (2)"},
        {kEndAll},
        {"INSERT Saldo SELECT id FROM Blokada"},
        {kEndAllAtOnce},
        {"SELECT COUNT(*) FROM Blokada"}},
       "1 2"},
  };
  const test::TempServer where;
  const auto server = database::OpenServer(where.location());
  postgresql::Link admin(where.parsed(), "postgres");
  int number = 0;
  for (const auto& [name, steps, stored] : kCases) {
    SCOPED_TRACE(name);
    const CString company = L"firma" + std::to_wstring(++number);
    server->CreateDatabase(company);
    const auto session = server->Connect(company);
    session->Execute(L"CREATE TABLE Saldo (id int PRIMARY KEY) CREATE TABLE Blokada (id int) ON SHARED");
    constexpr tsql::Type kId{tsql::TypeKind::kInt};
    const std::shared_ptr<tsql::Change> insert =
        session->PrepareChange(L"INSERT Saldo VALUES (?)", {&kId, 1});
    for (const auto& [what, told] : steps) {
      SCOPED_TRACE(what);
      const std::string_view step = what;
      if (step == kCut) {
        test::CutServerConnections(PQsocket(admin.get()));
        continue;
      }
      if (step.starts_with('@')) {
        admin.Execute(
            "SELECT pg_terminate_backend(pid, $2::int) FROM pg_stat_activity WHERE datname = $1 AND "
            "(state <> 'idle' OR $3)",
            {where.parsed().prefix + "." + base::ToUtf8(company), step == kEndAllAtOnce ? "0" : "10000",
             step == kEndBusy ? "false" : "true"});
        continue;
      }
      const HRESULT code = com::Guarded([&] {
        if (step == "BEGIN") return session->Begin();
        if (step == "COMMIT") return session->Commit();
        if (step == "ROLLBACK") return session->Rollback();
        if (step.starts_with(kPrepared)) {
          const Variant id = std::stoi(std::string(step.substr(1)));
          const Variant* values[] = {&id};
          return void(session->RunChange(*insert, values));
        }
        session->Execute(base::FromUtf8(what));
      });
      if (*told == '\0') {
        EXPECT_EQ(code, S_OK) << base::ToUtf8(com::ErrorText(code));
      } else {
        EXPECT_EQ(code, E_FAIL);
        EXPECT_THAT(base::ToUtf8(com::ErrorText(code)), HasSubstr(told));
      }
    }
    EXPECT_EQ(session->TransactionCount(), 0);
    const auto rows = server->Connect(company)->Execute(L"SELECT id FROM Saldo ORDER BY id")[0].rows;
    std::string ids;
    for (std::size_t row = 0; row < rows->size(); ++row)
      ids += (ids.empty() ? "" : " ") + std::to_string(rows->At(row, 0).ToLong());
    EXPECT_EQ(ids, stored);
  }
}

}  // namespace
