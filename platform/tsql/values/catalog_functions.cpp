// What the catalogue and the server tell about databases and objects.

#include "platform/base/text.h"
#include "platform/tsql/values/functions.h"

namespace tsql {
namespace {

Value DatabaseProperty(const Invocation& in) {
  return in.environment.DatabaseProperty(in.text(0), base::Trim(in.text(1)));
}

Value DatabaseAccess(const Invocation& in) { return in.environment.DatabaseAccess(in.text(0)); }

Value ObjectProperty(const Invocation& in) {
  return in.environment.ObjectProperty(static_cast<LONG>(in.integer(0)), base::Trim(in.text(1)));
}

constexpr Function kCatalogFunctions[] = {
    {L"DATABASEPROPERTYEX", "tt", kNameType, DatabaseProperty},
    {L"HAS_DBACCESS", "t", kIntType, DatabaseAccess},
    {L"OBJECTPROPERTY", "it", kIntType, ObjectProperty},
};

}  // namespace

std::span<const Function> CatalogFunctions() { return kCatalogFunctions; }

}  // namespace tsql
