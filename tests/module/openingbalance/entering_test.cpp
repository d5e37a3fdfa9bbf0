#include "module/api/errors.h"
#include "module/api/object_types.h"
#include "module/api/rights.h"
#include "platform/tessaran/sql.h"
#include "tests/module/openingbalance/balance_test.h"
#include "tests/support/module/test_edition.h"

namespace test {
namespace {

using testing::ElementsAre;

constexpr TextView kCorrectionQuestion = L"Bilans otwarcia jest już zatwierdzony. Czy chcesz go skorygować?";

// Entering a balance in its editor, and correcting it once it is approved.
class EnteringTest : public BalanceTest {
 protected:
  EnteringTest() {
    for (const TextView number : {L"100", L"201", L"202"}) AddAccount(number);
  }

  void Approve() {
    Enter({L"100 Wn 10", L"201 Ma 10"});
    ASSERT_EQ(NewBalance()->Zatwierdz(nullptr, instance(), 1), S_OK);
  }

  // An editor in which the user sets the credit of these accounts and saves, or cancels when saving fails.
  void EditorSets(std::vector<std::pair<TextView, double>> credits) {
    editor = [credits](CCoBilansOtwarcia& balance) {
      for (const auto& [account, amount] : credits)
        com::Check(balance.UstawKwotyPozycji(account, kStronaMa, Zl(amount), Zl(amount), L"PLN", false));
      if (FAILED(SaveAsTheEditorDoes(balance))) return WynikEdytoraBO{IDCANCEL, true};
      return WynikEdytoraBO{IDOK, true};
    };
  }

