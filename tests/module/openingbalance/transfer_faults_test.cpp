#include <csignal>
#include <functional>

#include "app/components/openingbalance/settlement_documents.h"
#include "module/api/errors.h"
#include "module/api/object_types.h"
#include "platform/base/encoding.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"
#include "tests/module/openingbalance/transfer_test.h"

namespace test {
namespace {

constexpr char kSuccess[] = "0|Przeniesienie zakończone pomyślnie (brak nieprawidłowości).";
constexpr char kSaveFailed[] = "3|Błąd zapisu do bazy danych. Operacja na bazie danych nie powiodła się.";
constexpr TextView kWrong = L"Finish Proces przenoszenia zakończony niepoprawnie.";
constexpr TextView kRight = L"Finish Proces przenoszenia zakończony poprawnie.";
// The history's details of the accounts carried up to 201-01, and of the rest.
constexpr char kCarriedBefore[] =
    "100|1|0.0000|500.0000|1; 131|1|0.0000|3490.0000|1; 132|1|0.0000|108.0000|1; 133|1|0.0000|400.0000|1; "
    "201-01|1|0.0000|200.0000|1";
constexpr char kCarriedAfter[] = "202-01|1|0.0000|1850.0000|2; 801|1|0.0000|10000.0000|2";

// Where the balance's settlement companion fails: while it carries an account's documents, while the
// balance saves the positions of an account, or after an account. Or where the process dies: when the
// positions of an account are written, before their transaction ends.
struct CompanionFaults {
  CString in_carrying;
  CString in_saving;
  CString after;
  CString dying_in;
  // Commits the save's transaction and then fails it, as a save whose commit's answer was lost.
  CString answer_lost_in;
  _ConnectionPtr connection;
  // Dies when this many accounts are done.
  int dying_after_accounts = 0;
};

// The real companion, failing where CompanionFaults say.
class FaultyCompanion final : public com::Implements<IRozrachunkiBO> {
 public:
  explicit FaultyCompanion(const CompanionFaults& faults) : faults_(faults) {}

  HRESULT Zapisz(_Recordset* positions, IBilansOtwarcia* balance, LONG phase) override {
    if (phase == kPrzedZapisemBO && Holds(positions, faults_.in_saving))
      return com::Fail(E_FAIL, L"Dokumentów konta " + faults_.in_saving + L" nie można zapisać.");
    const HRESULT hr = real_->Zapisz(positions, balance, phase);
    if (phase == kPoZapisieBO && Holds(positions, faults_.dying_in)) std::raise(SIGKILL);
    if (phase == kPoZapisieBO && Holds(positions, faults_.answer_lost_in)) {
      faults_.connection->CommitTrans();
      return com::Fail(E_FAIL, L"Utracono połączenie z serwerem baz danych.");
    }
    return hr;
  }
  HRESULT PrzeniesRozrachunki(LONG previous_year_id, const Variant& side, base::DateTime year_end,
                              TextView account, _Recordset* excluded, base::Money* debit, base::Money* credit,
                              bool* has_debit, bool* has_credit) override {
    const HRESULT hr = real_->PrzeniesRozrachunki(previous_year_id, side, year_end, account, excluded, debit,
                                                  credit, has_debit, has_credit);
    last_ = account;
    if (account == faults_.in_carrying) return com::Fail(E_FAIL, L"Rozrachunki są niedostępne.");
    return hr;
  }
  HRESULT PoPrzeniesieniuKonta() override {
    const HRESULT hr = real_->PoPrzeniesieniuKonta();
    if (++accounts_done_ == faults_.dying_after_accounts) std::raise(SIGKILL);
    if (!faults_.after.empty() && last_ == faults_.after) return com::Fail(E_FAIL, L"Połączenie zerwane.");
    return hr;
  }

