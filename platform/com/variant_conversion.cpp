#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/com/dispatch.h"

namespace {

using base::DateTime;
using base::Money;

constexpr auto kRounding = base::Rounding::kHalfEven;

[[noreturn]] void Mismatch() { throw _com_error(DISP_E_TYPEMISMATCH); }

// Money and dates report a value out of range in their own way.
template <class Make>
auto InRange(Make make) {
  try {
    return make();
  } catch (const std::overflow_error&) {
    throw _com_error(DISP_E_OVERFLOW);
  }
}

template <class Integer>
Integer Narrow(std::int64_t value) {
  com::Require(std::in_range<Integer>(value), DISP_E_OVERFLOW);
  return static_cast<Integer>(value);
}

double ParseDouble(TextView text) {
  std::string number = base::ToUtf8(base::Trim(text));
  std::ranges::replace(number, ',', '.');
  if (number.starts_with('+') && !number.starts_with("+-")) number.erase(0, 1);
  // from_chars would also take "inf" and "nan".
  if (number.find_first_not_of("0123456789.eE+-") != std::string::npos) Mismatch();
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error == std::errc::invalid_argument || end != number.data() + number.size()) Mismatch();
  com::Require(error == std::errc(), DISP_E_OVERFLOW);
  return value;
}

CString MoneyText(Money amount) {
  CString text = amount.ToText(4, L',');
  text.erase(text.find_last_not_of(L'0') + 1);
  if (text.back() == L',') text.pop_back();
  return text;
}

CString DateText(DateTime moment) {
  if (moment.Date() == DateTime()) return moment.TimeText();
  return moment == moment.Date() ? moment.DateText() : moment.DateText() + L' ' + moment.TimeText();
}

bool IsExact(const Variant& value) {
  return value.IsInteger() || value.IsEmpty() || value.vt() == VT_BOOL || value.vt() == VT_CY;
}

// Whole part and ten-thousandths, so that no integer overflows on its way to a comparison with money.
std::pair<std::int64_t, std::int64_t> ExactParts(const Variant& value) {
  if (value.vt() != VT_CY) return {value.ToInt64(), 0};
  const std::int64_t scaled = value.ToMoney().scaled();
  return {scaled / Money::kScale, scaled % Money::kScale};
}

template <class T>
com::Ordering Order(const T& a, const T& b) {
  return a < b ? com::Ordering::kLess : b < a ? com::Ordering::kGreater : com::Ordering::kEqual;
}

}  // namespace

Variant Variant::Scalar() const {
  // A default member may answer another object, even its own.
  constexpr int kMostSteps = 8;
  Variant value = Target();
  for (int step = 0; value.IsObject(); ++step) {
    const auto object = value.Query<IDispatch>();
    if (!object || step == kMostSteps) Mismatch();
    const HRESULT hr = object->Invoke(DISPID_VALUE, DISPATCH_PROPERTYGET, {}, &value);
    if (hr == DISP_E_MEMBERNOTFOUND) Mismatch();
    com::Check(hr);
  }
  return value;
}

bool Variant::ToBool() const {
  // The flags of rows are read often.
  if (type_ == VT_BOOL) return plain_.integer != 0;
  if (IsObject() || type_ == VT_BYREF_VARIANT) return Scalar().ToBool();
  if (type_ == VT_BSTR) {
    const CString word = WithText([](TextView text) { return base::Lower(base::Trim(text)); });
    if (word == L"true" || word == L"prawda") return true;
    if (word == L"false" || word == L"fałsz") return false;
  }
  return ToDouble() != 0;
}

SHORT Variant::ToShort() const { return Narrow<SHORT>(ToInt64()); }

LONG Variant::ToLong() const { return Narrow<LONG>(ToInt64()); }

std::int64_t Variant::ToInt64() const {
  if (IsInteger() || type_ == VT_BOOL) return plain_.integer;
  if (IsObject() || type_ == VT_BYREF_VARIANT) return Scalar().ToInt64();
  if (type_ == VT_CY) return ToMoney().ToInteger(kRounding);
  if (type_ == VT_BSTR) {
    if (const auto whole = WithText(base::ParseInteger)) return *whole;
  }
  const double rounded = std::nearbyint(ToDouble());
  com::Require(std::abs(rounded) < 0x1p63, DISP_E_OVERFLOW);
  return static_cast<std::int64_t>(rounded);
}

