#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>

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
//
// A short text read from the database is held in place, a byte for each character, when Windows-1250 has all
// its characters, as the module's texts have: such a variant is copied and dropped without an allocation.
// Its characters are widened to a CString when text() is first asked for one, so a variant is not to be
// read in several threads at once.
class Variant {
 public:
  Variant() {}
  Variant(bool value) : Variant(VT_BOOL, {.integer = value ? -1 : 0}) {}
  Variant(std::uint8_t value) : Variant(VT_UI1, {.integer = value}) {}
  Variant(SHORT value) : Variant(VT_I2, {.integer = value}) {}
  Variant(LONG value) : Variant(VT_I4, {.integer = value}) {}
  Variant(std::int64_t value) : Variant(VT_I8, {.integer = value}) {}
  Variant(float value) : Variant(VT_R4, {.real = value}) {}
  Variant(double value) : Variant(VT_R8, {.real = value}) {}
  Variant(base::Money value) : Variant(VT_CY, {.integer = value.scaled()}) {}
  Variant(base::DateTime value) : Variant(VT_DATE, {.integer = value.milliseconds()}) {}
  Variant(CString value) : type_(VT_BSTR), text_(std::move(value)) {}
  Variant(TextView value) : Variant(CString(value)) {}
  Variant(const wchar_t* value) : Variant(CString(value ? value : L"")) {}
  Variant(Bytes value);
  Variant(SafeArray value);
  template <class Enum>
  requires std::is_enum_v<Enum> Variant(Enum value) : Variant(static_cast<LONG>(value)) {}
  // VT_DISPATCH for an interface that derives from IDispatch, else VT_UNKNOWN. It may be null.
  template <std::derived_from<IUnknown> T>
  Variant(T* object) : type_(std::is_base_of_v<IDispatch, T> ? VT_DISPATCH : VT_UNKNOWN), object_(object) {}
  template <class T>
  Variant(const com::Ptr<T>& object) : Variant(object.get()) {}
  // Nothing becomes Null.
  template <class T>
  Variant(const std::optional<T>& value) : Variant(value ? Variant(*value) : Null()) {}
  // Any other pointer would silently become a boolean.
  Variant(const void*) = delete;

  Variant(const Variant& other)
      : type_(other.type_),
        text_length_(other.text_length_),
        plain_(other.IsPlain() ? other.plain_ : Plain{}) {
    if (!IsPlain()) CopyOwned(other);
  }
  Variant(Variant&& other) noexcept { Take(other); }
  ~Variant() {
    if (!IsPlain()) DestroyOwned();
  }
  // The old value goes last: it may own the new one, as in `a = a.array().At(i)`.
  Variant& operator=(Variant other) noexcept {
    const Variant old(std::move(*this));
    Take(other);
    return *this;
  }

  // The text of UTF-8, as base::FromUtf8 decodes it.
  static Variant FromUtf8(std::string_view utf8);

  static Variant Null() { return {VT_NULL, Plain{}}; }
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
  const Variant& Target() const { return type_ == VT_BYREF_VARIANT ? *plain_.target : *this; }
  Variant& Target() { return type_ == VT_BYREF_VARIANT ? *plain_.target : *this; }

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

  // What the variant holds, without conversion or copy; another type raises DISP_E_TYPEMISMATCH. A temporary
  // hands its text over.
  const CString& text() const&;
  CString text() &&;
  // Calls `use` with a view of the text, which lasts for the call: unlike text(), it makes no CString of a
  // short text held in place, which is what makes reading many cells' texts cheap. Another type raises
  // DISP_E_TYPEMISMATCH.
  template <class Use>
  decltype(auto) ViewText(const Use& use) const {
    return Holding(VT_BSTR).WithText(use);
  }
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
  // The most characters of a text held in place.
  static constexpr std::size_t kShortText = 32;
  // The length of a text that is held as a CString.
  static constexpr std::uint8_t kLongText = 0xFF;

  // Variants are copied and dropped by the million, and this header is in every file: a hand-written union is
  // much quicker than std::variant at both. What owns nothing is copied as it is.
  union Plain {
    std::int64_t integer;
    double real;
    Variant* target;
    // A short text's characters, as Windows-1250 has them.
    unsigned char short_text[kShortText];
  };

  Variant(VARTYPE type, Plain value) : type_(type), plain_(value) {}

  bool IsArray() const { return type_ == VT_ARRAY_VARIANT || type_ == VT_ARRAY_UI1; }
  bool IsPlain() const { return type_ == VT_BSTR ? text_length_ != kLongText : !IsObject() && !IsArray(); }
  bool IsShortText() const { return type_ == VT_BSTR && text_length_ != kLongText; }

  // Moves the value into this variant, which owns nothing, and leaves the other one Empty.
  void Take(Variant& other) noexcept {
    type_ = other.type_;
    text_length_ = other.text_length_;
    if (IsPlain()) {
      plain_ = other.plain_;
    } else {
      MoveOwned(other);
    }
    other.type_ = VT_EMPTY;
    other.text_length_ = kLongText;
    other.plain_ = {};
  }
  // A short text becomes a CString in place.
  void Lengthen() const;
  // Its characters, which `into` has room for.
  void WidenShortText(wchar_t* into) const;
  // Calls `use` with the text held, without making a CString of a short one.
  template <class Use>
  decltype(auto) WithText(const Use& use) const;
  void CopyOwned(const Variant& other);
  void MoveOwned(Variant& other) noexcept;
  void DestroyOwned() noexcept;

  // The scalar that a conversion starts from.
  Variant Scalar() const;
  // The target, which must be of that type.
  const Variant& Holding(VARTYPE type) const;

  VARTYPE type_ = VT_EMPTY;
  // Of a text: kLongText, or how many characters are in short_text.
  mutable std::uint8_t text_length_ = kLongText;
  union {
    Plain plain_{};
    mutable CString text_;
    com::Ptr<IUnknown> object_;
    // A SafeArray or Bytes, shared between copies until one of them is changed.
    std::shared_ptr<void> array_;
  };
};

template <class Use>
decltype(auto) Variant::WithText(const Use& use) const {
  if (!IsShortText()) return use(TextView(text_));
  wchar_t wide[kShortText];
  WidenShortText(wide);
  return use(TextView(wide, text_length_));
}

namespace com {

enum class Ordering { kLess, kEqual, kGreater, kNull };

// The automation comparison. Null on either side gives kNull. Numbers, booleans and dates compare by
// value, exactly where both are exact; Empty is 0 or ""; a number is less than any text. Texts compare by
// code point, or in Polish order when case is ignored. Other types raise DISP_E_TYPEMISMATCH.
Ordering Compare(const Variant& a, const Variant& b, bool ignore_case = false);

}  // namespace com