  std::string Header() {
    return Rows(
        L"SELECT bo_Zatwierdzony, bo_Korygowany, bo_IdKorygujacy, CASE WHEN bo_DataKorekty IS NULL THEN 0 "
        L"ELSE 1 END "
        L"FROM dkr_BilansOtwarcia");
  }
};

TEST_F(EnteringTest, CancellingTheEditorOfABalanceJustCreatedTakesItAway) {
  editor = [](CCoBilansOtwarcia& balance) {
    EXPECT_EQ(balance.tryb(), CCoBilansOtwarcia::Tryb::kWprowadzanie);
    EXPECT_FALSE(balance.tylko_do_odczytu());
    return WynikEdytoraBO{IDCANCEL, false};
  };
  EXPECT_EQ(NewBalance()->Wprowadz(nullptr, instance()), S_FALSE);
  EXPECT_EQ(editor_runs, 1);
  EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM dkr_BilansOtwarcia"), "0");
  EXPECT_EQ(Changes(), "");
  EXPECT_EQ(LockCount(), 0);
}

TEST_F(EnteringTest, CancellingAgainKeepsTheBalanceThatTheEditorSaved) {
  const auto balance = NewBalance();
  editor = [](CCoBilansOtwarcia& edited) {
    Add(edited, L"100 Wn 5");
    com::Check(SaveAsTheEditorDoes(edited));
    return WynikEdytoraBO{IDOK, true};
  };
  ASSERT_EQ(balance->Wprowadz(nullptr, instance()), S_OK);
  editor = [](CCoBilansOtwarcia&) { return WynikEdytoraBO{IDCANCEL, false}; };
  EXPECT_EQ(balance->Wprowadz(nullptr, instance()), S_FALSE);

  EXPECT_EQ(Changes(), "2|1");
  EXPECT_EQ(Positions(), "100|1|5.0000|NULL|PLN|1.0000");
}

TEST_F(EnteringTest, ApprovedBalanceOrClosedYearOnlyShowsTheBalanceAndSaysWhy) {
  const auto shown = [this](TextView reason) {
    editor = [reason](CCoBilansOtwarcia& balance) {
      EXPECT_TRUE(balance.tylko_do_odczytu());
      EXPECT_EQ(balance.notice().text, reason);
      return WynikEdytoraBO{IDOK, false};
    };
    EXPECT_EQ(NewBalance()->Wprowadz(nullptr, instance()), S_FALSE);
  };
  Enter({L"100 Wn 10", L"201 Ma 10"});
  CloseFiscalYear(year_);
  shown(L"Rok obrotowy został już zamknięty.");

  Sql(L"UPDATE pd_RokObrotowy SET robr_Zamkniety = 0");
  ASSERT_EQ(NewBalance()->Zatwierdz(nullptr, instance(), 1), S_OK);
  CloseFiscalYear(year_);
  shown(L"Bilans otwarcia został już zatwierdzony.");
  EXPECT_EQ(editor_runs, 2);
  EXPECT_EQ(Positions(), "100|1|10.0000|NULL|PLN|1.0000; 201|2|NULL|10.0000|PLN|1.0000");
}

TEST_F(EnteringTest, YearStateIsReadOnceAndAnUnknownYearCountsAsClosed) {
  Enter({});
  const auto balance = FetchBalance();
  EXPECT_FALSE(balance->CzyRokZamkniety());
  CloseFiscalYear(year_);
  EXPECT_FALSE(balance->CzyRokZamkniety());

  const LONG gone = AddFiscalYear(2030);
  const auto stranger = NewBalance();
  ASSERT_EQ(stranger->UstawIdRoku(gone, instance()), S_OK);
  Execute(connection_,
          L"DELETE FROM pk_Parametry WHERE ksp_IdRoku = %ld; DELETE FROM pd_RokObrotowy WHERE robr_Id = %ld",
          gone, gone);
  EXPECT_TRUE(stranger->CzyRokZamkniety());
}

TEST_F(EnteringTest, EnteringNeedsItsRight) {
  LogInWithRights({kRightBOZatwierdzanie});
  EXPECT_EQ(NewBalance()->Wprowadz(nullptr, instance()), E_ACCESSDENIED);
  EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM dkr_BilansOtwarcia"), "0");
}

TEST_F(EnteringTest, BalanceThatCannotBeCreatedSaysWhyAndLeavesNothing) {
  // Without the session's user the header cannot name its author.
  const auto without_user = com::Make<EditionFactory<>>(factory(), IFlgSessionInfo::kIid);
  const HRESULT hr = NewBalance()->Wprowadz(nullptr, static_cast<IFlgDataFactory*>(without_user.get()));
  EXPECT_TRUE(FAILED(hr));
  EXPECT_NE(hr, kErrObjectNotFound);
  EXPECT_EQ(editor_runs, 0);
  EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM dkr_BilansOtwarcia"), "0");
  EXPECT_EQ(Changes(), "");
}

TEST_F(EnteringTest, CorrectionOfAnApprovedBalanceIsMarkedAndDetailedInItsHistory) {
  Approve();
  EditorSets({{L"201", 8}});
  answers = {IDYES};
  ASSERT_EQ(NewBalance()->Koryguj(nullptr, instance()), S_FALSE);
  EXPECT_THAT(questions, ElementsAre(kCorrectionQuestion));
  EXPECT_EQ(Header(), "1|0|NULL|0") << "An unbalanced correction is not saved.";

  EditorSets({{L"201", 8}, {L"202", 2}});
  answers = {IDYES};
  ASSERT_EQ(NewBalance()->Koryguj(nullptr, instance()), S_OK);
  EXPECT_EQ(Header(), "1|1|1|1");
  EXPECT_EQ(Changes(), "2|1; 0|1; 1|1");
  EXPECT_EQ(Details(), "201|0|10.0000|8.0000|2; 202|1|0.0000|2.0000|2");
  EXPECT_EQ(LockCount(), 0);
}

TEST_F(EnteringTest, CorrectionThatChangesNothingLeavesNoHistory) {
  Approve();
  editor = [](CCoBilansOtwarcia&) { return WynikEdytoraBO{IDOK, false}; };
  answers = {IDYES};
  EXPECT_EQ(NewBalance()->Koryguj(nullptr, instance()), S_OK);
  EXPECT_EQ(Changes(), "2|1; 0|1");

  answers = {IDNO};
  EXPECT_EQ(NewBalance()->Koryguj(nullptr, instance()), S_FALSE);
  EXPECT_EQ(editor_runs, 1);
  EXPECT_EQ(Header(), "1|0|NULL|0");
}

// A save of an approved balance is validated as a correction, but only the editor of a correction corrects
// it.
TEST_F(EnteringTest, OnlyTheEditorOfACorrectionMarksTheBalanceCorrected) {
  Approve();
  const auto balance = FetchBalance();
  com::Check(balance->LockItem());
  ASSERT_EQ(SaveAsTheEditorDoes(*balance), S_OK);
  com::Check(balance->UnlockItem());
  EXPECT_EQ(balance->tryb(), CCoBilansOtwarcia::Tryb::kKorekta);
  EXPECT_EQ(Header(), "1|0|NULL|0");

  EditorSets({{L"201", 8}, {L"202", 2}});
  answers = {IDYES};
  ASSERT_EQ(balance->Koryguj(nullptr, instance()), S_OK);
  EXPECT_EQ(Header(), "1|1|1|1");
  EXPECT_EQ(Changes(), "2|1; 0|1; 1|1");
}

TEST_F(EnteringTest, OnlyAnApprovedBalanceOfAnOpenYearCanBeCorrected) {
  EXPECT_EQ(NewBalance()->Koryguj(nullptr, instance()), kErrBrakBilansuOtwarcia);
  Enter({L"100 Wn 10", L"201 Ma 10"});
  EXPECT_EQ(NewBalance()->Koryguj(nullptr, instance()), S_FALSE);
  EXPECT_THAT(presenter_.TakeTexts(), ElementsAre(L"Bilans otwarcia nie został jeszcze zatwierdzony."));
  EXPECT_EQ(NewBalance()->SprawdzMozliwoscZmian(instance()), S_OK);

  ASSERT_EQ(NewBalance()->Zatwierdz(nullptr, instance(), 1), S_OK);
  EXPECT_EQ(NewBalance()->SprawdzMozliwoscZmian(instance()), kErrBilansOtwarciaZatwierdzony);
  CloseFiscalYear(year_);
  EXPECT_EQ(NewBalance()->Koryguj(nullptr, instance()), kErrYearClosed);
  EXPECT_TRUE(questions.empty());
  EXPECT_EQ(editor_runs, 0);
}

// The positions, the marks and the history go in together: a history that the database refuses keeps the
// correction from being saved at all.
TEST_F(EnteringTest, CorrectionThatCannotBeRecordedIsNotSaved) {
  Approve();
  Sql(L"ALTER TABLE dkr_BilansOtwarciaZmianaSzczegoly ADD CONSTRAINT ck_Sprawdzany CHECK (bozs_Konto <> "
      L"'202')");
  HRESULT saved = S_OK;
  editor = [&saved](CCoBilansOtwarcia& balance) {
    com::Check(balance.UstawKwotyPozycji(L"201", kStronaMa, Zl(8), Zl(8), L"PLN", false));
    com::Check(balance.UstawKwotyPozycji(L"202", kStronaMa, Zl(2), Zl(2), L"PLN", false));
    saved = SaveAsTheEditorDoes(balance);
    return WynikEdytoraBO{SUCCEEDED(saved) ? IDOK : IDCANCEL, true};
  };
  answers = {IDYES};
  EXPECT_EQ(NewBalance()->Koryguj(nullptr, instance()), S_FALSE);
  EXPECT_TRUE(FAILED(saved));
  EXPECT_EQ(com::ErrorText(saved), L"Błąd zapisu do bazy danych. Operacja naruszyłaby spójność danych.");
  EXPECT_EQ(Positions(), "100|1|10.0000|NULL|PLN|1.0000; 201|2|NULL|10.0000|PLN|1.0000");
  EXPECT_EQ(Header(), "1|0|NULL|0");
  EXPECT_EQ(Changes(), "2|1; 0|1");
  EXPECT_EQ(Details(), "");
  EXPECT_EQ(LockCount(), 0);
}

// Each save of the editor records what it changed since the one before.
TEST_F(EnteringTest, EachSaveOfACorrectionRecordsWhatItChanged) {
  Approve();
  editor = [](CCoBilansOtwarcia& balance) {
    com::Check(balance.UstawKwotyPozycji(L"201", kStronaMa, Zl(8), Zl(8), L"PLN", false));
    com::Check(balance.UstawKwotyPozycji(L"202", kStronaMa, Zl(2), Zl(2), L"PLN", false));
    com::Check(SaveAsTheEditorDoes(balance));
    com::Check(SaveAsTheEditorDoes(balance));
    com::Check(balance.UstawKwotyPozycji(L"100", kStronaWn, Zl(12), Zl(12), L"PLN", false));
    com::Check(balance.UstawKwotyPozycji(L"202", kStronaMa, Zl(4), Zl(4), L"PLN", false));
    com::Check(SaveAsTheEditorDoes(balance));
    return WynikEdytoraBO{IDOK, true};
  };
  answers = {IDYES};
  ASSERT_EQ(NewBalance()->Koryguj(nullptr, instance()), S_OK);
  EXPECT_EQ(Header(), "1|1|1|1");
  EXPECT_EQ(Changes(), "2|1; 0|1; 1|1; 1|1");
  EXPECT_EQ(Details(),
            "201|0|10.0000|8.0000|2; 202|1|0.0000|2.0000|2; 100|0|10.0000|12.0000|1; 202|0|2.0000|4.0000|2");
}

// A save that the database refuses takes its history back: saved again, the correction is recorded once.
TEST_F(EnteringTest, ACorrectionSavedAgainAfterARefusalIsRecordedOnce) {
  Approve();
  // The database refuses a second detail of 202 until the first is gone.
  Sql(L"CREATE UNIQUE INDEX ix_Sprawdzany ON dkr_BilansOtwarciaZmianaSzczegoly (bozs_Konto)");
  Sql(L"INSERT INTO dkr_BilansOtwarciaZmianaSzczegoly (bozs_Id, bozs_IdBOZ, bozs_Konto, bozs_Typ, "
      L"bozs_StanPrzed, bozs_StanPo, bozs_Strona) SELECT 999999, MIN(boz_Id), '202', 1, 0, 0, 2 FROM "
      L"dkr_BilansOtwarciaZmiana");
  HRESULT refused = S_OK;
  HRESULT saved = S_OK;
  editor = [&](CCoBilansOtwarcia& balance) {
    com::Check(balance.UstawKwotyPozycji(L"201", kStronaMa, Zl(8), Zl(8), L"PLN", false));
    com::Check(balance.UstawKwotyPozycji(L"202", kStronaMa, Zl(2), Zl(2), L"PLN", false));
    refused = SaveAsTheEditorDoes(balance);
    Sql(L"DELETE FROM dkr_BilansOtwarciaZmianaSzczegoly");
    Sql(L"DROP INDEX ix_Sprawdzany ON dkr_BilansOtwarciaZmianaSzczegoly");
    saved = SaveAsTheEditorDoes(balance);
    return WynikEdytoraBO{SUCCEEDED(saved) ? IDOK : IDCANCEL, true};
  };
  answers = {IDYES};
  EXPECT_EQ(NewBalance()->Koryguj(nullptr, instance()), S_OK);
  EXPECT_TRUE(FAILED(refused));
  EXPECT_EQ(saved, S_OK) << com::ErrorText(saved);
  EXPECT_EQ(Positions(),
            "100|1|10.0000|NULL|PLN|1.0000; 201|2|NULL|8.0000|PLN|1.0000; 202|2|NULL|2.0000|PLN|1.0000");
  EXPECT_EQ(Header(), "1|1|1|1");
  EXPECT_EQ(Changes(), "2|1; 0|1; 1|1");
  EXPECT_EQ(Details(), "201|0|10.0000|8.0000|2; 202|1|0.0000|2.0000|2");
  EXPECT_EQ(LockCount(), 0);
}

// Changes that the editor takes back before it saves leave the balance as approved, with no correction.
TEST_F(EnteringTest, ACorrectionTakenBackBeforeItsSaveRecordsNothing) {
  Approve();
  editor = [](CCoBilansOtwarcia& balance) {
    com::Check(balance.UstawKwotyPozycji(L"201", kStronaMa, Zl(8), Zl(8), L"PLN", false));
    com::Check(balance.UstawKwotyPozycji(L"202", kStronaMa, Zl(2), Zl(2), L"PLN", false));
    com::Check(balance.UstawKwotyPozycji(L"202", kStronaMa, {}, {}, L"PLN", false));
    com::Check(balance.UstawKwotyPozycji(L"201", kStronaMa, Zl(10), Zl(10), L"PLN", false));
    com::Check(SaveAsTheEditorDoes(balance));
    return WynikEdytoraBO{IDOK, true};
  };
  answers = {IDYES};
  EXPECT_EQ(NewBalance()->Koryguj(nullptr, instance()), S_OK);
  EXPECT_EQ(Header(), "1|0|NULL|0");
  EXPECT_EQ(Changes(), "2|1; 0|1");
  EXPECT_EQ(Details(), "");
}

}  // namespace
}  // namespace test
