#include "platform/base/date_time.h"

#include "tests/support/common/checks.h"

namespace base {
namespace {

DateTime At(TextView text) { return DateTime::Parse(text).value(); }

TEST(DateTime, ReadsTheWrittenForms) {
  for (const TextView text : {L"2024-02-29", L"20240229", L"29.02.2024", L"2024/2/29 00:00"}) {
    EXPECT_EQ(At(text).ToText(), L"2024-02-29 00:00:00.000");
  }
  EXPECT_EQ(At(L"2024-02-29T23:59:58.5").ToText(), L"2024-02-29 23:59:58.500");
  EXPECT_EQ(At(L"7:05").ToText(), L"1899-12-30 07:05:00.000");
  for (const TextView bad :
       {L"", L"2023-02-29", L"1-2-3", L"2024-01-01 24:00", L"10:30.5", L"2024-01-01 x"}) {
    EXPECT_FALSE(DateTime::Parse(bad));
  }
}

TEST(DateTime, SerialFormCountsTheTimeForwardAlsoBeforeTheEpoch) {
  EXPECT_EQ(At(L"2000-01-01 18:00").ToSerial(), 36526.75);
  EXPECT_EQ(DateTime::FromSerial(-1.25), At(L"1899-12-29 06:00"));
  EXPECT_EQ(At(L"1899-12-29 06:00").ToSerial(), -1.25);
}

TEST(DateTime, CalendarArithmetic) {
  EXPECT_EQ(At(L"2024-01-31 10:00").AddMonths(1), At(L"2024-02-29 10:00"));
  EXPECT_EQ(At(L"2024-01-31").AddMonths(-14), At(L"2022-11-30"));
  EXPECT_EQ(At(L"2024-12-29").Weekday(), 7);
  EXPECT_THROW(At(L"9999-12-31").AddDays(1), std::overflow_error);
  EXPECT_THROW(At(L"2024-01-01").AddMonths(INT64_MIN), std::overflow_error);
}

}  // namespace
}  // namespace base
