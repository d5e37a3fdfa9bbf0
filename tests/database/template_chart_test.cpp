#include "platform/base/encoding.h"
#include "platform/tessaran/sql.h"
#include "tests/support/database/test_company.h"

namespace {

constexpr TextView kSoleProprietor = L"kow_DlaJednoosobowej = 1 AND kow_DlaSpCywilnej = 1";
constexpr TextView kPartnership = L"kow_DlaJednoosobowej = 0 AND kow_DlaSpCywilnej = 1";
constexpr TextView kCommercialCompany = L"kow_DlaJednoosobowej = 0 AND kow_DlaSpHandlowej = 1";
constexpr TextView kUnknownForm = L"kow_DlaJednoosobowej = 0";

constexpr TextView kTrade = L"kow_DlaDzHandlowej = 1";
constexpr TextView kServices = L"kow_DlaDzUslugowej = 1";
constexpr TextView kManufacturing = L"kow_DlaDzProdukcyjnej = 1";

class TemplateChartTest : public test::DatabaseTest {
 protected:
  // Runs a query in which `chart` is what such a company would be given.
  std::string Query(TextView form, TextView activity, TextView query) {
    return Rows(
        SqlText(L"WITH chart AS (SELECT * FROM pk_Wzorzec WHERE %ls AND %ls) %ls", form, activity, query));
  }
};

TEST_F(TemplateChartTest, EveryKindOfCompanyGetsASoundChart) {
  const struct {
    const char* fault;
    TextView query;
  } checks[] = {
      {"malformed number",
       L"SELECT kow_Nr FROM chart WHERE dbo.fnKvo_PoprawnyNumerAnalityki2(kow_Nr, kow_Poziom) = 0"},
      {"no type, or a contradictory one",
       L"SELECT kow_Nr FROM chart "
       L"WHERE kow_PozaBilansowe = CASE WHEN kow_Bilansowe = 1 OR kow_Wynikowe = 1 THEN 1 ELSE 0 END"},
      {"no parent, or a linked one",
       L"SELECT kow_Nr FROM chart "
       L"WHERE kow_Poziom > 0 AND LEFT(kow_Nr, 3) NOT IN (SELECT kow_Nr FROM chart WHERE kow_Powiazane = 0)"},
      {"siblings of unequal width",
       L"SELECT LEFT(kow_Nr, 3) FROM chart WHERE kow_Poziom = 1 GROUP BY LEFT(kow_Nr, 3) "
       L"HAVING MIN(LEN(kow_Nr)) <> MAX(LEN(kow_Nr))"},
      {"settlements or a VAT rate outside the balance",
       L"SELECT kow_Nr FROM chart WHERE kow_Bilansowe = 0 AND (kow_Rozrachunkowe = 1 OR kow_IdStawkiVAT > "
       L"0)"},
      {"an unclassified subgroup",
       L"SELECT kow_Nr FROM chart WHERE LEFT(kow_Nr, 2) NOT IN (SELECT pdkk_Nr FROM "
       L"pk_DomyslnaKlasyfikacjaKont)"},
      {"classified but missing",
       L"SELECT pdkk_Nr FROM pk_DomyslnaKlasyfikacjaKont "
       L"WHERE LEN(pdkk_Nr) = 3 AND pdkk_Nr NOT IN (SELECT kow_Nr FROM chart)"},
  };
  for (const TextView form : {kSoleProprietor, kPartnership, kCommercialCompany, kUnknownForm}) {
    for (const TextView activity : {kTrade, kServices, kManufacturing}) {
      SCOPED_TRACE(base::ToUtf8(form) + ", " + base::ToUtf8(activity));
      for (const auto& check : checks) EXPECT_EQ(Query(form, activity, check.query), "") << check.fault;
      EXPECT_EQ(Query(form, activity, L"SELECT COUNT(DISTINCT LEFT(kow_Nr, 1)) FROM chart"), "9");
      EXPECT_EQ(Query(form, activity,
                      L"SELECT kow_Nr FROM chart WHERE LEFT(kow_Nr, 3) IN ('490', '640') ORDER BY 1"),
                "490; 640");
      EXPECT_EQ(
          Query(form, activity,
                L"SELECT DISTINCT kow_IdKartoteki01 FROM chart "
                L"WHERE kow_Powiazane = 1 AND kow_Rozrachunkowe = 1 AND kow_IdKartoteki01 < 4 ORDER BY 1"),
          "1; 2; 3");
    }
  }
}

TEST_F(TemplateChartTest, CapitalFollowsTheLegalFormAndSalesTheActivity) {
  constexpr TextView kCapital =
      L"SELECT kow_Nr FROM chart WHERE kow_Nr IN ('800', '801', '802', '870') ORDER BY 1";
  EXPECT_EQ(Query(kSoleProprietor, kTrade, kCapital), "800");
  EXPECT_EQ(Query(kPartnership, kTrade, kCapital), "802");
  EXPECT_EQ(Query(kCommercialCompany, kTrade, kCapital), "801; 870");

  constexpr TextView kSales = L"SELECT kow_Nr FROM chart WHERE kow_Nr IN ('701', '702', '730')";
  EXPECT_EQ(Query(kPartnership, kManufacturing, kSales), "701");
  EXPECT_EQ(Query(kPartnership, kServices, kSales), "702");
  EXPECT_EQ(Query(kPartnership, kTrade, kSales), "730");
}

}  // namespace
