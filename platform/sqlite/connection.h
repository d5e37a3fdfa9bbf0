#pragma once

#include <set>

#include "platform/sqlite/clean_ends.h"
#include "platform/sqlite/handle.h"
#include "platform/sqlite/sql_writer.h"
#include "platform/tsql/deferring_connection.h"

namespace sqlite {

// The files of one database.
struct DatabaseFiles {
  std::filesystem::path company;
  std::filesystem::path shared;
};

// Makes the files of an empty database.
void CreateFiles(const DatabaseFiles& files);

// SQLite has one writer per file. So shared tables lie in a second file, which is reached through a
// second handle that never has a transaction open. That file holds only what running sessions need, so one
// that is gone or empty is made anew, with each shared table when a statement first needs it.
class Connection final : public tsql::DeferringConnection {
 public:
  // `is_alive` answers, while the connection opens, whether a session of that @@spid is still running.
  Connection(DatabaseFiles files, tsql::Environment& environment, const std::function<bool(LONG)>& is_alive);
  ~Connection() override;

  void SetWaitLimit(std::chrono::milliseconds limit, HRESULT code) override { limit_ = {limit, code}; }
  std::int64_t SchemaVersion() override;
  std::optional<tsql::StoredObject> FindObject(TextView name) override;
  std::vector<tsql::StoredObject> Objects() override;
  void StoreObject(const tsql::StoredObject& object) override;
  void RemoveObject(TextView name) override;
  std::vector<std::pair<CString, LONG>> Owners() override;
  void SetOwner(TextView name, LONG spid) override;
  void ChangeSchema(bool is_private, const std::function<void()>& change) override;
  void CreateTable(const plan::Table& table) override;
  void ExtendTable(const plan::Table& before, const plan::Table& after) override;
  void DropTable(const plan::Table& table) override;
  void CreateIndex(const plan::Table& table, const plan::Index& index) override;
  void DropIndex(const plan::Table& table, TextView name) override;
  void TruncateTable(const plan::Table& table) override;
  std::unique_ptr<tsql::PreparedStatement> Prepare(const plan::Statement& statement) override;
  void Begin() override {
    EndReading();
    DeferringConnection::Begin();
  }

 private:
  class Statement;

  // Takes the write lock for a pending transaction, which has not touched the company's file yet and holds
  // no lock. Raises when SQLite has given an open one up. Outside a transaction a statement that writes ends
  // a held snapshot, and one that reads starts it.
  void JoinTransaction(bool writes);
  void BeginOnEngine() override {
    held_version_.reset();
    company_.Query("BEGIN IMMEDIATE");
  }
  bool StillOpen() const override { return company_.in_transaction(); }
  [[noreturn]] void RaiseLost() const override;
  void CommitOnEngine() override;
  void RollbackOnEngine() override;
  void SaveOnEngine(int savepoint) override;
  void RollbackToOnEngine(int savepoint) override;
  void EndSnapshot() override;
  Handle& Shared();
  Handle& HandleOf(const plan::Table& table) {
    return table.storage == plan::Storage::kShared ? Shared() : company_;
  }
  void AttachCompany();
  // Makes a table of Storage::kVariable unless it is there.
  void Provide(const plan::Table& table);
  // The handle of the table's file, where a shared table is made unless it is there.
  Handle& Provided(const plan::Table& table);
  void FillMirror(const plan::Table& table);

  const DatabaseFiles files_;
  WaitLimit limit_{.code = DB_E_ABORTLIMITREACHED};
  Handle company_;
  std::optional<Handle> shared_;
  std::optional<CleanEnds> clean_ends_;
  // The shared tables known to be in the shared file.
  std::set<CString> shared_tables_;
  // Made under a running statement, which SQLite then aborts, and may take them away with it.
  std::vector<plan::Table> made_too_late_;
  bool company_attached_ = false;
  // The version of the schema as read in the open transaction, whose write lock keeps every other session
  // from changing the schema: it holds until the transaction changes the schema itself, rolls back to a
  // savepoint or ends. Nothing is kept while a change is being made.
  std::optional<std::int64_t> held_version_;
  bool changing_schema_ = false;
};

}  // namespace sqlite
