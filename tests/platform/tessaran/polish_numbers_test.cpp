#include "platform/tessaran/polish_numbers.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  bool (*check)(TextView);
  TextView text;
  bool valid;
};

bool KodPocztowy(TextView text) { return PoprawnyKodPocztowy(text, 0); }

class PolishNumbersTest : public testing::TestWithParam<Case> {};

TEST_P(PolishNumbersTest, ChecksTheNumberAsTyped) {
  EXPECT_EQ(GetParam().check(GetParam().text), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PolishNumbersTest,
    testing::Values(Case{&PoprawnyNIP, L"5260250274", true}, Case{&PoprawnyNIP, L"526-025-02-74", true},
                    Case{&PoprawnyNIP, L"PL 526 025 02 74", true}, Case{&PoprawnyNIP, L"5260250275", false},
                    Case{&PoprawnyNIP, L"526025027", false}, Case{&PoprawnyNIP, L"", false},
                    // Its weighed sum leaves 10, which no check digit matches.
                    Case{&PoprawnyNIP, L"1234567890", false}, Case{&PoprawnyNIP, L"DE5260250274", false},
                    Case{&PoprawnyREGON, L"123456785", true}, Case{&PoprawnyREGON, L"123456786", false},
                    Case{&PoprawnyREGON, L"12345678512347", true},
                    Case{&PoprawnyREGON, L"12345678512348", false},
                    Case{&PoprawnyREGON, L"1234567851", false}, Case{&PoprawnyREGON, L"PL123456785", false},
                    Case{&KodPocztowy, L"00-950", true}, Case{&KodPocztowy, L"", true},
                    Case{&KodPocztowy, L"00950", false}, Case{&KodPocztowy, L"0-0950", false},
                    Case{&KodPocztowy, L"ab-cde", false},
                    Case{&PoprawnyNumerRachunku, L"61 1090 1014 0000 0712 1981 2874", true},
                    Case{&PoprawnyNumerRachunku, L"PL61109010140000071219812874", true},
                    Case{&PoprawnyNumerRachunku, L"61 1090 1014 0000 0712 1981 2875", false},
                    Case{&PoprawnyNumerRachunku, L"16 1090 1014 0000 0712 1981 2874", false},
                    Case{&PoprawnyNumerRachunku, L"61 1090 1014 0000 0712 1981 287", false}));

TEST(FormatNumerRachunkuTest, GroupsTheDigitsAndLeavesOtherTextsAlone) {
  EXPECT_EQ(FormatNumerRachunku(L"61109010140000071219812874", false), L"61 1090 1014 0000 0712 1981 2874");
  EXPECT_EQ(FormatNumerRachunku(L"61 1090-1014 0000 0712 1981 2874", true),
            L"PL61 1090 1014 0000 0712 1981 2874");
  EXPECT_EQ(FormatNumerRachunku(L"PL61109010140000071219812874", false), L"61 1090 1014 0000 0712 1981 2874");
  EXPECT_EQ(FormatNumerRachunku(L"61 1090", true), L"61 1090");
}

}  // namespace
