#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// `long` is 64 bits here; ids, counts and codes are 32 bits wide in the database and in stored data.
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using SHORT = std::int16_t;
using UINT = unsigned int;

// The one text type. A length or an index counts characters.
using CString = std::wstring;
using CStringW = CString;
using TextView = std::wstring_view;

using Bytes = std::vector<std::uint8_t>;
