#pragma once

#include <cstdint>
#include <string_view>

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
// Whatever matches the pattern lies between these two texts, both included.
CString LikeLowerBound(TextView pattern);
CString LikeUpperBound(TextView pattern);

}  // namespace tsql
