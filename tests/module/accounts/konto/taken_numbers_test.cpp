#include "module/accounts/konto/taken_numbers.h"

#include <gtest/gtest.h>

#include "platform/base/encoding.h"
#include "platform/base/format.h"

namespace {

// A number is found as the database finds it: without regard to case or trailing blanks, letters outside
// ASCII too.
TEST(TakenNumbersTest, FindsANumberAsTheDatabaseComparesIt) {
  TakenNumbers taken;
  taken.Assign(L"201-01", 1);
  taken.Assign(L"20a-x ", 2);
  taken.Assign(L"Łąka-żuk", 3);
  const std::pair<TextView, std::optional<LONG>> cases[] = {
      {L"201-01", 1},
      {L"201-01  ", 1},
      {L"201-1", std::nullopt},
      {L" 201-01", std::nullopt},
      {L"20A-X", 2},
      {L"20a-x", 2},
      {L"ŁĄKA-ŻUK", 3},
      {L"łąka-żuk   ", 3},
      {L"Laka-zuk", std::nullopt},
      {L"", std::nullopt},
  };
  for (const auto& [number, holder] : cases) EXPECT_EQ(taken.Find(number), holder) << base::ToUtf8(number);
}

TEST(TakenNumbersTest, LetsOnlyItsHolderReleaseANumber) {
  TakenNumbers taken;
  taken.Assign(L"201-01", 1);
  taken.Assign(L"201-01", 2);
  taken.Release(L"201-01", 1);
  EXPECT_EQ(taken.Find(L"201-01"), 2);
  taken.Release(L"201-01 ", 2);
  EXPECT_EQ(taken.Find(L"201-01"), std::nullopt);
  taken.Assign(L"201-01", 3);
  EXPECT_EQ(taken.Find(L"201-01"), 3);
}

// The table grows past many released numbers and keeps every other.
TEST(TakenNumbersTest, KeepsManyNumbersThroughReleasesAndGrowth) {
  TakenNumbers taken;
  constexpr LONG kCount = 20'000;
  const auto number = [](LONG i) { return base::Format(L"201-%05ld", i); };
  for (LONG i = 0; i < kCount; ++i) {
    taken.Assign(number(i), i);
    if (i % 3 == 0) taken.Release(number(i), i);
  }
  for (LONG i = 0; i < kCount; i += 2) taken.Assign(number(i), kCount + i);
  for (LONG i = 0; i < kCount; ++i) {
    const std::optional<LONG> expected = i % 2 == 0   ? std::optional(kCount + i)
                                         : i % 3 == 0 ? std::nullopt
                                                      : std::optional(i);
    ASSERT_EQ(taken.Find(number(i)), expected) << i;
  }
}

}  // namespace
