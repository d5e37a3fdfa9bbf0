#include "platform/vbscript/runtime/values.h"

#include <cmath>
#include <set>
#include <utility>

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

CString DateText(base::DateTime date) {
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

Variant NumberOf(const Variant& value) {
  if (value.IsNumber()) return value;
  const Variant plain = NonNullValueOf(value);
  if (plain.IsNumber()) return plain;
  return plain.IsEmpty() || plain.vt() == VT_BOOL ? Variant(plain.ToShort()) : Variant(plain.ToDouble());
}

LONG LongOf(const Variant& value) { return NumberOf(value).ToLong(); }

bool BoolOf(const Variant& value) {
  const Variant plain = NonNullValueOf(value);
  if (IsText(plain) && base::EqualsNoCase(plain.text(), L"True")) return true;
  if (IsText(plain) && base::EqualsNoCase(plain.text(), L"False")) return false;
  return plain.ToBool();
}

base::DateTime DateOf(const Variant& value) { return NonNullValueOf(value).ToDate(); }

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
