#include "module/accounts/parameters/konta_syntetyczne.h"

#include "module/api/errors.h"
#include "platform/tessaran/sql.h"
#include "tests/support/module/test_chart.h"

namespace {

class ClassificationTest : public test::ChartTest {
 protected:
  com::Ptr<CCoKontaSyntetyczne> For(TextView number, TextView old_number = {}) {
    const auto classification = com::Make<CCoKontaSyntetyczne>();
    com::Check(classification->InicjujEx(factory(), number, old_number));
    return classification;
  }

  void Add(TextView number, TextView name = L"Konto") {
    com::Check(For(number)->DodajKontoSyntetyczne(name));
  }

  com::Ptr<CCoKontaSyntetyczne> Fetch(LONG year_id) {
    const auto classification = com::Make<CCoKontaSyntetyczne>();
    com::Check(classification->Fetch(factory(), year_id));
    return classification;
  }

  std::string Stored(TextView columns = L"pkk_Nr", LONG year_id = 0) {
    return Rows(SqlText(L"SELECT %ls FROM pk_KlasyfikacjaKont WHERE pkk_IdRokuObrotowego=%ld ORDER BY pkk_Nr",
                        columns, year_id != 0 ? year_id : year_));
  }
};

TEST_F(ClassificationTest, GroupsAndSubgroupsComeAndGoWithTheirAccounts) {
  Add(L"011", L"Środki d'Or 5%");
  EXPECT_EQ(Stored(L"pkk_Typ, pkk_Nr, pkk_Nazwa"), "1|0|Majątek trwały; 2|01|; 3|011|Środki d'Or 5%");
  Add(L"012");
  Add(L"020");
  EXPECT_EQ(Stored(), "0; 01; 011; 012; 02; 020");

  const std::pair<TextView, const char*> removals[] = {
      {L"011", "0; 01; 012; 02; 020"}, {L"012", "0; 02; 020"}, {L"020", ""}};
  for (const auto& [number, left] : removals) {
    ASSERT_EQ(For(number)->UsunKontoSyntetyczne(), S_OK);
    EXPECT_EQ(Stored(), left);
  }
  EXPECT_EQ(LockCount(), 0);
}

TEST_F(ClassificationTest, RenumberingFollowsBothPrefixes) {
  Add(L"011");
  const std::tuple<TextView, TextView, const char*> steps[] = {
      {L"011", L"012", "0; 01; 012"}, {L"012", L"112", "1; 11; 112"}, {L"112", L"1'_", "1; 1'; 1'_"}};
  for (const auto& [old_number, number, rows] : steps) {
    ASSERT_EQ(For(number, old_number)->UaktualnijKontoSyntetyczne(), S_OK);
    EXPECT_EQ(Stored(), rows);
  }
}

TEST_F(ClassificationTest, NamesWhoeverHoldsTheYear) {
  LockElsewhere(kObjectKontaSyntetyczne, year_);
  EXPECT_EQ(For(L"011")->DodajKontoSyntetyczne(L"Konto"), kErrAlreadyReported);
  EXPECT_NE(com::ErrorText(kErrAlreadyReported).find(L"Obcy"), CString::npos);
  EXPECT_EQ(Stored(), "");
}

TEST_F(ClassificationTest, LockRefusedWithoutAHolderHasItsOwnCode) {
  LockElsewhere(kObjectKontaSyntetyczne, AddFiscalYear(2026));
  Sql(L"CREATE UNIQUE INDEX UQ_OneOfAType ON drv_blokada (obtype)");
  EXPECT_EQ(For(L"011")->DodajKontoSyntetyczne(L"Konto"), kErrClassificationLocked);
}

TEST_F(ClassificationTest, FetchingCompletesItFromTheChartWithoutRepeatingARow) {
  Sql(
      SqlText(L"INSERT INTO pk_Borvalin (ko_Id, ko_IdRokuObrotowego, ko_Nr, ko_Nazwa) VALUES "
              L"(1, %1$ld, '011', 'A'), (2, %1$ld, '111', 'B'), (3, %1$ld, '112', 'C') "
              L"INSERT INTO pk_KlasyfikacjaKont VALUES (1, %1$ld, 1, '1', NULL)",
              year_));
  const auto classification = Fetch(year_);
  EXPECT_EQ(Stored(), "1");

  ASSERT_EQ(classification->LockItem(), S_OK);
  ASSERT_EQ(classification->Validate(), S_OK);
  ASSERT_EQ(classification->Update(), S_OK);
  EXPECT_EQ(Stored(L"pkk_Typ, pkk_Nr, pkk_Nazwa"),
            "1|0|Majątek trwały; 2|01|; 3|011|A; 1|1|; 2|11|; 3|111|B; 3|112|C");
}

TEST_F(ClassificationTest, IsFilledFromTheDefaultGroupsOrFromAnotherYear) {
  AddAccount(L"777");
  Sql(L"DELETE FROM pk_KlasyfikacjaKont");
  ASSERT_EQ(For({})->WczytajDomyslne(nullptr, year_, PKGrupa{}), S_OK);
  ASSERT_EQ(For({})->WczytajDomyslne(factory(), year_, pkg0 | pkg4), S_OK);
  EXPECT_EQ(Stored(L"pkk_Typ, pkk_Nr, pkk_Nazwa"),
            Rows(L"SELECT LEN(pdkk_Nr), * FROM pk_DomyslnaKlasyfikacjaKont WHERE pdkk_Nr LIKE '[04]%' ORDER "
                 L"BY pdkk_Nr"));

  const LONG next = AddFiscalYear(2026);
  ASSERT_EQ(For({})->WczytajNaPodstawieInnegoRoku(factory(), connection_, year_, next), S_OK);
  EXPECT_EQ(Stored(L"pkk_Typ, pkk_Nr, pkk_Nazwa", next), Stored(L"pkk_Typ, pkk_Nr, pkk_Nazwa"));
  EXPECT_EQ(LockCount(), 0);
}

TEST_F(ClassificationTest, AClosedYearIsReadOnlyOnceItHasRows) {
  CloseFiscalYear(year_);
  EXPECT_EQ(Fetch(year_)->CanEdit(), S_OK);
  Add(L"011");
  EXPECT_EQ(Fetch(year_)->CanEdit(), S_FALSE);
}

}  // namespace
