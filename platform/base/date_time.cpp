#include "platform/base/date_time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>

#include "platform/base/format.h"
#include "platform/base/text.h"

namespace base {
namespace {

namespace chrono = std::chrono;

constexpr int kFirstYear = 100;
constexpr int kLastYear = 9999;
constexpr chrono::sys_days kEpoch = chrono::year{1899} / 12 / 30;
constexpr chrono::milliseconds kFirst = chrono::sys_days(chrono::year{kFirstYear} / 1 / 1) - kEpoch;
constexpr chrono::milliseconds kEnd = chrono::sys_days(chrono::year{kLastYear + 1} / 1 / 1) - kEpoch;
constexpr std::int64_t kSpan = (kEnd - kFirst).count();

[[noreturn]] void Overflow() { throw std::overflow_error("Data jest poza dopuszczalnym zakresem."); }

bool Within(std::int64_t value, std::int64_t first, std::int64_t last) {
  return value >= first && value <= last;
}

chrono::days DayOf(std::int64_t milliseconds) {
  return chrono::floor<chrono::days>(chrono::milliseconds(milliseconds));
}

// -1, which no part of a date can be, unless the text is one to four digits.
int Number(TextView digits) {
  return IsAllDigits(digits) && digits.size() <= 4 ? static_cast<int>(*ParseInteger(digits)) : -1;
}

bool ParseDate(TextView text, DateParts& parts) {
  std::vector<CString> fields;
  if (text.size() == 8 && IsAllDigits(text)) {
    fields = {Left(text, 4), Mid(text, 4, 2), Right(text, 2)};
  } else if (const std::size_t separator = text.find_first_of(L"-./"); separator != TextView::npos) {
    fields = Split(text, text[separator]);
  }
  if (fields.size() != 3) return false;
  if (fields[0].size() != 4) std::swap(fields[0], fields[2]);
  parts.year = Number(fields[0]);
  parts.month = Number(fields[1]);
  parts.day = Number(fields[2]);
  return fields[0].size() == 4;
}

bool ParseTime(TextView text, DateParts& parts) {
  const std::vector<CString> around_point = Split(text, L'.');
  const std::vector<CString> fields = Split(around_point[0], L':');
  if (!Within(std::ssize(fields), 2, 3) || around_point.size() >= fields.size()) return false;
  parts.hour = Number(fields[0]);
  parts.minute = Number(fields[1]);
  if (fields.size() == 3) parts.second = Number(fields[2]);
  if (around_point.size() == 1) return true;
  parts.millisecond = Number(Left(around_point[1] + L"00", 3));
  return IsAllDigits(around_point[1]);
}

}  // namespace

DateTime DateTime::FromMilliseconds(std::int64_t since_epoch) {
  if (!Within(since_epoch, kFirst.count(), kEnd.count() - 1)) Overflow();
  DateTime moment;
  moment.milliseconds_ = since_epoch;
  return moment;
}

std::optional<DateTime> DateTime::FromParts(const DateParts& parts) {
  if (!Within(parts.year, kFirstYear, kLastYear) || !Within(parts.month, 1, 12) ||
      !Within(parts.day, 1, 31) || !Within(parts.hour, 0, 23) || !Within(parts.minute, 0, 59) ||
      !Within(parts.second, 0, 59) || !Within(parts.millisecond, 0, 999)) {
    return std::nullopt;
  }
  const chrono::year_month_day date = chrono::year{parts.year} / parts.month / parts.day;
  if (!date.ok()) return std::nullopt;
  const auto since_epoch = chrono::sys_days(date) - kEpoch + chrono::hours(parts.hour) +
                           chrono::minutes(parts.minute) + chrono::seconds(parts.second) +
                           chrono::milliseconds(parts.millisecond);
  return FromMilliseconds(since_epoch.count());
}

DateTime DateTime::FromSerial(double days) {
  if (!(std::abs(days) < kSpan / kMillisecondsPerDay)) Overflow();
  // Before the epoch the fraction still counts forward from midnight.
  const double day = std::trunc(days);
  return FromMilliseconds(std::llround((day + std::abs(days - day)) * kMillisecondsPerDay));
}

std::optional<DateTime> DateTime::Parse(TextView text) {
  const CString trimmed = Trim(text);
  const std::size_t gap = trimmed.find_first_of(L" T");
  DateParts parts;
  const bool read =
      gap == CString::npos
          ? (trimmed.find(L':') == CString::npos ? ParseDate : ParseTime)(trimmed, parts)
          : ParseDate(Left(trimmed, gap), parts) && ParseTime(TrimLeft(Mid(trimmed, gap + 1)), parts);
  return read ? FromParts(parts) : std::nullopt;
}

DateTime DateTime::Now() {
  const auto now = chrono::system_clock::now();
  const std::time_t seconds = chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto since_epoch =
      chrono::floor<chrono::milliseconds>(now) - kEpoch + chrono::seconds(local.tm_gmtoff);
  return FromMilliseconds(since_epoch.count());
}

DateParts DateTime::Parts() const {
  const chrono::year_month_day date(kEpoch + DayOf(milliseconds_));
  const chrono::hh_mm_ss time(chrono::milliseconds(milliseconds_) - DayOf(milliseconds_));
  return {.year = static_cast<int>(date.year()),
          .month = static_cast<int>(static_cast<unsigned>(date.month())),
          .day = static_cast<int>(static_cast<unsigned>(date.day())),
          .hour = static_cast<int>(time.hours().count()),
          .minute = static_cast<int>(time.minutes().count()),
          .second = static_cast<int>(time.seconds().count()),
          .millisecond = static_cast<int>(time.subseconds().count())};
}

double DateTime::ToSerial() const {
  const auto day = static_cast<double>(DayOf(milliseconds_).count());
  const double fraction = static_cast<double>(milliseconds_ - Date().milliseconds_) / kMillisecondsPerDay;
  return day < 0 ? day - fraction : day + fraction;
}

int DateTime::Weekday() const {
  return static_cast<int>(chrono::weekday(kEpoch + DayOf(milliseconds_)).iso_encoding());
}

DateTime DateTime::Date() const {
  return FromMilliseconds(DayOf(milliseconds_).count() * kMillisecondsPerDay);
}

DateTime DateTime::AddMilliseconds(std::int64_t count) const {
  return FromMilliseconds(milliseconds_ + std::clamp(count, -kSpan, kSpan));
}

DateTime DateTime::AddDays(std::int64_t count) const {
  constexpr std::int64_t kDays = kSpan / kMillisecondsPerDay;
  return AddMilliseconds(std::clamp(count, -kDays, kDays) * kMillisecondsPerDay);
}

DateTime DateTime::AddMonths(std::int64_t count) const {
  DateParts parts = Parts();
  const std::int64_t months = parts.year * 12 + parts.month - 1 + std::clamp(count, -kSpan, kSpan);
  if (!Within(months / 12, kFirstYear, kLastYear)) Overflow();
  parts.year = static_cast<int>(months / 12);
  parts.month = static_cast<int>(months % 12) + 1;
  const chrono::day last_day = (chrono::year{parts.year} / parts.month / chrono::last).day();
  parts.day = std::min(parts.day, static_cast<int>(static_cast<unsigned>(last_day)));
  return *FromParts(parts);
}

CString DateTime::DateText() const {
  const DateParts parts = Parts();
  return Format(L"%04d-%02d-%02d", parts.year, parts.month, parts.day);
}

CString DateTime::TimeText() const {
  const DateParts parts = Parts();
  return Format(L"%02d:%02d:%02d", parts.hour, parts.minute, parts.second);
}

CString DateTime::ToText() const {
  return Format(L"%ls %ls.%03d", DateText(), TimeText(), Parts().millisecond);
}

}  // namespace base
