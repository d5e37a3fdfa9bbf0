#pragma once

#include <optional>

#include "platform/tsql/plan.h"

namespace tsql {

// The tables in which the server tells what it knows: master..sysdatabases lists its databases and
// sysobjects the objects of the current database. They are filled anew whenever a statement reads them.
// The answers of DATABASEPROPERTYEX and OBJECTPROPERTY to every database or object and property, which no
// name reaches, stand in for those functions over a statement's rows where the engine cannot call back.
enum class SystemTable { kDatabases, kObjects, kDatabaseProperties, kObjectProperties };

struct SystemTableUse {
  SystemTable which;
  // Of Storage::kVariable, so that each connection has its own.
  plan::TablePtr table;
};

// Nothing for a name that is not that of a system table.
std::optional<SystemTable> FindSystemTable(const syntax::Name& name);
plan::TablePtr SystemTableShape(SystemTable which);

}  // namespace tsql
