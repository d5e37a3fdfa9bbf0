#pragma once

#include <span>
#include <vector>

#include "platform/vbscript/errors.h"
#include "platform/vbscript/library/random_numbers.h"
#include "platform/vbscript/runtime/values.h"
#include "platform/vbscript/site.h"

// The built-in functions and constants.
namespace vbscript {

// The arguments of a built-in function, converted on request.
class Arguments {
 public:
  Arguments(std::span<const Variant> values, Site& site, RandomNumbers& random)
      : values_(values), site_(site), random_(random) {}

  std::span<const Variant> all() const { return values_; }
  Site& site() const { return site_; }
  RandomNumbers& random() const { return random_; }
  const Variant& operator[](std::size_t i) const { return values_[i]; }
  bool Has(std::size_t i) const { return i < values_.size() && !values_[i].IsMissing(); }

  CString Text(std::size_t i) const { return TextOf(values_[i]); }
  LONG Long(std::size_t i) const { return LongOf(values_[i]); }
  double Double(std::size_t i) const { return NumberOf(values_[i]).ToDouble(); }
  base::DateTime Date(std::size_t i) const { return DateOf(values_[i]); }
  // For the date's parts and its text.
  base::DateTime ShownDate(std::size_t i) const { return vbscript::ShownDate(Date(i)); }
  CString TextOr(std::size_t i, TextView fallback) const { return Has(i) ? Text(i) : CString(fallback); }
  LONG LongOr(std::size_t i, LONG fallback) const { return Has(i) ? Long(i) : fallback; }
  // A length or a position; one below `least` is an invalid argument.
  std::size_t Size(std::size_t i, LONG least = 0) const;

 private:
  std::span<const Variant> values_;
  Site& site_;
  RandomNumbers& random_;
};

struct Function {
  // What the body is given.
  enum class Takes {
    kValues,  // Objects are replaced by their default members.
    kAnything,
  };
  // The arguments, one bit each from the first, in which a Null makes the result Null without a call.
  // In a function that has any, a Null in another argument is error 94 before that.
  using NullArguments = unsigned;
  static constexpr NullArguments kNullInNone = 0;
  static constexpr NullArguments kNullInFirst = 1 << 0;
  static constexpr NullArguments kNullInSecond = 1 << 1;
  static constexpr NullArguments kNullInThird = 1 << 2;
  static constexpr NullArguments kNullInAll = ~0u;

  Variant Call(std::span<Variant> args, Site& site, RandomNumbers& random) const;

  TextView name;
  std::size_t least_arguments;
  std::size_t most_arguments;
  Variant (*body)(const Arguments&);
  NullArguments null_results = kNullInNone;
  Takes takes = Takes::kValues;
  // The arguments in which a Null is error 94 before anything else is looked at.
  NullArguments null_refused = kNullInNone;
  // Called as a statement, it is error 458.
  bool gives_only = false;
};

// What Timer gives, to the hundredth of a second.
float SecondsSinceMidnight();

// By name in upper case; null when there is none.
const Function* FindFunction(const CString& key);
const Variant* FindConstant(const CString& key);

std::vector<Function> TextFunctions();
std::vector<Function> NumberFunctions();
std::vector<Function> DateFunctions();
std::vector<Function> TypeFunctions();
std::vector<Function> SiteFunctions();

}  // namespace vbscript
