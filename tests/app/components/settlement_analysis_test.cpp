#include "module/api/openingbalance/settlement_analysis.h"

#include "platform/tessaran/sql.h"
#include "tests/support/database/closed_year.h"
#include "tests/support/host/test_host.h"
#include "tests/support/ui/grid.h"
#include "tests/support/ui/user.h"

namespace {

// The accounts of the chosen ids, as the transfer wizard picks them.
constexpr TextView kChosen = L"PK1.ko_Id IN ( SELECT IDENT FROM #tmp_BOKontaRoz )";

class SettlementAnalysisTest : public test::HostTest {
 protected:
  SettlementAnalysisTest() {
    test::FillClosedYear(connection_, closed_year_, AddFiscalYear(2026));
    com::Check(analyser_->Inicjuj(instance(), closed_year_));
  }

  void Choose(std::initializer_list<TextView> numbers) {
    Sql(L"IF object_id('tempdb..#tmp_BOKontaRoz') IS NOT NULL DROP TABLE #tmp_BOKontaRoz "
        L"CREATE TABLE #tmp_BOKontaRoz ( IDENT INT NOT NULL )");
    for (const TextView number : numbers) {
      Execute(connection_,
              L"INSERT INTO #tmp_BOKontaRoz SELECT ko_Id FROM pk_Borvalin WHERE ko_IdRokuObrotowego = %ld "
              L"AND ko_Nr = '%ls'",
              closed_year_, SqlOkStringW(number));
    }
  }

  std::string Causes() {
    com::Ptr<IUnknown> causes;
    com::Check(analyser_->AnalizujPrzyczyny(kChosen, &causes));
    const _RecordsetPtr rows = com::Demand<_Recordset>(causes);
    EXPECT_FALSE(rows->GetActiveConnection());
    return test::RowsText(rows);
  }

  // The column of the window that the operation shows, which the user then closes.
  std::vector<CString> Shown(const std::function<HRESULT()>& show, TextView caption, TextView column) {
    std::vector<CString> cells;
    user_.ExpectDialog([&](test::Window& window) {
      EXPECT_EQ(window.Caption(), caption);
      cells = test::Grid(window.wnd()).Column(column);
      window.Click(IDCANCEL);
    });
    EXPECT_EQ(show(), S_OK);
    return cells;
  }

  test::User user_;

  std::string Analysis(TextView condition = kChosen) {
    com::Ptr<IUnknown> analysis;
    com::Check(analyser_->AnalizujKonta(0, condition, &analysis));
    const _RecordsetPtr rows = com::Demand<_Recordset>(analysis);
    EXPECT_FALSE(rows->GetActiveConnection());
    return test::RowsText(rows);
  }

