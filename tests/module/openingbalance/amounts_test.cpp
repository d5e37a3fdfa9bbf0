#include "module/api/errors.h"
#include "module/openingbalance/object/settlement_records.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"
#include "tests/module/openingbalance/balance_test.h"

namespace test {
namespace {

// The writer and reader of positions' amounts, and the look-ups beside them.
class PositionAmountsTest : public BalanceTest {
 protected:
  PositionAmountsTest() {
    for (const TextView number : {L"100", L"201"}) AddAccount(number);
    AddAccount(L"202", {{L"ko_Rozrachunkowe", true}});
    AddAccount(L"140", {{L"ko_Walutowe", true}, {L"ko_Waluta", L"EUR"}, {L"ko_PodlegaWycenie", true}});
    Enter({L"100 Wn 10", L"201 Ma 10"});
    balance_ = FetchBalance();
    com::Check(balance_->LockItem());
  }

  HRESULT Set(TextView account, LONG side, double amount, double in_currency = 0, TextView currency = L"PLN",
              bool must_be_new = false, bool settlement = false) {
    return balance_->ZapiszKwotyPozycji(account, side, Zl(amount), Zl(in_currency), currency, must_be_new,
                                        settlement);
  }

  std::string Saved() {
    com::Check(balance_->Update());
    return Rows(
        SqlText(L"SELECT dko_Konto, dko_Grupa, dko_KwotaWn, dko_KwotaMa, dko_KwotaWnWaluta, "
                L"dko_KwotaMaWaluta, dko_Waluta, dko_Kurs FROM dkr_Pozycja WHERE dko_IdRoku = %ld "
                L"ORDER BY dko_Konto, dko_Grupa",
                year_));
  }

  void AddBatch(LONG position_id, double amount) {
    Variant key;
    com::Check(balance_->AddRow(CCoBilansOtwarcia::kDostawy, Variant(position_id), &key));
    balance_->GetRecordset(CCoBilansOtwarcia::kDostawy)->PutValue(L"bor_Kwota", Zl(amount));
  }

