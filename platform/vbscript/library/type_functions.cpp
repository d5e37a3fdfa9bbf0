#include <limits>
#include <map>

#include "platform/vbscript/library/library.h"

namespace vbscript {
namespace {

template <VARTYPE kType>
Variant ToNumber(const Arguments& args) {
  // An amount is read from its text exactly, not through a floating-point number.
  return (IsText(args[0]) ? NumberText(args[0].text()) : NumberOf(args[0])).ChangeType(kType);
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
  constexpr auto kValues = Function::Takes::kValues;
  constexpr auto kAnything = Function::Takes::kAnything;
  return {
      {L"CBool", 1, 1, [](A a) -> Variant { return BoolOf(a[0]); }, kValues},
      {L"CByte", 1, 1, ToNumber<VT_UI1>, kValues},
      {L"CInt", 1, 1, ToNumber<VT_I2>, kValues},
      {L"CLng", 1, 1, ToNumber<VT_I4>, kValues},
      {L"CSng", 1, 1, ToNumber<VT_R4>, kValues},
      {L"CDbl", 1, 1, ToNumber<VT_R8>, kValues},
      {L"CCur", 1, 1, ToNumber<VT_CY>, kValues},
      {L"CDate", 1, 1, [](A a) -> Variant { return a.Date(0); }, kValues},
      {L"CStr", 1, 1, [](A a) -> Variant { return a.Text(0); }, kValues},
      {L"IsEmpty", 1, 1, [](A a) -> Variant { return Inspected(a).IsEmpty(); }, kAnything},
      {L"IsNull", 1, 1, [](A a) -> Variant { return Inspected(a).IsNull(); }, kAnything},
      {L"IsArray", 1, 1, [](A a) -> Variant { return IsArray(Inspected(a)); }, kAnything},
      {L"IsObject", 1, 1, [](A a) -> Variant { return a[0].IsObject(); }, kAnything},
      {L"IsNumeric", 1, 1, IsNumeric, kAnything},
      {L"IsDate", 1, 1, IsDate, kAnything},
      {L"VarType", 1, 1, [](A a) { return WholeNumber(Inspected(a).vt()); }, kAnything},
      {L"TypeName", 1, 1, TypeName, kAnything},
      {L"Array", 0, std::numeric_limits<std::size_t>::max(), Array, kAnything},
      {L"LBound", 1, 2, LBound, kValues},
      {L"UBound", 1, 2, UBound, kValues},
  };
}

}  // namespace vbscript
