#include "platform/ado/data_types.h"

#include <limits>

#include "platform/base/format.h"
#include "platform/com/dispatch.h"

namespace ado {
namespace {

using tsql::Type;
using tsql::TypeKind;

// A decimal's precision and scale cannot be declared through a size, so it gets those of money.
constexpr Type kDeclaredDecimal{TypeKind::kDecimal, 19, 4};

}  // namespace

Type ServerTypeOf(DataTypeEnum type, LONG size) {
  const LONG length = size > 0 ? size : Type::kUnlimited;
  switch (type) {
    case adBoolean:
      return {TypeKind::kBit};
    case adUnsignedTinyInt:
      return {TypeKind::kTinyInt};
    case adSmallInt:
      return {TypeKind::kSmallInt};
    case adInteger:
      return {TypeKind::kInt};
    case adBigInt:
      return {TypeKind::kBigInt};
    case adDecimal:
    case adNumeric:
      return kDeclaredDecimal;
    case adCurrency:
      return {TypeKind::kMoney};
    case adSingle:
    case adDouble:
      return {TypeKind::kFloat};
    case adDate:
    case adDBDate:
    case adDBTimeStamp:
      return {TypeKind::kDateTime};
    case adChar:
    case adWChar:
      return {size > 0 ? TypeKind::kChar : TypeKind::kVarChar, length};
    case adVarChar:
    case adVarWChar:
      return {TypeKind::kVarChar, length};
    case adBSTR:
    case adLongVarChar:
    case adLongVarWChar:
      return {TypeKind::kVarChar};
    case adBinary:
    case adVarBinary:
      return {TypeKind::kBinary, length};
    case adLongVarBinary:
      return {TypeKind::kBinary};
  }
  throw _com_error(adErrInvalidArgument, base::Format(L"Nieznany typ danych %ld.", type));
}

DataTypeEnum DataTypeOf(const Type& type) {
  switch (type.kind) {
    case TypeKind::kBit:
      return adBoolean;
    case TypeKind::kTinyInt:
      return adUnsignedTinyInt;
    case TypeKind::kSmallInt:
      return adSmallInt;
    case TypeKind::kInt:
      return adInteger;
    case TypeKind::kBigInt:
      return adBigInt;
    case TypeKind::kDecimal:
      return adNumeric;
    case TypeKind::kMoney:
      return adCurrency;
    case TypeKind::kFloat:
      return adDouble;
    case TypeKind::kDateTime:
      return adDBTimeStamp;
    case TypeKind::kChar:
      return adChar;
    case TypeKind::kVarChar:
      return IsLong(type) ? adLongVarChar : adVarChar;
    case TypeKind::kBinary:
      return IsLong(type) ? adLongVarBinary : adVarBinary;
    case TypeKind::kFixedBinary:
      return adBinary;
    case TypeKind::kNChar:
      return adWChar;
    case TypeKind::kNVarChar:
      return IsLong(type) ? adLongVarWChar : adVarWChar;
    case TypeKind::kSmallMoney:
      return adCurrency;
    case TypeKind::kReal:
      return adSingle;
    case TypeKind::kDateTime2:
      return adDBTimeStamp;
  }
  throw _com_error(E_UNEXPECTED);
}

LONG DefinedSizeOf(const Type& type) {
  switch (type.kind) {
    case TypeKind::kChar:
    case TypeKind::kVarChar:
    case TypeKind::kNChar:
    case TypeKind::kNVarChar:
    case TypeKind::kBinary:
    case TypeKind::kFixedBinary:
      return IsLong(type) ? std::numeric_limits<LONG>::max() : type.length;
    case TypeKind::kBit:
    case TypeKind::kTinyInt:
      return sizeof(std::uint8_t);
    case TypeKind::kSmallInt:
      return sizeof(SHORT);
    case TypeKind::kInt:
    case TypeKind::kSmallMoney:
    case TypeKind::kReal:
      return sizeof(LONG);
    default:
      return sizeof(std::int64_t);
  }
}

bool IsText(const Type& type) {
  return type.kind == TypeKind::kChar || type.kind == TypeKind::kVarChar || type.kind == TypeKind::kNChar ||
         type.kind == TypeKind::kNVarChar;
}

bool IsLong(const Type& type) {
  return (IsText(type) || type.kind == TypeKind::kBinary) && type.length == Type::kUnlimited;
}

Variant PlainValue(const Variant& value) {
  const Variant& target = value.Target();
  if (target.vt() != VT_DISPATCH) return target;
  Variant result;
  com::Check(
      com::Demand<IDispatch>(target.object())->Invoke(DISPID_VALUE, DISPATCH_PROPERTYGET, {}, &result));
  return result;
}

namespace {

// A half of a surrogate pair without the other, as a script's ChrW(&HD83D) alone makes it: no encoding that
// the engines store spells it, so it would come back as another text, or not be stored at all.
void RefuseHalfCharacters(TextView text) {
  const auto is_high = [](wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; };
  const auto is_low = [](wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (is_high(text[i]) && i + 1 < text.size() && is_low(text[i + 1])) {
      ++i;
    } else if (is_high(text[i]) || is_low(text[i])) {
      throw _com_error(E_INVALIDARG,
                       base::Format(L"Tekst zawiera połowę znaku (U+%04X) bez jego drugiej połowy, a takiego "
                                    L"tekstu nie można zapisać w bazie danych.",
                                    static_cast<unsigned>(text[i])));
    }
  }
}

bool IsVariableText(const Type& type) {
  return type.kind == tsql::TypeKind::kVarChar || type.kind == tsql::TypeKind::kNVarChar;
}

bool FitsLength(TextView text, const Type& type) {
  return type.length < 0 || text.size() <= static_cast<std::size_t>(type.length);
}

// Whether a text may hold a half of a surrogate pair, asked of every character at once so that the usual
// text, which holds none, is quickly passed.
bool MayHoldHalfCharacters(TextView text) {
  bool found = false;
  for (const wchar_t c : text) found |= (static_cast<std::uint32_t>(c) & 0xFFFFF800u) == 0xD800u;
  return found;
}

// An int, a bit or a text within a variable text's length needs no conversion or further check: most values
// that objects put are such.
bool Fits(const Variant& value, const Type& type) {
  switch (value.vt()) {
    case VT_I4:
      return type.kind == tsql::TypeKind::kInt;
    case VT_BOOL:
      return type.kind == tsql::TypeKind::kBit;
    case VT_BSTR:
      return IsVariableText(type) && FitsLength(value.text(), type);
    default:
      return false;
  }
}

// A text that a variable text holds as it is, as most that objects put.
bool TextFitsAsItIs(TextView text, const Type& type) {
  return IsVariableText(type) && FitsLength(text, type) && !MayHoldHalfCharacters(text);
}

}  // namespace

Variant ConvertValue(const Variant& value, const Type& type, TextView name, HRESULT failure) {
  // The usual values first, each looked at once. A value that fits is kept as it is, unless it is a text that
  // the check of halves of characters below has to see.
  switch (value.vt()) {
    case VT_EMPTY:
    case VT_NULL:
      return Variant::Null();
    case VT_I4:
      if (type.kind == tsql::TypeKind::kInt) return value;
      [[fallthrough]];
    case VT_UI1:
    case VT_I2:
      // A flag put as a number, as the automation rules read it.
      if (type.kind == tsql::TypeKind::kBit) return Variant(value.ToLong() != 0);
      break;
    case VT_BOOL:
      if (type.kind == tsql::TypeKind::kBit) return value;
      break;
    case VT_BSTR:
      if (TextFitsAsItIs(value.text(), type)) return value;
      break;
    default:
      break;
  }
  try {
    Variant plain = PlainValue(value);
    if (plain.IsNullOrEmpty()) return Variant::Null();
    const VARTYPE wanted = tsql::VariantTypeOf(type);
    if (plain.vt() != wanted) plain = plain.ChangeType(wanted);
    if (wanted == VT_BSTR) RefuseHalfCharacters(plain.text());
    if (Fits(plain, type)) return plain;
    return tsql::Coerce(plain, type);
  } catch (const _com_error& error) {
    throw _com_error(failure,
                     base::Format(L"Nieprawidłowa wartość dla „%ls”. %ls", name, error.ErrorMessage()));
  }
}

int CompareValues(const Variant& a, const Variant& b) {
  if (a.IsNull() || b.IsNull()) return b.IsNull() - a.IsNull();
  switch (a.vt()) {
    case VT_BSTR:
      return tsql::CompareText(a.text(), b.text());
    case VT_BOOL:
      return a.ToBool() - b.ToBool();
    case VT_ARRAY_UI1:
      return (b.bytes() < a.bytes()) - (a.bytes() < b.bytes());
    default:
      const com::Ordering ordering = com::Compare(a, b);
      return (ordering == com::Ordering::kGreater) - (ordering == com::Ordering::kLess);
  }
}

}  // namespace ado