  com::Ptr<CCoBilansOtwarcia> balance_;
};

TEST_F(PositionAmountsTest, AmountsAreWrittenByTheirSideWithTheCurrencyAndItsRate) {
  ASSERT_EQ(Set(L"140", kStronaWn, 430, 100, L"EUR"), S_OK);
  ASSERT_EQ(Set(L"140", kStronaMa, 7, -2, L"EUR"), S_OK);
  ASSERT_EQ(Set(L"201", kStronaMa, 12, 99), S_OK);
  ASSERT_EQ(Set(L"202", kStronaWn, 0), S_OK);

  EXPECT_EQ(Saved(),
            "100|1|10.0000|NULL|10.0000|NULL|PLN|1.0000; "
            "140|1|430.0000|NULL|100.0000|NULL|EUR|4.3000; 140|2|NULL|7.0000|NULL|-2.0000|EUR|1.0000; "
            "201|2|NULL|12.0000|NULL|12.0000|PLN|1.0000");
}

TEST_F(PositionAmountsTest, ZeroAmountEmptiesAPositionAndTakesItsBatchesAway) {
  LONG id = 0;
  ASSERT_EQ(balance_->DodajPozycjeWalutowa(L"140", kStronaWn, Zl(86), Zl(20), L"EUR", &id), S_OK);
  AddBatch(id, 20);
  ASSERT_EQ(Set(L"140", kStronaWn, 0), S_OK);
  ASSERT_EQ(Set(L"100", kStronaWn, 0), S_OK);

  EXPECT_EQ(Saved(),
            "100|1|NULL|NULL|NULL|NULL|PLN|1.0000; 140|1|NULL|NULL|NULL|NULL|PLN|1.0000; "
            "201|2|NULL|10.0000|NULL|10.0000|PLN|1.0000");
  EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM dkr_BilansOtwarciaDostawy"), "0");
}

TEST_F(PositionAmountsTest, NewPositionIsRefusedWhereTheAccountHasOneOnThatSide) {
  EXPECT_EQ(balance_->DodajPozycje(L"100", kStronaWn, Zl(5), Zl(5), L"PLN"), kErrBOPozycjaIstnieje);
  EXPECT_EQ(balance_->UstawKwotyPozycji(L"100", kStronaWn, Zl(5), Zl(5), L"PLN", false), S_OK);
  // A new one for nothing is still a position, without amounts.
  EXPECT_EQ(balance_->DodajPozycje(L"201", kStronaWn, Zl(0), Zl(0), L"PLN"), S_OK);
  EXPECT_EQ(Saved(),
            "100|1|5.0000|NULL|5.0000|NULL|PLN|1.0000; 201|1|NULL|NULL|NULL|NULL|PLN|1.0000; "
            "201|2|NULL|10.0000|NULL|10.0000|PLN|1.0000");
}

TEST_F(PositionAmountsTest, BadArgumentsWriteNothing) {
  const struct {
    TextView account;
    LONG side;
    TextView currency;
  } cases[] = {
      {L"", kStronaWn, L"PLN"}, {L"100", 3, L"PLN"}, {L"100", kStronaWn, L""}, {L"100", kStronaWn, L"EURO"}};
  for (const auto& c : cases) {
    EXPECT_EQ(balance_->ZapiszKwotyPozycji(c.account, c.side, Zl(1), Zl(1), c.currency, false, false),
              E_INVALIDARG);
  }
  EXPECT_EQ(Saved(),
            "100|1|10.0000|NULL|10.0000|NULL|PLN|1.0000; 201|2|NULL|10.0000|NULL|10.0000|PLN|1.0000");
}

TEST_F(PositionAmountsTest, SettlementAccountKeepsAZeroPositionThatHasDocuments) {
  ASSERT_EQ(Set(L"202", kStronaWn, 0, 0, L"PLN", false, true), S_OK);
  EXPECT_EQ(balance_->ZnajdzPozycje(balance_->GetRecordset(CCoBilansOtwarcia::kPozycje), L"202", kStronaWn,
                                    nullptr),
            S_FALSE);

  com::Check(balance_->rozrachunki().DodajDokument(L"202", kStronaWn, 39));
  ASSERT_EQ(Set(L"202", kStronaWn, 0, 0, L"PLN", false, true), S_OK);
  EXPECT_EQ(Saved(),
            "100|1|10.0000|NULL|10.0000|NULL|PLN|1.0000; 201|2|NULL|10.0000|NULL|10.0000|PLN|1.0000; "
            "202|1|0.0000|NULL|0.0000|NULL|PLN|1.0000");
}

TEST_F(PositionAmountsTest, AccountWithExchangeDifferencesKeepsItsBatches) {
  LONG id = 0;
  ASSERT_EQ(balance_->DodajPozycjeWalutowa(L"140", kStronaWn, Zl(43), Zl(10), L"EUR", &id), S_OK);
  AddBatch(id, 10);
  com::Check(balance_->Update());
  Execute(connection_,
          L"INSERT INTO dkr_RoznicaKursowa (dkrk_Id, dkrk_IdRoku, dkrk_Konto, dkrk_Typ) VALUES (1, %ld, "
          L"'140', 2)",
          year_);
  EXPECT_EQ(balance_->MaRozniceKursowe(L"140"), S_FALSE) << "The valuation at the year's end does not count.";
  Execute(connection_,
          L"INSERT INTO dkr_RoznicaKursowa (dkrk_Id, dkrk_IdRoku, dkrk_Konto, dkrk_Typ) VALUES (2, %ld, "
          L"'140', 1)",
          year_);
  EXPECT_EQ(balance_->MaRozniceKursowe(L"140"), S_OK);

  EXPECT_EQ(Set(L"140", kStronaWn, 0), kErrBORozniceKursowe);
  // Refused before a row is added, so that nothing is left of it.
  EXPECT_EQ(balance_->DodajPozycjeWalutowa(L"140", kStronaMa, Zl(0), Zl(0), L"EUR", &id),
            kErrBORozniceKursowe);
  EXPECT_EQ(Saved(),
            "100|1|10.0000|NULL|10.0000|NULL|PLN|1.0000; 140|1|43.0000|NULL|10.0000|NULL|EUR|4.3000; "
            "201|2|NULL|10.0000|NULL|10.0000|PLN|1.0000");
  EXPECT_EQ(Rows(L"SELECT bor_Kwota FROM dkr_BilansOtwarciaDostawy"), "10.0000");
}

TEST_F(PositionAmountsTest, ReaderGivesTheSideAsItIsOrHomeDefaults) {
  ASSERT_EQ(Set(L"140", kStronaWn, 43, 10, L"EUR"), S_OK);
  base::Money amount, in_currency;
  CString currency;
  LONG id = -5;
  ASSERT_EQ(balance_->PodajPozycje(L"140", kStronaWn, &amount, &in_currency, &currency, &id), S_OK);
  EXPECT_EQ(std::tuple(amount, in_currency, currency), std::tuple(Zl(43), Zl(10), CString(L"EUR")));
  EXPECT_LT(id, 0);

  EXPECT_EQ(balance_->PodajPozycje(L"140", kStronaMa, &amount, &in_currency, &currency, &id), S_FALSE);
  EXPECT_EQ(std::tuple(amount, in_currency, currency), std::tuple(Zl(0), Zl(0), CString(L"PLN")));
  EXPECT_EQ(balance_->PodajPozycje(L"140", 0, &amount, &in_currency, &currency, &id), E_INVALIDARG);
}

TEST_F(PositionAmountsTest, SearchTakesTheAccountsOtherRowForTheOtherSide) {
  ASSERT_EQ(Set(L"100", kStronaMa, 3), S_OK);
  const _RecordsetPtr positions = balance_->GetRecordset(CCoBilansOtwarcia::kPozycje);
  LONG debit = 0, credit = 0;
  ASSERT_EQ(balance_->ZnajdzPozycje(positions, L"100", kStronaWn, &debit), S_OK);
  ASSERT_EQ(balance_->ZnajdzPozycje(positions, L"100", kStronaMa, &credit), S_OK);
  EXPECT_NE(debit, credit);
  EXPECT_EQ(positions->GetValue(L"dko_Grupa").ToLong(), kStronaMa);
  EXPECT_EQ(balance_->ZnajdzPozycje(positions, L"201", kStronaWn, &debit), S_FALSE);

  const _RecordsetPtr batches = balance_->GetRecordset(CCoBilansOtwarcia::kDostawy);
  EXPECT_EQ(balance_->ZnajdzDostawe(batches, 1), S_FALSE);
  AddBatch(debit, 1);
  EXPECT_EQ(balance_->ZnajdzDostawe(batches, batches->GetValue(L"bor_Id").ToLong()), S_OK);
}

TEST_F(PositionAmountsTest, SearchPassesOverRowsThatAreGoneAndSearchesAFilteredRecordsetItself) {
  const _RecordsetPtr positions = balance_->GetRecordset(CCoBilansOtwarcia::kPozycje);
  LONG id = 0;
  ASSERT_EQ(balance_->ZnajdzPozycje(positions, L"100", kStronaWn, &id), S_OK);
  ASSERT_EQ(balance_->DeleteRow(CCoBilansOtwarcia::kPozycje, Variant(id)), S_OK);
  EXPECT_EQ(balance_->ZnajdzPozycje(positions, L"100", kStronaWn, &id), S_FALSE);
  ASSERT_EQ(Set(L"100", kStronaMa, 4), S_OK);
  ASSERT_EQ(balance_->ZnajdzPozycje(positions, L"100", kStronaMa, &id), S_OK);
  EXPECT_EQ(positions->GetValue(L"dko_KwotaMa").ToMoney(), Zl(4));

  positions->PutFilter(L"dko_Grupa = 2");
  EXPECT_EQ(balance_->ZnajdzPozycje(positions, L"201", kStronaMa, &id), S_OK);
  EXPECT_EQ(balance_->ZnajdzPozycje(positions, L"100", kStronaWn, &id), S_FALSE);
  positions->PutFilter(L"dko_Grupa = 1");
  EXPECT_EQ(balance_->ZnajdzPozycje(positions, L"201", kStronaMa, &id), S_FALSE);
}

TEST_F(PositionAmountsTest, AccountNumbersWithAQuoteAreTheirOwnNumbers) {
  Execute(connection_,
          L"INSERT INTO pk_Borvalin (ko_Id, ko_IdRokuObrotowego, ko_Nr, ko_Bilansowe) VALUES (%ld, %ld, "
          L"'2''01', 1)",
          NewIdFor(factory(), L"pk_Borvalin"), year_);
  ASSERT_EQ(balance_->DodajPozycje(L"2'01", kStronaWn, Zl(10), Zl(10), L"PLN"), S_OK);
  EXPECT_EQ(balance_->DodajPozycje(L"2'01", kStronaWn, Zl(10), Zl(10), L"PLN"), kErrBOPozycjaIstnieje);
  EXPECT_EQ(balance_->MaRozniceKursowe(L"2'01' OR 1=1 --"), S_FALSE);
  ASSERT_EQ(balance_->Validate(), S_OK);
  com::Check(balance_->Update());

  const _RecordsetPtr positions = balance_->ZapytanieRozrachunkow(Variant(year_));
  positions->PutFilter(L"dko_Konto = '2''01'");
  const CZapisInfo entry(positions);
  EXPECT_EQ(entry.ZapisyKonta()->GetRecordCount(), 1);
}

TEST_F(PositionAmountsTest, AccountTotalsComeFromTheDatabaseWithTheirCurrencyMark) {
  ASSERT_EQ(Set(L"140", kStronaWn, 43, 10, L"EUR"), S_OK);
  ASSERT_EQ(Set(L"100", kStronaMa, 4), S_OK);
  _RecordsetPtr totals;
  ASSERT_EQ(balance_->PodajSaldaKont(&totals), S_OK);
  EXPECT_EQ(RowsText(totals),
            std::to_string(AccountId(L"100")) + "|100|Konto 100|0|10.0000|0.0000|0|NULL|NULL; " +
                std::to_string(AccountId(L"201")) + "|201|Konto 201|0|0.0000|10.0000|0|NULL|NULL");

  com::Check(balance_->Update());
  ASSERT_EQ(balance_->PodajSaldaKont(&totals), S_OK);
  totals->PutFilter(L"ko_Nr = '140'");
  EXPECT_EQ(totals->GetValue(L"bWaluta"), Variant(true));
  EXPECT_EQ(totals->GetActiveConnection(), nullptr);
}

}  // namespace
}  // namespace test
