#include "platform/base/money.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/base/text.h"

namespace base {
namespace {

__extension__ using Wide = __int128;

constexpr int kDecimals = 4;

[[noreturn]] void Overflow() { throw std::overflow_error("Kwota jest poza dopuszczalnym zakresem."); }

Money Narrow(Wide scaled) {
  if (scaled != static_cast<std::int64_t>(scaled)) Overflow();
  return Money::FromScaled(static_cast<std::int64_t>(scaled));
}

Wide Magnitude(Wide value) { return value < 0 ? -value : value; }

Wide Divide(Wide dividend, Wide divisor, Rounding rounding) {
  const Wide quotient = dividend / divisor;
  const Wide past_half = 2 * Magnitude(dividend % divisor) - Magnitude(divisor);
  const bool tie_goes_away = rounding == Rounding::kHalfAwayFromZero || quotient % 2 != 0;
  if (rounding == Rounding::kTowardZero || past_half < 0 || (past_half == 0 && !tie_goes_away))
    return quotient;
  return quotient + ((dividend < 0) == (divisor < 0) ? 1 : -1);
}

// The scaled value of one unit in the last of `decimals` places.
Wide LastPlace(int decimals) {
  constexpr int kMostDigits = 20;
  Wide unit = 1;
  for (int i = std::max(decimals, kDecimals - kMostDigits); i < kDecimals; ++i) unit *= 10;
  return unit;
}

}  // namespace

Money Money::FromInteger(std::int64_t whole) { return Narrow(Wide{whole} * kScale); }

Money Money::FromDouble(double value, Rounding rounding) {
  const double scaled = value * kScale;
  const double whole = rounding == Rounding::kTowardZero ? std::trunc(scaled)
                       : rounding == Rounding::kHalfEven ? std::nearbyint(scaled)
                                                         : std::round(scaled);
  if (!(std::abs(whole) < 0x1p63)) Overflow();
  return Money(static_cast<std::int64_t>(whole));
}

std::optional<Money> Money::Parse(TextView text) {
  CString number = Trim(text);
  const bool negative = number.starts_with(L'-');
  if (negative || number.starts_with(L'+')) number.erase(0, 1);
  const std::size_t point = number.find_first_of(L".,");
  CString whole = Left(number, point);
  std::erase_if(whole, [](wchar_t c) { return c == L' ' || c == L'\u00A0'; });
  const CString fraction = point == CString::npos ? L"" : Mid(number, point + 1);
  if (!IsAllDigits(whole + fraction)) return std::nullopt;

  // One decimal more than is kept decides the rounding.
  Wide tenths = 0;
  for (const wchar_t digit : whole + Left(fraction + L"00000", kDecimals + 1)) {
    if (tenths > Wide{std::numeric_limits<std::int64_t>::max()} * 10) Overflow();
    tenths = tenths * 10 + (digit - L'0');
  }
  return Narrow(Divide(negative ? -tenths : tenths, 10, Rounding::kHalfAwayFromZero));
}

std::int64_t Money::ToInteger(Rounding rounding) const {
  return static_cast<std::int64_t>(Divide(scaled_, kScale, rounding));
}

double Money::ToDouble() const { return static_cast<double>(scaled_) / kScale; }

CString Money::ToText(int decimals, wchar_t point) const {
  decimals = std::clamp(decimals, 0, kDecimals);
  const Wide units = Divide(scaled_, LastPlace(decimals), Rounding::kHalfAwayFromZero);
  CString text = PadLeft(std::to_wstring(static_cast<std::uint64_t>(Magnitude(units))), decimals + 1, L'0');
  if (decimals > 0) text.insert(text.size() - decimals, 1, point);
  return units < 0 ? L'-' + text : text;
}

Money Money::Round(int decimals, Rounding rounding) const {
  const Wide unit = LastPlace(decimals);
  return Narrow(Divide(scaled_, unit, rounding) * unit);
}

Money Money::Times(Money factor, Rounding rounding) const {
  return Narrow(Divide(Wide{scaled_} * factor.scaled_, kScale, rounding));
}

Money Money::DividedBy(Money divisor, Rounding rounding) const {
  if (divisor.scaled_ == 0) throw std::domain_error("Dzielenie przez zero.");
  return Narrow(Divide(Wide{scaled_} * kScale, divisor.scaled_, rounding));
}

Money Money::operator-() const { return Narrow(-Wide{scaled_}); }
Money Money::operator+(Money other) const { return Narrow(Wide{scaled_} + other.scaled_); }
Money Money::operator-(Money other) const { return Narrow(Wide{scaled_} - other.scaled_); }

}  // namespace base
