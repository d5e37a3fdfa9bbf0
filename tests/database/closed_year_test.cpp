#include "platform/base/encoding.h"
#include "platform/tessaran/sql.h"
#include "tests/support/database/test_company.h"

namespace {

// The closed year 2025 and the open year 2026 with the same chart. In 2025: cash and capital, a cost, an
// account whose postings cancel out, a valued account in EUR that opened with two batches, a valued one in
// HUF, an unvalued one in USD, and settlement accounts whose documents are open, settled or linked on the
// wrong side. 2026 has an opening-balance position on 100 already.
class ClosedYearTest : public test::DatabaseTest {
 protected:
  ClosedYearTest() {
    Sql(LR"(
      INSERT INTO pd_RokObrotowy (robr_Id, robr_Symbol, robr_DataOd, robr_DataDo, robr_Zamkniety)
      VALUES (1, '2025', '20250101', '20251231', 1), (2, '2026', '20260101', '20261231', 0)
      INSERT INTO pk_Borvalin (ko_Id, ko_IdRokuObrotowego, ko_Nr, ko_Nazwa, ko_JestLisciem, ko_Bilansowe,
                               ko_Rozrachunkowe, ko_Walutowe, ko_Waluta, ko_PodlegaWycenie)
      VALUES (1, 1, '100', 'Kasa', 1, 1, 0, 0, NULL, 0),
             (2, 1, '131', 'Rachunek w EUR', 1, 1, 0, 1, 'EUR', 1),
             (3, 1, '132', 'Rachunek w HUF', 1, 1, 0, 1, 'HUF', 1),
             (4, 1, '133', 'Rachunek w USD', 1, 1, 0, 1, 'USD', 0),
             (5, 1, '201', 'Odbiorcy', 0, 1, 1, 0, NULL, 0),
             (6, 1, '201-01', 'Alfa', 1, 1, 1, 0, NULL, 0),
             (7, 1, '201-02', 'Beta', 1, 1, 1, 0, NULL, 0),
             (8, 1, '202-01', 'Gamma', 1, 1, 1, 0, NULL, 0),
             (9, 1, '240', 'Pozostałe rozrachunki', 1, 1, 0, 0, NULL, 0),
             (10, 1, '400', 'Koszty', 1, 0, 0, 0, NULL, 0),
             (11, 1, '801', 'Kapitał', 1, 1, 0, 0, NULL, 0)
      INSERT INTO pk_Borvalin (ko_Id, ko_IdRokuObrotowego, ko_Nr, ko_Nazwa, ko_JestLisciem, ko_Bilansowe,
                               ko_Rozrachunkowe, ko_Walutowe, ko_Waluta, ko_PodlegaWycenie)
      SELECT ko_Id + 100, 2, ko_Nr, ko_Nazwa, ko_JestLisciem, ko_Bilansowe, ko_Rozrachunkowe, ko_Walutowe,
             ko_Waluta, ko_PodlegaWycenie FROM pk_Borvalin

      INSERT INTO dkr_Pozycja (dko_Id, dko_IdRoku, dko_Konto, dko_DataDekretacji, dko_Status, dko_KwotaWn,
                               dko_KwotaMa, dko_Waluta, dko_Kurs, dko_KwotaWnWaluta, dko_KwotaMaWaluta, dko_Opis)
      VALUES (1, 1, '100', '20250105', 1, 500, NULL, 'PLN', 1, 500, NULL, 'Wpłata'),
             (2, 1, '801', '20250105', 1, NULL, 10000, 'PLN', 1, NULL, 10000, 'Kapitał'),
             (3, 1, '400', '20250110', 1, 1000, NULL, 'PLN', 1, 1000, NULL, 'Koszt'),
             (4, 1, '240', '20250110', 1, 300, NULL, 'PLN', 1, 300, NULL, 'Zaliczka'),
             (5, 1, '240', '20250120', 1, NULL, 300, 'PLN', 1, NULL, 300, 'Rozliczenie zaliczki'),
             (20, 1, '131', '20250101', 5, 430, NULL, 'EUR', 4.3, 100, NULL, 'Bilans otwarcia'),
             (6, 1, '131', '20250201', 1, 4300, NULL, 'EUR', 4.3, 1000, NULL, 'WB 1'),
             (7, 1, '131', '20250301', 1, 2200, NULL, 'EUR', 4.4, 500, NULL, 'WB 2'),
             (8, 1, '131', '20250401', 1, NULL, 3440, 'EUR', 4.3, NULL, 800, 'WB 3'),
             (9, 1, '132', '20250501', 1, 108, NULL, 'HUF', 0.0108, 10000, NULL, 'WB 4'),
             (10, 1, '133', '20250501', 1, 400, NULL, 'USD', 4, 100, NULL, 'WB 5'),
             (11, 1, '201-01', '20250601', 1, 1230, NULL, 'PLN', 1, 1230, NULL, 'FS 1'),
             (12, 1, '201-01', '20250610', 1, NULL, 1000, 'PLN', 1, NULL, 1000, 'WB 6'),
             (13, 1, '201-01', '20250615', 1, -30, NULL, 'PLN', 1, -30, NULL, 'KP 1 storno'),
             (14, 1, '201-02', '20250601', 1, 500, NULL, 'PLN', 1, 500, NULL, 'FS 2'),
             (15, 1, '201-02', '20250605', 1, NULL, 500, 'PLN', 1, NULL, 500, 'KP 2'),
             (16, 1, '202-01', '20250701', 1, NULL, 2000, 'PLN', 1, NULL, 2000, 'FZ 1'),
             (17, 1, '202-01', '20250702', 1, NULL, 150, 'PLN', 1, NULL, 150, 'FZ 2'),
             (30, 2, '100', '20260101', 5, 500, NULL, 'PLN', 1, 500, NULL, 'Bilans otwarcia')
      INSERT INTO dkr_BilansOtwarciaDostawy (bor_Id, bor_IdPozycji, bor_LP, bor_Dokument, bor_Kwota, bor_Kurs,
                                             bor_LiczbaJednostek)
      VALUES (2, 20, 2, 'Partia B', 40, 4.5, 1), (1, 20, 1, 'Partia A', 60, 4.2, 1)

      INSERT INTO nz__Finanse (nzf_Id, nzf_Typ, nzf_Data, nzf_Wartosc, nzf_Splata, nzf_NumerPelny)
      VALUES (101, 39, '20250601', 230, 0, 'FS 1'), (102, 19, '20250610', 1000, 1000, 'WB 6'),
             (108, 17, '20250615', 30, 0, 'KP 1'),
             (103, 39, '20250601', 0, 0, 'FS 2'), (104, 17, '20250605', 500, 500, 'KP 2'),
             (105, 40, '20250701', 2000, 0, 'FZ 1'), (106, 39, '20250702', 150, 0, 'FZ 2')
      INSERT INTO nz_RozDekret (nzd_Id, nzd_IdDekretu, nzd_IdRozrachunku)
      VALUES (1, 11, 101), (2, 12, 102), (3, 13, 108), (4, 14, 103), (5, 15, 104), (6, 16, 105), (7, 17, 106)
    )");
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
            "6|201-01|Alfa|1|1|NULL|NULL|200.0000|0.0000|0|NULL|0; "
            "8|202-01|Gamma|1|1|NULL|NULL|0.0000|2150.0000|0|NULL|0; "
            "11|801|Kapitał|1|0|NULL|NULL|0.0000|10000.0000|0|NULL|0");
}

TEST_F(ClosedYearTest, AccountsAreCarriedOnlyOnceAndOnlyWhatIsLeftOpen) {
  Sql(L"DELETE FROM dkr_Pozycja WHERE dko_Id = 30");
  Sql(L"UPDATE nz__Finanse SET nzf_Wartosc = 0 WHERE nzf_Id IN (101, 108)");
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
  Sql(L"INSERT INTO nz_RozDekret (nzd_Id, nzd_IdDekretu, nzd_IdRozrachunku) VALUES (8, 17, 105)");
  EXPECT_EQ(Rows(L"SELECT Konto, nzf_Id, Strona, Otwarte, Zgodny FROM dbo.fnKvo_RozrachunkiZapisow(1) "
                 L"ORDER BY Konto, nzf_Id"),
            "201-01|101|1|230.0000|1; 201-01|102|2|0.0000|1; 201-01|108|1|-30.0000|1; "
            "201-02|103|1|0.0000|1; 201-02|104|2|0.0000|1; "
            "202-01|105|2|2000.0000|1; 202-01|106|2|150.0000|0");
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
            "3|WB 1|300.0000|4.3000|1|6|0; 4|WB 2|500.0000|4.4000|1|7|0");
  Sql(L"UPDATE dkr_Pozycja SET dko_KwotaMaWaluta = 50 WHERE dko_Id = 8");
  EXPECT_EQ(Rows(L"SELECT Lp, Dokument, Kwota, Kurs, Id, BO FROM dbo.fnKvo_NiewykorzystaneWplaty(1, '131') "
                 L"ORDER BY Lp"),
            "1|Partia A|10.0000|4.2000|1|1; 2|Partia B|40.0000|4.5000|2|1; "
            "3|WB 1|1000.0000|4.3000|6|0; 4|WB 2|500.0000|4.4000|7|0");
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
