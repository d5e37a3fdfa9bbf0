// The operators, conversions and built-in functions of the layer, computed on the server by the layer's
// own code. tsql_call_int, _real, _text and _bytes differ only in what they return; each takes the
// name that tsql::CallName gives, and then the arguments.

#include <cstring>
#include <new>

#include "platform/base/encoding.h"
#include "platform/postgresql/extension/server.h"
#include "platform/tsql/runtime/interpreter.h"
#include "platform/tsql/values/call_name.h"
#include "platform/tsql/values/failure.h"

extern "C" {
#include <catalog/pg_type.h>
#include <utils/builtins.h>
}

namespace extension {
namespace {

// What only a session knows, which the engine computes itself before the statement runs.
class NoSession final : public tsql::Environment {
 public:
  tsql::Value Fact(tsql::SessionFact) override { Refuse(); }
  tsql::Value ObjectId(TextView, TextView) override { Refuse(); }
  tsql::Value CallFunction(TextView, tsql::Arguments) override { Refuse(); }
  tsql::Value DatabaseProperty(TextView, TextView) override { Refuse(); }
  tsql::Value DatabaseAccess(TextView) override { Refuse(); }
  tsql::Value ObjectProperty(LONG, TextView) override { Refuse(); }

 private:
  [[noreturn]] static void Refuse() { tsql::Refuse(L"Tej funkcji nie można wyliczyć na serwerze."); }
};

tsql::Value ArgumentOf(FunctionCallInfo fcinfo, int index) {
  if (PG_ARGISNULL(index)) return {};
  const Datum datum = PG_GETARG_DATUM(index);
  switch (get_fn_expr_argtype(fcinfo->flinfo, index)) {
    case INT8OID:
      return std::int64_t{DatumGetInt64(datum)};
    case INT4OID:
      return std::int64_t{DatumGetInt32(datum)};
    case BOOLOID:
      return std::int64_t{DatumGetBool(datum)};
    case FLOAT8OID:
      return DatumGetFloat8(datum);
    case UNKNOWNOID:
      return base::FromGeneralizedUtf8(DatumGetCString(datum));
    case BYTEAOID: {
      const std::string_view bytes = View(DatumGetByteaPP(datum));
      return Bytes(bytes.begin(), bytes.end());
    }
    default:
      // tsql_text, or any other text.
      return base::FromGeneralizedUtf8(View(DatumGetTextPP(datum)));
  }
}

text* TextOf(std::string_view bytes) {
  auto* const value = static_cast<text*>(palloc(VARHDRSZ + bytes.size()));
  SET_VARSIZE(value, VARHDRSZ + bytes.size());
  std::memcpy(VARDATA(value), bytes.data(), bytes.size());
  return value;
}

// The call that `name` stands for, parsed once for each place where the statement calls it.
const tsql::Call& CallOf(FunctionCallInfo fcinfo) {
  if (!fcinfo->flinfo->fn_extra) {
    const std::optional<tsql::Call> call = tsql::ParseCallName(View(PG_GETARG_TEXT_PP(0)));
    if (!call) tsql::Refuse(L"Nieznane wywołanie funkcji na serwerze.");
    void* const place = MemoryContextAlloc(fcinfo->flinfo->fn_mcxt, sizeof(tsql::Call));
    fcinfo->flinfo->fn_extra = new (place) tsql::Call(*call);
  }
  return *static_cast<const tsql::Call*>(fcinfo->flinfo->fn_extra);
}

enum class Returns { kInteger, kReal, kText, kBytes };

Datum Call(FunctionCallInfo fcinfo, Returns returns) {
  bool is_null = false;
  const Datum result = Guarded([&]() -> Datum {
    static NoSession no_session;
    const tsql::Call& call = CallOf(fcinfo);
    std::vector<tsql::Value> arguments;
    for (int i = 1; i < PG_NARGS(); ++i) arguments.push_back(ArgumentOf(fcinfo, i));
    const tsql::Value value = tsql::Invoke(call, arguments, no_session);
    if ((is_null = value.is_null())) return 0;
    switch (returns) {
      case Returns::kInteger:
        return Int64GetDatum(value.is_real() ? static_cast<std::int64_t>(value.real()) : value.integer());
      case Returns::kReal:
        return Float8GetDatum(value.is_integer() ? static_cast<double>(value.integer()) : value.real());
      case Returns::kText:
        return PointerGetDatum(TextOf(base::ToGeneralizedUtf8(value.text())));
      case Returns::kBytes:
        return PointerGetDatum(
            TextOf({reinterpret_cast<const char*>(value.bytes().data()), value.bytes().size()}));
    }
    return 0;
  });
  if (is_null) PG_RETURN_NULL();
  return result;
}

// T-SQL's + of texts, which the server's || would be but for the halves of a surrogate pair: those that
// meet where two texts are joined become their character. Strict: a null argument gives null.
Datum Concatenate(FunctionCallInfo fcinfo) {
  return Guarded([&] {
    std::string joined;
    for (int i = 0; i < PG_NARGS(); ++i) base::AppendGeneralizedUtf8(joined, View(PG_GETARG_TEXT_PP(i)));
    return PointerGetDatum(TextOf(joined));
  });
}

}  // namespace

// As the interpreter tells the failure of a function that it computes itself.
Failure CurrentFailure() noexcept {
  try {
    const tsql::Error error = tsql::CurrentError();
    return {pstrdup(base::ToUtf8(error.Description()).c_str()), static_cast<unsigned>(error.Info().code)};
  } catch (...) {
    return {pstrdup(""), static_cast<unsigned>(E_OUTOFMEMORY)};
  }
}

void Raise(const Failure& failure) {
  ereport(ERROR,
          (errcode(kLayerFailure), errmsg("%s", failure.message), errdetail("tsql:%08X", failure.code)));
  pg_unreachable();
}

}  // namespace extension

extern "C" {

PG_FUNCTION_INFO_V1(tsql_call_int);
PG_FUNCTION_INFO_V1(tsql_call_real);
PG_FUNCTION_INFO_V1(tsql_call_text);
PG_FUNCTION_INFO_V1(tsql_call_bytes);
PG_FUNCTION_INFO_V1(tsql_concat);

Datum tsql_call_int(PG_FUNCTION_ARGS) { return extension::Call(fcinfo, extension::Returns::kInteger); }
Datum tsql_call_real(PG_FUNCTION_ARGS) { return extension::Call(fcinfo, extension::Returns::kReal); }
Datum tsql_call_text(PG_FUNCTION_ARGS) { return extension::Call(fcinfo, extension::Returns::kText); }
Datum tsql_call_bytes(PG_FUNCTION_ARGS) { return extension::Call(fcinfo, extension::Returns::kBytes); }
Datum tsql_concat(PG_FUNCTION_ARGS) { return extension::Concatenate(fcinfo); }

}  // extern "C"