  const LONG closed_year_ = AddFiscalYear(2025, true);
  const com::Ptr<IAnalizaRozrachunkow> analyser_ =
      com::Create<IAnalizaRozrachunkow>(CLSID_AnalizaRozrachunkow);
};

TEST_F(SettlementAnalysisTest, ComparesTheBalanceOfThePostingsWithThatOfTheOpenDocuments) {
  Choose({L"201-01", L"201-02", L"202-01", L"100", L"201"});
  EXPECT_EQ(Analysis(),
            "6|201-01|Alfa|1|1|200.0000|0.0000|200.0000|0.0000; "
            "7|201-02|Beta|1|1|0.0000|0.0000|0.0000|0.0000; "
            "8|202-01|Gamma|0|0|0.0000|2150.0000|0.0000|1850.0000");
  Sql(L"UPDATE nz__Finanse SET nzf_Wartosc = 200 WHERE nzf_NumerPelny = 'FS 1'");
  Sql(L"UPDATE nz__Finanse SET nzf_Wartosc = 0 WHERE nzf_NumerPelny = 'FZ 2'");
  Choose({L"201-01", L"202-01"});
  EXPECT_EQ(Analysis(),
            "6|201-01|Alfa|1|0|200.0000|0.0000|170.0000|0.0000; "
            "8|202-01|Gamma|1|0|0.0000|2150.0000|0.0000|2000.0000");
}

TEST_F(SettlementAnalysisTest, TheYearsOpeningBalanceCountsUnlessSwitchedOff) {
  Execute(
      connection_,
      L"INSERT INTO dkr_Pozycja (dko_Id, dko_IdRoku, dko_Konto, dko_DataDekretacji, dko_Status, dko_KwotaWn) "
      L"VALUES (100, %ld, '201-02', '20250101', 5, 70) "
      L"INSERT INTO nz__Finanse (nzf_Id, nzf_Typ, nzf_Data, nzf_Wartosc) VALUES (100, 39, '20241231', 50) "
      L"INSERT INTO nz_RozDekret (nzd_Id, nzd_IdDekretu, nzd_IdRozrachunku) VALUES (100, 100, 100)",
      closed_year_);
  Choose({L"201-02"});
  EXPECT_EQ(Analysis(), "7|201-02|Beta|1|0|70.0000|0.0000|50.0000|0.0000");
  com::Check(analyser_->UwzgledniajBilansOtwarcia(0));
  EXPECT_EQ(Analysis(), "7|201-02|Beta|1|1|0.0000|0.0000|0.0000|0.0000");
}

TEST_F(SettlementAnalysisTest, TheCausesOfADisagreementAreInTheDocumentsAndInPostingsWithoutThem) {
  Choose({L"201-01", L"202-01"});
  EXPECT_EQ(Causes(), "") << "202-01 disagrees through a wrong link alone, 201-01 agrees";
  Sql(L"UPDATE nz__Finanse SET nzf_Wartosc = 2000.01 WHERE nzf_NumerPelny = 'FZ 1'");
  Sql(L"UPDATE nz__Finanse SET nzf_Data = '20260105' WHERE nzf_NumerPelny = 'KP 1'");
  EXPECT_EQ(
      Causes(),
      "6|201-01|Alfa|3|KP 1|2026-01-05 00:00:00.000|30.0000|30.0000|Rozrachunek z datą po końcu roku "
      "obrotowego.; "
      "8|202-01|Gamma|6|FZ 1|2025-07-01 00:00:00.000|2000.0100|2000.0000|Do rozliczenia pozostaje więcej, "
      "niż wynika z zapisów na koncie.");
  Sql(L"DELETE FROM nz_RozDekret WHERE nzd_IdRozrachunku = 6");
  EXPECT_THAT(Causes(),
              testing::HasSubstr("8|202-01|Gamma|NULL|NULL|NULL|NULL|2000.0000|Zapisy na koncie bez "
                                 "powiązanych rozrachunków."));
}

TEST_F(SettlementAnalysisTest, ShowsTheWrongLinksAndTheCausesOfTheLastAnalysis) {
  EXPECT_EQ(analyser_->PokazNieprawidlowePowiazania(0), E_UNEXPECTED) << "before an analysis";
  Choose({L"201-01", L"202-01"});
  Analysis();
  EXPECT_EQ(Shown([this] { return analyser_->PokazNieprawidlowePowiazania(0); },
                  L"Nieprawidłowo powiązane rozrachunki", L"Dokument"),
            std::vector<CString>{L"FZ 2"});
  const LONG customer = SelectValue(connection_,
                                    L"SELECT ko_Id FROM pk_Borvalin WHERE ko_Nr = '201-01' AND "
                                    L"ko_IdRokuObrotowego = %ld",
                                    closed_year_)
                            .ToLong();
  EXPECT_EQ(Shown([&] { return analyser_->PokazNieprawidlowePowiazaniaKonta(customer); },
                  L"Nieprawidłowo powiązane rozrachunki", L"Dokument"),
            std::vector<CString>{});
  Sql(L"UPDATE nz__Finanse SET nzf_Wartosc = 2000.01 WHERE nzf_NumerPelny = 'FZ 1'");
  EXPECT_EQ(Shown([this] { return analyser_->PokazPrzyczyny(0); }, L"Potencjalne przyczyny niezgodności sald",
                  L"Dokument"),
            std::vector<CString>{L"FZ 1"});
  EXPECT_EQ(Shown([&] { return analyser_->PokazPrzyczynyKonta(customer); },
                  L"Potencjalne przyczyny niezgodności sald", L"Dokument"),
            std::vector<CString>{});
  EXPECT_EQ(analyser_->PokazPrzyczyny(1), E_INVALIDARG);
}

TEST_F(SettlementAnalysisTest, AnAnalysisWantsAYearAndAValidRequest) {
  Choose({});
  EXPECT_EQ(Analysis(), "");
  com::Ptr<IUnknown> analysis;
  EXPECT_EQ(analyser_->AnalizujKonta(1, kChosen, &analysis), E_INVALIDARG);
  EXPECT_EQ(analyser_->AnalizujKonta(0, L"", &analysis), E_INVALIDARG);
  EXPECT_EQ(analyser_->AnalizujKonta(0, kChosen, nullptr), E_POINTER);
  const auto unbound = com::Create<IAnalizaRozrachunkow>(CLSID_AnalizaRozrachunkow);
  EXPECT_EQ(unbound->AnalizujKonta(0, kChosen, &analysis), E_UNEXPECTED);
  EXPECT_FALSE(analysis);
}

}  // namespace
