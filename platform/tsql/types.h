#pragma once

#include "platform/com/variant.h"

namespace tsql {

enum class TypeKind : std::uint8_t {
  kBit,
  kTinyInt,
  kSmallInt,
  kInt,
  kBigInt,
  kDecimal,
  kMoney,
  kFloat,
  kDateTime,
  kChar,  // padded with blanks to its length
  kVarChar,
  kBinary,  // varbinary
  // Stored constraints name types by these numbers, so a new kind comes last.
  kFixedBinary,  // binary, padded with zero bytes to its length
  kNChar,
  kNVarChar,
  kSmallMoney,
  kReal,       // a float of four bytes
  kDateTime2,  // the scale is the number of decimals of its seconds
};
inline constexpr TypeKind kLastTypeKind = TypeKind::kDateTime2;

struct Type {
  static constexpr LONG kUnlimited = -1;

  // The types that are held as another one but that the server's functions tell apart: text, ntext and
  // image as the max forms of varchar, nvarchar and varbinary, and uniqueidentifier as a varchar(38).
  enum class Origin : std::uint8_t { kPlain, kLargeObject, kGuid };

  TypeKind kind = TypeKind::kInt;
  // Characters or bytes; the precision of a decimal.
  LONG length = kUnlimited;
  std::uint8_t scale = 0;
  Origin origin = Origin::kPlain;

  // Values of the same kind, length and scale are held alike, whatever their origin.
  bool operator==(const Type& other) const {
    return kind == other.kind && length == other.length && scale == other.scale;
  }
};

// The type of the variants that carry values of `type`.
VARTYPE VariantTypeOf(const Type& type);

// The value as a column of `type` would hold it. Null and Empty give Null. Raises tsql::Error when it
// does not convert or does not fit.
Variant Coerce(const Variant& value, const Type& type);

// The server's comparison and LIKE for texts: case and trailing blanks are ignored, the order is Polish.
int CompareText(TextView a, TextView b);
bool Like(TextView text, TextView pattern);

}  // namespace tsql
