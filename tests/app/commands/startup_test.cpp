#include "app/commands/startup.h"

#include <fstream>

#include "module/api/class_ids.h"
#include "platform/base/encoding.h"
#include "platform/com/activation/registry_file.h"
#include "platform/tessaran/interfaces/item.h"
#include "platform/tessaran/sql.h"
#include "tests/app/commands/program.h"
#include "tests/support/host/test_host.h"
#include "tests/support/postgresql/test_server.h"

namespace {

namespace fs = std::filesystem;
using test::RunProgram;
using testing::HasSubstr;

class StartupTest : public testing::Test {
 protected:
  test::TempHome home_;
};

TEST_F(StartupTest, TheDemoCompanyHasTwoYearsOfBalancedBooks) {
  test::RecordingPresenter presenter;
  app::StartedProgram program({test::LocationOf(home_.path()), L"Demo"}, presenter);
  const _ConnectionPtr connection = ActiveConnection(program.host().factory());
  const auto rows = [&](TextView sql) { return test::RowsText(connection, sql); };

  EXPECT_EQ(rows(L"SELECT YEAR(robr_DataOd) - YEAR(GETDATE()), robr_Zamkniety, ksp_KorektaZaokraglen FROM "
                 L"pd_RokObrotowy INNER JOIN pk_Parametry ON ksp_IdRoku = robr_Id ORDER BY robr_DataOd"),
            "-1|1|761-4; 0|0|761-4");
  EXPECT_EQ(
      rows(SqlText(L"SELECT LEFT(ko_Nr, 3), COUNT(*) FROM pk_Borvalin WHERE ko_IdRokuObrotowego = %ld AND "
                   L"ko_Kartotekowe = 1 GROUP BY LEFT(ko_Nr, 3) ORDER BY 1",
                   CurrentFiscalYear(program.host().factory()))),
      "100|1; 130|2; 201|21; 202|16; 230|12; 234|12; 241|2; 702|4");
  EXPECT_EQ(rows(L"SELECT dko_Status, SUM(dko_KwotaWn) - SUM(dko_KwotaMa) FROM dkr_Pozycja "
                 L"GROUP BY dko_IdRoku, dko_Status ORDER BY dko_IdRoku, dko_Status"),
            "1|0.0000; 1|0.0000; 5|0.0000");
  EXPECT_EQ(
      rows(L"SELECT ko_Nr FROM dkr_Pozycja INNER JOIN pk_Borvalin ON ko_IdRokuObrotowego = dko_IdRoku AND "
           L"ko_Nr = dko_Konto WHERE ko_JestLisciem = 0"),
      "");
  EXPECT_EQ(rows(L"SELECT COUNT(*) FROM drv_blokada"), "0");
  EXPECT_EQ(
      rows(L"SELECT pd_FormaPrawna, value FROM pd__Podmiot, ::fn_listextendedproperty('nazwa', NULL, NULL, "
           L"NULL, NULL, NULL, NULL)"),
      "5|Modrzewnik sp. z o.o.");
  EXPECT_EQ(rows(L"SELECT rb_Nazwa FROM rb__RachBankowy WHERE rb_Podstawowy = 1"), "Rachunek podstawowy");
  EXPECT_TRUE(com::Create<IFlgItem>(CLSID_RokObrotowy));
}

TEST_F(StartupTest, TheDemoCompanysOpeningBalanceIsCarriedOverButNotApproved) {
  test::RecordingPresenter presenter;
  app::StartedProgram program({test::LocationOf(home_.path()), L"Demo"}, presenter);
  const _ConnectionPtr connection = ActiveConnection(program.host().factory());
  const auto rows = [&](TextView sql) { return test::RowsText(connection, sql); };

  EXPECT_EQ(
      rows(L"SELECT bo_Zatwierdzony, boz_Typ FROM dkr_BilansOtwarcia INNER JOIN dkr_BilansOtwarciaZmiana "
           L"ON boz_IdBO = bo_Id"),
      "0|3");
  EXPECT_EQ(rows(L"SELECT dko_Konto, dko_KwotaWn, dko_KwotaWnWaluta, bor_Kwota, bor_Kurs FROM dkr_Pozycja "
                 L"INNER JOIN dkr_BilansOtwarciaDostawy ON bor_IdPozycji = dko_Id ORDER BY bor_LP"),
            "130-3|17300.0000|4000.0000|2000.0000|4.3000; 130-3|17300.0000|4000.0000|2000.0000|4.3500");
  EXPECT_EQ(
      rows(L"SELECT dko_Konto, ISNULL(dko_KwotaWn, -dko_KwotaMa), nzd_WartoscBilansowa FROM dkr_Pozycja "
           L"INNER JOIN nz_RozDekret ON nzd_IdDekretu = dko_Id WHERE dko_Status = 5 ORDER BY dko_Konto"),
      "201-00021|14760.0000|14760.0000; 202-00001|-11980.0000|11980.0000; 230-00001|-6200.0000|6200.0000");
  EXPECT_EQ(
      rows(L"SELECT dko_Konto, dko_KwotaMa FROM dkr_Pozycja WHERE dko_Status = 5 AND dko_Konto LIKE '8%' "
           L"ORDER BY dko_Konto"),
      "801|100000.0000; 860|19500.0000");
}

TEST_F(StartupTest, OtherCompaniesStartEmptyAndRefuseUnknownUsers) {
  constexpr std::string_view kQuery = "SELECT COUNT(*) AS n FROM pd_RokObrotowy";
  EXPECT_EQ(RunProgram({"sql", "--company", "nowa", "--user", "szef"}, kQuery).out, "n\n0\n");

  const test::Outcome refused = RunProgram({"sql", "--company", "nowa", "--user", "Obcy"}, kQuery);
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, "kalvero: Nieznany użytkownik: Obcy.\n");
}

