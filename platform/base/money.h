#pragma once

#include <compare>
#include <optional>

#include "platform/base/types.h"

namespace base {

enum class Rounding { kHalfAwayFromZero, kHalfEven, kTowardZero };

// An exact amount with four decimals. Whatever does not fit throws std::overflow_error.
class Money {
 public:
  static constexpr std::int64_t kScale = 10'000;

  constexpr Money() = default;
  static constexpr Money FromScaled(std::int64_t ten_thousandths) { return Money(ten_thousandths); }
  static Money FromInteger(std::int64_t whole);
  static Money FromDouble(double value, Rounding rounding);
  // "-1234.5" or "-1 234,50"; a fifth decimal rounds half away from zero. Nothing when it is no amount.
  static std::optional<Money> Parse(TextView text);

  constexpr std::int64_t scaled() const { return scaled_; }
  std::int64_t ToInteger(Rounding rounding) const;
  double ToDouble() const;
  // Exactly `decimals` (0 to 4) decimals, rounded half away from zero, without digit groups.
  CString ToText(int decimals = 4, wchar_t point = L'.') const;

  Money Round(int decimals, Rounding rounding) const;
  Money Times(Money factor, Rounding rounding) const;
  // Throws std::domain_error for a zero divisor.
  Money DividedBy(Money divisor, Rounding rounding) const;

  Money operator-() const;
  Money operator+(Money other) const;
  Money operator-(Money other) const;
  Money& operator+=(Money other) { return *this = *this + other; }
  Money& operator-=(Money other) { return *this = *this - other; }
  constexpr auto operator<=>(const Money&) const = default;

 private:
  constexpr explicit Money(std::int64_t scaled) : scaled_(scaled) {}

  std::int64_t scaled_ = 0;
};

}  // namespace base
