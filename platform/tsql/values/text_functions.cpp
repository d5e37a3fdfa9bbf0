#include <algorithm>
#include <cmath>

#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "platform/tsql/values/collation.h"
#include "platform/tsql/values/dates.h"
#include "platform/tsql/values/failure.h"
#include "platform/tsql/values/functions.h"

namespace tsql {
namespace {

Value Count(std::size_t count) { return static_cast<std::int64_t>(count); }

// A position or a length beyond an int's range is read as a bigint only in a text or binary value of a
// max type; in any other it overflows, as its conversion to an int would.
std::int64_t Place(const Invocation& in, std::size_t index) {
  const std::int64_t place = in.integer(index);
  const Type& first = in.call.first;
  const bool large = first.length == Type::kUnlimited || first.length > kMaxTextLength;
  if (!large && (place > INT32_MAX || place < INT32_MIN)) {
    Fail(DB_E_DATAOVERFLOW, L"Przepełnienie arytmetyczne: wartość nie mieści się w typie int.");
  }
  return place;
}

std::size_t Length(const Invocation& in, std::size_t index) {
  if (Place(in, index) < 0) Refuse(L"Ujemna długość w funkcji %ls.", in.call.function->name);
  return in.integer(index);
}

TextView WithoutLeadingBlanks(TextView text) {
  return text.substr(std::min(text.find_first_not_of(L' '), text.size()));
}

Value Len(const Invocation& in) { return Count(WithoutTrailingBlanks(in.text(0)).size()); }
Value Upper(const Invocation& in) { return base::Upper(in.text(0)); }
Value Lower(const Invocation& in) { return base::Lower(in.text(0)); }
Value LeftTrim(const Invocation& in) { return CString(WithoutLeadingBlanks(in.text(0))); }
Value RightTrim(const Invocation& in) { return CString(WithoutTrailingBlanks(in.text(0))); }
Value Trim(const Invocation& in) { return CString(WithoutLeadingBlanks(WithoutTrailingBlanks(in.text(0)))); }
// A negative length is refused also beside a null text.
Value Left(const Invocation& in) {
  if (in.arguments[1].is_null()) return {};
  const std::size_t length = Length(in, 1);
  return in.arguments[0].is_null() ? Value() : base::Left(in.text(0), length);
}
Value Right(const Invocation& in) { return base::Right(in.text(0), Length(in, 1)); }
Value Reverse(const Invocation& in) { return CString(in.text(0).rbegin(), in.text(0).rend()); }

// The bytes of the server's own forms: a character of an nchar or nvarchar takes two of UTF-16, one of
// another text one.
Value DataLength(const Invocation& in) {
  const Type& type = in.call.first;
  if (IsBinary(type)) return Count(in.arguments[0].bytes().size());
  if (IsText(type) && !IsUnicode(type)) return Count(in.text(0).size());
  if (IsUnicode(type)) {
    const auto beyond_plane = std::ranges::count_if(in.text(0), [](wchar_t c) { return c > 0xFFFF; });
    return Count(2 * (in.text(0).size() + beyond_plane));
  }
  if (type.kind == TypeKind::kDecimal)
    return type.length <= 9 ? 5 : type.length <= 19 ? 9 : type.length <= 28 ? 13 : 17;
  if (IsDateOnly(type)) return 3;
  if (type.kind == TypeKind::kDateTime2) return type.scale <= 2 ? 6 : type.scale <= 4 ? 7 : 8;
  // By TypeKind, for the others.
  constexpr int kSizes[] = {1, 1, 2, 4, 8, 0, 8, 8, 8, 0, 0, 0, 0, 0, 0, 4, 4};
  return kSizes[static_cast<int>(type.kind)];
}

template <class String>
String Part(const String& whole, std::int64_t first, std::int64_t end) {
  const std::int64_t size = std::ssize(whole), from = std::min(first - 1, size);
  return end > first ? String(whole.begin() + from, whole.begin() + std::min(end - 1, size)) : String();
}

// Of a binary value, its bytes.
Value Substring(const Invocation& in) {
  const std::int64_t first = std::max<std::int64_t>(Place(in, 1), 1);
  const std::int64_t end = in.integer(1) + static_cast<std::int64_t>(Length(in, 2));
  if (IsBinary(in.call.first)) return Part(in.arguments[0].bytes(), first, end);
  return Part(in.text(0), first, end);
}

// Where `part`, which is not empty, stands in `text` from `from` on, as if both were in capitals, or npos.
// A character's capital is one character, so the places are those of the text itself.
std::size_t FindNoCase(TextView text, TextView part, std::size_t from) {
  if (from > text.size()) return TextView::npos;
  // Only letters are the capitals of other characters, so plain signs and digits are sought as they are.
  const bool caseless = std::ranges::all_of(
      part, [](wchar_t c) { return c < 0x80 && ((c | 0x20) < L'a' || (c | 0x20) > L'z'); });
  if (caseless) return text.find(part, from);
  // Two plain characters differ, but for the case of a letter, without asking for their capitals.
  const auto same = [](wchar_t a, wchar_t b) {
    if (a == b) return true;
    if (a < 0x80 && b < 0x80) return (a ^ b) == 0x20 && (a | 0x20) >= L'a' && (a | 0x20) <= L'z';
    return base::Upper(a) == base::Upper(b);
  };
  const auto found = std::search(text.begin() + from, text.end(), part.begin(), part.end(), same);
  return found == text.end() ? TextView::npos : found - text.begin();
}

Value CharIndex(const Invocation& in) {
  if (in.text(0).empty()) return 0;
  const std::int64_t first = std::max<std::int64_t>(in.IntegerOr(2, 1), 1);
  return Count(FindNoCase(in.text(1), in.text(0), first - 1) + 1);
}

Value PatIndex(const Invocation& in) {
  const TextView pattern = in.text(0), text = in.text(1);
  if (!pattern.starts_with(L'%')) return Like(text, pattern);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (Like(text.substr(i), pattern.substr(1))) return Count(i + 1);
  }
  return 0;
}

Value Replace(const Invocation& in) {
  const TextView sought = in.text(1);
  if (sought.empty()) return in.text(0);
  CString result;
  result.reserve(in.text(0).size());
  std::size_t done = 0;
  for (std::size_t at; (at = FindNoCase(in.text(0), sought, done)) != CString::npos;
       done = at + sought.size()) {
    result.append(in.text(0), done, at - done).append(in.text(2));
  }
  return result.append(in.text(0), done);
}

Value Repeat(TextView text, std::int64_t count) {
  if (count < 0) return {};
  CString result;
  while (count-- > 0 && !text.empty() && result.size() + text.size() <= kMaxTextLength) result += text;
  return result;
}

Value Replicate(const Invocation& in) { return Repeat(in.text(0), in.integer(1)); }
Value Space(const Invocation& in) { return Repeat(L" ", in.integer(0)); }

// A null replacement only deletes.
Value Stuff(const Invocation& in) {
  if (in.arguments.first(3).AnyNull()) return {};
  const std::int64_t first = in.integer(1);
  if (first < 1 || first > std::ssize(in.text(0)) || in.integer(2) < 0) return {};
  const CString inserted = in.arguments[3].is_null() ? CString() : in.text(3);
  return CString(in.text(0)).replace(first - 1, in.integer(2), inserted);
}

Value Char(const Invocation& in) {
  if (in.integer(0) < 0 || in.integer(0) > 0xFF) return {};
  return base::FromCp1250(std::string(1, static_cast<char>(in.integer(0))));
}

Value NChar(const Invocation& in) {
  if (in.integer(0) < 0 || in.integer(0) > 0xFFFF) return {};
  return CString(1, static_cast<wchar_t>(in.integer(0)));
}

Value Ascii(const Invocation& in) {
  if (in.text(0).empty()) return {};
  return static_cast<unsigned char>(base::ToCp1250(base::Left(in.text(0), 1))[0]);
}

Value Unicode(const Invocation& in) { return in.text(0).empty() ? Value() : Count(in.text(0)[0]); }

Value Str(const Invocation& in) {
  const std::int64_t width = in.IntegerOr(1, 10), decimals = std::min<std::int64_t>(in.IntegerOr(2, 0), 16);
  if (width < 1 || width > kMaxTextLength || decimals < 0) return {};
  // Formatting alone would round an exact half to the even digit.
  const double number = in.arguments[0].real();
  const bool half = std::fabs(std::fmod(std::ldexp(number, static_cast<int>(decimals) + 1), 2)) == 1;
  const CString text = base::Format(base::Format(L"%%%ld.%ldf", width, decimals),
                                    half ? std::nextafter(number, 2 * number) : number);
  return std::ssize(text) > width ? CString(width, L'*') : text;
}

// A name longer than a sysname, or a quote that is none, gives null.
Value QuoteName(const Invocation& in) {
  // Each quote with the one that closes it.
  constexpr std::pair<wchar_t, wchar_t> kQuotes[] = {{L'[', L']'},   {L'(', L')'}, {L'<', L'>'}, {L'{', L'}'},
                                                     {L'\'', L'\''}, {L'"', L'"'}, {L'`', L'`'}};
  constexpr std::size_t kMostCharacters = 128;
  const CString quote = in.arguments.size() > 1 ? in.text(1) : L"[";
  const auto pair = std::ranges::find_if(kQuotes, [&](const auto& quotes) {
    return quote.size() == 1 && (quote[0] == quotes.first || quote[0] == quotes.second);
  });
  if (pair == std::end(kQuotes) || in.text(0).size() > kMostCharacters) return {};
  const CString closing(1, pair->second);
  return pair->first + base::Replace(in.text(0), closing, closing + closing) + closing;
}

Value Matches(const Invocation& in) {
  if (in.arguments.size() < 3) return Like(in.text(0), in.text(1));
  if (in.text(2).size() != 1) Refuse(L"Po słowie ESCAPE musi stać dokładnie jeden znak.");
  return Like(in.text(0), in.text(1), in.text(2)[0]);
}

Value LowerBound(const Invocation& in) { return LikeLowerBound(in.text(0)); }
Value UpperBound(const Invocation& in) { return LikeUpperBound(in.text(0)); }

constexpr auto kPart = Function::Returns::kPartOfFirst;
constexpr Type kCharacterType{TypeKind::kVarChar, 1};
constexpr Type kLongTextType{TypeKind::kVarChar, kMaxTextLength};

constexpr Function kFunctions[] = {
    {L"$LIKE", "tt|t", kBitType, Matches},
    {L"$LIKE_FROM", "t", kTextType, LowerBound},
    {L"$LIKE_TO", "t", kTextType, UpperBound},
    {L"LEN", "t", kIntType, Len},
    {L"DATALENGTH", "a", kIntType, DataLength},
    {L"UPPER", "t", {}, Upper, kPart},
    {L"LOWER", "t", {}, Lower, kPart},
    {L"LTRIM", "t", {}, LeftTrim, kPart},
    {L"RTRIM", "t", {}, RightTrim, kPart},
    {L"TRIM", "c", {}, Trim, kPart},
    {.name = L"LEFT", .parameters = "tl", .run = Left, .returns = kPart, .takes_null = true},
    {L"RIGHT", "tl", {}, Right, kPart},
    {L"REVERSE", "t", {}, Reverse, kPart},
    {L"SUBSTRING", "sll", {}, Substring, kPart},
    {L"CHARINDEX", "cc|l", kIntType, CharIndex},
    {L"PATINDEX", "cc", kIntType, PatIndex},
    {L"REPLACE", "ttt", kTextType, Replace},
    {L"REPLICATE", "tl", kLongTextType, Replicate},
    {L"SPACE", "i", kLongTextType, Space},
    {.name = L"STUFF", .parameters = "ciit", .result = kTextType, .run = Stuff, .takes_null = true},
    {L"CHAR", "i", kCharacterType, Char},
    {L"NCHAR", "i", kCharacterType, NChar},
    {L"ASCII", "t", kIntType, Ascii},
    {L"UNICODE", "t", kIntType, Unicode},
    {L"STR", "f|ii", kLongTextType, Str},
    {L"QUOTENAME", "t|t", {TypeKind::kVarChar, 258}, QuoteName},
};

}  // namespace

std::span<const Function> TextFunctions() { return kFunctions; }

}  // namespace tsql
