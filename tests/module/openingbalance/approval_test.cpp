#include "module/api/errors.h"
#include "platform/base/encoding.h"
#include "platform/tessaran/sql.h"
#include "tests/module/openingbalance/balance_test.h"

namespace test {
namespace {

using testing::ElementsAre;

constexpr TextView kSure = L"Czy na pewno zatwierdzić bilans otwarcia?";
constexpr TextView kAbort =
    L"Operacja jest nieodwracalna. Po zatwierdzeniu bilansu otwarcia nie będzie można go edytować.\n"
    L"Czy przerwać operację zatwierdzania bilansu otwarcia?";

// Approving a balance, and the checks of every save.
class ApprovalTest : public BalanceTest {
 protected:
  ApprovalTest() {
    for (const TextView number : {L"100", L"201", L"202"}) AddAccount(number);
    AddAccount(L"203", {{L"ko_Rozrachunkowe", true}});
  }

  HRESULT Approve(LONG ask = -1) { return NewBalance()->Zatwierdz(nullptr, instance(), ask); }

  std::string Approved() {
    return Rows(
        L"SELECT bo_Zatwierdzony, bo_IdZatwierdzajacy, "
        L"CASE WHEN bo_DataZatwierdzenia IS NULL THEN 0 ELSE 1 END FROM dkr_BilansOtwarcia");
  }

