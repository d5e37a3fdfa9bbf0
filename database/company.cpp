#include "database/company.h"

#include "database/script_runner.h"
#include "database/scripts.h"
#include "database/server.h"
#include "platform/ado/ado.h"
#include "platform/base/encoding.h"
#include "platform/base/format.h"

namespace database {
namespace {

constexpr std::chrono::minutes kInstallPatience{2};

// The version row is committed together with the schema, and marked complete once the company is filled.
constexpr TextView kCreateVersion =
    L"CREATE TABLE SchemaVersion (Version int NOT NULL PRIMARY KEY, Complete bit NOT NULL) "
    L"INSERT INTO SchemaVersion VALUES (%ld, 0)";
constexpr TextView kMarkComplete = L"UPDATE SchemaVersion SET Complete = 1";

enum class State { kWithoutSchema, kUnfinished, kComplete };

void CheckVersion(TextView company, LONG version) {
  if (version == kSchemaVersion) return;
  const TextView pattern =
      version > kSchemaVersion
          ? L"Baza firmy „%ls” ma wersję %ld, nowszą niż obsługiwana (%ld). Zainstaluj nowszy program."
          : L"Baza firmy „%ls” ma wersję %ld, starszą niż obsługiwana (%ld).";
  throw _com_error(E_FAIL, base::Format(pattern, company, version, kSchemaVersion));
}

State StateOf(tsql::Server& server, TextView company) {
  if (!server.HasDatabase(company)) return State::kWithoutSchema;
  const _ConnectionPtr connection = ado::Connect(server.Connect(company));
  if (connection->Execute(L"SELECT OBJECT_ID('SchemaVersion')")->GetValue(0).IsNull())
    return State::kWithoutSchema;

  const _RecordsetPtr row = connection->Execute(L"SELECT * FROM SchemaVersion");
  if (row->GetRecordCount() != 1) {
    throw _com_error(E_FAIL,
                     base::Format(L"Baza firmy „%ls” jest uszkodzona: nie podaje swojej wersji.", company));
  }
  CheckVersion(company, row->GetValue(L"Version").ToLong());
  return row->GetValue(L"Complete").ToBool() ? State::kComplete : State::kUnfinished;
}

void RunScript(tsql::Session& session, const Script& script) {
  try {
    ScriptRunner runner(session);
    runner.AddLines(base::FromUtf8(script.text));
    runner.Finish();
  } catch (const tsql::Error& error) {
    throw _com_error(error.Info().code,
                     base::Format(L"Nie udało się założyć firmy (%ls, wiersz %ld). %ls",
                                  base::FromUtf8(script.path), error.line(), error.ErrorMessage()));
  }
}

void InstallSchema(tsql::Server& server, TextView company, bool complete) {
  server.CreateDatabase(company);
  const std::shared_ptr<tsql::Session> session = server.Connect(company);
  session->Begin();
  session->Execute(base::Format(kCreateVersion, kSchemaVersion));
  for (const Script& script : Scripts()) RunScript(*session, script);
  if (complete) session->Execute(kMarkComplete);
  session->Commit();
}

}  // namespace

std::shared_ptr<tsql::Server> OpenCompany(TextView location, TextView company, const FillCompany& fill) {
  const std::shared_ptr<tsql::Server> server = OpenServer(location);
  const std::shared_ptr<const void> lock = server->LockInstallation(kInstallPatience);
  const State state = StateOf(*server, company);
  if (state == State::kComplete) return server;

  // Only a company that says it is unfinished is dropped; nobody has ever been let into it.
  if (state == State::kUnfinished) server->DropDatabase(company);
  InstallSchema(*server, company, !fill);
  if (fill) {
    fill(server);
    server->Connect(company)->Execute(kMarkComplete);
  }
  return server;
}

}  // namespace database
