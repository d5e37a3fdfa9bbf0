#include "platform/sqlite/handle.h"

#include <atomic>
#include <cstdlib>
#include <thread>

#include "platform/base/encoding.h"
#include "platform/base/scope_exit.h"
#include "platform/sqlite/file_failure.h"
#include "platform/sqlite/functions.h"
#include "platform/tsql/binding/typing.h"
#include "platform/tsql/engine.h"
#include "platform/tsql/values/failure.h"

namespace sqlite {
namespace {

std::atomic<std::int64_t> statements_run{0};

using tsql::Fail;

// Some releases of SQLite put a Bloom filter before a join and hash texts by their length, whatever the
// collation. The join then loses the rows that differ only in trailing blanks.
void DisableBloomFilters(sqlite3* database) {
  constexpr unsigned kBloomFilterOptimization = 0x00080000;
  sqlite3_test_control(SQLITE_TESTCTRL_OPTIMIZATIONS, database, kBloomFilterOptimization);
}

// With this variable set, SQLite returns the rows of every query without an ORDER BY the other way round,
// so that a test run shows what relies on an order that nobody asked for.
constexpr char kReverseUnorderedVariable[] = "KALVERO_REVERSE_UNORDERED_SELECTS";

bool ReversesUnorderedSelects() {
  const char* value = std::getenv(kReverseUnorderedVariable);
  return value && *value && std::string_view(value) != "0";
}

// SQLite's texts read "what: names".
[[noreturn]] void RaiseViolation(int code, const CString& message) {
  const std::size_t colon = message.find(L": ");
  const CString names = colon == CString::npos ? message : message.substr(colon + 2);
  switch (code) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
      Fail(DB_E_ERRORSINCOMMAND, tsql::kKeyTaken, names);
    case SQLITE_CONSTRAINT_NOTNULL:
      Fail(DB_E_INTEGRITYVIOLATION, kNullRefused, names);
    case SQLITE_CONSTRAINT_FOREIGNKEY:
      Fail(DB_E_INTEGRITYVIOLATION, kForeignKeyBroken);
    default:
      if (names == kIdentityCheck) Fail(DB_E_DATAOVERFLOW, L"Wyczerpano wartości kolumny IDENTITY.");
      Fail(DB_E_INTEGRITYVIOLATION, kCheckBroken, names);
  }
}

// Whether `bytes` spell `text` in ASCII, as generalized UTF-8 spells a text of ASCII alone.
bool IsAsciiOf(std::string_view bytes, TextView text) {
  if (bytes.size() != text.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] >= 0x80 || text[i] < 0 || static_cast<unsigned char>(bytes[i]) != text[i]) return false;
  }
  return true;
}

}  // namespace

