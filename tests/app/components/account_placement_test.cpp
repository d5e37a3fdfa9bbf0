// The report definitions of a new year: made from the template, or copied from a year of another company.

#include "app/components/startwizard/account_placement.h"
#include "app/components/fiscal_year/open_year.h"
#include "app/instance/module_loader.h"
#include "module/api/startwizard/components.h"
#include "platform/base/format.h"
#include "platform/tessaran/errors.h"
#include "tests/support/host/test_host.h"

namespace {

constexpr LONG kBilans = 0x1;
constexpr LONG kRzis = 0x2;
constexpr LONG kPrzeplywy = 0x4;
constexpr LONG kDeklaracja = 0x8;

class AccountPlacementTest : public test::HostTest {
 protected:
  AccountPlacementTest() { app::LoadModule(); }

  LONG Year(int year) {
    const CString symbol = std::to_wstring(year);
    const app::YearPeriod period{symbol, *base::DateTime::Parse(symbol + L"-01-01"),
                                 *base::DateTime::Parse(symbol + L"-12-31")};
    return app::OpenFiscalYear(factory(), {.period = period, .chart = app::ChartOrigin::kTemplate}).id;
  }

  std::string Definitions(LONG year_id) {
    return Rows(
        base::Format(L"SELECT sprd_Rodzaj, sprd_Nazwa, (SELECT COUNT(*) FROM spr_Pozycja WHERE "
                     L"sprp_IdDefinicji = sprd_Id) FROM spr_Definicja WHERE sprd_IdRoku = %ld ORDER BY "
                     L"sprd_Rodzaj",
                     year_id));
  }

  // The accounts of a position, by their numbers.
  std::string Placed(LONG year_id, LONG kind, TextView symbol) {
    return Rows(
        base::Format(L"SELECT ko_Nr FROM spr_PozycjaKonto JOIN spr_Pozycja ON sprp_Id = sprk_IdPozycji "
                     L"JOIN spr_Definicja ON sprd_Id = sprp_IdDefinicji JOIN pk_Borvalin ON ko_Id = "
                     L"sprk_IdKonta WHERE sprd_IdRoku = %ld AND sprd_Rodzaj = %ld AND sprp_Symbol = '%ls' "
                     L"ORDER BY ko_Nr",
                     year_id, kind, symbol));
  }

  const com::Ptr<IUmiejscowienieKont> placement_ =
      com::Query<IUmiejscowienieKont>(app::MakeAccountPlacement());
};

TEST_F(AccountPlacementTest, TheTemplateMakesTheDefinitionsAskedForWithTheYearsSyntheticAccountsPlaced) {
  const LONG year = Year(2026);
  ASSERT_EQ(placement_->Umiejscow(instance(), year, kBilans | kDeklaracja), S_OK);
  EXPECT_EQ(Definitions(year), "1|Bilans|15; 8|Deklaracja PIT-5 / CIT-2|2");
  EXPECT_EQ(Placed(year, kBilans, L"B.III"), "100; 130; 135; 140; 149");
  EXPECT_EQ(Placed(year, kDeklaracja, L"1"), "701; 702; 730; 740; 750; 760");

  // A definition once made is not made again, an unknown kind is refused, and so is a year that is not there.
  EXPECT_TRUE(FAILED(placement_->Umiejscow(instance(), year, kBilans)));
  EXPECT_EQ(placement_->Umiejscow(instance(), year, 0x10), E_INVALIDARG);
  EXPECT_EQ(placement_->Umiejscow(instance(), year + 100, kRzis), kErrObjectNotFound);
  EXPECT_EQ(Definitions(year), "1|Bilans|15; 8|Deklaracja PIT-5 / CIT-2|2");

  // A removed account leaves its position.
  Sql(L"DELETE FROM pk_Borvalin WHERE ko_Nr = '135'");
  EXPECT_EQ(Placed(year, kBilans, L"B.III"), "100; 130; 140; 149");
}

// The source is read over a connection of its own, as a year of another company of the data directory is.
TEST_F(AccountPlacementTest, ACopyTakesTheSourcesDefinitionsAndPlacesTheAccountsOfTheirNumbers) {
  const LONG source_year = Year(2025);
  ASSERT_EQ(placement_->Umiejscow(instance(), source_year, kBilans | kRzis), S_OK);
  // What the company changed in its definitions is what is copied.
  Sql(L"UPDATE spr_Pozycja SET sprp_Nazwa = 'Środki pieniężne' WHERE sprp_Symbol = 'B.III'");
  Sql(L"DELETE FROM spr_PozycjaKonto WHERE sprk_IdKonta = (SELECT ko_Id FROM pk_Borvalin WHERE ko_Nr = "
      L"'149')");
  const LONG year = Year(2026);

  const _ConnectionPtr source = company_.Connect();
  ASSERT_EQ(placement_->UmiejscowNaPodstawie(instance(), source.get(), source_year, year,
                                             kBilans | kRzis | kPrzeplywy),
            S_OK);
  EXPECT_EQ(Definitions(year),
            "1|Bilans|15; 2|Rachunek zysków i strat|7; 4|Rachunek przepływów pieniężnych|4");
  EXPECT_EQ(Rows(base::Format(L"SELECT sprp_Nazwa FROM spr_Pozycja JOIN spr_Definicja ON sprd_Id = "
                              L"sprp_IdDefinicji WHERE sprd_IdRoku = %ld AND sprp_Symbol = 'B.III'",
                              year)),
            "Środki pieniężne");
  EXPECT_EQ(Placed(year, kBilans, L"B.III"), "100; 130; 135; 140");
  // The kind that the source year lacks comes from the template.
  EXPECT_EQ(Placed(year, kPrzeplywy, L"G"), "100; 130; 135; 149");
  EXPECT_EQ(Definitions(source_year), "1|Bilans|15; 2|Rachunek zysków i strat|7");

  EXPECT_EQ(placement_->UmiejscowNaPodstawie(instance(), nullptr, source_year, year, kBilans), E_POINTER);
}

}  // namespace
