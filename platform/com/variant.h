#pragma once

#include <memory>
#include <optional>
#include <type_traits>
#include <variant>

#include "platform/base/date_time.h"
#include "platform/base/money.h"
#include "platform/base/types.h"
#include "platform/com/unknown.h"

struct IDispatch;
class SafeArray;

enum VARTYPE : std::uint16_t {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_CY = 6,
  VT_DATE = 7,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_UNKNOWN = 13,
  VT_UI1 = 17,
  VT_I8 = 20,
  VT_ARRAY_VARIANT = 0x200C,
  VT_ARRAY_UI1 = 0x2011,
  VT_BYREF_VARIANT = 0x400C,
};

// A value of any automation type. It owns what it holds, except the target of a reference.
//
// The To... members convert by the automation rules and raise DISP_E_TYPEMISMATCH or DISP_E_OVERFLOW:
// Empty is 0, false or ""; Null converts to nothing; true is -1; fractions round half to even; a
// reference gives its target and an object its default member. Numbers are read with a point or a comma
// and written with a comma, dates as yyyy-mm-dd, booleans as "-1" and "0".
class Variant {
 public:
  Variant() = default;
  Variant(bool value) : type_(VT_BOOL), value_(std::int64_t{value ? -1 : 0}) {}
  Variant(std::uint8_t value) : type_(VT_UI1), value_(std::int64_t{value}) {}
  Variant(SHORT value) : type_(VT_I2), value_(std::int64_t{value}) {}
  Variant(LONG value) : type_(VT_I4), value_(std::int64_t{value}) {}
  Variant(std::int64_t value) : type_(VT_I8), value_(value) {}
  Variant(float value) : type_(VT_R4), value_(double{value}) {}
  Variant(double value) : type_(VT_R8), value_(value) {}
  Variant(base::Money value) : type_(VT_CY), value_(value.scaled()) {}
  Variant(base::DateTime value) : type_(VT_DATE), value_(value.milliseconds()) {}
  Variant(CString value) : type_(VT_BSTR), value_(std::move(value)) {}
  Variant(TextView value) : Variant(CString(value)) {}
  Variant(const wchar_t* value) : Variant(CString(value ? value : L"")) {}
  Variant(Bytes value);
  Variant(SafeArray value);
  template <class Enum>
  requires std::is_enum_v<Enum> Variant(Enum value) : Variant(static_cast<LONG>(value)) {}
  // VT_DISPATCH for an interface that derives from IDispatch, else VT_UNKNOWN. It may be null.
  template <std::derived_from<IUnknown> T>
  Variant(T* object)
      : type_(std::is_base_of_v<IDispatch, T> ? VT_DISPATCH : VT_UNKNOWN),
        value_(com::Ptr<IUnknown>(object)) {}
  template <class T>
  Variant(const com::Ptr<T>& object) : Variant(object.get()) {}
  // Nothing becomes Null.
  template <class T>
  Variant(const std::optional<T>& value) : Variant(value ? Variant(*value) : Null()) {}
  // Any other pointer would silently become a boolean.
  Variant(const void*) = delete;

  Variant(const Variant&) = default;
  Variant(Variant&&) = default;
  // The old value goes last: it may own the new one, as in `a = a.array().At(i)`.
  Variant& operator=(Variant other) noexcept {
    std::swap(type_, other.type_);
    value_.swap(other.value_);
    return *this;
  }

  static Variant Null() { return {VT_NULL, {}}; }
  // A null VT_DISPATCH.
  static Variant Nothing();
  static Variant Error(HRESULT code);
  // An optional argument that was left out.
  static Variant Missing() { return Error(DISP_E_PARAMNOTFOUND); }
  // An argument that the callee may assign to. `target` must outlive it.
  static Variant Reference(Variant& target);

  VARTYPE vt() const { return type_; }
  bool IsEmpty() const { return type_ == VT_EMPTY; }
  bool IsNull() const { return type_ == VT_NULL; }
  bool IsNullOrEmpty() const { return IsEmpty() || IsNull(); }
  bool IsMissing() const;
  bool IsInteger() const { return type_ == VT_UI1 || type_ == VT_I2 || type_ == VT_I4 || type_ == VT_I8; }
  bool IsNumber() const { return IsInteger() || type_ == VT_R4 || type_ == VT_R8 || type_ == VT_CY; }
  bool IsObject() const { return type_ == VT_DISPATCH || type_ == VT_UNKNOWN; }

  // The target of a reference; any other value itself.
  const Variant& Target() const;
  Variant& Target();

  bool ToBool() const;
  SHORT ToShort() const;
  LONG ToLong() const;
  std::int64_t ToInt64() const;
  double ToDouble() const;
  base::Money ToMoney() const;
  base::DateTime ToDate() const;
  CString ToText() const;
  Variant ChangeType(VARTYPE type) const;

  // As the To... members, but Null and Empty give the fallback: the way to read a database column.
  bool BoolOr(bool fallback) const { return Target().IsNullOrEmpty() ? fallback : ToBool(); }
  LONG LongOr(LONG fallback) const { return Target().IsNullOrEmpty() ? fallback : ToLong(); }
  base::Money MoneyOr(base::Money fallback) const { return Target().IsNullOrEmpty() ? fallback : ToMoney(); }
  CString TextOr(TextView fallback) const { return Target().IsNullOrEmpty() ? CString(fallback) : ToText(); }

  // What the variant holds, without conversion or copy; another type raises DISP_E_TYPEMISMATCH.
  const CString& text() const;
  const Bytes& bytes() const;
  const SafeArray& array() const;
  SafeArray& array();
  HRESULT error() const;

  // The object held; null for a null object and for a value that is no object.
  IUnknown* object() const;
  template <class I>
  com::Ptr<I> Query() const {
    return com::Query<I>(object());
  }

  // The same type and the same value; texts compare exactly. See com::Compare for the looser rules.
  bool operator==(const Variant& other) const;

 private:
  // Arrays and bytes are shared between copies until one of them is changed.
  using Value = std::variant<std::int64_t, double, CString, com::Ptr<IUnknown>, std::shared_ptr<const Bytes>,
                             std::shared_ptr<SafeArray>, Variant*>;

  Variant(VARTYPE type, Value value) : type_(type), value_(std::move(value)) {}
  // The scalar that a conversion starts from.
  Variant Scalar() const;
  template <class T>
  const T& Held(VARTYPE type) const;

  VARTYPE type_ = VT_EMPTY;
  Value value_;
};

namespace com {

enum class Ordering { kLess, kEqual, kGreater, kNull };

// The automation comparison. Null on either side gives kNull. Numbers, booleans and dates compare by
// value, exactly where both are exact; Empty is 0 or ""; a number is less than any text. Texts compare by
// code point, or in Polish order when case is ignored. Other types raise DISP_E_TYPEMISMATCH.
Ordering Compare(const Variant& a, const Variant& b, bool ignore_case = false);

}  // namespace com
