#pragma once

#include <optional>

#include "platform/tsql/plan.h"

namespace tsql {

// The tables in which the server tells what it knows: master..sysdatabases lists its databases and
// sysobjects the objects of the current database. They are filled anew whenever a statement reads them.
enum class SystemTable { kDatabases, kObjects };

struct SystemTableUse {
  SystemTable which;
  // Of Storage::kVariable, so that each connection has its own.
  plan::TablePtr table;
};

// Nothing for a name that is not that of a system table.
std::optional<SystemTable> FindSystemTable(const syntax::Name& name);
plan::TablePtr SystemTableShape(SystemTable which);

}  // namespace tsql
