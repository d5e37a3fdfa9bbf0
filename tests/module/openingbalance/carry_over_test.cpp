#include "module/api/errors.h"
#include "platform/tessaran/sql.h"
#include "tests/module/openingbalance/transfer_test.h"

namespace test {
namespace {

using CarryOverTest = TransferTest;

constexpr char kSuccess[] = "Przeniesienie zakończone pomyślnie (brak nieprawidłowości).";

TEST_F(CarryOverTest, CarriesEveryBalanceWithItsBatchesAndDocuments) {
  EXPECT_EQ(Import(), S_OK);
  EXPECT_EQ(transfer_result, S_OK);
  EXPECT_EQ(
      Positions(),
      "100|1|500.0000|NULL|PLN|1.0000; 131|1|3490.0000|NULL|EUR|4.3625; 132|1|108.0000|NULL|HUF|0.0108; "
      "133|1|400.0000|NULL|USD|4.0000; 201-01|1|200.0000|NULL|PLN|1.0000; "
      "202-01|2|NULL|1850.0000|PLN|1.0000; 801|2|NULL|10000.0000|PLN|1.0000");
  EXPECT_EQ(Batches(),
            "131|WB 1|4.3000|1|300.0000|1|7|NULL; 131|WB 2|4.4000|1|500.0000|2|8|NULL; "
            "132|WB 4|1.0800|100|10000.0000|1|10|NULL");
  EXPECT_EQ(Documents(),
            "201-01|1|FS 1|230.0000; 201-01|1|KP 1|30.0000; 202-01|2|FZ 1|2000.0000; 202-01|2|FZ 2|150.0000");
  EXPECT_EQ(Report(),
            "100|Kasa|0|" + std::string(kSuccess) + "; 131|Rachunek w EUR|0|" + kSuccess +
                "; 132|Rachunek w HUF|0|" + kSuccess + "; 133|Rachunek w USD|0|" + kSuccess +
                "; 201-01|Alfa|0|" + kSuccess +
                "; 202-01|Gamma|2|Saldo wynikające z wartości bilansowej rozrachunków różni się od salda "
                "wynikającego z zapisów na kontach. Nieprawidłowo powiązane rozrachunki.; 801|Kapitał|0|" +
                kSuccess);
  EXPECT_EQ(Changes(), "3|1");
  EXPECT_EQ(Details(),
            "100|1|0.0000|500.0000|1; 131|1|0.0000|3490.0000|1; 132|1|0.0000|108.0000|1; "
            "133|1|0.0000|400.0000|1; 201-01|1|0.0000|200.0000|1; 202-01|1|0.0000|1850.0000|2; "
            "801|1|0.0000|10000.0000|2");
  EXPECT_EQ(Rows(L"SELECT bo_Zatwierdzony FROM dkr_BilansOtwarcia"), "0");
  EXPECT_EQ(LockCount(), 0);
}

TEST_F(CarryOverTest, TellsTheWizardHowFarItIsAndSaysNothingOfAccountsNotChosen) {
  wizard.accounts = {L"100", L"131", L"133", L"201-01", L"202-01", L"801"};
  ASSERT_EQ(Import(), S_OK);
  EXPECT_THAT(events, testing::ElementsAre(
                          L"Start Przenoszenie bilansu zamknięcia...", L"StartProgress", L"Percent 0",
                          L"Message Przenoszenie bilansu zamknięcia konta 100...", L"Percent 14",
                          L"Message Przenoszenie bilansu zamknięcia konta 131...", L"Percent 28",
                          L"Percent 42", L"Message Przenoszenie bilansu zamknięcia konta 133...",
                          L"Percent 57", L"Message Przenoszenie bilansu zamknięcia konta 201-01...",
                          L"Percent 71", L"Message Przenoszenie bilansu zamknięcia konta 202-01...",
                          L"Percent 85", L"Message Przenoszenie bilansu zamknięcia konta 801...",
                          L"FinishProgress", L"Finish Proces przenoszenia zakończony poprawnie."));
  EXPECT_EQ(ReportOf(L"132"), "");
  EXPECT_EQ(Positions().find("132|"), std::string::npos);
}

TEST_F(CarryOverTest, ARunCarriesOnlyWhatIsLeftAndNothingTwice) {
  wizard.accounts = {L"131", L"202-01"};
  ASSERT_EQ(Import(), S_OK);
  const std::string first_run = Positions();
  wizard.accounts = {};
  ASSERT_EQ(Import(), S_OK);
  EXPECT_EQ(ReportOf(L"131"), "");
  EXPECT_EQ(ReportOf(L"202-01"), "");
  EXPECT_EQ(ReportOf(L"201-01"), std::string("0|") + kSuccess);
  EXPECT_EQ(
      Positions(),
      "100|1|500.0000|NULL|PLN|1.0000; 131|1|3490.0000|NULL|EUR|4.3625; 132|1|108.0000|NULL|HUF|0.0108; "
      "133|1|400.0000|NULL|USD|4.0000; 201-01|1|200.0000|NULL|PLN|1.0000; "
      "202-01|2|NULL|1850.0000|PLN|1.0000; 801|2|NULL|10000.0000|PLN|1.0000");
  EXPECT_NE(first_run, Positions());
  EXPECT_EQ(Changes(), "3|1; 3|1");
  EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM dkr_BilansOtwarciaZmianaSzczegoly GROUP BY bozs_IdBOZ ORDER BY 1"),
            "2; 5");
  EXPECT_EQ(Batches(),
            "131|WB 1|4.3000|1|300.0000|1|7|NULL; 131|WB 2|4.4000|1|500.0000|2|8|NULL; "
            "132|WB 4|1.0800|100|10000.0000|1|10|NULL");

  EXPECT_EQ(Import(), kErrBOBrakKontDoPrzeniesienia);
  EXPECT_EQ(Rows(SqlText(L"SELECT COUNT(*) FROM dkr_Pozycja WHERE dko_IdRoku = %ld", open_)), "7");
}

}  // namespace
}  // namespace test