  HRESULT RozpocznijEdycje() override { return real_->RozpocznijEdycje(); }
  HRESULT Inicjuj(IFlgInstance* instance, LONG year_id) override { return real_->Inicjuj(instance, year_id); }
  HRESULT MaDokumenty(TextView account, LONG side, bool* has) override {
    return real_->MaDokumenty(account, side, has);
  }
  HRESULT Sprawdz() override { return real_->Sprawdz(); }
  HRESULT PodajDokumenty(_RecordsetPtr* documents) override { return real_->PodajDokumenty(documents); }
  HRESULT MoznaEdytowac(LONG id) override { return real_->MoznaEdytowac(id); }
  HRESULT MoznaUsunac(LONG id) override { return real_->MoznaUsunac(id); }
  HRESULT Przelicz(LONG id) override { return real_->Przelicz(id); }
  HRESULT Zmieniony(LONG id) override { return real_->Zmieniony(id); }
  HRESULT Suma(TextView account, LONG side, base::Money* total) override {
    return real_->Suma(account, side, total);
  }
  HRESULT DodajDokument(TextView account, LONG side, LONG type) override {
    return real_->DodajDokument(account, side, type);
  }
  HRESULT Dolacz(TextView account, LONG side, LONG id, Variant* bookmark) override {
    return real_->Dolacz(account, side, id, bookmark);
  }
  HRESULT Odlacz(TextView account, LONG side, LONG id, Variant* bookmark) override {
    return real_->Odlacz(account, side, id, bookmark);
  }
  HRESULT UsunDokument(LONG id) override { return real_->UsunDokument(id); }

 private:
  static bool Holds(_Recordset* positions, TextView account) {
    if (account.empty()) return false;
    for (_Recordset& row : CRsRange(positions->Clone())) {
      if (row.GetValue(L"dko_Konto").TextOr(L"") == account) return true;
    }
    return false;
  }

  const CompanionFaults& faults_;
  const com::Ptr<IRozrachunkiBO> real_ = com::Make<app::RozrachunkiBO>();
  CString last_;
  int accounts_done_ = 0;
};

class TransferFaultsTest : public TransferTest {
 protected:
  TransferFaultsTest() { faults.connection = connection_; }

  CompanionFaults faults;

