#pragma once

#include "platform/postgresql/link.h"
#include "platform/tsql/plan.h"

// Tables and indexes on the server. Every key is a unique index whose nulls are equal to each other, and
// an identity takes its values from a row of "tsql:identities", so that a rollback takes them back.
namespace postgresql {

// What a database needs before its first table: the counters of the identities and the function that
// advances them.
std::string IdentitiesDefinition();

void CreateTable(Link& link, const tsql::plan::Table& table);
// The script that CreateTable runs, its statements between semicolons.
std::string TableDefinition(const tsql::plan::Table& table);
void ExtendTable(Link& link, const tsql::plan::Table& before, const tsql::plan::Table& after);
void DropTable(Link& link, const tsql::plan::Table& table);
void TruncateTable(Link& link, const tsql::plan::Table& table);
// The statement that CreateIndex runs.
std::string IndexDefinition(const tsql::plan::Table& table, const tsql::plan::Index& index);
void CreateIndex(Link& link, const tsql::plan::Table& table, const tsql::plan::Index& index);
void DropIndex(Link& link, const tsql::plan::Table& table, TextView name);
// After an insert that gave an identity column values of its own: the next value follows the greatest.
void FollowIdentity(Link& link, const tsql::plan::Table& table, std::int64_t greatest);

}  // namespace postgresql
