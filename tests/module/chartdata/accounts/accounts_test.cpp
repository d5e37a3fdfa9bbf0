#include "module/api/errors.h"
#include "module/api/object_types.h"
#include "module/chartdata/accounts/account_changes.h"
#include "module/chartdata/accounts/account_reads.h"
#include "module/chartdata/numbers/account_number.h"
#include "platform/base/encoding.h"
#include "tests/module/chartdata/chart_data_test.h"

namespace {

// Account 201 is linked to suppliers and, below each of them, to an own registry. The supplier and the
// project have the same id.
class ChartAccountsTest : public ChartDataTest {
 protected:
  void SetUp() override {
    AddContractor(1, L"Alfa", L"00001");
    AddOwnRegistry(1, {L"1"});
    Execute(connection_,
            L"INSERT pk_Borvalin (ko_Id, ko_IdRokuObrotowego, ko_Nr, ko_Nazwa, ko_Powiazane, ko_Kartotekowe, "
            L"ko_IdKartoteki, "
            L"ko_IdBiezacejKartoteki, ko_IdElementuKartoteki) VALUES "
            L"(1, %1$ld, '201', 'Dostawcy', 1, 0, 1, NULL, NULL), (2, %1$ld, '201-00001', 'stara', 1, 1, "
            L"205, 1, 1), "
            L"(3, %1$ld, '201-00001-1', 'Projekt 1', 0, 1, 205, 205, 1), (4, %1$ld, '201-99999', "
            L"'Pozostali', 1, 1, 205, 1, NULL), "
            L"(5, %1$ld, '201-99999-1', 'Projekt 1', 0, 1, 205, 205, 1), (6, %1$ld, '202', 'Inne', 0, 0, "
            L"NULL, NULL, NULL) "
            L"UPDATE pk_Borvalin SET ko_Bilansowe=1, ko_PodlegaWycenie=1, "
            L"ko_Poziom=LEN(ko_Nr)-LEN(REPLACE(ko_Nr,'-',''))",
            year_);
  }

