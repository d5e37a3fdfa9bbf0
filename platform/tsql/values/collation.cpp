#include "platform/tsql/values/collation.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

#include "platform/base/text.h"
#include "platform/tsql/types.h"

namespace tsql {
namespace {

constexpr wchar_t kLastCharacter = 0x10FFFF;
// A weight is a group in the high bits and a code point in the low ones.
constexpr int kGroupShift = 21;
constexpr std::uint32_t kDigitGroup = 1;
constexpr std::uint32_t kFirstLetterGroup = 2;
constexpr std::uint32_t kOtherGroup = kFirstLetterGroup + 26;

constexpr std::uint32_t LetterWeight(wchar_t plain, wchar_t upper) {
  return (kFirstLetterGroup + (plain - L'A')) << kGroupShift | upper;
}

constexpr auto kLatinWeights = [] {
  // A plain letter, then its accented forms as pairs of upper and lower case.
  constexpr TextView kAccented[] = {L"AÀàÁáÂâÃãÄäÅåÆæĂăĄą",
                                    L"CÇçĆćČč",
                                    L"DĎďĐđ",
                                    L"EÈèÉéÊêËëĘęĚě",
                                    L"IÌìÍíÎîÏï",
                                    L"LĹĺĽľŁł",
                                    L"NÑñŃńŇň",
                                    L"OÒòÓóÔôÕõÖöØøŐő",
                                    L"RŔŕŘř",
                                    L"SßßŚśŞşŠš",
                                    L"TŢţŤť",
                                    L"UÙùÚúÛûÜüŮůŰű",
                                    L"YÝý",
                                    L"ZŹźŻżŽž"};
  std::array<std::uint32_t, 0x180> weights{};
  for (std::uint32_t c = 0; c < weights.size(); ++c) weights[c] = c < 0xC0 ? c : 0;
  for (wchar_t c = L'0'; c <= L'9'; ++c) weights[c] = kDigitGroup << kGroupShift | c;
  for (wchar_t c = L'A'; c <= L'Z'; ++c) weights[c] = weights[c + (L'a' - L'A')] = LetterWeight(c, c);
  for (const TextView forms : kAccented) {
    for (std::size_t i = 1; i < forms.size(); i += 2) {
      weights[forms[i]] = weights[forms[i + 1]] = LetterWeight(forms[0], forms[i]);
    }
  }
  return weights;
}();

// SortWeight, with the plain characters looked up at once.
std::uint32_t WeightOf(wchar_t c) {
  return static_cast<std::uint32_t>(c) < 0x80 ? kLatinWeights[c] : SortWeight(c);
}

// Matches the element of the pattern at `at`, which is not a per cent sign, and steps over it.
bool MatchOne(wchar_t c, TextView pattern, std::size_t& at, wchar_t escape) {
  const std::uint32_t weight = WeightOf(c);
  const wchar_t first = pattern[at++];
  if (escape && first == escape) return at < pattern.size() && WeightOf(pattern[at++]) == weight;
  if (first == L'_') return true;
  if (first != L'[') return WeightOf(first) == weight;

  const std::size_t close = pattern.find(L']', at);
  if (close == TextView::npos) return false;
  TextView set = pattern.substr(at, close - at);
  at = close + 1;
  const bool negated = set.size() > 1 && set[0] == L'^';
  set.remove_prefix(negated);
  while (!set.empty()) {
    const std::size_t last = set.size() > 2 && set[1] == L'-' ? 2 : 0;
    const std::uint32_t low = WeightOf(set[0]);
    if (last == 0 ? weight == low : weight >= low && weight <= WeightOf(set[last])) return !negated;
    set.remove_prefix(last + 1);
  }
  return negated;
}

}  // namespace

std::uint32_t SortWeight(wchar_t c) {
  const auto code = static_cast<std::uint32_t>(c);
  if (code < kLatinWeights.size() && (code == 0 || kLatinWeights[code])) return kLatinWeights[code];
  return kOtherGroup << kGroupShift | std::min<std::uint32_t>(base::Upper(c), kLastCharacter);
}

TextView WithoutTrailingBlanks(TextView text) { return text.substr(0, text.find_last_not_of(L' ') + 1); }

int CompareText(TextView a, TextView b) {
  a = WithoutTrailingBlanks(a);
  b = WithoutTrailingBlanks(b);
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (a[i] == b[i]) continue;
    const std::uint32_t left = SortWeight(a[i]), right = SortWeight(b[i]);
    if (left != right) return left < right ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size();
}

int CompareUtf8(std::string_view a, std::string_view b) {
  const auto* left = reinterpret_cast<const unsigned char*>(a.data());
  const auto* right = reinterpret_cast<const unsigned char*>(b.data());
  const auto* left_end = left + a.size();
  const auto* right_end = right + b.size();
  while (left != left_end && left_end[-1] == ' ') --left_end;
  while (right != right_end && right_end[-1] == ' ') --right_end;

  const auto next_weight = [](const unsigned char*& at, const unsigned char* end) {
    wchar_t c = *at++;
    if (c < 0xC0) return SortWeight(c);
    c &= c < 0xE0 ? 0x1F : c < 0xF0 ? 0x0F : 0x07;
    for (int i = 0; i < 3 && at != end && (*at & 0xC0) == 0x80; ++i) c = c << 6 | (*at++ & 0x3F);
    return SortWeight(c);
  };
  // Eight equal ASCII bytes at a time: most texts that an index compares share a long plain beginning.
  constexpr std::uint64_t kHighBits = 0x8080808080808080;
  while (left_end - left >= 8 && right_end - right >= 8) {
    std::uint64_t x = 0, y = 0;
    std::memcpy(&x, left, 8);
    std::memcpy(&y, right, 8);
    if (((x ^ y) | (x & kHighBits)) != 0) break;
    left += 8, right += 8;
  }
  const auto common = std::min(left_end - left, right_end - right);
  std::ptrdiff_t same = 0;
  while (same < common && left[same] == right[same] && left[same] < 0x80) ++same;
  left += same, right += same;
  while (left != left_end && right != right_end) {
    if (*left == *right && *left < 0x80) {
      ++left, ++right;
      continue;
    }
    const std::uint32_t x = next_weight(left, left_end), y = next_weight(right, right_end);
    if (x != y) return x < y ? -1 : 1;
  }
  return left != left_end ? 1 : right != right_end ? -1 : 0;
}

bool Like(TextView text, TextView pattern, wchar_t escape) {
  const std::size_t significant = WithoutTrailingBlanks(text).size();
  std::size_t in_text = 0, in_pattern = 0;
  // Where to go on when the last per cent sign has to take one more character.
  std::size_t retry_text = 0, retry_pattern = TextView::npos;
  while (true) {
    if (in_pattern == pattern.size()) {
      if (in_text >= significant || retry_pattern == pattern.size()) return true;
    } else if (pattern[in_pattern] == L'%') {
      retry_pattern = ++in_pattern;
      retry_text = in_text;
      continue;
    } else if (in_text < text.size() && MatchOne(text[in_text], pattern, in_pattern, escape)) {
      ++in_text;
      continue;
    }
    if (retry_pattern == TextView::npos || retry_text == text.size()) return false;
    in_text = ++retry_text;
    in_pattern = retry_pattern;
  }
}

bool Like(TextView text, TextView pattern) { return Like(text, pattern, 0); }

// Each element as MatchOne reads it.
LikePattern::LikePattern(TextView pattern, wchar_t escape) {
  using Kind = Element::Kind;
  for (std::size_t at = 0; at < pattern.size();) {
    Element& element = elements_.emplace_back(Element{Kind::kNever});
    const wchar_t first = pattern[at++];
    if (first == L'%') {
      element.kind = Kind::kAnyRun;
    } else if (escape && first == escape) {
      if (at < pattern.size()) element = {Kind::kWeight, false, WeightOf(pattern[at++])};
    } else if (first == L'_') {
      element.kind = Kind::kAnyOne;
    } else if (first != L'[') {
      element = {Kind::kWeight, false, WeightOf(first)};
    } else if (const std::size_t close = pattern.find(L']', at); close == TextView::npos) {
      // Nothing after it can match either.
      at = pattern.size();
    } else {
      TextView set = pattern.substr(at, close - at);
      at = close + 1;
      element.kind = Kind::kSet;
      element.negated = set.size() > 1 && set[0] == L'^';
      set.remove_prefix(element.negated);
      element.first_range = ranges_.size();
      while (!set.empty()) {
        const std::size_t last = set.size() > 2 && set[1] == L'-' ? 2 : 0;
        ranges_.emplace_back(WeightOf(set[0]), WeightOf(set[last]));
        set.remove_prefix(last + 1);
      }
      element.ranges = ranges_.size() - element.first_range;
      for (wchar_t c = 0; c < 0x80; ++c) {
        const std::uint32_t weight = WeightOf(c);
        const bool in = std::ranges::any_of(
            std::span(ranges_).subspan(element.first_range),
            [&](const auto& range) { return weight >= range.first && weight <= range.second; });
        if (in != element.negated) element.plain[c / 64] |= std::uint64_t{1} << (c % 64);
      }
    }
  }
}

bool LikePattern::MatchesOne(const Element& element, wchar_t c) const {
  using Kind = Element::Kind;
  switch (element.kind) {
    case Kind::kAnyOne:
      return true;
    case Kind::kWeight:
      return WeightOf(c) == element.weight;
    case Kind::kSet: {
      if (static_cast<std::uint32_t>(c) < 0x80) return element.plain[c / 64] >> (c % 64) & 1;
      const std::uint32_t weight = WeightOf(c);
      for (const auto& [low, high] : std::span(ranges_).subspan(element.first_range, element.ranges)) {
        if (weight >= low && weight <= high) return !element.negated;
      }
      return element.negated;
    }
    default:
      return false;
  }
}

// The steps of Like, over the elements.
bool LikePattern::Matches(TextView text) const {
  const std::size_t significant = WithoutTrailingBlanks(text).size();
  const std::size_t end = elements_.size();
  std::size_t in_text = 0, in_pattern = 0;
  std::size_t retry_text = 0, retry_pattern = TextView::npos;
  while (true) {
    if (in_pattern == end) {
      if (in_text >= significant || retry_pattern == end) return true;
    } else if (elements_[in_pattern].kind == Element::Kind::kAnyRun) {
      retry_pattern = ++in_pattern;
      retry_text = in_text;
      continue;
    } else if (in_text < text.size() && MatchesOne(elements_[in_pattern], text[in_text])) {
      ++in_text;
      ++in_pattern;
      continue;
    }
    if (retry_pattern == TextView::npos || retry_text == text.size()) return false;
    in_text = ++retry_text;
    in_pattern = retry_pattern;
  }
}

CString LikeLowerBound(TextView pattern) { return CString(pattern.substr(0, pattern.find_first_of(L"%_["))); }

CString LikeUpperBound(TextView pattern) { return LikeLowerBound(pattern) + kLastCharacter; }

}  // namespace tsql
