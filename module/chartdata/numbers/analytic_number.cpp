#include "module/chartdata/numbers/analytic_number.h"

#include <algorithm>
#include <random>

#include "module/api/errors.h"
#include "module/chartdata/source_kinds.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace {

constexpr TextView kFirstCharacters = L"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// Up to this length every number has a 64-bit value. Longer ones are counted in their last digits only.
constexpr LONG kLongestCounted = 18;

AnalyticValue PowerOfTen(LONG exponent) {
  AnalyticValue power = 1;
  for (LONG i = 0; i < exponent; ++i) power *= 10;
  return power;
}

AnalyticValue GreatestValue(LONG length) {
  if (length < 1 || length > kLongestCounted) return GreatestNumericValue(length);
  return std::ssize(kFirstCharacters) * PowerOfTen(length - 1) - 1;
}

}  // namespace

HRESULT KP_SprawdzFormatAnalityki(TextView text, LONG length) {
  if (text.empty()) return S_FALSE;
  const bool sound = std::ssize(text) == length && std::ranges::all_of(text.substr(1), base::IsDigit) &&
                     (base::IsDigit(text.front()) || base::IsLetter(text.front()));
  return sound ? S_OK : E_FAIL;
}

HRESULT KP_SprawdzWartoscAnalityki(AnalyticValue value, LONG length) {
  if (length < 1 || value < 0 || value > GreatestValue(length)) return E_FAIL;
  return value == 0 ? S_FALSE : S_OK;
}

CString KP_NormalizujNumerAnalityki(TextView text, LONG length) {
  const CString number = base::Upper(base::Trim(text));
  return number.empty() ? number : base::PadLeft(number, std::max(length, 0), L'0');
}

CString KP_NormalizujNumerAnalitykiRodzaju(LONG source_kind, TextView text) {
  return KP_NormalizujNumerAnalityki(text, KP_PodajRodzajZrodla(source_kind).default_length);
}

std::optional<CString> KP_TekstAnalityki(AnalyticValue value, LONG length) {
  if (FAILED(KP_SprawdzWartoscAnalityki(value, length))) return std::nullopt;
  const CString digits = base::PadLeft(std::to_wstring(value), length, L'0');
  if (value <= GreatestNumericValue(length)) return digits;
  return kFirstCharacters[value / PowerOfTen(length - 1)] + base::Right(digits, length - 1);
}

AnalyticValue KP_WartoscAnalityki(TextView text, LONG length) {
  if (text.empty()) return 0;
  const std::size_t first = kFirstCharacters.find(base::Upper(text.front()));
  if (FAILED(KP_SprawdzFormatAnalityki(text, length)) || first == TextView::npos) {
    throw _com_error(
        E_FAIL, base::Format(L"„%ls” nie jest poprawnym numerem analityki o długości %ld.", text, length));
  }
  const auto value = base::ParseInteger(std::to_wstring(first) + CString(text.substr(1)));
  com::Require(value && *value <= GreatestValue(length), kErrNoFreeAnalyticNumber);
  return *value;
}

AnalyticValue GreatestNumericValue(LONG length) { return PowerOfTen(std::min(length, kLongestCounted)) - 1; }

AnalyticValue KP_LosowyStartAnalityki(LONG length) {
  std::random_device source;
  return std::uniform_int_distribution<AnalyticValue>(
      1, std::max<AnalyticValue>(1, GreatestValue(length) - 1))(source);
}