 private:
  com::ClassRegistration companion_{
      CLSID_RozrachunkiBO, L"", [this] { return com::Ptr<IUnknown>(com::Make<FaultyCompanion>(faults)); }};
};

TEST_F(TransferFaultsTest, AfterAFailedCallOfTheCompanionTheAccountGetsNoPositions) {
  faults.in_carrying = L"201-01";
  ASSERT_EQ(Import(), S_OK);
  EXPECT_EQ(ReportOf(L"201-01"), "3|Rozrachunki są niedostępne.");
  EXPECT_EQ(Positions().find("201-01"), std::string::npos);
  EXPECT_EQ(Documents(), "202-01|2|FZ 1|2000.0000; 202-01|2|FZ 2|150.0000");
  EXPECT_EQ(ReportOf(L"801"), kSuccess);
}

TEST_F(TransferFaultsTest, AnAccountThatCouldNotBeSavedLeavesNothingForTheNextSave) {
  faults.in_saving = L"202-01";
  ASSERT_EQ(Import(), S_OK);
  EXPECT_EQ(ReportOf(L"202-01"), kSaveFailed);
  EXPECT_EQ(ReportOf(L"801"), kSuccess);
  EXPECT_EQ(
      Positions(),
      "100|1|500.0000|NULL|PLN|1.0000; 131|1|3490.0000|NULL|EUR|4.3625; 132|1|108.0000|NULL|HUF|0.0108; "
      "133|1|400.0000|NULL|USD|4.0000; 201-01|1|200.0000|NULL|PLN|1.0000; 801|2|NULL|10000.0000|PLN|1.0000");
  EXPECT_EQ(Documents(), "201-01|1|FS 1|230.0000; 201-01|1|KP 1|30.0000");
  EXPECT_EQ(Changes(), "3|1");
  EXPECT_EQ(Details().find("202-01"), std::string::npos);
}

TEST_F(TransferFaultsTest, WhatWasSavedIsLoggedWhenTheLastAccountFails) {
  faults.in_saving = L"801";
  ASSERT_EQ(Import(), S_OK);
  EXPECT_EQ(ReportOf(L"801"), kSaveFailed);
  EXPECT_EQ(Changes(), "3|1");
  EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM dkr_BilansOtwarciaZmianaSzczegoly"), "6");
}

TEST_F(TransferFaultsTest, ABalanceThatCannotBeLockedIsReportedAccountByAccountAndTheRunFails) {
  LockElsewhere(kObjectBilansOtwarcia, open_);
  ASSERT_EQ(Import(), S_OK);
  EXPECT_TRUE(transfer_result && FAILED(*transfer_result));
  EXPECT_EQ(Positions(), "100|1|500.0000|NULL|PLN|1.0000")
      << "saved with the new balance, which needs no lock";
  EXPECT_EQ(ReportOf(L"100"), kSuccess);
  EXPECT_EQ(ReportOf(L"801").substr(0, 2), "3|");
  EXPECT_NE(ReportOf(L"801").find("Obcy"), std::string::npos) << ReportOf(L"801");
  EXPECT_EQ(Documents(), "");
  EXPECT_EQ(Changes(), "3|1");
  EXPECT_EQ(Details(), "100|1|0.0000|500.0000|1");
  EXPECT_EQ(events.back(), L"Finish Proces przenoszenia zakończony niepoprawnie.");
  EXPECT_EQ(LockCount(), 1);
}

TEST_F(TransferFaultsTest, AFailedPostingOfASettlementAccountIsNoSuccess) {
  wizard.before_run = [](CCoBilansOtwarcia& balance, CPrzenoszenieBOKontekst&) {
    com::Check(balance.DodajPozycje(L"201-01", kStronaWn, base::Money::FromInteger(5),
                                    base::Money::FromInteger(5), L"PLN"));
  };
  ASSERT_EQ(Import(), S_OK);
  EXPECT_EQ(ReportOf(L"201-01"), "3|Konto ma już pozycję w bilansie otwarcia.");
}

TEST_F(TransferFaultsTest, AnAccountWithoutARowOfAnalysisIsTakenForSound) {
  wizard.one_sided = 1;
  wizard.before_run = [this](CCoBilansOtwarcia&, CPrzenoszenieBOKontekst& context) {
    context.analiza = context.analiza->Copy();
    for (_Recordset& row : CRsRange(context.analiza)) {
      if (row.GetValue(L"ko_Id").ToLong() == AccountId(L"201-01", year_)) {
        row.PutValue(L"RI1", 0);
        row.Update();
      } else {
        row.Delete();
      }
    }
  };
  ASSERT_EQ(Import(), S_OK);
  EXPECT_EQ(transfer_result, S_OK);
  EXPECT_EQ(ReportOf(L"201-01"), "1|Nieprawidłowo powiązane rozrachunki (niewłaściwy typ rozrachunku).");
  EXPECT_EQ(
      ReportOf(L"202-01"),
      "2|Saldo wynikające z wartości bilansowej rozrachunków różni się od salda wynikającego z zapisów na "
      "kontach.");
  EXPECT_NE(Positions().find("202-01|2|NULL|1850.0000"), std::string::npos);
}

TEST_F(TransferFaultsTest, AnAccountThatFailsToBePostedHasItsRowWithTheReason) {
  Sql(L"DROP PROCEDURE spKvo_StanKonta");
  ASSERT_EQ(Import(), S_OK);
  EXPECT_EQ(ReportOf(L"131").substr(0, 2), "3|");
  EXPECT_NE(ReportOf(L"131").find("spKvo_StanKonta"), std::string::npos) << ReportOf(L"131");
  EXPECT_EQ(Positions().find("131"), std::string::npos);
  EXPECT_EQ(ReportOf(L"100"), kSuccess);
}

TEST_F(TransferFaultsTest, AnAccountNumberIsOnlyAValueInTheQueries) {
  AddAccountToBothYears(L"139'9", L", ko_Walutowe, ko_Waluta, ko_PodlegaWycenie", L", 1, 'EUR', 1");
  Execute(
      connection_,
      L"INSERT INTO dkr_Pozycja (dko_Id, dko_IdRoku, dko_Konto, dko_DataDekretacji, dko_KwotaWn, dko_Waluta, "
      L"dko_Kurs, dko_KwotaWnWaluta, dko_Opis) VALUES (100, %ld, '139''9', '20250301', 430, 'EUR', 4.3, 100, "
      L"'WB 9')",
      year_);
  ASSERT_EQ(Import(), S_OK);
  EXPECT_EQ(ReportOf(L"139'9"), kSuccess);
  EXPECT_EQ(Batches().substr(0, 34), "131|WB 1|4.3000|1|300.0000|1|7|NUL");
  EXPECT_NE(Batches().find("139'9|WB 9|4.3000|1|100.0000|1|100|NULL"), std::string::npos) << Batches();
}

// As a process that ended in the middle: every account before is carried whole, and the next run carries
// the rest.
TEST_F(TransferFaultsTest, ARunBrokenOffKeepsWhatItCarriedAndTheNextCarriesTheRest) {
  faults.after = L"201-01";
  ASSERT_EQ(Import(), S_OK);
  EXPECT_TRUE(transfer_result && FAILED(*transfer_result));
  EXPECT_EQ(
      Positions(),
      "100|1|500.0000|NULL|PLN|1.0000; 131|1|3490.0000|NULL|EUR|4.3625; 132|1|108.0000|NULL|HUF|0.0108; "
      "133|1|400.0000|NULL|USD|4.0000; 201-01|1|200.0000|NULL|PLN|1.0000");
  EXPECT_EQ(Documents(), "201-01|1|FS 1|230.0000; 201-01|1|KP 1|30.0000");
  EXPECT_FALSE(Batches().empty());
  EXPECT_EQ(Changes(), "3|1");
  EXPECT_EQ(Details(), kCarriedBefore);

  faults.after = L"";
  ASSERT_EQ(Import(), S_OK);
  EXPECT_EQ(
      Report(),
      "202-01|Gamma|2|Saldo wynikające z wartości bilansowej rozrachunków różni się od salda wynikającego z "
      "zapisów na kontach. Nieprawidłowo powiązane rozrachunki.; 801|Kapitał|" +
          std::string(kSuccess));
  EXPECT_EQ(Documents(),
            "201-01|1|FS 1|230.0000; 201-01|1|KP 1|30.0000; 202-01|2|FZ 1|2000.0000; 202-01|2|FZ 2|150.0000");
  EXPECT_EQ(Changes(), "3|1; 3|1");
  EXPECT_EQ(Details(), std::string(kCarriedBefore) + "; " + kCarriedAfter);
}

// A process that dies while it saves an account leaves that account as it was, and those before it carried
// whole; the next run carries the rest.
TEST_F(TransferFaultsTest, AProcessKilledWhileItSavesAnAccountLeavesThatAccountToTheNextRun) {
  faults.dying_in = L"201-01";
  EXPECT_EXIT(com::Ignore(Import()), testing::KilledBySignal(SIGKILL), "");
  // As the next start of the program clears the locks of the session that died.
  Execute(LockConnection(factory()), L"DELETE FROM drv_blokada");
  EXPECT_EQ(
      Positions(),
      "100|1|500.0000|NULL|PLN|1.0000; 131|1|3490.0000|NULL|EUR|4.3625; 132|1|108.0000|NULL|HUF|0.0108; "
      "133|1|400.0000|NULL|USD|4.0000");
  const std::string batches = Batches();
  EXPECT_EQ(batches,
            "131|WB 1|4.3000|1|300.0000|1|7|NULL; 131|WB 2|4.4000|1|500.0000|2|8|NULL; "
            "132|WB 4|1.0800|100|10000.0000|1|10|NULL");
  EXPECT_EQ(Documents(), "");
  EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM dkr_BilansOtwarcia"), "1");
  const std::string carried_first =
      "100|1|0.0000|500.0000|1; 131|1|0.0000|3490.0000|1; 132|1|0.0000|108.0000|1; 133|1|0.0000|400.0000|1";
  EXPECT_EQ(Changes(), "3|1");
  EXPECT_EQ(Details(), carried_first);

  faults.dying_in = L"";
  ASSERT_EQ(Import(), S_OK);
  EXPECT_EQ(transfer_result, S_OK);
  EXPECT_EQ(
      Positions(),
      "100|1|500.0000|NULL|PLN|1.0000; 131|1|3490.0000|NULL|EUR|4.3625; 132|1|108.0000|NULL|HUF|0.0108; "
      "133|1|400.0000|NULL|USD|4.0000; 201-01|1|200.0000|NULL|PLN|1.0000; "
      "202-01|2|NULL|1850.0000|PLN|1.0000; 801|2|NULL|10000.0000|PLN|1.0000");
  EXPECT_EQ(Batches(), batches);
  EXPECT_EQ(Documents(),
            "201-01|1|FS 1|230.0000; 201-01|1|KP 1|30.0000; 202-01|2|FZ 1|2000.0000; 202-01|2|FZ 2|150.0000");
  EXPECT_EQ(ReportOf(L"100"), "");
  EXPECT_EQ(ReportOf(L"201-01"), kSuccess);
  EXPECT_EQ(Changes(), "3|1; 3|1");
  EXPECT_EQ(Details(), carried_first + "; 201-01|1|0.0000|200.0000|1; " + kCarriedAfter);
  EXPECT_EQ(LockCount(), 0);
}

// Killed after its last account and before it ended, the run has put all it carried in the history.
TEST_F(TransferFaultsTest, ARunKilledAfterItsLastAccountHasLoggedAllThatItCarried) {
  faults.dying_after_accounts = 7;
  EXPECT_EXIT(com::Ignore(Import()), testing::KilledBySignal(SIGKILL), "");
  Execute(LockConnection(factory()), L"DELETE FROM drv_blokada");
  faults.dying_after_accounts = 0;
  EXPECT_EQ(Import(), kErrBOBrakKontDoPrzeniesienia);
  EXPECT_EQ(Changes(), "3|1");
  EXPECT_EQ(Details(), std::string(kCarriedBefore) + "; " + kCarriedAfter);
}

// Where a save failed after its commit had gone through, the account is found carried: also the first,
// whose save made the balance.
TEST_F(TransferFaultsTest, AnAccountWhoseCommitLandedIsReportedCarried) {
  for (const TextView account : {L"133", L"100"}) {
    faults.answer_lost_in = account;
    ASSERT_EQ(Import(), S_OK);
    EXPECT_EQ(ReportOf(account), kSuccess);
    EXPECT_EQ(transfer_result, S_OK);
    EXPECT_EQ(events.back(), kRight);
    EXPECT_EQ(
        Positions(),
        "100|1|500.0000|NULL|PLN|1.0000; 131|1|3490.0000|NULL|EUR|4.3625; 132|1|108.0000|NULL|HUF|0.0108; "
        "133|1|400.0000|NULL|USD|4.0000; 201-01|1|200.0000|NULL|PLN|1.0000; "
        "202-01|2|NULL|1850.0000|PLN|1.0000; "
        "801|2|NULL|10000.0000|PLN|1.0000");
    EXPECT_EQ(Details(), std::string(kCarriedBefore) + "; " + kCarriedAfter);
    EXPECT_EQ(LockCount(), 0);
    // The next account's transfer into a year without a balance.
    Execute(
        connection_,
        L"DELETE FROM nz_RozDekret WHERE nzd_IdDekretu IN (SELECT dko_Id FROM dkr_Pozycja WHERE dko_IdRoku = "
        L"%ld AND dko_Status = 5); DELETE FROM dkr_BilansOtwarciaDostawy; DELETE FROM dkr_Pozycja WHERE "
        L"dko_IdRoku = %ld AND dko_Status = 5; DELETE FROM dkr_BilansOtwarciaZmianaSzczegoly; DELETE FROM "
        L"dkr_BilansOtwarciaZmiana; DELETE FROM dkr_BilansOtwarcia",
        open_, open_);
  }
}

// An account that could not be saved is not carried, so no row of its report says that it was, with a
// warning or otherwise: the row of its failure is its only one.
TEST_F(TransferFaultsTest, AnAccountNotSavedIsReportedOnlyAsNotCarried) {
  // 132's currency differs in the new year; 133's balance in its currency lies on the other side.
  Execute(connection_,
          L"UPDATE pk_Borvalin SET ko_Waluta = 'EUR' WHERE ko_Nr = '132' AND ko_IdRokuObrotowego = %ld",
          open_);
  Execute(connection_, L"UPDATE dkr_Pozycja SET dko_KwotaWnWaluta = -100 WHERE dko_Konto = '133'");
  for (const TextView account : {L"132", L"133"}) {
    SCOPED_TRACE(base::ToUtf8(account));
    faults.in_saving = account;
    ASSERT_EQ(Import(), S_OK);
    EXPECT_EQ(ReportOf(account), kSaveFailed);
    // As the report page counts the rows of a status.
    _RecordsetPtr report;
    com::Check(last_balance->PodajRaportPrzeniesienia(&report));
    report->PutFilter(SqlText(L"Konto = '%ls' AND Stan <> 3", account));
    EXPECT_EQ(report->GetRecordCount(), 0);
    report->PutFilter(Variant());
    EXPECT_EQ(Positions().find(base::ToUtf8(account) + "|"), std::string::npos);
    Execute(connection_,
            L"DELETE FROM nz_RozDekret; DELETE FROM dkr_BilansOtwarciaDostawy; DELETE FROM dkr_Pozycja WHERE "
            L"dko_IdRoku = %ld; DELETE FROM dkr_BilansOtwarciaZmianaSzczegoly; DELETE FROM "
            L"dkr_BilansOtwarciaZmiana; DELETE FROM dkr_BilansOtwarcia",
            open_);
  }
}

// An account whose batches could not be carried leaves its position out too, and the run ends wrongly.
TEST_F(TransferFaultsTest, AnAccountIsCarriedWithItsBatchesOrNotAtAll) {
  Sql(L"DROP FUNCTION fnKvo_NiewykorzystaneWplaty");
  ASSERT_EQ(Import(), S_OK);
  for (const TextView account : {L"131", L"132"}) {
    EXPECT_EQ(ReportOf(account).substr(0, 2), "3|") << base::ToUtf8(account);
    EXPECT_NE(ReportOf(account).find("fnKvo_NiewykorzystaneWplaty"), std::string::npos) << ReportOf(account);
  }
  EXPECT_EQ(
      Positions(),
      "100|1|500.0000|NULL|PLN|1.0000; 133|1|400.0000|NULL|USD|4.0000; 201-01|1|200.0000|NULL|PLN|1.0000; "
      "202-01|2|NULL|1850.0000|PLN|1.0000; 801|2|NULL|10000.0000|PLN|1.0000");
  EXPECT_EQ(Batches(), "");
  EXPECT_EQ(Details().find("131"), std::string::npos);
  EXPECT_EQ(events.back(), kWrong);
  EXPECT_TRUE(transfer_result && FAILED(*transfer_result));
}

// How a run ends: wrongly where an account's lock, save, companion call or posting failed, rightly where
// accounts were only passed over for their settlements or the chart.
enum class Fault { kNone, kCompanionCall, kSave, kPosting, kLock, kSkipRule, kChart };

struct Ending {
  const char* name;
  Fault fault;
  TextView finish;

