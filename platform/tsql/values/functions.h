#pragma once

#include <optional>
#include <span>

#include "platform/tsql/values/value.h"

// Operators, conversions and built-in functions. The interpreter and the engine both compute them here,
// so that they cannot disagree.
namespace tsql {

struct Function;

// A function together with the types that the binder settled for one use of it.
struct Call {
  const Function* function = nullptr;
  Type result;
  // Of the first two arguments.
  Type first;
  Type second;

  bool operator==(const Call&) const = default;
};

enum class SessionFact {
  kSpid,
  kRowCount,
  kLockTimeout,
  kTransactionCount,
  kIdentity,
  kScopeIdentity,
  kErrorNumber,
  kErrorMessage,
  kDatabase,
  kServer,
};

// What functions may ask of the session that runs them.
class Environment {
 public:
  virtual Value Fact(SessionFact fact) = 0;
  // Null when there is no such object. `type` is a code such as "U" or "P", or empty for any.
  virtual Value ObjectId(TextView name, TextView type) = 0;
  virtual Value CallFunction(TextView name, std::span<const Value> arguments) = 0;
  // Null when there is no such database, or no such property.
  virtual Value DatabaseProperty(TextView database, TextView property) = 0;
  // 1 when the session may use the database, 0 when not, null when there is no such database.
  virtual Value DatabaseAccess(TextView database) = 0;
  // Null when there is no such object in the current database, or no such property.
  virtual Value ObjectProperty(LONG id, TextView property) = 0;

 protected:
  ~Environment() = default;
};

struct Invocation {
  const Call& call;
  std::span<const Value> arguments;
  Environment& environment;

  const CString& text(std::size_t index) const { return arguments[index].text(); }
  std::int64_t integer(std::size_t index) const { return arguments[index].integer(); }
  std::int64_t IntegerOr(std::size_t index, std::int64_t fallback) const {
    return index < arguments.size() ? integer(index) : fallback;
  }
};

struct Function {
  // The type of the first argument; a text or binary one of any length; a whole number of that type; the
  // type of the last argument.
  enum class Returns { kFixed, kTypeOfFirst, kPartOfFirst, kWholeOfFirst, kTypeOfLast };

  // In upper case. Operators and what only the binder calls have names that SQL cannot spell.
  TextView name;
  // A letter for each parameter, which says what types it takes (binding/arguments.cpp): t text, c text
  // as it stands, s text or binary, i int, l bigint, n number, f float, d datetime, D date, a anything,
  // p a date part and so on. Those after a bar are optional.
  std::string_view parameters;
  Type result;
  Value (*run)(const Invocation&);
  Returns returns = Returns::kFixed;
  // Otherwise a null argument gives null.
  bool takes_null = false;
  // Gives another value at every call, even within one statement.
  bool varies = false;
};

// Ignores case. Null when there is none.
const Function* FindFunction(TextView name);
Value Invoke(const Call& call, std::span<const Value> arguments, Environment& environment);

// The number by which the date functions know a part such as "year" or "dd".
std::optional<int> FindDatePart(TextView name);

std::span<const Function> NumberFunctions();
std::span<const Function> TextFunctions();
std::span<const Function> DateFunctions();
std::span<const Function> CatalogFunctions();

}  // namespace tsql
