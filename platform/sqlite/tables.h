#pragma once

#include "platform/sqlite/handle.h"
#include "platform/tsql/plan.h"

// Tables and indexes in SQLite. The identity column, or else a lone integer primary key, is the row's
// id; every other key is a unique index.
namespace sqlite {

void CreateTable(Handle& handle, const tsql::plan::Table& table);
bool HasTable(Handle& handle, const tsql::plan::Table& table);
void ExtendTable(Handle& handle, const tsql::plan::Table& before, const tsql::plan::Table& after);
void DropTable(Handle& handle, const tsql::plan::Table& table);
void TruncateTable(Handle& handle, const tsql::plan::Table& table);
void CreateIndex(Handle& handle, const tsql::plan::Table& table, const tsql::plan::Index& index);
void DropIndex(Handle& handle, const tsql::plan::Table& table, TextView name);

}  // namespace sqlite
