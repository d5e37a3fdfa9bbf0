#include "platform/postgresql/server_objects.h"

#include <fmt/format.h>

#include "platform/base/encoding.h"
#include "platform/tsql/values/failure.h"

namespace postgresql {
namespace {

// {0} is the server library.
constexpr char kDefinition[] = R"(
CREATE TYPE tsql_text;
CREATE FUNCTION tsql_text_in(cstring) RETURNS tsql_text AS 'textin' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION tsql_text_out(tsql_text) RETURNS cstring AS 'textout' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION tsql_text_recv(internal) RETURNS tsql_text AS 'textrecv' LANGUAGE internal STABLE STRICT PARALLEL SAFE;
CREATE FUNCTION tsql_text_send(tsql_text) RETURNS bytea AS 'textsend' LANGUAGE internal STABLE STRICT PARALLEL SAFE;
CREATE TYPE tsql_text (INPUT = tsql_text_in, OUTPUT = tsql_text_out, RECEIVE = tsql_text_recv,
  SEND = tsql_text_send, INTERNALLENGTH = VARIABLE, STORAGE = extended, CATEGORY = 'S');
CREATE CAST (tsql_text AS text) WITHOUT FUNCTION AS IMPLICIT;
CREATE CAST (text AS tsql_text) WITHOUT FUNCTION AS ASSIGNMENT;
CREATE CAST (varchar AS tsql_text) WITHOUT FUNCTION AS ASSIGNMENT;

CREATE FUNCTION tsql_text_cmp(tsql_text, tsql_text) RETURNS integer AS '{0}' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION tsql_text_hash(tsql_text) RETURNS integer AS '{0}' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION tsql_like(tsql_text, tsql_text, text) RETURNS boolean AS '{0}', 'tsql_text_like'
  LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION tsql_text_smaller(tsql_text, tsql_text) RETURNS tsql_text AS '{0}' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION tsql_text_larger(tsql_text, tsql_text) RETURNS tsql_text AS '{0}' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION tsql_concat(VARIADIC "any") RETURNS tsql_text AS '{0}' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
)";

// {0} is the server library, {1} the operator, {2} its function, {3} its negator, {4} its commutator
// and {5} its estimates.
constexpr char kOperator[] = R"(
CREATE FUNCTION tsql_text_{2}(tsql_text, tsql_text) RETURNS boolean AS '{0}' LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE OPERATOR {1} (LEFTARG = tsql_text, RIGHTARG = tsql_text, FUNCTION = tsql_text_{2},
  NEGATOR = {3}, COMMUTATOR = {4}, {5});
)";

constexpr char kClasses[] = R"(
CREATE OPERATOR CLASS tsql_text_ops DEFAULT FOR TYPE tsql_text USING btree AS
  OPERATOR 1 <, OPERATOR 2 <=, OPERATOR 3 =, OPERATOR 4 >=, OPERATOR 5 >,
  FUNCTION 1 tsql_text_cmp(tsql_text, tsql_text);
CREATE OPERATOR CLASS tsql_text_hash_ops DEFAULT FOR TYPE tsql_text USING hash AS
  OPERATOR 1 =, FUNCTION 1 tsql_text_hash(tsql_text);
CREATE AGGREGATE min(tsql_text) (SFUNC = tsql_text_smaller, STYPE = tsql_text, SORTOP = <,
  COMBINEFUNC = tsql_text_smaller, PARALLEL = SAFE);
CREATE AGGREGATE max(tsql_text) (SFUNC = tsql_text_larger, STYPE = tsql_text, SORTOP = >,
  COMBINEFUNC = tsql_text_larger, PARALLEL = SAFE);
)";

// {0} is the server library, {1} the family, {2} what it returns, {3} as which type and {4} how often its
// value changes.
constexpr char kCall[] = R"(
CREATE FUNCTION tsql_{1}_{2}(text) RETURNS {3} AS '{0}', 'tsql_call_{2}' LANGUAGE C {4} PARALLEL SAFE;
CREATE FUNCTION tsql_{1}_{2}(text, VARIADIC "any") RETURNS {3} AS '{0}', 'tsql_call_{2}' LANGUAGE C {4} PARALLEL SAFE;
)";

}  // namespace

void DefineServerObjects(Link& link) {
  struct Operator {
    const char *sign, *function, *negator, *commutator, *estimates;
  };
  static constexpr Operator kOperators[] = {
      {"=", "eq", "<>", "=", "RESTRICT = eqsel, JOIN = eqjoinsel, HASHES, MERGES"},
      {"<>", "ne", "=", "<>", "RESTRICT = neqsel, JOIN = neqjoinsel"},
      {"<", "lt", ">=", ">", "RESTRICT = scalarltsel, JOIN = scalarltjoinsel"},
      {"<=", "le", ">", ">=", "RESTRICT = scalarlesel, JOIN = scalarlejoinsel"},
      {">", "gt", "<=", "<", "RESTRICT = scalargtsel, JOIN = scalargtjoinsel"},
      {">=", "ge", "<", "<=", "RESTRICT = scalargesel, JOIN = scalargejoinsel"},
  };
  std::string sql = fmt::format(kDefinition, kServerLibrary);
  for (const Operator& op : kOperators) {
    sql +=
        fmt::format(kOperator, kServerLibrary, op.sign, op.function, op.negator, op.commutator, op.estimates);
  }
  for (const char* family : {"call", "vary"}) {
    for (const auto& [returns, type] : {std::pair{"int", "bigint"},
                                        {"real", "double precision"},
                                        {"text", "tsql_text"},
                                        {"bytes", "bytea"}}) {
      sql += fmt::format(kCall, kServerLibrary, family, returns, type,
                         family == std::string_view("call") ? "IMMUTABLE" : "VOLATILE");
    }
  }
  // One script is one transaction.
  try {
    link.Run(sql + kClasses);
  } catch (const ServerError& error) {
    if (error.state() != kMissingFile) throw;
    tsql::Fail(E_FAIL, L"Na serwerze baz danych %ls brakuje biblioteki %ls programu (%ls).",
               link.location().Name(), base::FromUtf8(kServerLibrary), error.Description());
  }
}

}  // namespace postgresql
