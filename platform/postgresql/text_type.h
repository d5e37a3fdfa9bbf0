#pragma once

#include "platform/postgresql/link.h"

namespace postgresql {

// The server library that the type needs, on the server's dynamic_library_path.
inline constexpr char kServerLibrary[] = "kalvero_tsql";

// Defines the type tsql_text in the link's database: texts that compare as the T-SQL layer compares
// them, in keys, sorts, groups and hash joins, and match its LIKE patterns with tsql_like(text, pattern,
// escape). Needs the rights of a superuser, as any type of a server library does.
void DefineTextType(Link& link);

}  // namespace postgresql