  // What a validation in approval finds, as the code and the error records' texts.
  std::pair<HRESULT, std::vector<CString>> Faults() {
    const auto balance = FetchBalance();
    balance->set_tryb(CCoBilansOtwarcia::Tryb::kZatwierdzanie);
    const HRESULT hr = balance->Validate();
    std::vector<CString> texts;
    LONG count = 0;
    com::Check(balance->GetErrorCount(&count));
    for (LONG index = 0; index < count; ++index)
      com::Check(balance->GetErrorText(index, &texts.emplace_back()));
    return {hr, texts};
  }
};

TEST_F(ApprovalTest, ApprovalAsksTwiceThenMarksTheBalanceAndSaysSo) {
  Enter({L"100 Wn 10", L"201 Ma 10"});
  answers = {IDYES, IDNO, IDOK};
  ASSERT_EQ(Approve(), S_OK);

  EXPECT_THAT(questions, ElementsAre(kSure, kAbort, L"Bilans otwarcia został zatwierdzony."));
  EXPECT_EQ(Approved(), "1|1|1");
  EXPECT_EQ(Changes(), "2|1; 0|1");
  EXPECT_EQ(LockCount(), 0);

  EXPECT_EQ(Approve(1), S_OK);
  EXPECT_THAT(presenter_.TakeTexts(), ElementsAre(L"Bilans otwarcia został już zatwierdzony."));
  EXPECT_EQ(Changes(), "2|1; 0|1");
}

TEST_F(ApprovalTest, DecliningEitherQuestionChangesNothing) {
  Enter({L"100 Wn 10", L"201 Ma 10"});
  for (const std::vector<int>& declined : {std::vector{IDNO}, std::vector{IDYES, IDYES}}) {
    answers = declined;
    EXPECT_EQ(Approve(), S_FALSE);
  }
  EXPECT_EQ(Approved(), "0|NULL|0");
  EXPECT_EQ(Changes(), "2|1");
}

TEST_F(ApprovalTest, OnlyTheAutomationTruthAsks) {
  Enter({L"100 Wn 10", L"201 Ma 10"});
  ASSERT_EQ(Approve(1), S_OK);
  EXPECT_TRUE(questions.empty());
  EXPECT_EQ(Approved(), "1|1|1");
}

TEST_F(ApprovalTest, BalanceToApproveMustExistAndHavePositions) {
  EXPECT_EQ(Approve(), kErrBrakBilansuOtwarcia);
  EXPECT_EQ(com::ErrorText(kErrBrakBilansuOtwarcia), L"Rok obrotowy nie ma bilansu otwarcia.");
  Enter({});
  EXPECT_EQ(Approve(), kErrBilansOtwarciaZerowy);
  EXPECT_TRUE(questions.empty());
}

TEST_F(ApprovalTest, ClosedYearsBalanceCanStillBeApproved) {
  Enter({L"100 Wn 10", L"201 Ma 10"});
  CloseFiscalYear(year_);
  EXPECT_EQ(Approve(1), S_OK);
  EXPECT_EQ(Approved(), "1|1|1");
  EXPECT_EQ(Changes(), "2|1; 0|1");
  EXPECT_EQ(LockCount(), 0);
}

TEST_F(ApprovalTest, UnbalancedOrEmptyBalanceIsSavedWhileEnteredButNotApproved) {
  Enter({L"100 Wn 1000", L"201 Ma 999.99"});
  EXPECT_EQ(Faults(), std::pair(kErrBilansOtwarciaNiezbilansowany,
                                std::vector<CString>{L"Kwoty Wn i Ma bilansu otwarcia nie są równe."}));
  EXPECT_EQ(Approve(1), kErrBilansOtwarciaNiezbilansowany);
  EXPECT_EQ(Approved(), "0|NULL|0");
  EXPECT_EQ(LockCount(), 0);

  Sql(L"UPDATE dkr_Pozycja SET dko_KwotaWn = NULL WHERE dko_Konto = '100'; "
      L"UPDATE dkr_Pozycja SET dko_KwotaMa = 0 WHERE dko_Konto = '201'");
  EXPECT_EQ(Faults(), std::pair(kErrBilansOtwarciaZerowy,
                                std::vector<CString>{L"Kwota bilansu otwarcia jest równa 0."}));
}

TEST_F(ApprovalTest, PositionsMustStandOnBalanceAccountsThatTakePostings) {
  AddAccount(L"202-1");
  AddAccount(L"700", {{L"ko_Bilansowe", false}, {L"ko_Wynikowe", true}});
  const struct {
    TextView position;
    HRESULT hr;
    TextView text;
  } cases[] = {
      {L"202 Wn 5", kErrBOKontoMaAnalityki,
       L"Bilans otwarcia zawiera konto posiadające kolejne poziomy analityki."},
      {L"700 Wn 5", kErrBOKontoNiebilansowe, L"Bilans otwarcia zawiera konto niebilansowe."},
  };
  for (const auto& c : cases) {
    const auto balance = NewBalance();
    ASSERT_EQ(balance->New(factory(), Variant(year_)), S_OK);
    Add(*balance, c.position);
    EXPECT_EQ(balance->Validate(), c.hr) << base::ToUtf8(c.position);
    CString fault;
    com::Check(balance->GetErrorText(0, &fault));
    EXPECT_EQ(fault, c.text);
  }
}

TEST_F(ApprovalTest, ValidationTakesEmptyPositionsAwayUnlessTheyHaveDocuments) {
  Enter({L"100 Wn 10", L"201 Ma 10"});
  for (const auto& [account, side] :
       {std::pair(L"202", kStronaWn), std::pair(L"203", kStronaMa), std::pair(L"203", kStronaWn)}) {
    Execute(connection_,
            L"INSERT INTO dkr_Pozycja (dko_Id, dko_IdRoku, dko_Konto, dko_Status, dko_Grupa) VALUES (%ld, "
            L"%ld, '%ls', "
            L"5, %ld)",
            NewIdFor(factory(), L"dkr_Pozycja"), year_, account, side);
  }
  Link(AddDocument(40, L"FZ 1", Zl(0)),
       SelectValue(connection_, L"SELECT dko_Id FROM dkr_Pozycja WHERE dko_Konto = '203' AND dko_Grupa = 2")
           .ToLong());

  const auto balance = FetchBalance();
  com::Check(balance->LockItem());
  ASSERT_EQ(balance->Validate(), S_OK);
  EXPECT_TRUE(balance->ZnajdzWpisPozycji(L"202")->wn.IsNull()) << "The snapshot names no row that is gone.";
  EXPECT_TRUE(balance->ZnajdzWpisPozycji(L"203")->wn.IsNull());
  EXPECT_FALSE(balance->ZnajdzWpisPozycji(L"203")->ma.IsNull());
  com::Check(balance->Update());
  EXPECT_EQ(Positions(),
            "100|1|10.0000|NULL|PLN|1.0000; 201|2|NULL|10.0000|PLN|1.0000; "
            "203|2|NULL|NULL|PLN|1.0000");
}

TEST_F(ApprovalTest, ValuedCurrencyPositionMustBeMadeUpOfItsBatches) {
  AddAccount(L"140", {{L"ko_Walutowe", true}, {L"ko_Waluta", L"EUR"}, {L"ko_PodlegaWycenie", true}});
  Enter({L"140 Wn 516 120 EUR", L"201 Ma 516"});
  const auto balance = FetchBalance();
  com::Check(balance->LockItem());
  EXPECT_EQ(balance->Validate(), S_OK) << "Without batches it passes.";

  Variant key;
  const LONG position =
      SelectValue(connection_, L"SELECT dko_Id FROM dkr_Pozycja WHERE dko_Konto = '140'").ToLong();
  com::Check(balance->AddRow(CCoBilansOtwarcia::kDostawy, Variant(position), &key));
  balance->GetRecordset(CCoBilansOtwarcia::kDostawy)->PutValue(L"bor_Kwota", Zl(100));
  EXPECT_EQ(balance->Validate(), kErrBODostawyNiezgodne);
  CString fault;
  com::Check(balance->GetErrorText(0, &fault));
  EXPECT_EQ(fault, L"Suma dostaw pozycji walutowej nie jest równa jej kwocie w walucie.");

  balance->GetRecordset(CCoBilansOtwarcia::kDostawy)->PutValue(L"bor_Kwota", Zl(120));
  EXPECT_EQ(balance->Validate(), S_OK);
}

}  // namespace
}  // namespace test