Handle::Handle(const std::filesystem::path& file, bool create, const WaitLimit& limit,
               tsql::Environment* environment)
    : file_(file), limit_(limit), environment_(environment) {
  const int flags =
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE | (create ? SQLITE_OPEN_CREATE : 0);
  sqlite3* opened = nullptr;
  const int code = sqlite3_open_v2(file.c_str(), &opened, flags, nullptr);
  database_.reset(opened);
  if (code != SQLITE_OK) Raise(code);
  sqlite3_busy_handler(opened, OnBusy, this);
  // A quoted name that is no column must not pass for a text.
  sqlite3_db_config(opened, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(opened, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  sqlite3_db_config(opened, SQLITE_DBCONFIG_ENABLE_FKEY, 1, nullptr);
  DisableBloomFilters(opened);
  RegisterBasics(*this);
  if (ReversesUnorderedSelects()) Execute("PRAGMA reverse_unordered_selects=ON");
}

int Handle::OnBusy(void* self, int attempts) {
  Handle& handle = *static_cast<Handle*>(self);
  const auto now = std::chrono::steady_clock::now();
  if (attempts == 0) handle.waiting_since_ = now;
  if (handle.limit_.time.count() >= 0 && now - handle.waiting_since_ >= handle.limit_.time) return 0;
  // Short naps: a busy writer leaves only short gaps.
  std::this_thread::sleep_for(std::chrono::microseconds(std::min(100 * (attempts + 1), 2000)));
  return 1;
}

StatementPtr Handle::Prepare(const std::string& sql, bool follows_schema) {
  const auto prepare = follows_schema ? sqlite3_prepare_v2 : sqlite3_prepare;
  while (true) {
    sqlite3_stmt* statement = nullptr;
    const int code = prepare(get(), sql.c_str(), static_cast<int>(sql.size() + 1), &statement, nullptr);
    if (code == SQLITE_OK) return StatementPtr(statement);
    if (!RegisterMissingFunction(*this, sqlite3_errmsg(get()))) Raise(code);
  }
}

void Handle::Bind(sqlite3_stmt* statement, int number, const tsql::Value& value) {
  int code = SQLITE_OK;
  if (value.is_integer()) {
    code = sqlite3_bind_int64(statement, number, value.integer());
  } else if (value.is_text()) {
    const std::string text = base::ToGeneralizedUtf8(value.text());
    code = sqlite3_bind_text64(statement, number, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  } else if (value.is_null()) {
    code = sqlite3_bind_null(statement, number);
  } else if (value.is_real()) {
    code = sqlite3_bind_double(statement, number, value.real());
  } else if (const Bytes& bytes = value.bytes(); bytes.empty()) {
    code = sqlite3_bind_zeroblob(statement, number, 0);
  } else {
    code = sqlite3_bind_blob64(statement, number, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
  }
  if (code != SQLITE_OK) Raise(code);
}

void Handle::Bind(sqlite3_stmt* statement, int number, const tsql::Value& value, Bound& bound) {
  using Kind = Bound::Kind;
  const Kind kind = value.is_integer() ? Kind::kInteger
                    : value.is_null()  ? Kind::kNull
                    : value.is_text()  ? Kind::kText
                                       : Kind::kUnknown;
  if (kind == bound.kind) {
    if (kind == Kind::kNull) return;
    if (kind == Kind::kInteger && bound.integer == value.integer()) return;
    if (kind == Kind::kText && IsAsciiOf(bound.text, value.text())) return;
  }
  // Until it is bound, the parameter holds what nobody knows.
  bound.kind = Kind::kUnknown;
  if (kind == Kind::kInteger) {
    // Most parameters that change are keys.
    const int code = sqlite3_bind_int64(statement, number, value.integer());
    if (code != SQLITE_OK) Raise(code);
  } else if (kind != Kind::kText) {
    Bind(statement, number, value);
  } else {
    base::AssignGeneralizedUtf8(bound.text, value.text());
    const int code = sqlite3_bind_text64(statement, number, bound.text.data(), bound.text.size(),
                                         SQLITE_STATIC, SQLITE_UTF8);
    if (code != SQLITE_OK) Raise(code);
  }
  if (kind == Kind::kInteger) bound.integer = value.integer();
  bound.kind = kind;
}

bool Handle::Step(sqlite3_stmt* statement) {
  if (write_guard_ && !sqlite3_stmt_readonly(statement)) {
    std::function<void()> check = std::exchange(write_guard_, nullptr);
    base::ScopeExit keep([&] { write_guard_ = std::move(check); });
    check();
    keep.Dismiss();
  }
  const int stepped = sqlite3_step(statement);
  if (stepped == SQLITE_ROW) return true;
  const int reset = sqlite3_reset(statement);
  if (stepped == SQLITE_DONE && reset == SQLITE_OK) return false;
  Raise(reset == SQLITE_OK ? stepped : reset);
}

void Handle::Finish(sqlite3_stmt* statement) {
  const int reset = sqlite3_reset(statement);
  if (reset != SQLITE_OK) Raise(reset);
}

std::vector<Handle::Row> Handle::Fetch(sqlite3_stmt* statement, std::span<const tsql::Value> parameters) {
  CountStatement();
  const base::ScopeExit reset([&] { sqlite3_reset(statement); });
  for (int i = 0; i < std::ssize(parameters); ++i) Bind(statement, i + 1, parameters[i]);
  std::vector<Row> rows;
  while (Step(statement)) {
    Row& row = rows.emplace_back();
    for (int i = 0; i < sqlite3_column_count(statement); ++i)
      row.push_back(ValueOf(sqlite3_column_value(statement, i)));
  }
  return rows;
}

std::vector<Handle::Row> Handle::Execute(const std::string& sql, std::span<const tsql::Value> parameters) {
  return Fetch(Prepare(sql, true).get(), parameters);
}

std::vector<Handle::Row> Handle::Query(const std::string& sql, std::span<const tsql::Value> parameters) {
  StatementPtr& statement = kept_[sql];
  if (!statement) statement = Prepare(sql, true);
  return Fetch(statement.get(), parameters);
}

void Handle::Raise(int code) {
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  const CString message = base::FromUtf8(get() ? sqlite3_errmsg(get()) : sqlite3_errstr(code));
  const CString file = base::FromUtf8(file_.native());
  switch (code & 0xFF) {
    case SQLITE_SCHEMA:
    // A function that the statement called has made its table variable.
    case SQLITE_ABORT:
      throw tsql::StalePlan();
    case SQLITE_CONSTRAINT:
      RaiseViolation(code, message);
    case SQLITE_BUSY:
      Fail(limit_.code, L"Upłynął czas oczekiwania: bazę danych zajmuje inna sesja.");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      Fail(STG_E_DOCFILECORRUPT, L"Plik bazy danych %ls jest uszkodzony.", file);
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
      RaiseFileFailure(code, sqlite3_system_errno(get()), file_);
    case SQLITE_NOMEM:
      throw std::bad_alloc();
    default:
      if (message == L"parser stack overflow") tsql::plan::TooComplex();
      if (message.starts_with(L"foreign key mismatch")) {
        tsql::Refuse(L"Klucz obcy musi wskazywać klucz główny lub unikatowy.");
      }
      if (message == L"integer overflow") Fail(DB_E_DATAOVERFLOW, L"Przepełnienie arytmetyczne w sumie.");
      tsql::Refuse(L"Baza danych nie może wykonać polecenia (%ls).", message);
  }
}

std::int64_t StatementsRun() { return statements_run.load(std::memory_order_relaxed); }

void CountStatement() { statements_run.fetch_add(1, std::memory_order_relaxed); }

tsql::Value ValueOf(sqlite3_value* value) {
  switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
      return static_cast<std::int64_t>(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
      return sqlite3_value_double(value);
    case SQLITE_TEXT: {
      // As bytes, which SQLite hands over where they lie, where as a text it would first copy them to end
      // them with a nul.
      const auto* text = static_cast<const char*>(sqlite3_value_blob(value));
      return base::FromGeneralizedUtf8({text, static_cast<std::size_t>(sqlite3_value_bytes(value))});
    }
    case SQLITE_BLOB: {
      const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_value_blob(value));
      return Bytes(bytes, bytes + sqlite3_value_bytes(value));
    }
    default:
      return {};
  }
}

}  // namespace sqlite
