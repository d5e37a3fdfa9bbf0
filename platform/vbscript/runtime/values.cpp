#include "platform/vbscript/runtime/values.h"

#include <charconv>
#include <cmath>
#include <set>
#include <utility>

#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "platform/vbscript/errors.h"

namespace vbscript {
namespace {

constexpr int kLongestDefaultChain = 16;
constexpr std::size_t kLongestText = 32 << 20;
constexpr int kDeepestArray = 64;

Variant NonNullValueOf(const Variant& value) {
  Variant plain = ValueOf(value);
  Require(!plain.IsNull(), Fault::kInvalidNull);
  Require(!plain.IsMissing(), Fault::kArgumentRequired);
  return plain;
}

std::optional<LONG> HexNumber(TextView text) {
  if (!base::EqualsNoCase(text.substr(0, 2), L"&H")) return std::nullopt;
  const std::string digits = base::ToUtf8(text.substr(2));
  std::uint32_t bits = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), bits, 16);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return static_cast<LONG>(bits);
}

CString DateText(base::DateTime exact) {
  const base::DateTime date = ShownDate(exact);
  if (date.Date() == base::DateTime()) return date.TimeText();
  return date == date.Date() ? date.DateText() : date.DateText() + L' ' + date.TimeText();
}

}  // namespace

Variant ValueOf(Variant value) {
  for (int step = 0; value.IsObject(); ++step) {
    Require(step < kLongestDefaultChain, Fault::kTypeMismatch);
    Require(value.object() != nullptr, Fault::kObjectNotSet);
    Variant inner;
    com::Check(ObjectOf(value)->Invoke(DISPID_VALUE, kGetOrCall, {}, &inner));
    value = std::move(inner);
  }
  return value;
}

CString TextOf(const Variant& value) {
  if (IsText(value)) return value.text();
  const Variant plain = NonNullValueOf(value);
  if (plain.vt() == VT_BOOL) return plain.ToBool() ? L"True" : L"False";
  return plain.vt() == VT_DATE ? DateText(plain.ToDate()) : plain.ToText();
}

Variant NumberText(TextView text) {
  CString digits(base::Trim(text));
  if (const std::optional<LONG> bits = HexNumber(digits)) return Variant(*bits).ToText();
  // From the end of the whole part, for as long as full groups follow a blank.
  for (std::size_t end = std::min(digits.find_first_of(L",."), digits.size()); end > kDigitsInGroup + 1;) {
    end -= kDigitsInGroup + 1;
    if (digits[end] != L' ' && digits[end] != L'\u00A0') break;
    digits.erase(end, 1);
  }
  return digits;
}

Variant NumberOf(const Variant& value) {
  if (value.IsNumber()) return value;
  const Variant plain = NonNullValueOf(value);
  if (plain.IsNumber()) return plain;
  if (IsText(plain)) return NumberText(plain.text()).ToDouble();
  return plain.IsEmpty() || plain.vt() == VT_BOOL ? Variant(plain.ToShort()) : Variant(plain.ToDouble());
}

LONG LongOf(const Variant& value) { return NumberOf(value).ToLong(); }

bool BoolOf(const Variant& value) {
  const Variant plain = NonNullValueOf(value);
  if (IsText(plain)) {
    // As written by the language, or as written for files.
    for (const TextView word : {L"True", L"#TRUE#"}) {
      if (base::EqualsNoCase(plain.text(), word)) return true;
    }
    for (const TextView word : {L"False", L"#FALSE#"}) {
      if (base::EqualsNoCase(plain.text(), word)) return false;
    }
  }
  return plain.ToBool();
}

base::DateTime DateOf(const Variant& value) { return NonNullValueOf(value).ToDate(); }

base::DateTime ShownDate(base::DateTime date) {
  constexpr std::int64_t kSecond = 1000;
  const std::int64_t milliseconds = date.milliseconds() + kSecond / 2;
  // Rounded down also before the epoch.
  const std::int64_t seconds = milliseconds / kSecond - (milliseconds % kSecond < 0);
  return base::DateTime::FromMilliseconds(seconds * kSecond);
}

Variant ArrayOf(const Variant& value) {
  Variant plain = ValueOf(value);
  Require(IsArray(plain), Fault::kTypeMismatch);
  if (plain.vt() == VT_ARRAY_VARIANT) return plain;
  return SafeArray(std::vector<Variant>(plain.bytes().begin(), plain.bytes().end()));
}

com::Ptr<IDispatch> ObjectOf(const Variant& value, TextView name) {
  com::Ptr<IDispatch> object = value.Query<IDispatch>();
  Require(object != nullptr, Fault::kObjectRequired, name);
  return object;
}

com::Ptr<IDispatch> IndexedObject(const Variant& value, TextView name) {
  Require(value.IsObject(), Fault::kTypeMismatch, name);
  return ObjectOf(value, name);
}

Variant WholeNumber(std::int64_t number, VARTYPE type) {
  if (type == VT_I8) return number;
  if (type == VT_UI1 && std::in_range<std::uint8_t>(number)) return static_cast<std::uint8_t>(number);
  if (type != VT_I4 && std::in_range<SHORT>(number)) return static_cast<SHORT>(number);
  if (std::in_range<LONG>(number)) return static_cast<LONG>(number);
  return static_cast<double>(number);
}

double Finite(double number) {
  Require(!std::isnan(number), Fault::kInvalidArgument);
  Require(!std::isinf(number), Fault::kOverflow);
  return number;
}

void CheckTextLength(std::size_t length) { Require(length <= kLongestText, Fault::kTextTooLong); }

void CheckNesting(const Variant& element) {
  if (element.vt() != VT_ARRAY_VARIANT) return;
  // Level by level and through a set, because copies of an array share their elements.
  std::set<const SafeArray*> level{&element.array()};
  for (int depth = 1; !level.empty(); ++depth) {
    Require(depth < kDeepestArray, Fault::kOutOfMemory);
    for (const SafeArray* array : std::exchange(level, {})) {
      for (const Variant& inner : array->elements()) {
        if (inner.vt() == VT_ARRAY_VARIANT) level.insert(&inner.array());
      }
    }
  }
}

}  // namespace vbscript
