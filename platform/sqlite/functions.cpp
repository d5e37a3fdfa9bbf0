#include "platform/sqlite/functions.h"

#include "platform/base/encoding.h"
#include "platform/tsql/values/call_name.h"
#include "platform/tsql/values/collation.h"
#include "platform/tsql/values/failure.h"

namespace sqlite {
namespace {

constexpr std::string_view kPrefix = "tsql ";

struct Registration {
  Handle& handle;
  tsql::Call call;
  // The bytes of the last text result, kept for the next one: SQLite copies them at once.
  std::string text;
};

void SetResult(sqlite3_context* context, const tsql::Value& value, std::string& text) {
  if (value.is_integer()) return sqlite3_result_int64(context, value.integer());
  if (value.is_null()) return sqlite3_result_null(context);
  if (value.is_real()) return sqlite3_result_double(context, value.real());
  if (value.is_text()) {
    base::AssignGeneralizedUtf8(text, value.text());
    return sqlite3_result_text64(context, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  }
  if (value.bytes().empty()) return sqlite3_result_zeroblob(context, 0);
  sqlite3_result_blob64(context, value.bytes().data(), value.bytes().size(), SQLITE_TRANSIENT);
}

void Compute(sqlite3_context* context, int count, sqlite3_value** given) {
  Registration& use = *static_cast<Registration*>(sqlite3_user_data(context));
  use.handle.Compute(context, [&] {
    std::array<tsql::Value, 3> few;
    std::vector<tsql::Value> many(count > std::ssize(few) ? count : 0);
    const std::span<tsql::Value> arguments(many.empty() ? few.data() : many.data(), count);
    for (int i = 0; i < count; ++i) arguments[i] = ValueOf(given[i]);
    SetResult(context, Invoke(use.call, std::span<const tsql::Value>(arguments), use.handle.environment()),
              use.text);
  });
}

Handle& HandleOf(sqlite3_context* context) { return *static_cast<Handle*>(sqlite3_user_data(context)); }

void RefuseNull(sqlite3_context* context, int, sqlite3_value** given) {
  HandleOf(context).Compute(
      context, [&] { tsql::Fail(DB_E_INTEGRITYVIOLATION, kNullRefused, ValueOf(given[0]).text()); });
}

void TakeSingle(sqlite3_context* context, int, sqlite3_value** given) {
  HandleOf(context).Compute(context, [&] {
    auto* const kept = static_cast<sqlite3_value**>(sqlite3_aggregate_context(context, sizeof(void*)));
    if (kept && *kept) tsql::Refuse(L"Podzapytanie zwróciło więcej niż jedną wartość.");
    if (!kept || !(*kept = sqlite3_value_dup(given[0]))) throw std::bad_alloc();
  });
}

void GiveSingle(sqlite3_context* context) {
  auto* const kept = static_cast<sqlite3_value**>(sqlite3_aggregate_context(context, 0));
  if (!kept || !*kept) return;
  sqlite3_result_value(context, *kept);
  sqlite3_value_free(*kept);
}

// T-SQL's + of texts, which SQLite's || would be but for the halves of a surrogate pair: those that meet
// where two texts are joined become their character.
void Concatenate(sqlite3_context* context, int count, sqlite3_value** given) {
  std::string joined;
  for (int i = 0; i < count; ++i) {
    if (sqlite3_value_type(given[i]) == SQLITE_NULL) return sqlite3_result_null(context);
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(given[i]));
    const auto size = static_cast<std::size_t>(sqlite3_value_bytes(given[i]));
    if (!text && size > 0) return sqlite3_result_error_nomem(context);
    base::AppendGeneralizedUtf8(joined, {text ? text : "", size});
  }
  sqlite3_result_text64(context, joined.data(), joined.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

int Collate(void*, int left_size, const void* left, int right_size, const void* right) {
  return tsql::CompareUtf8({static_cast<const char*>(left), static_cast<std::size_t>(left_size)},
                           {static_cast<const char*>(right), static_cast<std::size_t>(right_size)});
}

std::optional<tsql::Call> ParseCall(const std::string& name) {
  return name.starts_with(kPrefix) ? tsql::ParseCallName(std::string_view(name).substr(kPrefix.size()))
                                   : std::nullopt;
}

}  // namespace

void RegisterBasics(Handle& handle) {
  sqlite3* const database = handle.get();
  const bool failed = sqlite3_create_collation(database, "tsql", SQLITE_UTF8, nullptr, Collate) ||
                      sqlite3_create_function(database, "tsql_single", 1, SQLITE_UTF8, &handle, nullptr,
                                              TakeSingle, GiveSingle) ||
                      sqlite3_create_function(database, "tsql_concat", -1,
                                              SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                              Concatenate, nullptr, nullptr) ||
                      sqlite3_create_function(database, "tsql_refuse_null", 1, SQLITE_UTF8, &handle,
                                              RefuseNull, nullptr, nullptr);
  if (failed) throw std::bad_alloc();
}

std::string FunctionName(const tsql::Call& call) { return std::string(kPrefix) + tsql::CallName(call); }

bool RegisterMissingFunction(Handle& handle, std::string_view error) {
  if (!error.starts_with("no such function: tsql ") && !error.starts_with("unknown function: tsql "))
    return false;
  error = error.substr(error.find(kPrefix));
  const std::string name(error.substr(0, error.find('(')));
  const std::optional<tsql::Call> call = ParseCall(name);
  if (!call) return false;
  // SQLite computes a deterministic call of constants once per run, which suits GETDATE and @@spid too.
  const int flags = SQLITE_UTF8 | (call->function->varies ? 0 : SQLITE_DETERMINISTIC);
  return sqlite3_create_function_v2(handle.get(), name.c_str(), -1, flags,
                                    new Registration{handle, *call, {}}, Compute, nullptr, nullptr,
                                    [](void* data) { delete static_cast<Registration*>(data); }) == SQLITE_OK;
}

}  // namespace sqlite
