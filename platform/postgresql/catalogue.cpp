#include "platform/postgresql/catalogue.h"

#include <utility>

#include "platform/base/encoding.h"
#include "platform/base/scope_exit.h"
#include "platform/postgresql/connection.h"
#include "platform/postgresql/server_objects.h"
#include "platform/postgresql/sql_writer.h"
#include "platform/postgresql/tables.h"
#include "platform/tsql/values/failure.h"

namespace postgresql {

using plan::Storage;
using namespace catalogue;

namespace {

std::string ObjectsOf(TextView name) {
  return tsql::IsPrivate(name) ? "pg_temp.\"tsql:objects\"" : "public.\"tsql:objects\"";
}

}  // namespace

namespace catalogue {

std::vector<tsql::StoredObject> ObjectsIn(const PGresult* result) {
  std::vector<tsql::StoredObject> objects;
  for (int row = 0; row < PQntuples(result); ++row) {
    objects.push_back({base::FromUtf8(PQgetvalue(result, row, 0)),
                       static_cast<tsql::ObjectKind>(std::atoi(PQgetvalue(result, row, 1))),
                       base::FromUtf8(PQgetvalue(result, row, 2)),
                       static_cast<LONG>(std::atol(PQgetvalue(result, row, 3)))});
  }
  return objects;
}

std::vector<std::pair<CString, LONG>> OwnersIn(const PGresult* result) {
  std::vector<std::pair<CString, LONG>> owners;
  for (int row = 0; row < PQntuples(result); ++row) {
    owners.emplace_back(base::FromUtf8(PQgetvalue(result, row, 0)),
                        static_cast<LONG>(std::atol(PQgetvalue(result, row, 1))));
  }
  return owners;
}

}  // namespace catalogue

void SetUpDatabase(Link& link) {
  DefineServerObjects(link);
  link.Run("CREATE TABLE \"tsql:objects\"" + std::string(kObjectColumns) +
           ";"
           "CREATE TABLE \"tsql:schema\" (format integer NOT NULL, version bigint NOT NULL);"
           "INSERT INTO \"tsql:schema\" VALUES (" +
           std::to_string(kFormat) +
           ", 0);"
           "CREATE TABLE \"tsql:owners\" (folded text PRIMARY KEY, spid integer NOT NULL);"
           "CREATE TABLE \"tsql:identities\" (name text PRIMARY KEY, last bigint NOT NULL);"
           "CREATE FUNCTION tsql_identity(text) RETURNS bigint LANGUAGE sql VOLATILE AS "
           "'UPDATE public.\"tsql:identities\" SET last = last + 1 WHERE name = $1 RETURNING last';");
}

bool Connection::ObjectsKnown() {
  return objects_ && objects_version_ == version_ && (Locked() || VersionKnown());
}

void Connection::ReadObjects() {
  if (ObjectsComplete() || (ObjectsKnown() && !Locked())) return;
  if (Locked()) return KnowObjects(Objects());
  // Of the version read with them.
  const std::vector<Result> results = link_.SendAll({kReadVersion, kReadObjects});
  version_ = std::stoll(PQgetvalue(results[0].get(), 0, 0));
  KnowVersion();
  KnowObjects(ObjectsIn(results[1].get()));
}

void Connection::KnowObjects(std::vector<tsql::StoredObject> read) {
  std::map<CString, tsql::StoredObject> objects;
  for (tsql::StoredObject& object : read) {
    CString folded = base::Upper(object.name);
    objects.emplace(std::move(folded), std::move(object));
  }
  objects_ = std::move(objects);
  objects_version_ = version_;
  objects_hold_ = Locked() ? writer_holds_ : -1;
}

std::optional<tsql::StoredObject> Connection::FindObject(TextView name) {
  const CString folded = base::Upper(name);
  if (!tsql::IsPrivate(name) && (Locked() || ObjectsKnown() || VersionKnown())) {
    // A writer binds many names, also where it makes the schema, and so does a reader while it knows the
    // version: one look at all of them costs less than a round trip for each.
    ReadObjects();
    if (const auto found = objects_->find(folded); found != objects_->end()) return found->second;
    if (ObjectsComplete()) return std::nullopt;
  }
  const auto rows =
      link_.Execute("SELECT name, kind, definition, id FROM " + ObjectsOf(name) + " WHERE folded=$1",
                    {base::ToUtf8(folded)});
  if (rows.empty()) return std::nullopt;
  const Link::Row& row = rows[0];
  const LONG id = std::stoi(*row[3]);
  return tsql::StoredObject{base::FromUtf8(*row[0]), static_cast<tsql::ObjectKind>(std::stoi(*row[1])),
                            base::FromUtf8(*row[2]), tsql::IsPrivate(name) ? -id : id};
}

std::vector<tsql::StoredObject> Connection::Objects() {
  return ObjectsIn(link_.Send(kReadObjects, {}).get());
}

void Connection::StoreObject(const tsql::StoredObject& object) {
  const bool objects_known = ObjectsKnown();
  const std::string folded = base::ToUtf8(base::Upper(object.name));
  if (changing_schema_ && !tsql::IsPrivate(object.name) && ObjectsComplete() &&
      !objects_->contains(base::Upper(object.name))) {
    // Nothing of that name is there to go, and the writer lock keeps others from storing one: the new row
    // goes with the change's next statement, as the table that it defines, or at the change's end. Its id is
    // the next after all that there are, and the table's counter follows it.
    LONG id = 0;
    for (const auto& [name, stored] : *objects_) id = std::max(id, stored.id);
    const std::string next = std::to_string(++id);
    link_.Defer("INSERT INTO public.\"tsql:objects\" (id, folded, name, kind, definition) VALUES (" + next +
                "," + link_.Literal(folded) + "," + link_.Literal(base::ToUtf8(object.name)) + "," +
                std::to_string(static_cast<int>(object.kind)) + "," +
                link_.Literal(base::ToUtf8(object.definition)) + ")");
    link_.Defer("SELECT setval(pg_get_serial_sequence('public.\"tsql:objects\"', 'id'), " + next + ")");
    change_deferred_ = true;
    tsql::StoredObject stored = object;
    stored.id = id;
    objects_->insert_or_assign(base::Upper(object.name), std::move(stored));
    return;
  }
  // The old definition goes and the new one comes in one round trip.
  const Link::Statement statements[] = {
      {"DELETE FROM " + ObjectsOf(object.name) + " WHERE folded=$1", {folded}},
      {"INSERT INTO " + ObjectsOf(object.name) +
           " (folded, name, kind, definition) VALUES ($1,$2,$3,$4) RETURNING id",
       {folded, base::ToUtf8(object.name), std::to_string(static_cast<int>(object.kind)),
        base::ToUtf8(object.definition)}}};
  const std::vector<Result> results = link_.SendAll(statements);
  if (tsql::IsPrivate(object.name)) return;
  if (std::string_view(PQcmdTuples(results[0].get())) != "0") ChangeVersion();
  if (!objects_known || !ObjectsKnown()) return;
  tsql::StoredObject stored = object;
  stored.id = static_cast<LONG>(std::stol(PQgetvalue(results[1].get(), 0, 0)));
  objects_->insert_or_assign(base::Upper(object.name), std::move(stored));
}

void Connection::RemoveObject(TextView name) {
  const Result removed = link_.Send("DELETE FROM " + ObjectsOf(name) + " WHERE folded=$1",
                                    std::vector<Link::Text>{base::ToUtf8(base::Upper(name))});
  if (std::string_view(PQcmdTuples(removed.get())) == "0" || tsql::IsPrivate(name)) return;
  ChangeVersion();
  if (ObjectsKnown()) objects_->erase(base::Upper(name));
}

std::vector<std::pair<CString, LONG>> Connection::Owners() {
  if (owners_) return *std::exchange(owners_, std::nullopt);
  return OwnersIn(link_.Send(kReadOwners, {}).get());
}

void Connection::SetOwner(TextView name, LONG spid) {
  link_.Execute(
      "DELETE FROM public.\"tsql:owners\" WHERE folded NOT IN (SELECT folded FROM public.\"tsql:objects\")");
  link_.Execute(
      "INSERT INTO public.\"tsql:owners\" VALUES ($1, $2) ON CONFLICT (folded) DO UPDATE SET spid = $2",
      {base::ToUtf8(base::Upper(name)), std::to_string(spid)});
}

void Connection::ChangeSchema(bool is_private, const std::function<void()>& change) {
  ForgetIdentities();
  Atomically(!is_private, [&] {
    changing_schema_ = true;
    const base::ScopeExit end([&] { changing_schema_ = change_deferred_ = false; });
    change();
    if (!change_deferred_ || !link_.HasDeferred()) return;
    // What waits goes before the change is done, so that a failure of it is the change's, unless changes go
    // together.
    if (ChangesWait()) {
      changes_waiting_ = true;
      return;
    }
    link_.Run("");
  });
}

// A rollback brings the catalogue back, but not a shared table, which is made outside any transaction. So
// it stays there when it is dropped, and gives way only to a new one of its name.
void Connection::CreateTable(const plan::Table& table) {
  if (table.storage == Storage::kShared) postgresql::DropTable(Shared(), table);
  if (table.storage == Storage::kShared || !changing_schema_)
    return postgresql::CreateTable(LinkOf(table), table);
  // It goes with the change's next statement, as the row that defines it, or at the change's end.
  link_.DeferScript(TableDefinition(table));
  change_deferred_ = true;
}

void Connection::DropTable(const plan::Table& table) {
  if (table.storage != Storage::kShared) postgresql::DropTable(link_, table);
  provided_.erase(table.name);
}

void Connection::ExtendTable(const plan::Table& before, const plan::Table& after) {
  postgresql::ExtendTable(LinkOf(after), before, after);
}

void Connection::CreateIndex(const plan::Table& table, const plan::Index& index) {
  if (changing_schema_ && ChangesWait() && table.storage == Storage::kDatabase) {
    link_.DeferScript(IndexDefinition(table, index));
    change_deferred_ = true;
    return;
  }
  postgresql::CreateIndex(LinkOf(table), table, index);
}

void Connection::DropIndex(const plan::Table& table, TextView name) {
  postgresql::DropIndex(LinkOf(table), table, name);
}

void Connection::TruncateTable(const plan::Table& table) {
  ForgetIdentities();
  // A run that begins wants it empty, whatever it held: it is no longer lost.
  if (table.storage == Storage::kVariable) {
    lost_.erase(table.name);
    Provide(table);
  }
  if (table.storage == Storage::kShared) return postgresql::TruncateTable(Shared(), table);
  Atomically(table.storage == Storage::kDatabase, [&] { postgresql::TruncateTable(link_, table); });
}

}  // namespace postgresql
