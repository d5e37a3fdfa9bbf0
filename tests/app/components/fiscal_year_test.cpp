#include "app/components/fiscal_year/open_year.h"
#include "app/instance/module_loader.h"
#include "module/api/errors.h"
#include "tests/support/host/test_host.h"

namespace {

using app::ChartOrigin;

app::YearPeriod Period(TextView symbol, TextView first_day, TextView last_day) {
  return {CString(symbol), *base::DateTime::Parse(first_day), *base::DateTime::Parse(last_day)};
}

class FiscalYearTest : public test::HostTest {
 protected:
  FiscalYearTest() { app::LoadModule(); }

  LONG Open(const app::NewYear& request) {
    const app::OpenedYear year = app::OpenFiscalYear(factory(), request);
    EXPECT_THAT(year.link_errors, testing::IsEmpty());
    return year.id;
  }

  app::YearPeriod Next() { return app::NextYearPeriod(connection_); }

  // Each year's symbol, a special account, and whether it has accounts and a classification.
  std::string Years() {
    return Rows(
        L"SELECT robr_Symbol, ksp_RozliczanieKosztow, "
        L"(SELECT COUNT(*) FROM pk_Borvalin WHERE ko_IdRokuObrotowego = robr_Id AND ko_Nr = '490'), "
        L"(SELECT COUNT(*) FROM pk_KlasyfikacjaKont WHERE pkk_IdRokuObrotowego = robr_Id AND pkk_Nr = '490') "
        L"FROM pd_RokObrotowy LEFT JOIN pk_Parametry ON ksp_IdRoku = robr_Id ORDER BY robr_DataOd");
  }
};

TEST_F(FiscalYearTest, OpensYearsFromTheTemplateAsACopyAndEmpty) {
  const LONG first = Open({Period(L"2023/2024", L"2023-03-01", L"2024-02-29"), ChartOrigin::kTemplate, pkg4});
  Open({.period = Next(), .chart = ChartOrigin::kCopy, .source_year_id = first});
  Open({Next()});

  EXPECT_EQ(Years(), "2023/2024|490|1|1; 2024/2025|490|1|1; 2025/2026||0|0");
  EXPECT_EQ(Next().first_day.DateText(), L"2026-03-01");
  EXPECT_EQ(Next().last_day.DateText(), L"2027-02-28");
}

TEST_F(FiscalYearTest, RefusesAFaultyPeriod) {
  AddFiscalYear(2025);
  const std::pair<app::YearPeriod, TextView> cases[] = {
      {Period(L" ", L"2026-01-01", L"2026-12-31"), L"Proszę wpisać symbol roku obrotowego."},
      {Period(L"2025 ", L"2026-01-01", L"2026-12-31"), L"Rok obrotowy o tym symbolu już istnieje."},
      {Period(L"A", L"2026-12-31", L"2026-01-01"),
       L"Rok obrotowy nie może kończyć się przed swoim początkiem."},
      {Period(L"A'", L"2025-12-31", L"2026-12-31"), L"Ten okres zachodzi na rok obrotowy 2025."},
      {Period(L"A", L"2024-01-01", L"2026-12-31"), L"Ten okres zachodzi na rok obrotowy 2025."},
      {Period(L"A", L"2026-03-01", L"2026-12-31"),
       L"Rok obrotowy musi się zaczynać 01.01.2026, dzień po końcu roku 2025."},
      {Period(L"A", L"2023-01-01", L"2024-11-30"),
       L"Rok obrotowy musi się kończyć 31.12.2024, dzień przed początkiem roku 2025."},
  };
  for (const auto& [period, message] : cases) {
    const app::NewYear request{period};
    EXPECT_RAISES(Open(request), kErrInvalidData);
    EXPECT_EQ(com::ErrorText(kErrInvalidData), message);
  }
  EXPECT_EQ(Years(), "2025||0|0");

  Open({Period(L"2024", L"2024-01-01", L"2024-12-31")});
  Open({Period(L"2026", L"2026-01-01", L"2026-12-31")});
  EXPECT_EQ(Years(), "2024||0|0; 2025||0|0; 2026||0|0");
}

TEST_F(FiscalYearTest, AFailedCopyLeavesNoYearAndSaysWhy) {
  const LONG first = Open({Period(L"2025", L"2025-01-01", L"2025-12-31"), ChartOrigin::kTemplate, pkg4});
  Sql(L"UPDATE pk_Borvalin SET ko_Wynikowe = 0 WHERE ko_Nr = '490'");
  const app::NewYear copy{.period = Next(), .chart = ChartOrigin::kCopy, .source_year_id = first};

  EXPECT_RAISES(Open(copy), kErrChartHasUntypedAccounts);
  EXPECT_EQ(com::ErrorText(kErrChartHasUntypedAccounts), L"Istnieją konta bez typu: 490");
  EXPECT_EQ(Years(), "2025|490|1|1");
  EXPECT_TRUE(presenter_.input_enabled);
}

}  // namespace
