#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/types.h"

// The order of texts, character by character: signs, then digits, then letters, each accented letter
// after its plain one. Stored indexes depend on it, so it must never change; that is why it is spelled
// out here and not taken from ICU.
namespace tsql {

// Equal for the two cases of a letter.
std::uint32_t SortWeight(wchar_t c);

TextView WithoutTrailingBlanks(TextView text);

// CompareText for UTF-8.
int CompareUtf8(std::string_view a, std::string_view b);

// `escape` is 0 when the pattern has no escape character.
bool Like(TextView text, TextView pattern, wchar_t escape);
// A pattern of LIKE read once, for the many texts that a statement matches with it: each text gets the
// answer that Like gives.
class LikePattern {
 public:
  // `escape` as for Like.
  LikePattern(TextView pattern, wchar_t escape);
  bool Matches(TextView text) const;

 private:
  struct Element {
    // A per cent sign, an underscore, a character, a set in brackets, and what matches nothing: a bracket
    // that is never closed or an escape character at the end.
    enum class Kind : std::uint8_t { kAnyRun, kAnyOne, kWeight, kSet, kNever };
    Kind kind;
    bool negated = false;
    std::uint32_t weight = 0;
    // Of a set: its ranges of weights, and which plain characters it lets through.
    std::size_t first_range = 0;
    std::size_t ranges = 0;
    std::array<std::uint64_t, 2> plain{};
  };
  bool MatchesOne(const Element& element, wchar_t c) const;

  std::vector<Element> elements_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges_;
};

// Whatever matches the pattern lies between these two texts, both included.
CString LikeLowerBound(TextView pattern);
CString LikeUpperBound(TextView pattern);

}  // namespace tsql