double Variant::ToDouble() const {
  if (IsInteger() || type_ == VT_BOOL) return static_cast<double>(ToInt64());
  if (IsObject() || type_ == VT_BYREF_VARIANT) return Scalar().ToDouble();
  switch (type_) {
    case VT_EMPTY:
      return 0;
    case VT_R4:
    case VT_R8:
      return plain_.real;
    case VT_CY:
      return ToMoney().ToDouble();
    case VT_DATE:
      return ToDate().ToSerial();
    case VT_BSTR:
      return WithText(ParseDouble);
    default:
      Mismatch();
  }
}

Money Variant::ToMoney() const {
  if (type_ == VT_CY) return Money::FromScaled(plain_.integer);
  if (IsObject() || type_ == VT_BYREF_VARIANT) return Scalar().ToMoney();
  return InRange([&] {
    if (IsExact(*this)) return Money::FromInteger(ToInt64());
    const auto written = type_ == VT_BSTR ? WithText(Money::Parse) : std::nullopt;
    return written ? *written : Money::FromDouble(ToDouble(), kRounding);
  });
}

DateTime Variant::ToDate() const {
  if (type_ == VT_DATE) return DateTime::FromMilliseconds(plain_.integer);
  if (IsObject() || type_ == VT_BYREF_VARIANT) return Scalar().ToDate();
  if (type_ != VT_BSTR) return InRange([&] { return DateTime::FromSerial(ToDouble()); });
  const auto written = WithText(DateTime::Parse);
  if (!written) Mismatch();
  return *written;
}

CString Variant::ToText() const {
  if (IsInteger() || type_ == VT_BOOL) return std::to_wstring(ToInt64());
  if (IsObject() || type_ == VT_BYREF_VARIANT) return Scalar().ToText();
  switch (type_) {
    case VT_EMPTY:
      return {};
    case VT_BSTR:
      return WithText([](TextView text) { return CString(text); });
    case VT_R4:
    case VT_R8:
      return base::Replace(base::Format(type_ == VT_R4 ? L"%.7G" : L"%.15G", ToDouble()), L".", L",");
    case VT_CY:
      return MoneyText(ToMoney());
    case VT_DATE:
      return DateText(ToDate());
    default:
      Mismatch();
  }
}

Variant Variant::ChangeType(VARTYPE type) const {
  if (Target().type_ == type) return Target();
  switch (type) {
    case VT_EMPTY:
      return {};
    case VT_NULL:
      return Null();
    case VT_BOOL:
      return ToBool();
    case VT_UI1:
      return Target().type_ == VT_BOOL ? static_cast<std::uint8_t>(ToInt64())
                                       : Narrow<std::uint8_t>(ToInt64());
    case VT_I2:
      return ToShort();
    case VT_I4:
      return ToLong();
    case VT_I8:
      return ToInt64();
    case VT_R4:
      com::Require(std::abs(ToDouble()) <= std::numeric_limits<float>::max(), DISP_E_OVERFLOW);
      return static_cast<float>(ToDouble());
    case VT_R8:
      return ToDouble();
    case VT_CY:
      return ToMoney();
    case VT_DATE:
      return ToDate();
    case VT_BSTR:
      return ToText();
    case VT_DISPATCH:
    case VT_UNKNOWN:
      if (!Target().IsObject() || (type == VT_DISPATCH && object() && !Query<IDispatch>())) Mismatch();
      return type == VT_DISPATCH ? Variant(Query<IDispatch>()) : Variant(object());
    default:
      Mismatch();
  }
}

namespace com {

Ordering Compare(const Variant& a, const Variant& b, bool ignore_case) {
  const Variant& left = a.Target();
  const Variant& right = b.Target();
  if (left.IsNull() || right.IsNull()) return Ordering::kNull;
  for (const Variant* side : {&left, &right}) {
    if (!IsExact(*side) && !side->IsNumber() && side->vt() != VT_DATE && side->vt() != VT_BSTR) Mismatch();
  }
  if (left.vt() == VT_BSTR || right.vt() == VT_BSTR) {
    if (left.vt() != VT_BSTR && !left.IsEmpty()) return Ordering::kLess;
    if (right.vt() != VT_BSTR && !right.IsEmpty()) return Ordering::kGreater;
    return ignore_case ? Order(base::Collate(left.ToText(), right.ToText()), 0)
                       : Order(left.ToText(), right.ToText());
  }
  if (left.vt() == VT_DATE && right.vt() == VT_DATE) return Order(left.ToDate(), right.ToDate());
  if (IsExact(left) && IsExact(right)) return Order(ExactParts(left), ExactParts(right));
  return Order(left.ToDouble(), right.ToDouble());
}

}  // namespace com
