#include "module/api/errors.h"
#include "module/api/rights.h"
#include "platform/tessaran/sql.h"
#include "tests/module/openingbalance/transfer_test.h"

namespace test {
namespace {

class ImportTest : public TransferTest {
 protected:
  // A refused import shows no wizard, writes nothing, and leaves no lock and the connection's time-out.
  void ExpectRefused(HRESULT code) {
    connection_->PutCommandTimeout(17);
    EXPECT_EQ(Import(), code);
    EXPECT_FALSE(transfer_result);
    EXPECT_EQ(Positions(), "");
    EXPECT_EQ(LockCount(), 0);
    EXPECT_EQ(connection_->GetCommandTimeout(), 17);
  }
};

TEST_F(ImportTest, AnApprovedBalanceOrAClosedYearTakesNoClosingBalance) {
  Execute(connection_,
          L"INSERT INTO dkr_BilansOtwarcia (bo_Id, bo_IdRoku, bo_Zatwierdzony) VALUES (%ld, %ld, 1)", open_,
          open_);
  ExpectRefused(kErrBOPrzeniesienieZatwierdzony);
  EXPECT_EQ(com::ErrorText(kErrBOPrzeniesienieZatwierdzony),
            L"Bilans otwarcia został już zatwierdzony. Nie można przenieść do niego bilansu zamknięcia.");
  Sql(L"UPDATE dkr_BilansOtwarcia SET bo_Zatwierdzony = 0");
  CloseFiscalYear(open_);
  ExpectRefused(kErrBOPrzeniesienieRokZamkniety);
}

TEST_F(ImportTest, TheFirstYearAndAYearWithNothingToCarryHaveNoWizard) {
  const LONG first = AddFiscalYear(2024);
  host_->SelectFiscalYear(first);
  ExpectRefused(kErrBrakPoprzedniegoRoku);

  host_->SelectFiscalYear(open_);
  Sql(L"UPDATE dkr_Pozycja SET dko_KwotaWn = NULL, dko_KwotaMa = NULL");
  Sql(L"UPDATE nz__Finanse SET nzf_Wartosc = 0, nzf_Splata = 0");
  ExpectRefused(kErrBOBrakKontDoPrzeniesienia);
  EXPECT_EQ(com::ErrorText(kErrBOBrakKontDoPrzeniesienia),
            L"W poprzednim roku obrotowym nie ma sald do przeniesienia.");
}

TEST_F(ImportTest, TheTransferNeedsItsRightAndAWizard) {
  LogInWithRights({kRightBOWprowadzanie});
  ExpectRefused(E_ACCESSDENIED);
  LogIn(kMainUser);
  OknaBilansuOtwarcia().przenoszenie = nullptr;
  ExpectRefused(E_NOTIMPL);
}

TEST_F(ImportTest, TheWizardGetsBothYearsTheAccountsAndTheAnalyser) {
  wizard.runs = false;
  wizard.before_run = [&](CCoBilansOtwarcia&, CPrzenoszenieBOKontekst& context) {
    EXPECT_EQ(context.id_roku_poprzedniego, year_);
    EXPECT_EQ(context.id_roku_biezacego, open_);
    EXPECT_EQ(context.symbol_roku_poprzedniego, L"2025");
    EXPECT_EQ(context.symbol_roku_biezacego, L"2026");
    EXPECT_EQ(context.poczatek_roku_poprzedniego, base::DateTime::Parse(L"2025-01-01"));
    EXPECT_EQ(context.koniec_roku_poprzedniego, base::DateTime::Parse(L"2025-12-31"));
    EXPECT_EQ(RowsText(context.konta->Clone()).substr(0, 10), "1|100|Kasa");
    EXPECT_EQ(context.konta->GetRecordCount(), 7);
    EXPECT_EQ(connection_->GetCommandTimeout(), 0);
  };
  connection_->PutCommandTimeout(17);
  for (const int ends_with : {IDCANCEL, ID_WIZFINISH}) {
    wizard.ends_with = ends_with;
    EXPECT_EQ(Import(), S_OK);
    EXPECT_EQ(connection_->GetCommandTimeout(), 17);
  }
  EXPECT_EQ(Positions(), "");
  EXPECT_EQ(editor_runs, 0);
}

TEST_F(ImportTest, AFinishedWizardOpensTheEditorWhenAsked) {
  wizard.open_editor = 1;
  editor = [&](CCoBilansOtwarcia& balance) {
    EXPECT_EQ(LockCount(), 1);
    EXPECT_EQ(balance.GetRecordset(CCoBilansOtwarcia::kPozycje)->GetRecordCount(), 7);
    return WynikEdytoraBO{IDOK, false};
  };
  EXPECT_EQ(Import(), S_OK);
  EXPECT_EQ(editor_runs, 1);
  EXPECT_EQ(LockCount(), 0);

  wizard.ends_with = IDCANCEL;
  Sql(L"DELETE FROM dkr_Pozycja WHERE dko_Konto = '801' AND dko_Status = 5");
  EXPECT_EQ(Import(), S_OK);
  EXPECT_EQ(editor_runs, 1);
}

TEST_F(ImportTest, TheAnalysisTakesOnlyTheChosenSettlementAccounts) {
  wizard.runs = false;
  std::vector<std::string> chosen;
  wizard.before_run = [&](CCoBilansOtwarcia&, CPrzenoszenieBOKontekst& context) {
    for (const std::vector<CString>& numbers : {std::vector<CString>{L"100", L"201-01"}, {L"131"}}) {
      context.wybrane_konta.clear();
      for (const CString& number : numbers) context.wybrane_konta.push_back(AccountId(number, year_));
      EXPECT_EQ(context.WarunekKontRozrachunkowych(connection_),
                L"PK1.ko_Id IN ( SELECT IDENT FROM #tmp_BOKontaRoz )");
      chosen.push_back(Rows(L"SELECT ko_Nr FROM #tmp_BOKontaRoz INNER JOIN pk_Borvalin ON ko_Id = IDENT"));
    }
  };
  ASSERT_EQ(Import(), S_OK);
  EXPECT_THAT(chosen, testing::ElementsAre("201-01", ""));
}

TEST_F(ImportTest, WithoutAWizardEveryChoiceIsTheOneItStartsWith) {
  OknaBilansuOtwarcia().przenoszenie = nullptr;
  last_balance = NewBalance();
  ASSERT_EQ(last_balance->PrzeniesWszystkieKonta(instance()), S_OK);
  EXPECT_EQ(
      Positions(),
      "100|1|500.0000|NULL|PLN|1.0000; 131|1|3490.0000|NULL|EUR|4.3625; 132|1|108.0000|NULL|HUF|0.0108; "
      "133|1|400.0000|NULL|USD|4.0000; 201-01|1|200.0000|NULL|PLN|1.0000; "
      "202-01|2|NULL|1850.0000|PLN|1.0000; 801|2|NULL|10000.0000|PLN|1.0000");
  EXPECT_EQ(
      ReportOf(L"202-01"),
      "2|Saldo wynikające z wartości bilansowej rozrachunków różni się od salda wynikającego z zapisów na "
      "kontach. Nieprawidłowo powiązane rozrachunki.");
  EXPECT_EQ(editor_runs, 0);
  EXPECT_EQ(LockCount(), 0);
}

}  // namespace
}  // namespace test
