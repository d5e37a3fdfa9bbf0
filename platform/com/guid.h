#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/base/types.h"

struct GUID {
  static constexpr std::string_view kForm = "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}";

  constexpr GUID() = default;
  // A malformed literal does not compile.
  consteval GUID(const char (&text)[kForm.size() + 1]) : GUID(Read(std::string_view(text)).value()) {}

  static std::optional<GUID> Parse(TextView text) { return Read(text); }
  // In braces and upper case.
  CString ToText() const;

  constexpr auto operator<=>(const GUID&) const = default;

  std::uint64_t high = 0;
  std::uint64_t low = 0;

 private:
  static constexpr int HexDigit(wchar_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  }

  template <class Char>
  static constexpr std::optional<GUID> Read(std::basic_string_view<Char> text) {
    if (text.size() != kForm.size()) return std::nullopt;
    GUID id;
    for (std::size_t i = 0; i < kForm.size(); ++i) {
      if (kForm[i] != 'x') {
        if (text[i] != kForm[i]) return std::nullopt;
        continue;
      }
      const int digit = HexDigit(text[i]);
      if (digit < 0) return std::nullopt;
      id.high = id.high << 4 | id.low >> 60;
      id.low = id.low << 4 | static_cast<std::uint64_t>(digit);
    }
    return id;
  }
};

using IID = GUID;
using CLSID = GUID;

inline constexpr GUID GUID_NULL;
inline constexpr CLSID CLSID_NULL;
