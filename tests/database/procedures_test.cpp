#include "platform/base/encoding.h"
#include "tests/database/chart_fixture.h"

namespace {

class ChartProceduresTest : public test::ChartRowsTest {
 protected:
  // The seven answers as digits: postings, opening balance, statements, parameters, automats, schemes,
  // stamps.
  std::string Usage(TextView account, LONG year = 1, bool with_children = true) {
    std::string digits = Rows(
        SqlText(L"DECLARE @a bit, @b bit, @c bit, @d bit, @e bit, @f bit, @g bit "
                L"EXEC spKvo_WykorzystanieKonta %ld, '%ls', %ld, @a OUTPUT, @b OUTPUT, @c OUTPUT, @d OUTPUT, "
                L"@e OUTPUT, @f OUTPUT, @g OUTPUT SELECT @a, @b, @c, @d, @e, @f, @g",
                year, account, with_children));
    std::erase(digits, '|');
    return digits;
  }

  bool Answer(TextView call) {
    const std::string answer = Rows(SqlText(L"DECLARE @b bit EXEC %ls, @b OUTPUT SELECT @b", call));
    EXPECT_NE(answer, "NULL");
    return answer == "1";
  }
};

TEST_F(ChartProceduresTest, PostingsCountForTheirAccountAndOnRequestForItsAncestors) {
  Post(L"130-10");
  EXPECT_TRUE(Answer(L"spKvo_KontoMaZapisy 1, '130-10', 0"));
  EXPECT_TRUE(Answer(L"spKvo_KontoMaZapisy 1, '130', -1"));
  EXPECT_FALSE(Answer(L"spKvo_KontoMaZapisy 1, '130', 0"));
  EXPECT_FALSE(Answer(L"spKvo_KontoMaZapisy 1, '130-1', -1"));
  EXPECT_FALSE(Answer(L"spKvo_KontoMaZapisy 1, '1_0', -1"));
  EXPECT_FALSE(Answer(L"spKvo_KontoMaZapisy 2, '130', -1"));
}

TEST_F(ChartProceduresTest, UsageTellsPostingsFromTheOpeningBalance) {
  Post(L"130-10");
  Post(L"130-10");
  Post(L"201-00007-01", 5);
  EXPECT_EQ(Usage(L"130-10"), "1000000");
  EXPECT_EQ(Usage(L"130"), "1000000");
  EXPECT_EQ(Usage(L"201"), "0100000");
  EXPECT_EQ(Usage(L"130", 1, false), "0000000");
  EXPECT_EQ(Usage(L"130-1"), "0000000");
  EXPECT_EQ(Usage(L"130", 2), "0000000");
}

TEST_F(ChartProceduresTest, UsageReportsEachKindOfDefinition) {
  Sql(L"INSERT INTO pk_UzycieKonta VALUES (1, '130-1', 1, 1), (1, '130-10', 2, 1), (1, '201-00007', 3, 1), "
      L"(1, '202', 4, 1)");
  EXPECT_EQ(Usage(L"130-1"), "0010000");
  EXPECT_EQ(Usage(L"130"), "0010100");
  EXPECT_EQ(Usage(L"201"), "0000010");
  EXPECT_EQ(Usage(L"202"), "0000001");
  EXPECT_EQ(Usage(L"202-00008"), "0000000");
}

// Walks the table's own columns, so that a special account added later cannot be forgotten.
TEST_F(ChartProceduresTest, EverySpecialAccountCountsAsUsedInParameters) {
  const _RecordsetPtr parameters = Select(connection_, L"SELECT * FROM pk_Parametry");
  int special_accounts = 0;
  for (LONG i = 1; i < parameters->GetFieldCount(); ++i) {
    const CString column = parameters->GetField(i)->GetName();
    if (column.starts_with(L"ksp_NKK_") || column.ends_with(L"Det")) continue;
    SCOPED_TRACE(base::ToUtf8(column));
    ++special_accounts;
    Execute(connection_, L"UPDATE pk_Parametry SET %ls = '130-10' WHERE ksp_IdRoku = 1", column);
    EXPECT_EQ(Usage(L"130"), "0001000");
    EXPECT_EQ(Usage(L"130-1"), "0000000");
    EXPECT_EQ(Usage(L"130", 2), "0000000");
    Execute(connection_, L"UPDATE pk_Parametry SET %ls = NULL", column);
  }
  EXPECT_GT(special_accounts, 0);
}

TEST_F(ChartProceduresTest, AnElementHasPostingsThroughSubAccountsAndFilteredRegistries) {
  EXPECT_FALSE(Answer(L"spKvo_KPE_MaZapisy 2, 7"));
  Post(L"201-00007-01");
  EXPECT_TRUE(Answer(L"spKvo_KPE_MaZapisy 2, 7"));
  EXPECT_TRUE(Answer(L"spKvo_KPE_MaZapisy 102, 9"));
  EXPECT_TRUE(Answer(L"spKvo_KPE_MaZapisy 0, 9"));
  EXPECT_FALSE(Answer(L"spKvo_KPE_MaZapisy 1, 7"));
  EXPECT_FALSE(Answer(L"spKvo_KPE_MaZapisy 2, 8"));
  Post(L"202-00008", 5);
  EXPECT_TRUE(Answer(L"spKvo_KPE_MaZapisy 2, 8"));
}

TEST_F(ChartProceduresTest, TypeAheadOffersNumbersFirstAndNamesOtherwise) {
  EXPECT_EQ(Rows(L"spxBorvalin_Select '130-', 1, 0"), "2|130-1|Lokata 5%; 3|130-10|Środki na VAT 50");
  EXPECT_EQ(Rows(L"spxBorvalin_Select '20', 1, 2"), "4|201|Odbiorcy; 5|201-00007|Alfa");
  EXPECT_EQ(Rows(L"spxBorvalin_Select '202-', 2, 0"), "108|202-00008|");
  EXPECT_EQ(Rows(L"spxBorvalin_Select 'środki', 1, 0"), "3|130-10|Środki na VAT 50");
  EXPECT_EQ(Rows(L"spxBorvalin_Select '5%', 1, 0"), "2|130-1|Lokata 5%");
  EXPECT_EQ(Rows(L"spxBorvalin_Select '[12]_', 1, 0"), "");
}

TEST_F(ChartProceduresTest, ANumberMustAgreeWithItsLevel) {
  const struct {
    TextView number;
    LONG level;
    const char* valid;
  } cases[] = {
      {L"130", 0, "1"},   {L"A3z-01-x", 2, "1"}, {L"130", 1, "0"},   {L"130-1", 0, "0"},  {L"13", 0, "0"},
      {L"1300", 0, "0"},  {L"13-1", 1, "0"},     {L"130-", 1, "0"},  {L"130--1", 2, "0"}, {L"130-Ą", 1, "0"},
      {L"130-_", 1, "0"}, {L"130-1 2", 1, "0"},  {L"130- ", 1, "0"}, {L"", 0, "0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Rows(SqlText(L"SELECT dbo.fnKvo_PoprawnyNumerAnalityki2('%ls', %ld)", c.number, c.level)),
              c.valid)
        << base::ToUtf8(c.number);
  }
}

class FlagProceduresTest : public test::DatabaseTest {
 protected:
  std::string Flags() {
    return Rows(
        L"SELECT flw_IdGrupyFlag, flw_IdObiektu, flw_IdFlagi, flw_Komentarz FROM fl_Wartosc ORDER BY 1, 2");
  }
};

TEST_F(FlagProceduresTest, AFlagIsSetReplacedAndRemovedWithinItsGroup) {
  Sql(L"EXEC spFlaguj 25, 7, 1, 'stary', 1 EXEC spFlaguj 26, 7, 4, 'inny', 1");
  Sql(L"EXEC spFlaguj @IdGrupyFlag = 25, @IdObiektu = 7, @IdFlagi = 2, @IdUzytkownika = 1");
  EXPECT_EQ(Flags(), "25|7|2|NULL; 26|7|4|inny");
  Sql(L"EXEC spZdejmijFlage 25, 1, 7");
  EXPECT_EQ(Flags(), "26|7|4|inny");
}

TEST_F(FlagProceduresTest, ACommentIsAppendedAsFarAsThereIsRoom) {
  Sql(L"EXEC spDopiszKomentarz 25, 0, 7, 'bez flagi', 1, NULL");
  EXPECT_EQ(Flags(), "");
  Sql(L"EXEC spDopiszKomentarz 25, 0, 7, 'raz', 1, 1 EXEC spDopiszKomentarz 25, 0, 7, 'dwa', 1, 2");
  Sql(L"EXEC spFlaguj 25, 8, 3, NULL, 1 EXEC spDopiszKomentarz 25, 0, 8, 'trzy', 1, NULL");
  EXPECT_EQ(Flags(), "25|7|1|raz dwa; 25|8|3|trzy");

  Execute(connection_, L"EXEC spDopiszKomentarz 25, 0, 8, '%ls', 1, NULL", CString(1000, L'x'));
  EXPECT_EQ(
      Rows(L"SELECT LEFT(flw_Komentarz, 6), LEN(flw_Komentarz) FROM fl_Wartosc WHERE flw_IdObiektu = 8"),
      "trzy x|1000");
}

}  // namespace
