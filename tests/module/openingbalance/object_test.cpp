#include "module/api/errors.h"
#include "platform/base/encoding.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"
#include "platform/tessaran/system_info.h"
#include "tests/module/openingbalance/balance_test.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::Field;

class BalanceObjectTest : public BalanceTest {
 protected:
  BalanceObjectTest() {
    for (const TextView number : {L"100", L"201", L"202"}) AddAccount(number);
  }
};

TEST_F(BalanceObjectTest, FirstEntryCreatesTheBalanceOfTheYearAndTheEditorSavesItsPositions) {
  Enter({L"100 Wn 150", L"201 Ma 150"});

  EXPECT_EQ(Rows(L"SELECT bo_Id - bo_IdRoku, bo_Zatwierdzony, bo_Korygowany, bo_IdUzytkownik FROM "
                 L"dkr_BilansOtwarcia"),
            "0|0|0|1");
  EXPECT_EQ(Rows(SqlText(L"SELECT COUNT(*) FROM dkr_BilansOtwarcia WHERE bo_Id = %ld", year_)), "1");
  EXPECT_EQ(Changes(), "2|1");
  EXPECT_EQ(Rows(L"SELECT boz_hid FROM dkr_BilansOtwarciaZmiana"), base::ToUtf8(DrvGetComputerName(false)));
  EXPECT_EQ(Positions(), "100|1|150.0000|NULL|PLN|1.0000; 201|2|NULL|150.0000|PLN|1.0000");
  EXPECT_EQ(Rows(L"SELECT DISTINCT dko_DataDekretacji FROM dkr_Pozycja"), "2025-01-01 00:00:00.000");
}

TEST_F(BalanceObjectTest, PostingsOfTheYearAreNoPositionsOfItsBalance) {
  Post(L"100", kStronaWn, Zl(50));
  Enter({L"202 Wn 10"});

  EXPECT_EQ(FetchBalance()->GetRecordset(CCoBilansOtwarcia::kPozycje)->GetRecordCount(), 1);
}

TEST_F(BalanceObjectTest, YearSetByIdStaysWhenItsObjectCannotBeFetched) {
  const auto balance = NewBalance();
  ASSERT_EQ(balance->UstawIdRoku(year_, instance()), S_OK);
  EXPECT_EQ(balance->year_start(), *base::DateTime::FromParts({.year = 2025, .month = 1, .day = 1}));

  EXPECT_EQ(balance->UstawIdRoku(year_ + 100, instance()), kErrObjectNotFound);
  EXPECT_EQ(balance->year_id(), year_);
}

TEST_F(BalanceObjectTest, PreviousYearIsTheLatestThatEndsBeforeThisOneBegins) {
  Enter({L"100 Wn 1"});
  EXPECT_THROW(FetchBalance()->PoprzedniRok(), _com_error);
  EXPECT_EQ(com::ErrorText(kErrBrakPoprzedniegoRoku), L"Nie ma poprzedniego roku obrotowego.");

  AddFiscalYear(2023);
  const LONG last_year = AddFiscalYear(2024);
  const CCoBilansOtwarcia::RokObrotowy previous = FetchBalance()->PoprzedniRok();
  EXPECT_EQ(previous.id, last_year);
  EXPECT_EQ(previous.symbol, L"2024");
  EXPECT_EQ(previous.do_.DateText(), L"2024-12-31");
}

TEST_F(BalanceObjectTest, BalanceOfAKeyIsThatOfItsYearWhicheverYearIsOpen) {
  const LONG next_year = AddFiscalYear(2026);
  AddAccount(L"100", {}, next_year);
  const auto balance = NewBalance();
  ASSERT_EQ(balance->New(factory(), Variant(next_year)), S_OK);
  Add(*balance, L"100 Wn 20");
  ASSERT_EQ(balance->Update(), S_OK);

  EXPECT_EQ(Positions(next_year), "100|1|20.0000|NULL|PLN|1.0000");
  EXPECT_EQ(Rows(L"SELECT DISTINCT dko_DataDekretacji FROM dkr_Pozycja"), "2026-01-01 00:00:00.000");
}

TEST_F(BalanceObjectTest, SnapshotKeepsOneEntryForEachAccountWithTheRowsOfItsSides) {
  Enter({L"100 Wn 10", L"201 Ma 5", L"100 Ma 5"});
  // A row without amounts counts as a credit one.
  Execute(connection_,
          L"INSERT INTO dkr_Pozycja (dko_Id, dko_IdRoku, dko_Konto, dko_Status) VALUES (%ld, %ld, '202', 5)",
          NewIdFor(factory(), L"dkr_Pozycja"), year_);

  const auto balance = FetchBalance();
  const auto& entries = balance->pozycje();
  ASSERT_EQ(entries.size(), 3u);
  const auto konto_of = [&](const Variant& bookmark) {
    const _RecordsetPtr positions = balance->GetRecordset(CCoBilansOtwarcia::kPozycje);
    positions->PutBookmark(bookmark);
    return positions->GetValue(L"dko_Konto").text() + L' ' + positions->GetValue(L"dko_Grupa").TextOr(L"-");
  };
  EXPECT_EQ(konto_of(balance->ZnajdzWpisPozycji(L"100")->wn), L"100 1");
  EXPECT_EQ(konto_of(balance->ZnajdzWpisPozycji(L"100")->ma), L"100 2");
  EXPECT_TRUE(balance->ZnajdzWpisPozycji(L"201")->wn.IsNull());
  EXPECT_TRUE(balance->ZnajdzWpisPozycji(L"202")->wn.IsNull());
  EXPECT_EQ(konto_of(balance->ZnajdzWpisPozycji(L"202")->ma), L"202 -");
  EXPECT_EQ(balance->ZnajdzWpisPozycji(L"10"), nullptr);
}

