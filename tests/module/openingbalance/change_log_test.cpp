#include "module/api/errors.h"
#include "platform/tessaran/sql.h"
#include "tests/module/openingbalance/balance_test.h"

namespace test {
namespace {

// A correction's details, from the positions with their documents before and after a change.
class CorrectionLogTest : public BalanceTest {
 protected:
  CorrectionLogTest() {
    for (const TextView number : {L"100", L"201", L"202"}) AddAccount(number);
    AddAccount(L"203", {{L"ko_Rozrachunkowe", true}});
    Enter({L"100 Wn 10", L"201 Ma 10", L"203 Wn 40"});
    const LONG position = PositionId(L"203");
    Link(AddDocument(39, L"FV 1", Zl(40)), position, Zl(40));
    Link(AddDocument(39, L"FV 2", Zl(0)), position, Zl(0));
  }

  LONG PositionId(TextView account) {
    return SelectValue(connection_, L"SELECT dko_Id FROM dkr_Pozycja WHERE dko_Konto = '%ls'", account)
        .ToLong();
  }

  // The details of the correction that `change`, made in the database, amounts to.
  std::string DetailsOf(TextView change) {
    const _RecordsetPtr before = FetchBalance()->ZapytanieRozrachunkow(Variant(year_));
    Sql(change);
    const _RecordsetPtr after = FetchBalance()->ZapytanieRozrachunkow(Variant(year_));
    const auto balance = FetchBalance();
    com::Check(balance->LockItem());
    EXPECT_EQ(balance->GenerujDaneKorektyWHistorii(before, after), S_FALSE);
    com::Check(balance->Update());
    EXPECT_EQ(Rows(L"SELECT boz_Typ FROM dkr_BilansOtwarciaZmiana ORDER BY boz_Id"), "2; 1");
    return Details();
  }
};

TEST_F(CorrectionLogTest, SamePositionsGiveACorrectionWithoutDetails) {
  EXPECT_EQ(DetailsOf(L"UPDATE dkr_Pozycja SET dko_Kurs = 1"), "");
}

TEST_F(CorrectionLogTest, AddedAndRemovedPositionsAreDetailedWithTheirSides) {
  EXPECT_EQ(DetailsOf(L"DELETE FROM dkr_Pozycja WHERE dko_Konto = '100'; "
                      L"UPDATE dkr_Pozycja SET dko_Konto = '202' WHERE dko_Konto = '201'"),
            "100|2|10.0000|0.0000|1; 201|2|10.0000|0.0000|2; 202|1|0.0000|10.0000|2");
}

TEST_F(CorrectionLogTest, ChangedAmountsAreDetailedWithBothAmounts) {
  EXPECT_EQ(DetailsOf(L"UPDATE dkr_Pozycja SET dko_KwotaMa = 12 WHERE dko_Konto = '201'; "
                      L"UPDATE dkr_Pozycja SET dko_KwotaWn = 41 WHERE dko_Konto = '203'"),
            "201|0|10.0000|12.0000|2; 203|0|40.0000|41.0000|1");
}

TEST_F(CorrectionLogTest, OtherDocumentsForTheSameAmountAreASettlementChange) {
  EXPECT_EQ(
      DetailsOf(L"UPDATE nz__Finanse SET nzf_TerminPlatnosci = '20250131' WHERE nzf_NumerPelny = 'FV 1'"),
      "203|3|40.0000|40.0000|1");
}

TEST_F(CorrectionLogTest, DocumentsTakenAwayCountAsMuchAsDocumentsAdded) {
  EXPECT_EQ(DetailsOf(L"DELETE FROM nz_RozDekret"), "203|3|40.0000|40.0000|1");
}

TEST_F(CorrectionLogTest, UnloadedBalanceCannotRecordACorrection) {
  const _RecordsetPtr positions = FetchBalance()->ZapytanieRozrachunkow(Variant(year_));
  EXPECT_TRUE(FAILED(NewBalance()->GenerujDaneKorektyWHistorii(positions, positions)));
  EXPECT_EQ(NewBalance()->GenerujDaneKorektyWHistorii(nullptr, positions), E_POINTER);
}

TEST_F(CorrectionLogTest, TransferLogNamesEveryPositionAsAdded) {
  const auto balance = FetchBalance();
  com::Check(balance->LockItem());
  balance->ZapiszPozycjePrzeniesienia(
      balance->ZapiszZmiane(kPrzeniesienieBO, balance->BiezacyUzytkownikICzas()));
  com::Check(balance->Update());

  EXPECT_EQ(Changes(), "2|1; 3|1");
  EXPECT_EQ(Details(), "100|1|0.0000|10.0000|1; 201|1|0.0000|10.0000|2; 203|1|0.0000|40.0000|1");
}

}  // namespace
}  // namespace test
