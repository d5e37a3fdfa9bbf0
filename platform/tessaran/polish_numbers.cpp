#include "platform/tessaran/polish_numbers.h"

#include <array>
#include <cwctype>
#include <optional>
#include <span>
#include <vector>

namespace {

constexpr std::array kNipWeights = {6, 5, 7, 2, 3, 4, 5, 6, 7};
constexpr std::array kRegon9Weights = {8, 9, 2, 3, 4, 5, 6, 7};
constexpr std::array kRegon14Weights = {2, 4, 8, 5, 0, 9, 7, 3, 6, 1, 2, 4, 8};
constexpr std::size_t kNrbDigits = 26;

bool HasPolishPrefix(TextView text) {
  return text.size() >= 2 && std::towupper(text[0]) == L'P' && std::towupper(text[1]) == L'L';
}

// The digits of the number, or nothing when it holds anything but digits, blanks and dashes.
std::optional<std::vector<int>> DigitsOf(TextView text, bool may_have_prefix) {
  while (!text.empty() && text.front() == L' ') text.remove_prefix(1);
  if (may_have_prefix && HasPolishPrefix(text)) text.remove_prefix(2);
  std::vector<int> digits;
  for (const wchar_t character : text) {
    if (character >= L'0' && character <= L'9') {
      digits.push_back(character - L'0');
    } else if (character != L' ' && character != L'-') {
      return std::nullopt;
    }
  }
  return digits;
}

int WeighedSum(std::span<const int> digits, std::span<const int> weights) {
  int sum = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) sum += weights[i] * digits[i];
  return sum;
}

bool RegonChecks(const std::vector<int>& digits, std::span<const int> weights) {
  return digits.size() == weights.size() + 1 && WeighedSum(digits, weights) % 11 % 10 == digits.back();
}

}  // namespace

bool PoprawnyNIP(TextView text) {
  const auto digits = DigitsOf(text, true);
  if (!digits || digits->size() != kNipWeights.size() + 1) return false;
  return WeighedSum(*digits, kNipWeights) % 11 == digits->back();
}

bool PoprawnyREGON(TextView text) {
  const auto digits = DigitsOf(text, false);
  return digits && (RegonChecks(*digits, kRegon9Weights) || RegonChecks(*digits, kRegon14Weights));
}

bool PoprawnyKodPocztowy(TextView text, LONG /*flags*/) {
  constexpr TextView kForm = L"00-000";
  if (text.empty()) return true;
  if (text.size() != kForm.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= L'0' && text[i] <= L'9';
    if (kForm[i] == L'-' ? text[i] != L'-' : !digit) return false;
  }
  return true;
}

bool PoprawnyNumerRachunku(TextView text) {
  const auto digits = DigitsOf(text, true);
  if (!digits || digits->size() != kNrbDigits) return false;
  // IBAN moves the country code and the check digits to the end, P and L counting as 25 and 21, and the
  // whole must leave 1 modulo 97.
  std::vector<int> rearranged(digits->begin() + 2, digits->end());
  for (const int digit : {2, 5, 2, 1}) rearranged.push_back(digit);
  rearranged.push_back((*digits)[0]);
  rearranged.push_back((*digits)[1]);
  int remainder = 0;
  for (const int digit : rearranged) remainder = (remainder * 10 + digit) % 97;
  return remainder == 1;
}

CString FormatNumerRachunku(TextView text, bool iban) {
  const auto digits = DigitsOf(text, true);
  if (!digits || digits->size() != kNrbDigits) return CString(text);
  CString formatted = iban ? L"PL" : L"";
  for (std::size_t i = 0; i < digits->size(); ++i) {
    if (i == 2 || (i > 2 && (i - 2) % 4 == 0)) formatted += L' ';
    formatted += static_cast<wchar_t>(L'0' + (*digits)[i]);
  }
  return formatted;
}