  friend void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }
};

class TransferEndingTest : public TransferFaultsTest, public testing::WithParamInterface<Ending> {
 protected:
  void Break(Fault fault) {
    switch (fault) {
      case Fault::kNone:
        break;
      case Fault::kCompanionCall:
        faults.in_carrying = L"201-01";
        break;
      case Fault::kSave:
        faults.in_saving = L"202-01";
        break;
      case Fault::kPosting:
        Sql(L"DROP PROCEDURE spKvo_StanKonta");
        break;
      case Fault::kLock:
        LockElsewhere(kObjectBilansOtwarcia, open_);
        break;
      case Fault::kSkipRule:
        wizard.continuation = CPrzenoszenieBOKontekst::kPominNieprawidlowe;
        break;
      case Fault::kChart:
        Execute(connection_, L"DELETE FROM pk_Borvalin WHERE ko_IdRokuObrotowego = %ld AND ko_Nr = '801'",
                open_);
        break;
    }
  }
};

const Ending kEndings[] = {
    {"Sound", Fault::kNone, kRight},
    {"CompanionCallFails", Fault::kCompanionCall, kWrong},
    {"SaveFails", Fault::kSave, kWrong},
    {"PostingFails", Fault::kPosting, kWrong},
    {"LockFails", Fault::kLock, kWrong},
    {"SkipRulePassesOver", Fault::kSkipRule, kRight},
    {"ChartLacksAnAccount", Fault::kChart, kRight},
};

TEST_P(TransferEndingTest, EndsWrongOnlyWhereAnAccountCouldNotBeCarried) {
  Break(GetParam().fault);
  ASSERT_EQ(Import(), S_OK);
  EXPECT_EQ(events.back(), GetParam().finish) << Report();
  EXPECT_EQ(transfer_result == S_OK, GetParam().finish == kRight) << Report();
}

INSTANTIATE_TEST_SUITE_P(Faults, TransferEndingTest, testing::ValuesIn(kEndings),
                         [](const testing::TestParamInfo<Ending>& info) { return info.param.name; });

TEST_F(TransferFaultsTest, ATransferThatBreaksOffLeavesNoLockOfItsOwn) {
  faults.after = L"201-01";
  last_balance = NewBalance();
  EXPECT_TRUE(FAILED(last_balance->PrzeniesWszystkieKonta(instance())));
  EXPECT_EQ(LockCount(), 0);
  EXPECT_NE(Positions().find("201-01"), std::string::npos);
}

}  // namespace
}  // namespace test
