#include <limits>
#include <map>

#include "platform/base/money.h"
#include "platform/base/text.h"
#include "platform/vbscript/library/library.h"
#include "platform/vbscript/runtime/instance.h"

namespace vbscript {
namespace {

constexpr std::size_t kMoneyDecimals = 4;

// A decimal number, with any number of decimals, rounded half to even. Nothing for any other text.
std::optional<base::Money> AmountOfText(const CString& text) {
  const std::size_t point = text.find_first_of(L".,");
  const std::size_t dropped_from = point == CString::npos ? text.size() : point + 1 + kMoneyDecimals;
  const TextView dropped = TextView(text).substr(std::min(dropped_from, text.size()));
  if (dropped.find_first_not_of(L"0123456789") != TextView::npos) return std::nullopt;
  const std::optional<base::Money> kept = base::Money::Parse(text.substr(0, dropped_from));
  if (!kept || dropped.empty()) return kept;
  const bool beyond_half = dropped.find_first_not_of(L'0', 1) != TextView::npos;
  const bool rounds_away =
      dropped[0] > L'5' || (dropped[0] == L'5' && (beyond_half || kept->scaled() % 2 != 0));
  if (!rounds_away) return kept;
  const auto last_place = base::Money::FromScaled(1);
  return base::Trim(text).starts_with(L'-') ? *kept - last_place : *kept + last_place;
}

template <VARTYPE kType>
Variant ToNumber(const Arguments& args) {
  // A Byte takes the bits of True.
  if (kType == VT_UI1 && args[0].vt() == VT_BOOL)
    return static_cast<std::uint8_t>(args[0].ToBool() ? 255 : 0);
  if (!IsText(args[0])) return NumberOf(args[0]).ChangeType(kType);
  const Variant text = NumberText(args[0].text());
  if (kType != VT_CY) return text.ChangeType(kType);
  // An amount is read from its text exactly, not through a floating-point number.
  const std::optional<base::Money> amount = AmountOfText(text.text());
  return amount ? Variant(*amount) : text.ChangeType(kType);
}

bool TextConverts(const Variant& value, VARTYPE type) {
  if (!IsText(value)) return false;
  try {
    value.ChangeType(type);
    return true;
  } catch (const _com_error&) {
    return false;
  }
}

// A text that is no date may be a number of days.
Variant ToDate(const Arguments& args) {
  if (IsText(args[0]) && !TextConverts(args[0], VT_DATE) && TextConverts(NumberText(args[0].text()), VT_R8)) {
    return NumberText(args[0].text()).ChangeType(VT_R8).ToDate();
  }
  return args.Date(0);
}

// What the tests of a value look at: an object's default member if it has one, else the object.
Variant Inspected(const Arguments& args) {
  if (!args[0].Query<IDispatch>()) return args[0];
  Variant value;
  const HRESULT result = ObjectOf(args[0])->Invoke(DISPID_VALUE, kGetOrCall, {}, &value);
  if (result == DISP_E_MEMBERNOTFOUND || result == DISP_E_BADPARAMCOUNT ||
      result == DISP_E_PARAMNOTOPTIONAL) {
    return args[0];
  }
  com::Check(result);
  return value;
}

Variant IsNumeric(const Arguments& args) {
  const Variant value = Inspected(args);
  if (IsText(value)) return TextConverts(NumberText(value.text()), VT_R8);
  return value.IsNumber() || value.IsEmpty() || value.vt() == VT_BOOL;
}

Variant IsDate(const Arguments& args) {
  const Variant value = Inspected(args);
  return value.vt() == VT_DATE || TextConverts(value, VT_DATE);
}

Variant TypeName(const Arguments& args) {
  static const std::map<VARTYPE, TextView> names{{VT_EMPTY, L"Empty"},     {VT_NULL, L"Null"},
                                                 {VT_UI1, L"Byte"},        {VT_I2, L"Integer"},
                                                 {VT_I4, L"Long"},         {VT_I8, L"LongLong"},
                                                 {VT_R4, L"Single"},       {VT_R8, L"Double"},
                                                 {VT_CY, L"Currency"},     {VT_DATE, L"Date"},
                                                 {VT_BSTR, L"String"},     {VT_BOOL, L"Boolean"},
                                                 {VT_ERROR, L"Error"},     {VT_DISPATCH, L"Object"},
                                                 {VT_UNKNOWN, L"Unknown"}, {VT_ARRAY_VARIANT, L"Variant()"},
                                                 {VT_ARRAY_UI1, L"Byte()"}};
  if (const auto* instance = dynamic_cast<const Instance*>(args[0].object()))
    return instance->definition().name.text;
  return args[0].IsObject() && !args[0].object() ? L"Nothing" : names.at(args[0].vt());
}

Variant Array(const Arguments& args) {
  for (const Variant& element : args.all()) CheckNesting(element);
  return SafeArray(std::vector<Variant>(args.all().begin(), args.all().end()));
}

Variant UBound(const Arguments& args) {
  const Variant array = ArrayOf(args[0]);
  const std::vector<LONG>& extents = array.array().extents();
  const LONG dimension = args.LongOr(1, 1);
  Require(dimension >= 1 && dimension <= std::ssize(extents), Fault::kBadIndex);
  return extents[dimension - 1] - 1;
}

Variant LBound(const Arguments& args) {
  // Every dimension starts at 0, but it has to exist.
  UBound(args);
  return 0;
}

}  // namespace

std::vector<Function> TypeFunctions() {
  using A = const Arguments&;
  constexpr auto kNullInNone = Function::kNullInNone;
  constexpr auto kAnything = Function::Takes::kAnything;
  constexpr auto kValues = Function::Takes::kValues;
  constexpr bool kGivesOnly = true;
  return {
      {L"CBool", 1, 1, [](A a) -> Variant { return BoolOf(a[0]); }},
      {L"CByte", 1, 1, ToNumber<VT_UI1>, kNullInNone, kValues, kNullInNone, kGivesOnly},
      {L"CInt", 1, 1, ToNumber<VT_I2>, kNullInNone, kValues, kNullInNone, kGivesOnly},
      {L"CLng", 1, 1, ToNumber<VT_I4>, kNullInNone, kValues, kNullInNone, kGivesOnly},
      {L"CSng", 1, 1, ToNumber<VT_R4>, kNullInNone, kValues, kNullInNone, kGivesOnly},
      {L"CDbl", 1, 1, ToNumber<VT_R8>, kNullInNone, kValues, kNullInNone, kGivesOnly},
      {L"CCur", 1, 1, ToNumber<VT_CY>, kNullInNone, kValues, kNullInNone, kGivesOnly},
      {L"CDate", 1, 1, ToDate, kNullInNone, kValues, kNullInNone, kGivesOnly},
      {L"CStr", 1, 1, [](A a) -> Variant { return a.Text(0); }},
      {L"IsEmpty", 1, 1, [](A a) -> Variant { return Inspected(a).IsEmpty(); }, kNullInNone, kAnything},
      {L"IsNull", 1, 1, [](A a) -> Variant { return Inspected(a).IsNull(); }, kNullInNone, kAnything},
      {L"IsArray", 1, 1, [](A a) -> Variant { return IsArray(Inspected(a)); }, kNullInNone, kAnything},
      {L"IsObject", 1, 1, [](A a) -> Variant { return a[0].IsObject(); }, kNullInNone, kAnything},
      {L"IsNumeric", 1, 1, IsNumeric, kNullInNone, kAnything},
      {L"IsDate", 1, 1, IsDate, kNullInNone, kAnything},
      {L"VarType", 1, 1, [](A a) { return WholeNumber(Inspected(a).vt()); }, kNullInNone, kAnything},
      {L"TypeName", 1, 1, TypeName, kNullInNone, kAnything},
      {L"Array", 0, std::numeric_limits<std::size_t>::max(), Array, kNullInNone, kAnything},
      {L"LBound", 1, 2, LBound},
      {L"UBound", 1, 2, UBound},
  };
}

}  // namespace vbscript
