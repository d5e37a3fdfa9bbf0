#include "platform/tessaran/sql.h"
#include "tests/module/openingbalance/transfer_test.h"

namespace test {
namespace {

constexpr char kSuccess[] = "0|Przeniesienie zakończone pomyślnie (brak nieprawidłowości).";

class TransferRulesTest : public TransferTest {
 protected:
  // An analysis in place of the analyser's: the marks of the accounts by number.
  void AnalysisSays(std::initializer_list<std::tuple<TextView, LONG, LONG>> marks) {
    wizard.before_run = [this, marks = std::vector(marks)](CCoBilansOtwarcia&,
                                                           CPrzenoszenieBOKontekst& context) {
      const _RecordsetPtr analysis = ado::NewRecordset();
      analysis->AppendField(L"ko_Id", adInteger);
      analysis->AppendField(L"RI1", adInteger);
      analysis->AppendField(L"RI2", adInteger);
      analysis->AppendField(L"SaldoRozWn", adCurrency);
      analysis->OpenFabricated();
      for (const auto& [number, ri1, ri2] : marks) {
        analysis->AddNew();
        analysis->PutValue(L"ko_Id", AccountId(number, year_));
        analysis->PutValue(L"RI1", ri1);
        analysis->PutValue(L"RI2", ri2);
        analysis->PutValue(L"SaldoRozWn", base::Money());
        analysis->Update();
      }
      context.analiza = analysis;
    };
  }

  void ForgetTheTransfer() { Execute(connection_, L"DELETE FROM dkr_Pozycja WHERE dko_IdRoku = %ld", open_); }

