#include "module/host/userfields/value_fit.h"

#include <cmath>
#include <optional>

#include "platform/base/format.h"
#include "platform/tessaran/errors.h"

namespace {

// The number as an amount of four decimals, and whether that is exactly the number. Nothing for a value that
// is no number.
std::optional<std::pair<base::Money, bool>> AsAmount(const Variant& value) {
  const Variant& plain = value.Target();
  if (plain.IsNullOrEmpty()) return std::nullopt;
  try {
    if (plain.vt() == VT_R4 || plain.vt() == VT_R8) {
      const double number = plain.ToDouble();
      if (!std::isfinite(number)) return std::nullopt;
      const base::Money amount = base::Money::FromDouble(number, base::Rounding::kHalfEven);
      return std::pair{amount,
                       std::abs(amount.ToDouble() - number) <= 1e-9 * std::max(1.0, std::abs(number))};
    }
    if (plain.IsInteger()) return std::pair{base::Money::FromInteger(plain.ToLong()), true};
    return std::pair{plain.ChangeType(VT_CY).ToMoney(), true};
  } catch (const _com_error&) {
    return std::nullopt;
  } catch (const std::overflow_error&) {
    return std::nullopt;
  }
}

bool HasMoreDecimals(const std::pair<base::Money, bool>& amount, int decimals) {
  std::int64_t unit = 1;
  for (int place = decimals; place < 4; ++place) unit *= 10;
  return !amount.second || amount.first.scaled() % unit != 0;
}

}  // namespace

void RequireWholeNumber(const Variant& value, TextView caption) {
  const auto amount = AsAmount(value);
  if (!amount || !HasMoreDecimals(*amount, 0)) return;
  throw _com_error(E_INVALIDARG, base::Format(L"Pole „%ls” przyjmuje tylko liczby całkowite.", caption));
}

void RequireAmountDecimals(const Variant& value, int decimals, TextView caption) {
  const auto amount = AsAmount(value);
  if (!amount || !HasMoreDecimals(*amount, decimals)) return;
  if (decimals == 0) {
    throw _com_error(E_INVALIDARG, base::Format(L"Pole „%ls” przyjmuje tylko kwoty bez groszy.", caption));
  }
  throw _com_error(E_INVALIDARG,
                   base::Format(L"Pole „%ls” przyjmuje kwoty z dokładnością do %ld %ls po przecinku.",
                                caption, LONG{decimals}, decimals == 1 ? L"miejsca" : L"miejsc"));
}

void RequireTextLength(const Variant& value, LONG limit, TextView caption) {
  const Variant& plain = value.Target();
  if (limit <= 0 || plain.IsNullOrEmpty()) return;
  CString text;
  try {
    text = plain.ChangeType(VT_BSTR).ToText();
  } catch (const _com_error&) {
    return;
  }
  if (std::ssize(text) <= limit) return;
  throw _com_error(
      E_INVALIDARG,
      base::Format(L"Tekst pola „%ls” jest za długi. Dopuszczalna liczba znaków: %ld.", caption, limit));
}

int DecimalsOfPrecision(LONG precision) {
  if (precision < 0) return 2;
  return static_cast<int>(precision <= 4 ? precision : std::min<LONG>(precision - 4, 4));
}

void RequireScriptMaySet(const IFactoryObjectField& field) {
  if (!field.GetTylkoDoOdczytu() || field.GetWyliczanieSql().empty()) return;
  const CString& caption = field.GetNazwaOkno().empty() ? field.GetNazwa() : field.GetNazwaOkno();
  throw _com_error(
      kErrChangeBlocked,
      base::Format(L"Pole „%ls” jest wyliczane i tylko do odczytu: nie można go zmienić.", caption));
}
