// Links of registries to accounts killed at random moments. Each link makes a few accounts, each with its
// row, its default flag, its trace and its audit entry, and changes the parent's flags; after any kill
// every account is there whole or not at all, the parent is as its accounts call for, and a link that said
// it succeeded is all there.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <map>
#include <random>
#include <thread>

#include "module/api/object_types.h"
#include "module/api/source_kinds.h"
#include "platform/ado/value_text.h"
#include "platform/base/encoding.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"
#include "tests/support/module/test_registries.h"

namespace {

using Clock = std::chrono::steady_clock;

// Accounts whose flag is set whenever one is made.
constexpr LONG kDefaultFlag = 900;
// Every table of the account is audited.
constexpr LONG kAuditAllTables = 2;

class LinkKillsTest : public test::RegistryTest {
 protected:
  // Enough to reach every step of the link many times over; each kill is a link of six accounts.
  static constexpr int kKills = 100;

  LinkKillsTest() {
    Execute(
        connection_,
        L"INSERT INTO fl__Flagi (flg_Id, flg_IdGrupy, flg_Text, flg_Domyslna) VALUES (%ld, %ld, 'Nowe', 1)",
        kDefaultFlag, kFlagGroupKonta);
    Execute(connection_, L"INSERT INTO drv_SzpiegParametr VALUES (%ld, 0, %ld)", kQxTypeKonto,
            kAuditAllTables);
    for (const TextView name : {L"Alfa", L"Beta"}) AddElement(kSourceCustomers, name);
  }

  // A synthetic account of the round, numbered 300 and on, all of them alike but for their numbers.
  CString NewParent(int round) {
    const CString number = std::to_wstring(300 + round);
    AddAccount(number, {{L"ko_Nazwa", L"Rozrachunki"}});
    return number;
  }

  // Links the regions and the customers under the account in a process of its own, which writes into
  // `reported` once the link has said that it succeeded.
  pid_t StartLink(TextView number, int reported) {
    const pid_t child = fork();
    if (child == 0) {
      const bool linked = LinkAccount(number, {regions_, kSourceCustomers}, true) == S_OK;
      if (linked && write(reported, "1", 1) != 1) _exit(2);
      _exit(linked ? 0 : 1);
    }
    return child;
  }

  // All that the account holds but its id and number: its row, its flags, its trace and its audit entries.
  std::string Describe(_Recordset& account) {
    std::string text;
    for (LONG column = 0; column < account.GetFieldCount(); ++column) {
      const CString name = account.GetField(column)->GetName();
      if (name != L"ko_Id" && name != L"ko_Nr")
        text += base::ToUtf8(ado::ValueText(account.GetValue(column))) + "|";
    }
    const LONG id = account.GetValue(L"ko_Id").ToLong();
    return text + " flags " +
           Rows(base::Format(L"SELECT flw_IdGrupyFlag, flw_IdFlagi FROM fl_Wartosc WHERE flw_IdObiektu = %ld",
                             id)) +
           " trace " +
           Rows(base::Format(
               L"SELECT drvt_Zdarzenie FROM drv_Slad WHERE drvt_TypObiektu = %ld AND drvt_IdObiektu = "
               L"%ld ORDER BY drvt_Id",
               kQxTypeKonto, id)) +
           " audit " +
           Rows(base::Format(L"SELECT drvs_TypOperacji FROM drv_Szpieg WHERE drvs_TypObiektu = %ld AND "
                             L"drvs_IdObiektu = %ld ORDER BY drvs_Id",
                             kQxTypeKonto, id));
  }

  std::string Parent(TextView number) {
    const _RecordsetPtr row = Select(connection_, L"SELECT * FROM pk_Borvalin WHERE ko_Nr = '%ls'", number);
    return Describe(*row);
  }

  // The accounts under the parent, by their numbers after the parent's.
  std::map<CString, std::string> AccountsUnder(TextView number) {
    std::map<CString, std::string> accounts;
    for (_Recordset& row : CRsRange(Select(
             connection_, L"SELECT * FROM pk_Borvalin WHERE ko_Nr LIKE '%ls-%%' ORDER BY ko_Nr", number)))
      accounts[row.GetValue(L"ko_Nr").text().substr(number.size())] = Describe(row);
    return accounts;
  }

