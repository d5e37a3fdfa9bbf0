#include "database/company.h"

#include <algorithm>
#include <mutex>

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
// Only then does the company tell other programs of the family, by its properties, that it is one, of which
// version and under which name.
constexpr TextView kMarkComplete =
    L"UPDATE SchemaVersion SET Complete = 1 "
    L"DECLARE @nazwa nvarchar(255) SELECT @nazwa = pd_Nazwa FROM pd__Podmiot "
    L"EXEC sp_addextendedproperty 'drvpdm', 'true' "
    L"EXEC sp_addextendedproperty 'wer', '%ls' "
    L"EXEC sp_addextendedproperty 'nazwa', @nazwa";

void MarkComplete(tsql::Session& session) {
  session.Begin();
  session.Execute(base::Format(kMarkComplete, PropertyVersion()));
  session.Commit();
}

// The name under which a company is made. No company has it, since no company's name holds a control
// character.
CString DraftName(TextView company) {
  return CString(company) +
         L"\x1F"
         L"zakładana";
}

void CheckName(TextView company) {
  if (std::ranges::any_of(company, [](wchar_t c) { return c < 0x20 || c == 0x7F; })) {
    throw _com_error(E_INVALIDARG, base::Format(L"Nazwa firmy „%ls” zawiera znak sterujący.", company));
  }
}

// Raises E_FAIL with a text that names the company, its file and then whatever else `args` give.
template <class... Args>
[[noreturn]] void RefuseCompany(tsql::Server& server, TextView company, TextView pattern,
                                const Args&... args) {
  throw _com_error(E_FAIL, base::Format(pattern, company, server.Location(company), args...));
}

void CheckVersion(tsql::Server& server, TextView company, LONG version) {
  if (version > kSchemaVersion) {
    RefuseCompany(
        server, company,
        L"Baza firmy „%ls” (%ls) ma wersję %ld, nowszą niż obsługiwana (%ld). Zainstaluj nowszy program.",
        version, kSchemaVersion);
  }
  if (version < kSchemaVersion) {
    RefuseCompany(server, company, L"Baza firmy „%ls” (%ls) ma wersję %ld, starszą niż obsługiwana (%ld).",
                  version, kSchemaVersion);
  }
}

// A company is made whole under another name, so one that exists is complete unless something has changed it
// since. Then it is refused and left as it is, for the user to look into. Whether the table is there is asked
// only where it cannot be read. Answers the session, in the company, that checked it.
std::shared_ptr<tsql::Session> CheckExisting(tsql::Server& server, TextView company,
                                             std::shared_ptr<tsql::Session> session) {
  const _ConnectionPtr connection = ado::Connect(session);
  _RecordsetPtr row;
  try {
    row = connection->Execute(L"SELECT * FROM SchemaVersion");
  } catch (const _com_error&) {
    if (!connection->Execute(L"SELECT OBJECT_ID('SchemaVersion')")->GetValue(0).IsNull()) throw;
    RefuseCompany(
        server, company,
        L"Baza firmy „%ls” (%ls) nie ma tabeli SchemaVersion, więc nie wiadomo, jaką ma wersję. Program "
        L"jej nie otwiera.");
  }
  if (row->GetRecordCount() != 1) {
    RefuseCompany(server, company,
                  L"Baza firmy „%ls” (%ls) jest uszkodzona: tabela SchemaVersion nie podaje jednej wersji.");
  }
  CheckVersion(server, company, row->GetValue(L"Version").ToLong());
  if (!row->GetValue(L"Complete").ToBool()) {
    RefuseCompany(
        server, company,
        L"Baza firmy „%ls” (%ls) jest oznaczona jako niedokończona. Program jej nie otwiera ani nie "
        L"usuwa; jeśli jest zbędna, usuń jej plik.");
  }
  return session;
}

// The server of a company that has just been checked, whose first session in the company is the one that
// checked it, rather than a new one opened as that one closes. The session goes before the company's database
// is dropped or renamed, which it would keep open.
class CheckedCompany final : public tsql::Server {
 public:
  CheckedCompany(std::shared_ptr<tsql::Server> server, TextView company,
                 std::shared_ptr<tsql::Session> session)
      : server_(std::move(server)), company_(company), session_(std::move(session)) {}

  CString Name() const override { return server_->Name(); }
  std::vector<CString> Databases() override { return server_->Databases(); }
  bool HasDatabase(TextView name) override { return server_->HasDatabase(name); }
  void CreateDatabase(TextView name) override { server_->CreateDatabase(name); }
  void DropDatabase(TextView name) override {
    Release();
    server_->DropDatabase(name);
  }
  void RenameDatabase(TextView from, TextView to) override {
    Release();
    server_->RenameDatabase(from, to);
  }
  CString Location(TextView name) override { return server_->Location(name); }
  std::shared_ptr<tsql::Session> ConnectWhole(TextView database) override {
    return server_->ConnectWhole(database);
  }
  std::shared_ptr<tsql::Session> Connect(TextView database) override {
    {
      const std::lock_guard lock(mutex_);
      if (session_ && database == company_) return std::exchange(session_, nullptr);
    }
    return server_->Connect(database);
  }
  bool IsAlive(LONG spid) override { return server_->IsAlive(spid); }
  std::shared_ptr<const void> LockInstallation(std::chrono::milliseconds patience) override {
    return server_->LockInstallation(patience);
  }

 private:
  void Release() {
    std::shared_ptr<tsql::Session> released;
    const std::lock_guard lock(mutex_);
    released = std::exchange(session_, nullptr);
  }

  const std::shared_ptr<tsql::Server> server_;
  const CString company_;
  std::mutex mutex_;
  std::shared_ptr<tsql::Session> session_;
};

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
  // The scripts are ours and made whole or not at all, so their tables, procedures and indexes may go to a
  // server together, in few round trips, and a failure of one fails them all.
  const std::shared_ptr<void> together = session->BatchSchemaChanges();
  session->Execute(base::Format(kCreateVersion, kSchemaVersion));
  for (const Script& script : Scripts()) RunScript(*session, script);
  if (complete) MarkComplete(*session);
  session->Commit();
}

}  // namespace

CString PropertyVersion() { return base::Format(L"%04ld", kSchemaVersion); }

std::shared_ptr<tsql::Server> OpenCompany(TextView location, TextView company, const FillCompany& fill) {
  CheckName(company);
  const std::shared_ptr<tsql::Server> server = OpenServer(location);
  const auto checked = [&](std::shared_ptr<tsql::Session> session) {
    return std::make_shared<CheckedCompany>(server, company,
                                            CheckExisting(*server, company, std::move(session)));
  };
  // Where the server tells that the company is whole, nobody makes it now.
  if (std::shared_ptr<tsql::Session> session = server->ConnectWhole(company))
    return checked(std::move(session));
  const std::shared_ptr<const void> lock = server->LockInstallation(kInstallPatience);
  if (server->HasDatabase(company)) return checked(server->Connect(company));

  // A draft is what a first use that failed or was killed left; nobody has ever been let into it.
  const CString draft = DraftName(company);
  server->DropDatabase(draft);
  InstallSchema(*server, draft, !fill);
  if (fill) {
    fill(server, draft);
    MarkComplete(*server->Connect(draft));
  }
  server->RenameDatabase(draft, company);
  return server;
}

}  // namespace database
