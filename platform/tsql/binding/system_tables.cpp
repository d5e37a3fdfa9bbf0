#include "platform/tsql/binding/system_tables.h"

#include "platform/base/text.h"

namespace tsql {
namespace {

constexpr Type kTypeCode{TypeKind::kChar, 2};

plan::TablePtr Shape(TextView name, std::initializer_list<plan::TableColumn> columns) {
  // The private tables of a connection are named with @ or # first, so none can be named like this.
  return std::make_shared<const plan::Table>(plan::Table{
      .name = CString(name) + L"$system", .storage = plan::Storage::kVariable, .columns = columns});
}

}  // namespace

std::optional<SystemTable> FindSystemTable(const syntax::Name& name) {
  if (base::EqualsNoCase(name.object, L"sysdatabases") && base::EqualsNoCase(name.database, L"master"))
    return SystemTable::kDatabases;
  if (base::EqualsNoCase(name.object, L"sysobjects") && name.database.empty()) return SystemTable::kObjects;
  return std::nullopt;
}

plan::TablePtr SystemTableShape(SystemTable which) {
  static const plan::TablePtr databases = Shape(L"sysdatabases", {
                                                                     {L"name", kNameType, false},
                                                                     {L"dbid", kIntType, false},
                                                                 });
  static const plan::TablePtr objects = Shape(L"sysobjects", {
                                                                 {L"name", kNameType, false},
                                                                 {L"id", kIntType, false},
                                                                 {L"xtype", kTypeCode, false},
                                                                 {L"type", kTypeCode, false},
                                                                 {L"uid", kIntType, false},
                                                                 {L"parent_obj", kIntType, false},
                                                             });
  static const plan::TablePtr database_properties =
      Shape(L"databaseproperties", {
                                       {L"name", kNameType, false},
                                       {L"property", kNameType, false},
                                       {L"value", kNameType, false},
                                   });
  static const plan::TablePtr object_properties =
      Shape(L"objectproperties", {
                                     {L"id", kIntType, false},
                                     {L"property", kNameType, false},
                                     {L"value", kIntType, false},
                                 });
  switch (which) {
    case SystemTable::kDatabases:
      return databases;
    case SystemTable::kObjects:
      return objects;
    case SystemTable::kDatabaseProperties:
      return database_properties;
    case SystemTable::kObjectProperties:
      return object_properties;
  }
  return objects;
}

}  // namespace tsql
