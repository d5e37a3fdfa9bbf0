#include "platform/tsql/values/value.h"

#include "platform/base/text.h"
#include "platform/tsql/values/convert.h"
#include "platform/tsql/values/dates.h"
#include "platform/tsql/values/failure.h"

namespace tsql {
namespace {

template <class T>
int Order(const T& a, const T& b) {
  return a < b ? -1 : b < a;
}

std::pair<Value, Type> Unpack(const Variant& variant) {
  switch (variant.vt()) {
    case VT_BOOL:
      return {variant.ToBool(), kBitType};
    case VT_CY:
      return {variant.ToMoney().scaled(), kMoneyType};
    case VT_DATE:
      return {variant.ToDate().milliseconds(), kDateTimeType};
    case VT_BSTR:
      return {variant.ToText(), kTextType};
    case VT_ARRAY_UI1:
      return {variant.bytes(), kBinaryType};
    default:
      if (variant.IsInteger()) return {variant.ToInt64(), kBigIntType};
      if (variant.IsNumber()) return {variant.ToDouble(), kFloatType};
      Fail(DB_E_CANTCONVERTVALUE, L"Wartości tego typu nie można przekazać do bazy danych.");
  }
}

}  // namespace

int Compare(const Value& a, const Value& b) {
  if (a.is_integer()) return Order(a.integer(), b.integer());
  if (a.is_real()) return Order(a.real(), b.real());
  return a.is_text() ? CompareText(a.text(), b.text()) : Order(a.bytes(), b.bytes());
}

TextView NameOf(const Type& type) {
  static constexpr TextView kNames[] = {L"bit",        L"tinyint",   L"smallint", L"int",      L"bigint",
                                        L"decimal",    L"money",     L"float",    L"datetime", L"char",
                                        L"varchar",    L"varbinary", L"binary",   L"nchar",    L"nvarchar",
                                        L"smallmoney", L"real",      L"datetime2"};
  if (type.origin == Type::Origin::kGuid) return L"uniqueidentifier";
  if (type.origin == Type::Origin::kLargeObject)
    return IsBinary(type) ? L"image" : IsUnicode(type) ? L"ntext" : L"text";
  return type == kDateType ? L"date" : kNames[static_cast<int>(type.kind)];
}

VARTYPE VariantTypeOf(const Type& type) {
  static constexpr VARTYPE kTypes[] = {VT_BOOL,      VT_UI1,  VT_I2,   VT_I4,   VT_I8,   VT_R8,
                                       VT_CY,        VT_R8,   VT_DATE, VT_BSTR, VT_BSTR, VT_ARRAY_UI1,
                                       VT_ARRAY_UI1, VT_BSTR, VT_BSTR, VT_CY,   VT_R4,   VT_DATE};
  return kTypes[static_cast<int>(type.kind)];
}

Variant ToVariant(const Value& value, const Type& type) {
  if (value.is_null()) return Variant::Null();
  switch (type.kind) {
    case TypeKind::kBit:
      return value.integer() != 0;
    case TypeKind::kTinyInt:
      return static_cast<std::uint8_t>(value.integer());
    case TypeKind::kSmallInt:
      return static_cast<SHORT>(value.integer());
    case TypeKind::kInt:
      return static_cast<LONG>(value.integer());
    case TypeKind::kBigInt:
      return value.integer();
    case TypeKind::kDecimal:
      return Convert(value, type, kFloatType).real();
    case TypeKind::kMoney:
    case TypeKind::kSmallMoney:
      return base::Money::FromScaled(value.integer());
    case TypeKind::kFloat:
      return value.real();
    case TypeKind::kReal:
      return static_cast<float>(value.real());
    case TypeKind::kDateTime:
      return base::DateTime::FromMilliseconds(value.integer());
    case TypeKind::kDateTime2:
      return DateTimeAt(value.integer());
    case TypeKind::kBinary:
    case TypeKind::kFixedBinary:
      return value.bytes();
    default:
      return value.text();
  }
}

Value FromVariant(const Variant& variant, const Type& type) {
  const Variant& target = variant.Target();
  if (target.IsNullOrEmpty()) return {};
  // Most values that clients write are texts, ints and bits of their columns' types: they are copied once.
  if (target.vt() == VT_BSTR && IsText(type)) return TextForStorage(target.ToText(), type);
  if (target.vt() == VT_I4 && type.kind == TypeKind::kInt) return std::int64_t{target.ToLong()};
  if (target.vt() == VT_BOOL && type.kind == TypeKind::kBit) return int{target.ToBool()};
  auto [value, from] = Unpack(target);
  // Clients write numbers the Polish way.
  if (IsText(from) && IsNumber(type)) value = base::Replace(value.text(), L",", L".");
  // A client's date is exact to the millisecond.
  if (from == kDateTimeType && type.kind == TypeKind::kDateTime2) {
    return AtTicks(Wide{value.integer()} * kTicksPerMillisecond, type);
  }
  return ConvertForStorage(value, from, type);
}

void AssignFromVariant(Value& value, const Variant& variant, const Type& type) {
  const Variant& target = variant.Target();
  const bool variable_text = type.kind == TypeKind::kVarChar || type.kind == TypeKind::kNVarChar;
  if (target.vt() == VT_BSTR && variable_text &&
      (type.length < 0 || target.text().size() <= static_cast<std::size_t>(type.length))) {
    return value.AssignText(target.text());
  }
  // The values of most other columns, as FromVariant gives them.
  if (target.IsNullOrEmpty()) return value.AssignNull();
  if (target.vt() == VT_I4 && type.kind == TypeKind::kInt) return value.AssignInteger(target.ToLong());
  if (target.vt() == VT_BOOL && type.kind == TypeKind::kBit) return value.AssignInteger(target.ToBool());
  value = FromVariant(variant, type);
}

Variant Coerce(const Variant& value, const Type& type) { return ToVariant(FromVariant(value, type), type); }

}  // namespace tsql
