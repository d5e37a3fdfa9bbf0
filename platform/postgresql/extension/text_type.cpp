// The text type `tsql_text`, which compares, sorts, hashes and matches LIKE patterns with the very code
// that the embedded engine uses, so that both give the same answers.

#include "platform/postgresql/extension/server.h"

extern "C" {
#include <common/hashfn.h>

PG_MODULE_MAGIC;
}

#include "platform/base/encoding.h"
#include "platform/tsql/values/collation.h"

namespace {

using extension::Guarded;
using extension::View;

int Compare(FunctionCallInfo fcinfo) {
  text* const left = PG_GETARG_TEXT_PP(0);
  text* const right = PG_GETARG_TEXT_PP(1);
  const int order = tsql::CompareUtf8(View(left), View(right));
  PG_FREE_IF_COPY(left, 0);
  PG_FREE_IF_COPY(right, 1);
  return order;
}

}  // namespace

extern "C" {

PG_FUNCTION_INFO_V1(tsql_text_cmp);
PG_FUNCTION_INFO_V1(tsql_text_eq);
PG_FUNCTION_INFO_V1(tsql_text_ne);
PG_FUNCTION_INFO_V1(tsql_text_lt);
PG_FUNCTION_INFO_V1(tsql_text_le);
PG_FUNCTION_INFO_V1(tsql_text_gt);
PG_FUNCTION_INFO_V1(tsql_text_ge);
PG_FUNCTION_INFO_V1(tsql_text_hash);
PG_FUNCTION_INFO_V1(tsql_text_like);
PG_FUNCTION_INFO_V1(tsql_text_smaller);
PG_FUNCTION_INFO_V1(tsql_text_larger);

Datum tsql_text_cmp(PG_FUNCTION_ARGS) { PG_RETURN_INT32(Compare(fcinfo)); }
Datum tsql_text_eq(PG_FUNCTION_ARGS) { PG_RETURN_BOOL(Compare(fcinfo) == 0); }
Datum tsql_text_ne(PG_FUNCTION_ARGS) { PG_RETURN_BOOL(Compare(fcinfo) != 0); }
Datum tsql_text_lt(PG_FUNCTION_ARGS) { PG_RETURN_BOOL(Compare(fcinfo) < 0); }
Datum tsql_text_le(PG_FUNCTION_ARGS) { PG_RETURN_BOOL(Compare(fcinfo) <= 0); }
Datum tsql_text_gt(PG_FUNCTION_ARGS) { PG_RETURN_BOOL(Compare(fcinfo) > 0); }
Datum tsql_text_ge(PG_FUNCTION_ARGS) { PG_RETURN_BOOL(Compare(fcinfo) >= 0); }
// For min and max, which keep the first of equal texts.
Datum tsql_text_smaller(PG_FUNCTION_ARGS) { return PG_GETARG_DATUM(Compare(fcinfo) <= 0 ? 0 : 1); }
Datum tsql_text_larger(PG_FUNCTION_ARGS) { return PG_GETARG_DATUM(Compare(fcinfo) >= 0 ? 0 : 1); }

// Texts that compare equal have the same weights, character by character, up to their trailing blanks.
Datum tsql_text_hash(PG_FUNCTION_ARGS) {
  text* const value = PG_GETARG_TEXT_PP(0);
  const Datum hash = Guarded([&] {
    const CString wide = base::FromGeneralizedUtf8(View(value));
    std::u32string weights;
    for (const wchar_t c : tsql::WithoutTrailingBlanks(wide))
      weights += static_cast<char32_t>(tsql::SortWeight(c));
    return hash_any(reinterpret_cast<const unsigned char*>(weights.data()),
                    static_cast<int>(weights.size() * sizeof(char32_t)));
  });
  PG_FREE_IF_COPY(value, 0);
  return hash;
}

// tsql_text_like(text, pattern, escape): an empty escape is none.
Datum tsql_text_like(PG_FUNCTION_ARGS) {
  text* const value = PG_GETARG_TEXT_PP(0);
  text* const pattern = PG_GETARG_TEXT_PP(1);
  text* const escape = PG_GETARG_TEXT_PP(2);
  const Datum matches = Guarded([&] {
    const CString escape_text = base::FromGeneralizedUtf8(View(escape));
    return BoolGetDatum(tsql::Like(base::FromGeneralizedUtf8(View(value)),
                                   base::FromGeneralizedUtf8(View(pattern)),
                                   escape_text.empty() ? L'\0' : escape_text[0]));
  });
  PG_FREE_IF_COPY(value, 0);
  PG_FREE_IF_COPY(pattern, 1);
  PG_FREE_IF_COPY(escape, 2);
  return matches;
}

}  // extern "C"
