#include "platform/tsql/values/convert.h"
#include "platform/tsql/values/date_text.h"
#include "platform/tsql/values/failure.h"

// Which conversions the server makes, and which of them only when CAST or CONVERT asks.
namespace tsql {
namespace {

enum Group {
  kBinaryGroup,
  kTextGroup,
  kIntegerGroup,
  kDecimalGroup,
  kMoneyGroup,
  kFloatGroup,
  kDateTimeGroup,
  kDateGroup,
  kDateTime2Group
};

Group GroupOf(const Type& type) {
  if (IsBinary(type)) return kBinaryGroup;
  if (IsText(type)) return kTextGroup;
  if (IsInteger(type)) return kIntegerGroup;
  if (IsMoney(type)) return kMoneyGroup;
  if (IsFloat(type)) return kFloatGroup;
  if (type.kind == TypeKind::kDecimal) return kDecimalGroup;
  if (type.kind == TypeKind::kDateTime2) return kDateTime2Group;
  return type == kDateType ? kDateGroup : kDateTimeGroup;
}

// From a group in the row to one in the column: I also implicitly, E only explicitly, - never; U and
// u as I and E, but only for the server: this one has no binary form of the type.
constexpr std::string_view kRules[] = {
    // B T N D M F DT DA D2
    "IIIUI-uuu",  // binary
    "EIIIIIIII",  // text
    "IIIIIII--",  // integer
    "UIIIIII--",  // decimal
    "IIIIIII--",  // money
    "UIIIIII--",  // float
    "uIEEEEIII",  // datetime
    "uI----III",  // date
    "uI----III",  // datetime2
};

}  // namespace

void RequireConversion(const Type& from, const Type& to, bool explicitly) {
  switch (kRules[GroupOf(from)][GroupOf(to)]) {
    case 'I':
      return;
    case 'E':
      if (explicitly) return;
      Refuse(L"Niejawna konwersja typu %ls na typ %ls jest niedozwolona; użyj funkcji CONVERT.", NameOf(from),
             NameOf(to));
    case '-':
      Refuse(L"Konwersja typu %ls na typ %ls jest niedozwolona.", NameOf(from), NameOf(to));
    case 'u':
      if (!explicitly) {
        Refuse(L"Niejawna konwersja typu %ls na typ %ls jest niedozwolona; użyj funkcji CONVERT.",
               NameOf(from), NameOf(to));
      }
      [[fallthrough]];
    default:
      Unsupported(from, to);
  }
}

void RequireStyle(const Type& from, const Type& to, int style) {
  if (IsDateTime(from) && IsText(to)) return RequireDateStyle(from, style);
  if (IsText(from) && IsDateTime(to)) return static_cast<void>(OrderOfStyle(style));
  const bool hexadecimal = (IsBinary(from) && IsText(to)) || (IsText(from) && IsBinary(to));
  if (hexadecimal && (style < 0 || style > 2)) WrongStyle(style, from, to);
  // The styles of the past.
  if (IsFloat(from) && IsText(to) && (style == 126 || style == 128 || style == 129)) {
    Refuse(L"Styl liczby %ld nie jest obsługiwany.", style);
  }
}

}  // namespace tsql
