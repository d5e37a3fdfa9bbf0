#pragma once

#include <array>
#include <concepts>
#include <span>
#include <type_traits>
#include <variant>

#include "platform/base/types.h"

namespace base {

// One value for a printf-style template. It refers to a text without owning it.
class FormatArg {
 public:
  using Value = std::variant<std::int64_t, double, wchar_t, TextView>;

  template <class T>
  requires std::integral<T> || std::is_enum_v<T> FormatArg(T number)
      : value_(static_cast<std::int64_t>(number)) {}
  FormatArg(double number) : value_(number) {}
  FormatArg(wchar_t character) : value_(character) {}
  FormatArg(const wchar_t* text) : value_(TextView(text ? text : L"")) {}
  FormatArg(const CString& text) : value_(TextView(text)) {}
  FormatArg(TextView text) : value_(text) {}

  const Value& value() const { return value_; }

 private:
  Value value_;
};

// Throws std::runtime_error when the template and the values do not agree.
CString FormatList(TextView pattern, std::span<const FormatArg> args);

// Type-safe printf: %ld and %d take any integer or enumerator, %ls and %s a text, %% is a per cent sign.
template <class... Args>
CString Format(TextView pattern, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  return FormatList(pattern, list);
}

}  // namespace base
