#include <array>

#include "platform/base/text.h"
#include "platform/tsql/values/date_text.h"
#include "platform/tsql/values/dates.h"

namespace tsql {
namespace {

constexpr TextView kMonthNames[] = {L"january",   L"february", L"march",    L"april",
                                    L"may",       L"june",     L"july",     L"august",
                                    L"september", L"october",  L"november", L"december"};
// Two digits of a year stand for one of 1950 to 2049.
constexpr int kTwoDigitYearCutoff = 49;
constexpr std::size_t kMostFractionDigits = 7;

struct Reading {
  base::DateParts parts{.year = 1900, .month = 1, .day = 1};
  std::int64_t fraction = 0;
  int digits = 0;
  bool has_date = false;
  bool has_time = false;
};

// -1 unless the text is one to `most` digits.
int Number(TextView digits, std::size_t most = 4) {
  return base::IsAllDigits(digits) && digits.size() <= most ? static_cast<int>(*base::ParseInteger(digits))
                                                            : -1;
}

int Year(TextView digits) {
  if (digits.size() == 4) return Number(digits);
  if (digits.size() != 2) return -1;
  const int year = Number(digits);
  return year < 0 ? -1 : year + (year <= kTwoDigitYearCutoff ? 2000 : 1900);
}

// 0 when the word is no month's name or its first three letters.
int Month(TextView word) {
  const CString lower = base::Lower(word);
  for (int month = 0; month < std::ssize(kMonthNames); ++month) {
    if (lower == kMonthNames[month] || (lower.size() == 3 && kMonthNames[month].starts_with(lower))) {
      return month + 1;
    }
  }
  return 0;
}

bool IsMeridian(TextView word) { return base::EqualsNoCase(word, L"AM") || base::EqualsNoCase(word, L"PM"); }

bool SetDate(Reading& reading, int year, int month, int day) {
  if (reading.has_date || year < 0 || month < 0 || day < 0) return false;
  reading.parts.year = year;
  reading.parts.month = month;
  reading.parts.day = day;
  return reading.has_date = true;
}

// 2024-02-29, 29.02.2024, 02/29/24 and the like.
bool ReadNumericDate(TextView token, DateOrder order, Reading& reading) {
  const std::size_t separator = token.find_first_of(L"-/.");
  const std::vector<CString> fields = base::Split(token, token[separator]);
  if (fields.size() != 3) return false;
  if (fields[0].size() == 4 || order == DateOrder::kYearMonthDay) {
    return SetDate(reading, Year(fields[0]), Number(fields[1], 2), Number(fields[2], 2));
  }
  const int first = Number(fields[0], 2), second = Number(fields[1], 2), year = Year(fields[2]);
  if (order == DateOrder::kMonthDayYear) return SetDate(reading, year, first, second);
  return SetDate(reading, year, second, first);
}

// 20240229 or 240229.
bool ReadDigitsDate(TextView token, Reading& reading) {
  const std::size_t year_digits = token.size() - 4;
  return SetDate(reading, Year(token.substr(0, year_digits)), Number(token.substr(year_digits, 2)),
                 Number(token.substr(year_digits + 2)));
}

// Feb 29 2024, 29 February 2024, Feb 2024 and the like: a year of four digits stands anywhere; else
// the day comes before the year.
bool ReadNamedDate(int month, const std::vector<TextView>& numbers, Reading& reading) {
  int year = -1, day = 1;
  std::vector<TextView> rest;
  for (const TextView number : numbers) {
    if (number.size() == 4 && year < 0) {
      year = Number(number);
    } else {
      rest.push_back(number);
    }
  }
  if (rest.size() > (year < 0 ? 2 : 1) || (year < 0 && rest.size() < 2)) return false;
  if (!rest.empty()) day = Number(rest[0], 2);
  if (year < 0) year = Year(rest[1]);
  return SetDate(reading, year, month, day);
}

// 13:14, 1:14:15.1234567, 13:14:15:017, each perhaps with AM or PM, or an hour with one of them.
bool ReadTime(TextView token, TextView meridian, Reading& reading) {
  if (reading.has_time) return false;
  const std::size_t point = token.find(L'.');
  const TextView fraction = point == TextView::npos ? TextView() : token.substr(point + 1);
  std::vector<CString> fields = base::Split(token.substr(0, point), L':');
  if (fields.size() > 4 || (fields.size() == 4 && point != TextView::npos)) return false;
  std::array<int, 4> values{};
  for (std::size_t i = 0; i < fields.size(); ++i) values[i] = Number(fields[i], i < 3 ? 2 : 3);
  if (std::ranges::count(values, -1) || (point != TextView::npos && fields.size() < 3)) return false;
  int hour = values[0];
  if (!meridian.empty()) {
    if (hour > 12) return false;
    hour = hour % 12 + (base::EqualsNoCase(meridian, L"PM") ? 12 : 0);
  }
  reading.parts.hour = hour;
  reading.parts.minute = values[1];
  reading.parts.second = values[2];
  if (fields.size() == 4) {
    reading.fraction = values[3] * kTicksPerMillisecond;
    reading.digits = 3;
  } else if (!fraction.empty()) {
    if (!base::IsAllDigits(fraction) || fraction.size() > kMostFractionDigits) return false;
    const CString seven = CString(fraction) + CString(kMostFractionDigits - fraction.size(), L'0');
    reading.fraction = *base::ParseInteger(seven);
    reading.digits = static_cast<int>(fraction.size());
  } else if (point != TextView::npos) {
    return false;
  }
  return reading.has_time = true;
}

// The words of the text. An ISO T between a date and a time, a Z after it and commas count as blanks;
// AM and PM are words of their own.
std::vector<CString> Words(TextView text) {
  CString spaced(text);
  for (std::size_t i = 1; i + 1 < spaced.size(); ++i) {
    if ((spaced[i] | 0x20) == L't' && base::IsDigit(spaced[i - 1]) && base::IsDigit(spaced[i + 1]))
      spaced[i] = L' ';
  }
  if (spaced.size() > 1 && (spaced.back() | 0x20) == L'z' && base::IsDigit(spaced[spaced.size() - 2])) {
    spaced.pop_back();
  }
  std::vector<CString> words;
  for (CString& word : base::Split(base::Replace(spaced, L",", L" "), L' ')) {
    if (word.empty()) continue;
    const TextView ending = TextView(word).substr(word.size() - std::min<std::size_t>(2, word.size()));
    if (word.size() > 2 && IsMeridian(ending) && base::IsDigit(word[word.size() - 3])) {
      words.push_back(word.substr(0, word.size() - 2));
      words.emplace_back(ending);
    } else {
      words.push_back(std::move(word));
    }
  }
  return words;
}

bool Read(const std::vector<CString>& words, DateOrder order, Reading& reading) {
  int month = 0;
  std::vector<TextView> numbers;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const TextView word = words[i];
    const bool before_meridian = i + 1 < words.size() && IsMeridian(words[i + 1]);
    const TextView meridian = before_meridian ? TextView(words[i + 1]) : TextView();
    bool read = true;
    if (word.find(L':') != TextView::npos || (before_meridian && base::IsAllDigits(word))) {
      read = ReadTime(word, meridian, reading);
      i += before_meridian;
    } else if (base::IsAllDigits(word) && (word.size() == 8 || word.size() == 6)) {
      read = ReadDigitsDate(word, reading);
    } else if (base::IsAllDigits(word)) {
      numbers.push_back(word);
    } else if (word.find_first_of(L"-/.") != TextView::npos) {
      read = ReadNumericDate(word, order, reading);
    } else {
      read = month == 0 && (month = Month(word)) != 0;
    }
    if (!read) return false;
  }
  if (month != 0) return ReadNamedDate(month, numbers, reading);
  return numbers.empty() && (reading.has_date || reading.has_time);
}

}  // namespace

std::optional<DateText> ParseDate(TextView text, int style) {
  const DateOrder order = OrderOfStyle(style);
  Reading reading;
  if (!text.empty() && !Read(Words(text), order, reading)) return std::nullopt;
  const std::optional<base::DateTime> moment = base::DateTime::FromParts(reading.parts);
  if (!moment) return std::nullopt;
  return DateText{moment->milliseconds() * kTicksPerMillisecond + reading.fraction, reading.digits};
}

}  // namespace tsql
