// What the session tells of the server's databases and of the objects of its own, and how it reads the
// tables of another database.

#include "platform/tsql/binding/typing.h"
#include "platform/tsql/runtime/interpreter.h"
#include "platform/tsql/values/failure.h"

namespace tsql {
namespace {

// The properties of a database that every one of ours has alike.
constexpr std::pair<TextView, TextView> kDatabaseProperties[] = {
    {L"Status", L"ONLINE"},
    {L"Updateability", L"READ_WRITE"},
    {L"UserAccess", L"MULTI_USER"},
};

// The properties of an object by the kinds of object, as TypeCode gives them, that have them.
constexpr std::pair<TextView, TextView> kObjectProperties[] = {
    {L"IsUserTable", L"U"},       {L"IsTable", L"U"},           {L"IsView", L"V"},
    {L"IsProcedure", L"P"},       {L"IsScalarFunction", L"FN"}, {L"IsTableFunction", L"IF TF"},
    {L"IsInlineFunction", L"IF"},
};

}  // namespace

std::optional<CString> Interpreter::KnownDatabase(TextView database) {
  for (const CString& known : engine_->Databases()) {
    if (base::EqualsNoCase(known, database)) return known;
  }
  return std::nullopt;
}

Value Interpreter::DatabaseProperty(TextView database, TextView property) {
  if (!KnownDatabase(database)) return {};
  for (const auto& [name, value] : kDatabaseProperties) {
    if (base::EqualsNoCase(name, property)) return CString(value);
  }
  return {};
}

// Every session may open every database of its server.
Value Interpreter::DatabaseAccess(TextView database) { return KnownDatabase(database) ? Value(1) : Value(); }

Value Interpreter::ObjectProperty(LONG id, TextView property) {
  const auto known = std::ranges::find_if(
      kObjectProperties, [&](const auto& entry) { return base::EqualsNoCase(entry.first, property); });
  if (known == std::ranges::end(kObjectProperties)) return {};
  CheckSchema();
  for (const StoredObject& stored : connection_->Objects()) {
    if (stored.id != id || stored.name.starts_with(L'#')) continue;
    const Catalog::ObjectPtr object = catalog_.Find({.object = stored.name});
    if (!object) return {};
    return HasKind(*object, known->second);
  }
  return {};
}

// 1 when the object is of one of the kinds in `codes`, as kObjectProperties lists them, or else 0.
Value Interpreter::HasKind(const Catalog::Object& object, TextView codes) {
  return Value(std::ranges::count(base::Split(codes, L' '), TypeCode(object)) > 0 ? 1 : 0);
}

Catalog& Interpreter::Neighbour(TextView database) {
  const std::optional<CString> name = KnownDatabase(database);
  if (!name) Refuse(L"Nie ma bazy danych '%ls'.", database);
  std::unique_ptr<OtherDatabase>& neighbour = neighbours_[*name];
  if (!neighbour) {
    auto opened = std::make_unique<OtherDatabase>(OtherDatabase{engine_->Open(*name, *this)});
    opened->catalog.Use(*opened->connection, *name);
    neighbour = std::move(opened);
    ApplyWaitLimit();
  }
  neighbour->catalog.Refresh();
  return neighbour->catalog;
}

Connection& Interpreter::ConnectionTo(const CString& database) {
  if (database.empty()) return *connection_;
  Neighbour(database);
  return *neighbours_.at(database)->connection;
}

void Interpreter::FillSystemTable(const SystemTableUse& use) {
  const plan::Table& table = *use.table;
  connection_->TruncateTable(table);
  plan::Statement insert{.kind = plan::Statement::Kind::kInsert, .table = use.table};
  for (int i = 0; i < std::ssize(table.columns); ++i) insert.columns.push_back(i);
  for (const std::vector<Value>& row : SystemRows(use.which)) {
    plan::Expressions& values = insert.rows.emplace_back();
    for (std::size_t i = 0; i < row.size(); ++i)
      values.push_back(plan::Constant(row[i], table.columns[i].type));
  }
  if (!insert.rows.empty()) connection_->Prepare(insert)->Run({}, nullptr);
}

std::vector<std::vector<Value>> Interpreter::SystemRows(SystemTable which) {
  std::vector<std::vector<Value>> rows;
  if (which == SystemTable::kDatabases) {
    for (const CString& name : engine_->Databases())
      rows.push_back({name, static_cast<int>(rows.size()) + 1});
    return rows;
  }
  if (which == SystemTable::kDatabaseProperties) {
    for (const CString& name : engine_->Databases()) {
      for (const auto& [property, value] : kDatabaseProperties)
        rows.push_back({name, CString(property), CString(value)});
    }
    return rows;
  }
  CheckSchema();
  const std::vector<StoredObject> stored_objects = connection_->Objects();
  if (which == SystemTable::kObjectProperties) {
    for (const StoredObject& stored : stored_objects) {
      if (stored.name.starts_with(L'#')) continue;
      const Catalog::ObjectPtr object = catalog_.Find({.object = stored.name});
      if (!object) continue;
      for (const auto& [property, codes] : kObjectProperties)
        rows.push_back({static_cast<int>(stored.id), CString(property), HasKind(*object, codes)});
    }
    return rows;
  }
  for (const StoredObject& stored : stored_objects) {
    // Global temporary objects are no part of the database.
    if (stored.name.starts_with(L'#')) continue;
    const Catalog::ObjectPtr object = catalog_.Find({.object = stored.name});
    if (!object || object->kind == ObjectKind::kType) continue;
    CString code(TypeCode(*object));
    code.resize(2, L' ');
    rows.push_back({stored.name, static_cast<int>(stored.id), code, code, 1, 0});
  }
  return rows;
}

}  // namespace tsql