  void InTheNewYear(TextView change) {
    Execute(connection_, L"UPDATE pk_Borvalin SET %ls AND ko_IdRokuObrotowego = %ld", change, open_);
  }
};

TEST_F(TransferRulesTest, TheWizardsChoiceLeavesOutAccountsWithIrregularSettlements) {
  constexpr char kLinks[] = "3|Zrezygnowano z przeniesienia (nieprawidłowo powiązane rozrachunki)";
  constexpr char kBalances[] = "3|Zrezygnowano z przeniesienia (niezgodność sald)";
  const struct {
    LONG continuation;
    std::string of_100, of_201_01, of_202_01;
  } cases[] = {
      {1, kSuccess, kSuccess, ""},
      {2, kLinks, kLinks, ""},
      {3, kBalances, kSuccess, kBalances},
      {4, "3|Zrezygnowano z przeniesienia (niezgodność sald oraz nieprawidłowo powiązane rozrachunki)",
       kLinks, kBalances},
  };
  AnalysisSays({{L"100", 0, 0}, {L"201-01", 0, 1}, {L"202-01", 1, 0}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.continuation);
    wizard.continuation = c.continuation;
    ASSERT_EQ(Import(), S_OK);
    EXPECT_EQ(ReportOf(L"100"), c.of_100);
    if (c.of_201_01 != kSuccess) EXPECT_EQ(ReportOf(L"201-01"), c.of_201_01);
    if (!c.of_202_01.empty()) EXPECT_EQ(ReportOf(L"202-01"), c.of_202_01);
    EXPECT_EQ(ReportOf(L"801"), kSuccess);
    EXPECT_EQ(Positions().find("100|") == std::string::npos, c.of_100 != kSuccess);
    ForgetTheTransfer();
  }
}

TEST_F(TransferRulesTest, AnAccountThatTheNewChartDoesNotTakeAlikeStaysBehind) {
  Execute(connection_, L"DELETE FROM pk_Borvalin WHERE ko_Nr = '100' AND ko_IdRokuObrotowego = %ld", open_);
  InTheNewYear(L"ko_Bilansowe = 0 WHERE ko_Nr = '801'");
  InTheNewYear(L"ko_JestLisciem = 0 WHERE ko_Nr = '133'");
  InTheNewYear(L"ko_Rozrachunkowe = 0 WHERE ko_Nr = '201-01'");
  InTheNewYear(L"ko_IdElementuKartoteki = NULL WHERE ko_Nr = '202-01'");
  ASSERT_EQ(Import(), S_OK);
  EXPECT_EQ(ReportOf(L"100"), "3|Brak konta w bieżącym planie kont lub nie jest ono bilansowe.");
  EXPECT_EQ(ReportOf(L"801"), "3|Brak konta w bieżącym planie kont lub nie jest ono bilansowe.");
  EXPECT_EQ(ReportOf(L"133"), "3|W bieżącym roku konto posiada kolejne poziomy analityki.");
  EXPECT_EQ(ReportOf(L"201-01"),
            "3|Istnieje niezgodność w charakterze rozrachunkowym konta w roku poprzednim i bieżącym.");
  EXPECT_EQ(ReportOf(L"202-01"), "3|Konto powiązane jest z inną kartoteką w roku poprzednim i bieżącym.");
  EXPECT_EQ(Positions(), "131|1|3490.0000|NULL|EUR|4.3625; 132|1|108.0000|NULL|HUF|0.0108");
  EXPECT_EQ(Documents(), "");
}

TEST_F(TransferRulesTest, ACurrencyBalanceGoesWhereTheNewChartAndTheCurrencysBalanceLet) {
  InTheNewYear(L"ko_PodlegaWycenie = 0 WHERE ko_Nr = '131'");
  InTheNewYear(L"ko_Waluta = 'EUR' WHERE ko_Nr = '132'");
  Execute(connection_, L"UPDATE dkr_Pozycja SET dko_KwotaWnWaluta = -100 WHERE dko_Konto = '133'");
  ASSERT_EQ(Import(), S_OK);
  EXPECT_EQ(
      ReportOf(L"131"),
      "1|W bieżącym roku obrotowym konto nie podlega wycenie. Rozbicie na dostawy nie będzie przeniesione.");
  EXPECT_EQ(
      ReportOf(L"132"),
      "1|W bieżącym roku obrotowym konto ma przypisaną inną walutę, niż w poprzednim roku. Saldo konta w "
      "walucie nie zostało przeniesione.");
  EXPECT_EQ(
      ReportOf(L"133"),
      "1|Saldo konta w walucie występuje po innej stronie niż saldo konta w PLN. Saldo konta w walucie nie "
      "zostało przeniesione.; " +
          std::string(kSuccess))
      << "The posting itself went well.";
  EXPECT_EQ(
      Rows(SqlText(L"SELECT dko_Konto, dko_Waluta, dko_KwotaWnWaluta FROM dkr_Pozycja WHERE dko_IdRoku = "
                   L"%ld AND dko_Konto LIKE '13_' ORDER BY dko_Konto",
                   open_)),
      "131|EUR|800.0000; 132|PLN|108.0000; 133|PLN|400.0000");
  EXPECT_EQ(Batches(), "");

  ForgetTheTransfer();
  InTheNewYear(L"ko_Walutowe = 0, ko_Waluta = NULL WHERE ko_Nr = '131'");
  ASSERT_EQ(Import(), S_OK);
  EXPECT_EQ(ReportOf(L"131"),
            "1|W bieżącym roku obrotowym konto nie ma przypisanej waluty. Saldo konta w walucie nie zostało "
            "przeniesione.");
  EXPECT_EQ(Positions().substr(0, 70),
            "100|1|500.0000|NULL|PLN|1.0000; 131|1|3490.0000|NULL|PLN|1.0000; 132|1");
}

TEST_F(TransferRulesTest, ASettlementAccountOfNoRegistryKeepsTheBalanceOfItsPostings) {
  AddAccountToBothYears(L"234", L", ko_Rozrachunkowe", L", 1");
  Execute(
      connection_,
      L"INSERT INTO dkr_Pozycja (dko_Id, dko_IdRoku, dko_Konto, dko_DataDekretacji, dko_KwotaWn) "
      L"VALUES (100, %ld, '234', '20250301', 70) "
      L"INSERT INTO nz__Finanse (nzf_Id, nzf_Typ, nzf_Data, nzf_Wartosc) VALUES (100, 39, '20250301', 70) "
      L"INSERT INTO nz_RozDekret (nzd_Id, nzd_IdDekretu, nzd_IdRozrachunku) VALUES (100, 100, 100)",
      year_);
  ASSERT_EQ(Import(), S_OK);
  EXPECT_EQ(ReportOf(L"234"), kSuccess);
  EXPECT_NE(Positions().find("234|1|70.0000|NULL|PLN|1.0000"), std::string::npos);
  EXPECT_EQ(Documents().find("234"), std::string::npos);
}

TEST_F(TransferRulesTest, WithTheRoundingCorrectionTheCausesOfDisagreementStayBehind) {
  wizard.before_run = [this](CCoBilansOtwarcia&, CPrzenoszenieBOKontekst& context) {
    context.przyczyny = Select(connection_, L"SELECT nzf_Id FROM nz__Finanse WHERE nzf_NumerPelny = 'FZ 2'");
  };
  for (const LONG correction : {0, 1}) {
    wizard.rounding_correction = correction;
    ASSERT_EQ(Import(), S_OK);
    EXPECT_EQ(Documents().find("FZ 2") == std::string::npos, correction == 1) << Documents();
    ForgetTheTransfer();
  }
}

}  // namespace
}  // namespace test