// On a server the demo company, full of sample data, would be the whole office's.
TEST_F(StartupTest, OnAServerACompanyMustBeNamedAndTheServersCompaniesAreListed) {
  if (!test::OnPostgresql()) GTEST_SKIP() << "The embedded engine's default company is the demo.";
  const test::TestServer server;
  const std::string location = base::ToUtf8(server.location());
  constexpr std::string_view kQuery = "SELECT COUNT(*) AS n FROM pd_RokObrotowy";

  const test::Outcome none = RunProgram({"sql", "--data", location}, kQuery);
  EXPECT_EQ(none.exit_code, 1);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err,
            "kalvero: Na serwerze baz danych trzeba podać firmę: --company NAZWA. Na serwerze nie ma jeszcze "
            "żadnej firmy.\n");
  EXPECT_TRUE(server.Open()->Databases().empty());

  for (const char* company : {"Żuraw", "alfa"})
    ASSERT_EQ(RunProgram({"sql", "--data", location, "--company", company}, kQuery).out, "n\n0\n");
  const test::Outcome listed = RunProgram({"script", "--data", location, "nic.vbs"});
  EXPECT_EQ(listed.exit_code, 1);
  EXPECT_THAT(listed.err, HasSubstr("--company NAZWA. Firmy na serwerze: alfa, Żuraw.\n"));
  EXPECT_EQ(server.Open()->Databases().size(), 2u);
}

TEST_F(StartupTest, TheSessionsModeIsANumber) {
  constexpr std::string_view kQuery = "SELECT COUNT(*) AS n FROM pd_RokObrotowy";
  EXPECT_EQ(RunProgram({"sql", "--company", "nowa", "--session-mode", "1"}, kQuery).out, "n\n0\n");
  const test::Outcome refused = RunProgram({"sql", "--company", "nowa", "--session-mode", "bez"}, kQuery);
  EXPECT_EQ(refused.exit_code, 2);
  EXPECT_THAT(refused.err, HasSubstr("--session-mode"));
}

TEST_F(StartupTest, ADemoThatCouldNotBeMadeIsMadeAtTheNextStart) {
  const fs::path registry = com::RegistryFile::Path();
  fs::create_directories(registry.parent_path());
  std::ofstream(registry) << "not a registry\n";
  const test::Outcome refused = RunProgram({"sql"});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_THAT(refused.err, HasSubstr(registry.string()));
  EXPECT_EQ(std::ranges::count(refused.err, '\n'), 1) << refused.err;

  fs::remove(registry);
  const test::Outcome started = RunProgram({"sql"}, "SELECT COUNT(*) AS n FROM pd_RokObrotowy");
  EXPECT_EQ(started.err, "");
  EXPECT_EQ(started.out, "n\n2\n");
}

}  // namespace
