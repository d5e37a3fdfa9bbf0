#pragma once

#include "platform/postgresql/link.h"

namespace postgresql {

// The server library that the type needs, on the server's dynamic_library_path.
inline constexpr char kServerLibrary[] = "kalvero_tsql";

// Defines in the link's database what the server library gives:
// - the type tsql_text: texts that compare as the T-SQL layer compares them, in keys, sorts, groups,
//   min, max and hash joins, and match its LIKE patterns with tsql_like(text, pattern, escape);
// - tsql_concat(texts...), T-SQL's + of texts, which joins the halves of a surrogate pair that meet;
// - tsql_call_int, _real, _text and _bytes (name, arguments...), which compute a call of the layer's
//   operators, conversions and functions, named as tsql::CallName names it; tsql_vary_... for those that
//   give another value at every call.
// Needs the rights of a superuser, as any function of a server library does.
void DefineServerObjects(Link& link);

}  // namespace postgresql
