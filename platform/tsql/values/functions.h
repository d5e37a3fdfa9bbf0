#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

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

// The values that a function is given: either side by side, or each read where it is held, so that no
// variable's or constant's text is copied to be read.
class Arguments {
 public:
  Arguments(std::span<const Value> values) : values_(values.data()), size_(values.size()) {}
  Arguments(const std::vector<Value>& values) : Arguments(std::span<const Value>(values)) {}
  Arguments(std::span<const Value* const> held) : held_(held.data()), size_(held.size()) {}

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const Value& operator[](std::size_t index) const { return held_ ? *held_[index] : values_[index]; }
  // The first `count`, or those from `from` on.
  Arguments first(std::size_t count) const { return Arguments(*this, 0, count); }
  Arguments subspan(std::size_t from) const { return Arguments(*this, from, size_ - from); }
  bool AnyNull() const {
    if (!held_) return std::ranges::any_of(std::span(values_, size_), &Value::is_null);
    return std::ranges::any_of(std::span(held_, size_), [](const Value* value) { return value->is_null(); });
  }

 private:
  Arguments(const Arguments& whole, std::size_t from, std::size_t count)
      : values_(whole.values_ ? whole.values_ + from : nullptr),
        held_(whole.held_ ? whole.held_ + from : nullptr),
        size_(count) {}

  const Value* values_ = nullptr;
  const Value* const* held_ = nullptr;
  std::size_t size_;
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
  virtual Value CallFunction(TextView name, Arguments arguments) = 0;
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
  Arguments arguments;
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
Value Invoke(const Call& call, Arguments arguments, Environment& environment);

// The number by which the date functions know a part such as "year" or "dd".
std::optional<int> FindDatePart(TextView name);

std::span<const Function> NumberFunctions();
std::span<const Function> TextFunctions();
std::span<const Function> DateFunctions();
std::span<const Function> CatalogFunctions();

}  // namespace tsql