  std::string Numbers() { return Rows(L"SELECT ko_Nr FROM pk_Borvalin ORDER BY ko_Nr"); }
};

TEST_F(ChartAccountsTest, NumberIsAValueAndNeverPartOfTheStatement) {
  KO_INFO record;
  ASSERT_TRUE(Konto_PodajDaneWgNumeru(connection_, year_, L"201-00001", record));
  EXPECT_EQ(record.ko_IdBiezacejKartoteki, Variant(kSourceSuppliers));
  EXPECT_EQ(Konto_PodajIdWgNumeru(connection_, year_, L"202"), 6);
  EXPECT_TRUE(Konto_PodlegaWycenie(connection_, year_, L"202"));
  EXPECT_TRUE(Konto_PodkontaNumeru(connection_, L"201-00001", year_));
  EXPECT_FALSE(Konto_PodkontaNumeru(connection_, L"201-00001-1", year_));
  EXPECT_EQ(Konto_MinNumerWgWzorca(connection_, L"201-%", year_), L"00001");

  const std::string before = Numbers();
  for (const TextView hostile : {L"x' OR 1=1 --", L"20_", L"%", L"20[12]"}) {
    EXPECT_FALSE(Konto_PodajDaneWgNumeru(connection_, year_, hostile, record));
    EXPECT_EQ(Konto_PodajIdWgNumeru(connection_, year_, hostile), 0);
    EXPECT_FALSE(Konto_PodlegaWycenie(connection_, year_, hostile));
    EXPECT_FALSE(Konto_PodkontaNumeru(connection_, CString(hostile) + L"-1", year_));
    Konto_UsunPodkonta(connection_, hostile, year_);
  }
  EXPECT_EQ(Numbers(), before);
}

TEST_F(ChartAccountsTest, YearIsOpenClosedOrUnknown) {
  EXPECT_EQ(RokZamkniety(connection_, year_), S_OK);
  EXPECT_EQ(RokZamkniety(connection_, AddFiscalYear(2024, true)), kErrYearClosed);
  EXPECT_EQ(RokZamkniety(connection_, 999), adErrNoCurrentRecord);
}

TEST_F(ChartAccountsTest, DeletedSubAccountsLeaveNothingBehind) {
  Sql(L"INSERT fl_Wartosc (flw_IdGrupyFlag, flw_IdObiektu, flw_IdFlagi) VALUES (25, 3, 1), (25, 1, 1), (26, "
      L"3, 4) "
      L"INSERT qx_Atrybut VALUES (1, -138, 3, 'a', 'b'), (2, -12, 3, 'a', 'b') "
      L"INSERT pw_Dane (pwd_Id, pwd_TypObiektu, pwd_IdObiektu) VALUES (1, -138, 2), (2, -138, 6)");
  Konto_UsunPodkonta(connection_, L"201", year_);
  EXPECT_EQ(Numbers(), "201; 202");
  EXPECT_EQ(Rows(L"SELECT flw_IdGrupyFlag, flw_IdObiektu FROM fl_Wartosc ORDER BY 1"), "25|1; 26|3");
  EXPECT_EQ(Rows(L"SELECT qxa_Id FROM qx_Atrybut UNION ALL SELECT pwd_Id FROM pw_Dane"), "2; 2");
}

TEST_F(ChartAccountsTest, CollectiveAccountTakesItsSubAccountsAlong) {
  EXPECT_RAISES(KP_AktualizujNumeryAnalityk(instance(), kSourceSuppliers, year_, L"12-'5", true),
                kErrInvalidAccountNumber);
  KP_AktualizujNumeryAnalityk(instance(), kSourceSuppliers, year_, L"Z0000", true);
  EXPECT_EQ(Numbers(), "201; 201-00001; 201-00001-1; 201-Z0000; 201-Z0000-1; 202");
  EXPECT_FALSE(presenter_.progress_shown);
  KP_UsunKontaZbiorczeZrodla(instance(), kSourceSuppliers, year_);
  EXPECT_EQ(Numbers(), "201; 201-00001; 201-00001-1; 202");
  KP_RegenerujKontaSpecjalne(factory(), kSourceSuppliers, year_, L"88888");
  EXPECT_EQ(Rows(L"SELECT ko_Nazwa, ko_Kartotekowe, ko_IdElementuKartoteki FROM pk_Borvalin WHERE "
                 L"ko_Nr='201-88888'"),
            "Pozostali dostawcy|1|NULL");
  EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM drv_blokada"), "0");
}

TEST_F(ChartAccountsTest, RenamingReachesTheElementsOwnAccountsOnly) {
  const TextView names = L"SELECT ko_Nazwa FROM pk_Borvalin WHERE ko_Id IN (2, 3) ORDER BY ko_Id";
  Sql(L"UPDATE adr__Ewid SET adr_Nazwa='O''Hara 100%'");
  KP_AktualizujNazwyKont(instance(), kSourceSuppliers, year_, false);
  EXPECT_EQ(Rows(names), "O'Hara 100%; Projekt 1");

  Sql(L"UPDATE pk_KartotekaPozycja SET kwp_Nazwa='Żuraw'");
  KP_AktualizujNazwyKontElementu(instance(), kOwnRegistry, 1);
  EXPECT_EQ(Rows(names), "O'Hara 100%; Żuraw");

  Sql(L"UPDATE pk_KartotekaPozycja SET kwp_Nazwa='Za późno' UPDATE pd_RokObrotowy SET robr_Zamkniety=1");
  KP_AktualizujNazwyKontElementu(instance(), kOwnRegistry, 1);
  EXPECT_EQ(Rows(names), "O'Hara 100%; Żuraw");
}

TEST_F(ChartAccountsTest, KindIsPassedDownUnlessAnAccountIsHeldElsewhere) {
  const TextView result_accounts =
      L"SELECT COUNT(*) FROM pk_Borvalin WHERE ko_Wynikowe=1 AND ko_Bilansowe=0 AND ko_PodlegaWycenie=0";
  EXPECT_RAISES(KP_AktualizujFlagiKontKartotekowych(instance(), year_, L"201", 7, false), E_INVALIDARG);
  KP_AktualizujFlagiKontKartotekowych(instance(), year_, L"201", kAccountResult, false);
  EXPECT_EQ(Rows(result_accounts), "4");

  LockElsewhere(kObjectKonto, 5);
  EXPECT_RAISES(KP_AktualizujFlagiKontKartotekowych(instance(), year_, L"201", kAccountBalance, false),
                E_FAIL);
  EXPECT_RAISES(KP_UsunKontaZbiorczeZrodla(instance(), kSourceSuppliers, year_), E_FAIL);
  EXPECT_EQ(Rows(result_accounts), "4");
  EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM drv_blokada"), "1");
}

// The range stands for LIKE 'number-%': both compare as the order of texts does, whatever the case and
// trailing blanks, and take the number's wildcards literally.
TEST_F(ChartAccountsTest, SubAccountsAreWhatLikeFindsBelowTheNumber) {
  Execute(
      connection_,
      L"INSERT pk_Borvalin (ko_Id, ko_IdRokuObrotowego, ko_Nr) VALUES (11, %1$ld, '201-'), (12, %1$ld, "
      L"'201-a-1'), (13, %1$ld, '201-Ż'), (14, %1$ld, '201.1'), (15, %1$ld, '201,1'), (16, %1$ld, "
      L"'2010-1'), (17, %1$ld, '201a-1'), (18, %1$ld, '201 -1'), (19, %1$ld, '201-1  '), (20, %1$ld, "
      L"'201_1'), (21, %1$ld, '20-1'), (22, %1$ld, '20_-1'), (23, %1$ld, '201-A'), (24, %1$ld, '201-Ą-1')",
      year_);
  const auto below = [&](TextView condition) {
    return Rows(SqlText(L"SELECT ko_Nr FROM pk_Borvalin WHERE ko_IdRokuObrotowego=%ld AND %ls ORDER BY ko_Nr",
                        year_, condition));
  };
  EXPECT_EQ(below(SqlNumbersBelow(L"ko_Nr", L"201")),
            "201-; 201-00001; 201-00001-1; 201-1  ; 201-99999; 201-99999-1; 201-A; 201-a-1; 201-Ą-1; 201-Ż");
  for (const TextView parent :
       {L"201", L"20", L"20_", L"201-A", L"201-Ą", L"201 ", L"2010", L"201-00001", L"2"}) {
    EXPECT_EQ(below(SqlNumbersBelow(L"ko_Nr", parent)),
              below(SqlText(L"ko_Nr LIKE '%ls-%%'", SqlLikeString(parent))))
        << base::ToUtf8(parent);
  }
}

}  // namespace
