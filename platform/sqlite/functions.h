#pragma once

#include "platform/sqlite/handle.h"
#include "platform/tsql/engine.h"

// How T-SQL's functions and collation get into SQLite. Every use of a function, with its types, is an
// SQLite function of its own, whose name says all that. It is registered when SQLite misses it, which
// also serves the names that stored checks and indexes hold.
namespace sqlite {

// The name of the check that keeps an identity within its type.
inline constexpr TextView kIdentityCheck = L"tsql:identity";

using tsql::kCheckBroken;
using tsql::kForeignKeyBroken;
using tsql::kNullRefused;

// The collation `tsql`; the aggregate tsql_single(value), which refuses a second row; and
// tsql_refuse_null(column name), which always fails.
void RegisterBasics(Handle& handle);

std::string FunctionName(const tsql::Call& call);
// False unless SQLite's error text is about such a name.
bool RegisterMissingFunction(Handle& handle, std::string_view error);

}  // namespace sqlite
