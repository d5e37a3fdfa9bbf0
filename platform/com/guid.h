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
  consteval GUID(const char (&text)[kForm.size() + 1]) {
    for (std::size_t i = 0; i < kForm.size(); ++i) {
      if (!Take(i, text[i])) throw "malformed GUID";
    }
  }

  static std::optional<GUID> Parse(TextView text) {
    if (text.size() != kForm.size()) return std::nullopt;
    GUID id;
    for (std::size_t i = 0; i < kForm.size(); ++i) {
      if (!id.Take(i, text[i])) return std::nullopt;
    }
    return id;
  }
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

  // False when the character does not belong at that position of the form.
  constexpr bool Take(std::size_t position, wchar_t c) {
    if (kForm[position] != 'x') return c == kForm[position];
    const int digit = HexDigit(c);
    high = high << 4 | low >> 60;
    low = low << 4 | static_cast<std::uint64_t>(digit);
    return digit >= 0;
  }
};

using IID = GUID;
using CLSID = GUID;

inline constexpr GUID GUID_NULL;
inline constexpr CLSID CLSID_NULL;
