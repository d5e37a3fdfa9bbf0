#include "tests/support/database/closed_year.h"
#include "platform/base/encoding.h"
#include "platform/tessaran/sql.h"
#include "tests/support/database/test_company.h"

namespace {

// The years 1 and 2 of FillClosedYear. The opening balance of 2 has a position on 100 already.
class ClosedYearTest : public test::DatabaseTest {
 protected:
  ClosedYearTest() {
    Sql(L"INSERT INTO pd_RokObrotowy (robr_Id, robr_Symbol, robr_DataOd, robr_DataDo, robr_Zamkniety) "
        L"VALUES (1, '2025', '20250101', '20251231', 1), (2, '2026', '20260101', '20261231', 0)");
    test::FillClosedYear(connection_, 1, 2);
    Sql(L"INSERT INTO dkr_Pozycja (dko_Id, dko_IdRoku, dko_Konto, dko_DataDekretacji, dko_Status, "
        L"dko_KwotaWn) "
        L"VALUES (30, 2, '100', '20260101', 5, 500)");
  }

  std::string AccountsToCarry(LONG next_year_id = 2) {
    return Rows(SqlText(L"EXEC spKvo_BO_Przeniesienie_Konta %ld", next_year_id));
  }
};

TEST_F(ClosedYearTest, AnAccountIsCarriedWithItsBalanceAndItsSettings) {
  EXPECT_EQ(Rows(L"EXEC spKvo_BO_Przeniesienie_Konta @IdRokuNastepnego = 2"),
            "2|131|Rachunek w EUR|1|0|NULL|NULL|3490.0000|0.0000|1|EUR|1; "
            "3|132|Rachunek w HUF|1|0|NULL|NULL|108.0000|0.0000|1|HUF|1; "
            "4|133|Rachunek w USD|1|0|NULL|NULL|400.0000|0.0000|1|USD|0; "
            "6|201-01|Alfa|1|1|2|1|200.0000|0.0000|0|NULL|0; "
            "8|202-01|Gamma|1|1|1|1|0.0000|2150.0000|0|NULL|0; "
            "11|801|Kapitał|1|0|NULL|NULL|0.0000|10000.0000|0|NULL|0");
}

TEST_F(ClosedYearTest, AccountsAreCarriedOnlyOnceAndOnlyWhatIsLeftOpen) {
  Sql(L"DELETE FROM dkr_Pozycja WHERE dko_Id = 30");
  Sql(L"UPDATE nz__Finanse SET nzf_Wartosc = 0 WHERE nzf_Id IN (1, 3)");
  Sql(L"INSERT INTO dkr_Pozycja (dko_Id, dko_IdRoku, dko_Konto, dko_Status, dko_KwotaWn) "
      L"VALUES (31, 2, '801', 1, 5), (32, 2, '133', 5, NULL)");
  const std::string carried = AccountsToCarry();
  EXPECT_NE(carried.find("1|100|Kasa"), std::string::npos) << carried;
  EXPECT_NE(carried.find("|801|"), std::string::npos) << "a posting of the new year is no opening balance";
  for (const char* number : {"|133|", "|201-01|", "|201-02|", "|240|", "|400|"})
    EXPECT_EQ(carried.find(number), std::string::npos) << number;
}

TEST_F(ClosedYearTest, TheFirstYearHasNothingToCarry) {
  EXPECT_EQ(AccountsToCarry(1), "");
  EXPECT_EQ(AccountsToCarry(3), "");
}

TEST_F(ClosedYearTest, EachDocumentCountsOnceOnTheSideOfItsFirstPosting) {
  Sql(L"INSERT INTO nz_RozDekret (nzd_Id, nzd_IdDekretu, nzd_IdRozrachunku) VALUES (8, 18, 6)");
  EXPECT_EQ(Rows(L"SELECT Konto, nzf_Id, Strona, Otwarte, Zgodny FROM dbo.fnKvo_RozrachunkiZapisow(1, 1) "
                 L"ORDER BY Konto, nzf_Id"),
            "201-01|1|1|230.0000|1; 201-01|2|2|0.0000|1; 201-01|3|1|-30.0000|1; "
            "201-02|4|1|0.0000|1; 201-02|5|2|0.0000|1; 202-01|6|2|2000.0000|1; 202-01|7|2|-150.0000|0");
}

TEST_F(ClosedYearTest, ACurrencyBalanceIsTheNetOfOneCurrencyBetweenTwoDays) {
  const struct {
    TextView call;
    const char* balance;
  } cases[] = {
      {L"1, '20250101', '20251231', '131', 'EUR'", "800.0000|0.0000"},
      {L"1, '20250101', '20250331', '131', 'EUR'", "1600.0000|0.0000"},
      {L"1, '20250102', '20250401', '131', 'EUR'", "700.0000|0.0000"},
      {L"1, '20250101', '20251231', '131', 'USD'", "0.0000|0.0000"},
      {L"1, '20250101', '20251231', '201', 'PLN'", "200.0000|0.0000"},
      {L"1, '20250101', '20251231', '202-01', 'PLN'", "0.0000|2150.0000"},
      {L"1, '20250101', '20251231', '20', 'PLN'", "0.0000|0.0000"},
      {L"2, '20250101', '20251231', '131', 'EUR'", "0.0000|0.0000"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Rows(SqlText(L"EXEC spKvo_StanKonta %ls", c.call)), c.balance) << base::ToUtf8(c.call);
}

// As the transfer passes them: days as serial numbers, for parameters of the type datetime.
TEST_F(ClosedYearTest, TheDaysOfACurrencyBalanceMayComeAsSerialNumbers) {
  const _CommandPtr command = ado::NewCommand(connection_, L"spKvo_StanKonta", adCmdStoredProc);
  command->AppendParameter(L"@idRoku", adInteger, adParamInput, 0, LONG{1});
  command->AppendParameter(L"@dataOd", adDBTimeStamp, adParamInput, 0, Variant(45658.0));  // 2025-01-01
  command->AppendParameter(L"@dataDo", adDBTimeStamp, adParamInput, 0, Variant(45716.0));  // 2025-02-28
  command->AppendParameter(L"@konto", adVarChar, adParamInput, 50, L"131");
  command->AppendParameter(L"@waluta", adVarChar, adParamInput, 3, L"EUR");
  EXPECT_EQ(test::RowsText(command->Execute()), "1100.0000|0.0000");
}

TEST_F(ClosedYearTest, UnusedInflowsAreWhatTheOutflowsLeftFirstInFirstOut) {
  EXPECT_EQ(Rows(L"SELECT Lp, Dokument, Kwota, Kurs, LiczbaJednostek, Id, BO "
                 L"FROM dbo.fnKvo_NiewykorzystaneWplaty(1, '131') ORDER BY Lp"),
            "3|WB 1|300.0000|4.3000|1|7|0; 4|WB 2|500.0000|4.4000|1|8|0");
  Sql(L"UPDATE dkr_Pozycja SET dko_KwotaMaWaluta = 50 WHERE dko_Id = 9");
  EXPECT_EQ(Rows(L"SELECT Lp, Dokument, Kwota, Kurs, Id, BO FROM dbo.fnKvo_NiewykorzystaneWplaty(1, '131') "
                 L"ORDER BY Lp"),
            "1|Partia A|10.0000|4.2000|2|1; 2|Partia B|40.0000|4.5000|1|1; "
            "3|WB 1|1000.0000|4.3000|7|0; 4|WB 2|500.0000|4.4000|8|0");
}

TEST_F(ClosedYearTest, InflowsOfARateForManyUnitsGiveTheRateForThem) {
  EXPECT_EQ(Rows(L"SELECT Kwota, Kurs, LiczbaJednostek FROM dbo.fnKvo_NiewykorzystaneWplaty(1, '132')"),
            "10000.0000|1.0800|100");
}

TEST_F(ClosedYearTest, OnlyAValuedCurrencyAccountHasUnusedInflows) {
  for (TextView account : {L"133", L"100", L"201-01", L"999", L"131' OR '1'='1"}) {
    EXPECT_EQ(
        Rows(SqlText(L"SELECT * FROM dbo.fnKvo_NiewykorzystaneWplaty(1, '%ls')", SqlOkStringW(account))), "");
  }
  EXPECT_EQ(Rows(L"SELECT * FROM dbo.fnKvo_NiewykorzystaneWplaty(2, '131')"), "");
}

}  // namespace