TEST_F(BalanceObjectTest, AccountJoinsTheSnapshotOnceAndOnlyFromTheChart) {
  Enter({L"100 Wn 10"});
  const auto balance = FetchBalance();

  EXPECT_EQ(balance->DodajKontoDoPozycji(Variant(LONG{100})), E_INVALIDARG);
  EXPECT_EQ(balance->DodajKontoDoPozycji(Variant(L"999")), kErrAccountNotFound);
  EXPECT_EQ(balance->DodajKontoDoPozycji(Variant(L"100")), kErrBOPozycjaIstnieje);
  EXPECT_EQ(balance->DodajKontoDoPozycji(Variant(L"' OR 1=1 --")), kErrAccountNotFound);
  ASSERT_EQ(balance->DodajKontoDoPozycji(Variant(L"201")), S_OK);
  EXPECT_TRUE(balance->ZnajdzWpisPozycji(L"201")->ma.IsNull());
}

TEST_F(BalanceObjectTest, TotalsCountEverySideThatHoldsAnAmount) {
  Enter({L"100 Wn 10.5", L"201 Ma 3", L"202 Wn 0.25"});
  const CCoBilansOtwarcia::Sumy sums = FetchBalance()->PodajSumy();
  EXPECT_EQ(sums.wn, Zl(10.75));
  EXPECT_EQ(sums.ma, Zl(3));
}

TEST_F(BalanceObjectTest, BatchesAddUpToNothingOrToTheExpectedAmount) {
  const _RecordsetPtr batches = ado::NewRecordset();
  batches->AppendField(L"bor_IdPozycji", adInteger);
  batches->AppendField(L"bor_Kwota", adCurrency);
  batches->OpenFabricated();
  for (const auto& [position, amount] : {std::pair(1, 60.0), std::pair(1, 40.0), std::pair(2, 7.0)}) {
    batches->AddNew();
    batches->PutValue(L"bor_IdPozycji", LONG{position});
    batches->PutValue(L"bor_Kwota", Zl(amount));
    batches->Update();
  }
  batches->PutFilter(L"bor_IdPozycji = 2");

  const struct {
    LONG position;
    std::optional<base::Money> expected;
    bool passes;
  } cases[] = {{1, Zl(100), true},
               {1, Zl(120), false},
               {1, std::nullopt, false},
               {3, Zl(999), true},
               {CCoBilansOtwarcia::kWszystkiePozycje, Zl(107), true},
               {CCoBilansOtwarcia::kWszystkiePozycje, Zl(100), false}};
  for (const auto& c : cases) {
    EXPECT_EQ(CCoBilansOtwarcia::SprawdzSumeDostaw(batches, c.expected, c.position), c.passes) << c.position;
  }
  EXPECT_EQ(batches->GetRecordCount(), 1) << "The caller's filter stays.";
}

TEST_F(BalanceObjectTest, SettlementQueryGivesARowForEachDocumentOfAPosition) {
  Enter({L"100 Wn 10", L"201 Wn 70", L"202 Ma 80"});
  const LONG position =
      SelectValue(connection_, L"SELECT dko_Id FROM dkr_Pozycja WHERE dko_Konto = '201'").ToLong();
  for (const TextView number : {L"FV 1", L"FV 2"}) Link(AddDocument(39, number, Zl(35)), position, Zl(35));

  const _RecordsetPtr rows = FetchBalance()->ZapytanieRozrachunkow(Variant(year_));
  EXPECT_EQ(rows->GetActiveConnection(), nullptr);
  rows->PutSort(L"dko_Konto, nzf_NumerPelny");
  std::string seen;
  for (_Recordset& row : CRsRange(rows)) {
    seen += base::ToUtf8(row.GetValue(L"dko_Konto").text() + L'|' +
                         row.GetValue(L"nzf_NumerPelny").TextOr(L"NULL") + L'|' +
                         row.GetValue(L"nzf_Wartosc").TextOr(L"NULL") + L"; ");
  }
  EXPECT_EQ(seen, "100|NULL|NULL; 201|FV 1|35; 201|FV 2|35; 202|NULL|NULL; ");
}

}  // namespace
}  // namespace test
