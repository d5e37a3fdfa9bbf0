#include "app/components/openingbalance/document_rules.h"

#include "module/api/openingbalance/bilans_otwarcia.h"

namespace app {
namespace {

constexpr LONG kReceivable = 39;
constexpr LONG kLiability = 40;

// The side of a type in its own right; 0 for none.
LONG NaturalSide(LONG type) {
  if (type >= 17 && type <= 20) return type % 2 == 0 ? kStronaWn : kStronaMa;
  if ((type >= 39 && type <= 42) || type == 45 || type == 46) return type % 2 == 1 ? kStronaWn : kStronaMa;
  return 0;
}

// Types 39 and 40 keep the open value itself; the others their whole value and what is paid of it.
bool KeepsOpenValue(LONG type) { return type == kReceivable || type == kLiability; }

}  // namespace

bool IsDocumentType(LONG type) { return NaturalSide(type) != 0; }

bool ReducesSum(LONG type, LONG side) {
  const LONG natural = NaturalSide(type);
  return natural != 0 && natural != side;
}

base::Money OpenValue(_Recordset& document) {
  const bool home = document.GetValue(L"nzf_IdWaluty").TextOr(L"PLN") == L"PLN";
  const base::Money value = document.GetValue(home ? L"nzf_Wartosc" : L"nzf_WartoscWaluta").MoneyOr({});
  if (KeepsOpenValue(document.GetValue(L"nzf_Typ").LongOr(0))) return value;
  return value - document.GetValue(home ? L"nzf_Splata" : L"nzf_SplataWaluta").MoneyOr({});
}

base::Money HomeValue(base::Money value, base::Money rate, LONG units) {
  const base::Money per_unit = base::Money::FromInteger(units);
  if (units != 0 && rate == per_unit) return value;
  if (rate == -per_unit) return -value;
  return value.Times(rate, base::Rounding::kHalfAwayFromZero)
      .DividedBy(per_unit, base::Rounding::kHalfAwayFromZero)
      .Round(2, base::Rounding::kHalfAwayFromZero);
}

base::Money SignedHomeValue(_Recordset& document) {
  const base::Money value = HomeValue(document.GetValue(L"WartoscBilansowa").MoneyOr({}),
                                      document.GetValue(L"nzf_Kurs").MoneyOr(base::Money::FromInteger(1)),
                                      document.GetValue(L"nzf_LiczbaJednostek").LongOr(1));
  return document.GetValue(L"PomniejszaSume").BoolOr(false) ? -value : value;
}

}  // namespace app
