#pragma once

#include <set>
#include <string>

#include "platform/tsql/plan.h"

namespace postgresql {

namespace plan = tsql::plan;

// PostgreSQL cuts longer names short.
inline constexpr std::size_t kMaxName = 63;

// A name as the server keeps it: one too long keeps its beginning and a hash of the whole.
std::string ServerName(TextView name);
std::string Quoted(TextView name);
// A text as the server takes it in a statement or a parameter: UTF-8 of whole characters. A character
// of code 0, and a half of a surrogate pair without the other, are refused.
std::string ServerText(TextView text);
// The server's type for values of `type`: bigint, double precision, tsql_text or bytea.
std::string_view SqlType(const tsql::Type& type);

struct Translation {
  struct Parameter {
    // A variable's slot, or else -1 and a call of constants that only the session can compute.
    int slot = -1;
    plan::ExpressionPtr call;
  };

  std::string sql;
  // $n is parameter n - 1.
  std::vector<Parameter> parameters;
  std::set<plan::TablePtr> tables;
  // Whether the number of rows that a change found is the only value of its result.
  bool counted = false;
};

// A plan in PostgreSQL's dialect. Conditions are booleans; all other values have the type of SqlType.
Translation Translate(const plan::Statement& statement);
// A condition or a value over the columns of one row, without parameters.
std::string TranslateCondition(const plan::Expression& condition);
std::string TranslateValue(const plan::Expression& value);

}  // namespace postgresql