  // Rows of flags, trace and audit whose account is not there.
  std::string Orphans() {
    return Rows(base::Format(
        L"SELECT 'flag', flw_IdObiektu FROM fl_Wartosc WHERE flw_IdGrupyFlag = %1$ld "
        L"AND flw_IdObiektu NOT IN (SELECT ko_Id FROM pk_Borvalin) "
        L"UNION ALL SELECT 'trace', drvt_IdObiektu FROM drv_Slad WHERE drvt_TypObiektu = %2$ld "
        L"AND drvt_IdObiektu NOT IN (SELECT ko_Id FROM pk_Borvalin) "
        L"UNION ALL SELECT 'audit', drvs_IdObiektu FROM drv_Szpieg WHERE drvs_TypObiektu = %2$ld "
        L"AND drvs_IdObiektu NOT IN (SELECT ko_Id FROM pk_Borvalin)",
        kFlagGroupKonta, kQxTypeKonto));
  }

  const LONG regions_ = AddOwnRegistry(L"Regiony", {L"Północ", L"Południe"});
  std::mt19937 random_{std::random_device()()};
};

TEST_F(LinkKillsTest, AProcessKilledAtAnyMomentLeavesEachAccountWholeOrAbsentAndNoReportedLinkLost) {
  // A whole link, timed, shows what each account and the parent hold after one.
  const CString first = NewParent(0);
  const std::string parent_before = Parent(first);
  int pipe_ends[2];
  ASSERT_EQ(pipe2(pipe_ends, O_NONBLOCK), 0);
  const Clock::time_point start = Clock::now();
  const pid_t whole = StartLink(first, pipe_ends[1]);
  int status = -1;
  waitpid(whole, &status, 0);
  ASSERT_EQ(status, 0);
  const auto run_time = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
  const std::map<CString, std::string> linked = AccountsUnder(first);
  const std::string parent_after = Parent(first);
  ASSERT_EQ(linked.size(), 6u);
  ASSERT_NE(parent_after, parent_before);
  char byte = 0;
  ASSERT_EQ(read(pipe_ends[0], &byte, 1), 1);

  int reported = 0;
  int whole_links = 0;
  for (int round = 1; round <= kKills; ++round) {
    const CString number = NewParent(round);
    // Now and then after the end, as a kill that comes too late.
    const std::chrono::microseconds moment(
        std::uniform_int_distribution<std::int64_t>(0, run_time.count() * 3 / 2)(random_));
    const pid_t child = StartLink(number, pipe_ends[1]);
    std::this_thread::sleep_for(moment);
    ::kill(child, SIGKILL);
    waitpid(child, &status, 0);
    SCOPED_TRACE("account " + base::ToUtf8(number) + " killed after " + std::to_string(moment.count()) +
                 " us of " + std::to_string(run_time.count()));
    const bool succeeded = read(pipe_ends[0], &byte, 1) == 1;
    // As the next start of the program clears the locks of a session that died.
    Execute(LockConnection(factory()), L"DELETE FROM drv_blokada");

    const std::map<CString, std::string> accounts = AccountsUnder(number);
    for (const auto& [suffix, account] : accounts) {
      ASSERT_TRUE(linked.contains(suffix)) << base::ToUtf8(suffix);
      EXPECT_EQ(account, linked.at(suffix)) << base::ToUtf8(suffix);
    }
    EXPECT_EQ(Parent(number), accounts.empty() ? parent_before : parent_after);
    if (succeeded) EXPECT_EQ(accounts.size(), linked.size());
    EXPECT_EQ(Orphans(), "");
    reported += succeeded;
    whole_links += accounts.size() == linked.size();
    if (HasFailure()) break;
  }
  close(pipe_ends[0]);
  close(pipe_ends[1]);
  RecordProperty("run", static_cast<int>(run_time.count()));
  RecordProperty("reported", reported);
  RecordProperty("whole", whole_links);
}

}  // namespace
