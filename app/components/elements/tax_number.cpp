#include "app/components/elements/tax_number.h"

#include <array>
#include <cwctype>

#include "module/api/source_kinds.h"
#include "platform/com/variant.h"

namespace app {
namespace {

constexpr std::array kWeights = {6, 5, 7, 2, 3, 4, 5, 6, 7};
constexpr std::size_t kDigits = kWeights.size() + 1;

bool IsDigit(wchar_t character) { return character >= L'0' && character <= L'9'; }

TextView WithoutLeadingSpaces(TextView text) {
  while (!text.empty() && text.front() == L' ') text.remove_prefix(1);
  return text;
}

bool HasPolishPrefix(TextView text) {
  return text.size() >= 2 && std::towupper(text[0]) == L'P' && std::towupper(text[1]) == L'L';
}

}  // namespace

bool IsValidNip(TextView text) {
  TextView number = WithoutLeadingSpaces(text);
  if (HasPolishPrefix(number)) number.remove_prefix(2);
  std::vector<int> digits;
  for (const wchar_t character : number) {
    if (IsDigit(character)) {
      digits.push_back(character - L'0');
    } else if (character != L' ' && character != L'-') {
      return false;
    }
  }
  if (digits.size() != kDigits) return false;
  int sum = 0;
  for (std::size_t i = 0; i < kWeights.size(); ++i) sum += kWeights[i] * digits[i];
  return sum % 11 == digits.back();
}

bool IsPolishTaxNumber(TextView text, const Variant& country) {
  const TextView number = WithoutLeadingSpaces(text);
  const bool other_letters = !number.empty() && std::iswalpha(number.front()) && !HasPolishPrefix(number);
  return !other_letters && (country.IsNullOrEmpty() || country.ToLong() == kCountryPoland);
}

namespace {

constexpr size_t kNrbDigits = 26;
constexpr int kIbanModulus = 97;
// P and L, as an IBAN spells letters.
constexpr TextView kPolandInIban = L"2521";

CString WithoutSpaces(TextView text) {
  CString plain;
  for (const wchar_t c : text) {
    if (c != L' ') plain += c;
  }
  return plain;
}

TextView WithoutCountry(TextView plain) {
  return plain.starts_with(L"PL") || plain.starts_with(L"pl") ? plain.substr(2) : plain;
}

}  // namespace

bool IsPolishAccountNumber(TextView text) {
  const CString plain = WithoutSpaces(text);
  return std::ranges::none_of(WithoutCountry(plain), [](wchar_t c) { return std::iswalpha(c) != 0; });
}

bool IsValidNrb(TextView text) {
  const CString plain = WithoutSpaces(text);
  const TextView digits = WithoutCountry(plain);
  if (digits.size() != kNrbDigits ||
      !std::ranges::all_of(digits, [](wchar_t c) { return c >= L'0' && c <= L'9'; }))
    return false;
  // The IBAN's order: the account, the country, then its two check digits.
  const CString iban = CString(digits.substr(2)) + CString(kPolandInIban) + CString(digits.substr(0, 2));
  int remainder = 0;
  for (const wchar_t c : iban) remainder = (remainder * 10 + (c - L'0')) % kIbanModulus;
  return remainder == 1;
}

}  // namespace app
