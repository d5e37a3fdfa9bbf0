#include "platform/vbscript/library/library.h"

#include <algorithm>
#include <unordered_map>

#include "platform/base/text.h"

namespace vbscript {
namespace {

constexpr std::pair<TextView, TextView> kTextConstants[] = {
    {L"vbCr", L"\r"},
    {L"vbLf", L"\n"},
    {L"vbCrLf", L"\r\n"},
    {L"vbNewLine", L"\r\n"},
    {L"vbTab", L"\t"},
    {L"vbNullString", L""},
    {L"vbNullChar", TextView(L"\0", 1)},
    {L"vbFormFeed", L"\f"},
    {L"vbVerticalTab", L"\v"},
};

constexpr std::pair<TextView, LONG> kNumberConstants[] = {
    {L"vbObjectError", com::Code(0x80040000)},
    {L"vbTrue", -1},
    {L"vbFalse", 0},
    {L"vbUseDefault", -2},
    {L"vbBinaryCompare", 0},
    {L"vbTextCompare", 1},
    {L"vbDatabaseCompare", 2},

    {L"vbOKOnly", 0},
    {L"vbOKCancel", 1},
    {L"vbAbortRetryIgnore", 2},
    {L"vbYesNoCancel", 3},
    {L"vbYesNo", 4},
    {L"vbRetryCancel", 5},
    {L"vbCritical", 16},
    {L"vbQuestion", 32},
    {L"vbExclamation", 48},
    {L"vbInformation", 64},
    {L"vbDefaultButton1", 0},
    {L"vbDefaultButton2", 256},
    {L"vbDefaultButton3", 512},
    {L"vbDefaultButton4", 768},
    {L"vbApplicationModal", 0},
    {L"vbSystemModal", 4096},
    {L"vbOK", 1},
    {L"vbCancel", 2},
    {L"vbAbort", 3},
    {L"vbRetry", 4},
    {L"vbIgnore", 5},
    {L"vbYes", 6},
    {L"vbNo", 7},

    {L"vbEmpty", VT_EMPTY},
    {L"vbNull", VT_NULL},
    {L"vbInteger", VT_I2},
    {L"vbLong", VT_I4},
    {L"vbSingle", VT_R4},
    {L"vbDouble", VT_R8},
    {L"vbCurrency", VT_CY},
    {L"vbDate", VT_DATE},
    {L"vbString", VT_BSTR},
    {L"vbObject", VT_DISPATCH},
    {L"vbError", VT_ERROR},
    {L"vbBoolean", VT_BOOL},
    {L"vbVariant", 12},
    {L"vbDataObject", VT_UNKNOWN},
    {L"vbDecimal", 14},
    {L"vbByte", VT_UI1},
    {L"vbArray", 8192},

    {L"vbUseSystemDayOfWeek", 0},
    {L"vbSunday", 1},
    {L"vbMonday", 2},
    {L"vbTuesday", 3},
    {L"vbWednesday", 4},
    {L"vbThursday", 5},
    {L"vbFriday", 6},
    {L"vbSaturday", 7},
    {L"vbUseSystem", 0},
    {L"vbFirstJan1", 1},
    {L"vbFirstFourDays", 2},
    {L"vbFirstFullWeek", 3},
    {L"vbGeneralDate", 0},
    {L"vbLongDate", 1},
    {L"vbShortDate", 2},
    {L"vbLongTime", 3},
    {L"vbShortTime", 4},
};

// These are Long even where an Integer would hold them.
constexpr std::pair<TextView, LONG> kLongConstants[] = {
    {L"vbMsgBoxHelpButton", 16384}, {L"vbMsgBoxSetForeground", 65536},
    {L"vbMsgBoxRight", 524288},     {L"vbMsgBoxRtlReading", 1048576},

    {L"vbBlack", 0x000000},         {L"vbRed", 0x0000FF},
    {L"vbGreen", 0x00FF00},         {L"vbYellow", 0x00FFFF},
    {L"vbBlue", 0xFF0000},          {L"vbMagenta", 0xFF00FF},
    {L"vbCyan", 0xFFFF00},          {L"vbWhite", 0xFFFFFF},
};

template <class Value>
const Value* Find(const std::unordered_map<CString, Value>& table, const CString& key) {
  const auto found = table.find(key);
  return found == table.end() ? nullptr : &found->second;
}

}  // namespace

std::size_t Arguments::Size(std::size_t i, LONG least) const {
  const LONG size = Long(i);
  Require(size >= least, Fault::kInvalidArgument);
  return static_cast<std::size_t>(size);
}

Variant Function::Call(std::span<Variant> args, Site& site, RandomNumbers& random) const {
  Require(args.size() >= least_arguments && args.size() <= most_arguments, Fault::kArgumentCount, name);
  if (takes == Takes::kValues) {
    for (Variant& arg : args) arg = ValueOf(std::move(arg));
  }
  for (std::size_t i = 0; null_refused != kNullInNone && i < args.size(); ++i) {
    Require(!(args[i].IsNull() && (null_refused & (1u << i))), Fault::kInvalidNull, name);
  }
  bool gives_null = false;
  for (std::size_t i = 0; null_results != kNullInNone && i < args.size(); ++i) {
    if (!args[i].IsNull()) continue;
    Require(null_results & (1u << i), Fault::kInvalidNull, name);
    gives_null = true;
  }
  if (!gives_null) return body(Arguments(args, site, random));
  // The other arguments are checked all the same: a bad position or option is an error beside a Null.
  std::vector<Variant> checked(args.begin(), args.end());
  for (Variant& arg : checked) {
    if (arg.IsNull()) arg = Variant();
  }
  body(Arguments(checked, site, random));
  return Variant::Null();
}

const Function* FindFunction(const CString& key) {
  static const auto table = [] {
    std::unordered_map<CString, Function> functions;
    for (const auto& group :
         {TextFunctions(), NumberFunctions(), DateFunctions(), TypeFunctions(), SiteFunctions()}) {
      for (const Function& function : group) functions.emplace(base::Upper(function.name), function);
    }
    return functions;
  }();
  return Find(table, key);
}

const Variant* FindConstant(const CString& key) {
  static const auto table = [] {
    std::unordered_map<CString, Variant> constants;
    for (const auto& [name, text] : kTextConstants) constants.emplace(base::Upper(name), text);
    for (const auto& [name, number] : kNumberConstants)
      constants.emplace(base::Upper(name), WholeNumber(number));
    for (const auto& [name, number] : kLongConstants) constants.emplace(base::Upper(name), number);
    return constants;
  }();
  return Find(table, key);
}

}  // namespace vbscript
