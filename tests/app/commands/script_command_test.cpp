#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>

#include <fstream>

#include "platform/base/encoding.h"
#include "platform/base/files.h"
#include "tests/app/commands/program.h"
#include "tests/support/common/checks.h"

namespace {

using testing::HasSubstr;

class ScriptCommandTest : public testing::Test {
 protected:
  static test::Outcome RunExample(const std::string& name) {
    return test::RunProgram({"script", test::SourceDirectory() / "examples" / name});
  }

  // In a company without data, which is quick to make.
  test::Outcome RunFile(std::string_view bytes) {
    base::ReplaceFile(home_.path() / "test.vbs", bytes);
    return test::RunProgram({"script", "--company", "pusta", home_.path() / "test.vbs"});
  }

  test::TempHome home_;
};

// The budget that docs/userobjects.md attaches to accounts, through the program and its loaded module.
TEST_F(ScriptCommandTest, TheDemoCompanysAccountsCarryABudgetThatScriptsReadAndChange) {
  base::ReplaceFile(
      home_.path() / "budget.vbs",
      "Set konto = Kalvero.PlanKont.Konto(\"401\")\n"
      "Set budzet = konto.ObiektWlasny(\"BUDZET\")\n"
      "WScript.Echo budzet.Wartosc(\"Opiekun\"), budzet.Wartosc(\"SumaPozycji\")\n"
      "budzet.Wartosc(\"Budzet\") = 120000\n"
      "konto.Zapisz\n"
      "WScript.Echo "
      "Kalvero.PlanKont.Konto(\"401\").ObiektWlasny(\"BUDZET\").Wartosc(\"BudzetMiesieczny\")\n");
  const test::Outcome changed = test::RunProgram({"script", home_.path() / "budget.vbs"});
  EXPECT_EQ(changed.err, "");
  EXPECT_EQ(changed.out, "Anna Lis 12000\n10000\n");
}

TEST_F(ScriptCommandTest, TheExamplesWorkInTheDemoCompany) {
  EXPECT_EQ(RunExample("add_accounts.vbs").out,
            "Dodano konto 995.\nDodano konto 995-01.\nDodano konto 995-02.\n");
  EXPECT_EQ(RunExample("veto_save.vbs").out,
            "Rozszerzenie anulowało zapis obiektu.\nKonto 996 istnieje: False\n");
  EXPECT_EQ(RunExample("guard_budget.vbs").out, "Opiekun budżetu konta 401: Anna Lis\n");

  const test::Outcome chart = RunExample("print_chart.vbs");
  EXPECT_EQ(chart.exit_code, 0);
  EXPECT_EQ(chart.err, "");
  EXPECT_THAT(chart.out, testing::StartsWith("010 "));
  EXPECT_THAT(chart.out, HasSubstr("\n995 Zabezpieczenia\n  995-01 Gwarancje bankowe\n  995-02 Weksle\n"));
}

TEST_F(ScriptCommandTest, ReadsUtf8AndUtf16Only) {
  const CString code = L"WScript.Echo \"żółć\", Kalvero.Uzytkownik";
  const Bytes utf16 = base::ToUtf16(L"\uFEFF" + code);
  EXPECT_EQ(RunFile(base::ToUtf8(code)).out, "żółć Szef\n");
  EXPECT_EQ(RunFile(std::string(utf16.begin(), utf16.end())).out, "żółć Szef\n");
  EXPECT_THAT(RunFile(base::ToCp1250(code)).err, HasSubstr("UTF-8"));
  const Bytes lone_half = base::ToUtf16(L"\uFEFFWScript.Echo 1");
  EXPECT_THAT(RunFile(std::string(lone_half.begin(), lone_half.end()) + "\x3D\xD8").err, HasSubstr("UTF-8"));
  EXPECT_EQ(RunFile("WScript.Echo \"\xEF\xBF\xBD\"").out, "\xEF\xBF\xBD\n");
}

TEST_F(ScriptCommandTest, TheTwoHalvesOfACharacterAreStoredAsThatCharacter) {
  const test::Outcome outcome = RunFile(R"vb(
    Kalvero.Polaczenie.Execute "CREATE TABLE t (s varchar(10))"
    Kalvero.Polaczenie.Execute "INSERT t VALUES ('" & ChrW(&HD83D) & ChrW(&HDE00) & "')"
    Set row = Kalvero.Polaczenie.Execute("SELECT LEN(s) AS n, UNICODE(s) AS u, s FROM t")
    WScript.Echo row("n"), row("u"), row("s"))vb");
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(outcome.out, "1 128512 \xF0\x9F\x98\x80\n");
}

// It holds only what running sessions need.
TEST_F(ScriptCommandTest, AMissingOrEmptySharedFileIsMadeAnew) {
  constexpr std::string_view kSessions =
      R"(WScript.Echo Kalvero.Polaczenie.Execute("SELECT COUNT(*) FROM pd_Sesja")(0))";
  ASSERT_EQ(RunFile(kSessions).out, "1\n");
  const std::filesystem::path shared = base::UserDataDirectory() / "pusta.shared";
  std::filesystem::remove(shared);
  EXPECT_EQ(RunFile(kSessions).out, "1\n");
  base::ReplaceFile(shared, "");
  const test::Outcome outcome = RunFile(kSessions);
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(outcome.out, "1\n");
}

// A file system of a few megabytes, mounted in a namespace of the test's own, which ends with its process.
class SmallDisk {
 public:
  explicit SmallDisk(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::filesystem::create_directory(folder_);
    mounted_ = unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=4m") == 0;
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  ~SmallDisk() {
    if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
  }

  const std::filesystem::path& path() const { return folder_; }
  bool mounted() const { return mounted_; }

  // Leaves `spare` bytes free.
  void Fill(std::size_t spare) const {
    struct statvfs disk {};
    ASSERT_EQ(statvfs(folder_.c_str(), &disk), 0);
    const std::size_t free = disk.f_bavail * disk.f_frsize;
    ASSERT_GT(free, spare);
    base::ReplaceFile(folder_ / "pad", std::string(free - spare, '\0'));
  }

 private:
  const std::filesystem::path folder_;
  bool mounted_ = false;
};

TEST_F(ScriptCommandTest, AFullDiskIsToldAsSuchWhenAnAccountIsSaved) {
  const SmallDisk disk(home_.path() / "disk");
  if (!disk.mounted()) GTEST_SKIP() << "Only a user who may mount a file system can run this test.";
  const std::string data = disk.path() / "dane";
  ASSERT_EQ(test::RunProgram({"sql", "--data", data}, "SELECT 1 AS a").exit_code, 0);
  disk.Fill(200'000);
  base::ReplaceFile(home_.path() / "accounts.vbs", R"vb(Sub Add(number)
  Set account = Kalvero.PlanKont.DodajKonto(number)
  account.Nazwa = String(200, "n")
  If account.Poziom = 0 Then account.Typ = 4
  account.Zapisz
End Sub
Add "995"
For i = 10 To 99
  Add "995-" & i
  For j = 100 To 199
    Add "995-" & i & "-" & j
  Next
Next)vb");
  const test::Outcome outcome = test::RunProgram({"script", "--data", data, home_.path() / "accounts.vbs"});
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_THAT(outcome.err,
              HasSubstr("Wiersz 5: Brak miejsca na dysku: nie można zapisać pliku bazy danych " + data));
}

// The company's file was damaged while it was closed: a script's save is refused with the words that the
// sql command uses, not as a failure of the database in general.
TEST_F(ScriptCommandTest, ASaveIntoADamagedFileIsToldAsTheSqlCommandTellsIt) {
  const std::filesystem::path data = home_.path() / "dane";
  const std::filesystem::path file = data / "demo.db";
  const auto add = [&](const std::string& number) {
    base::ReplaceFile(home_.path() / "add.vbs", "Set account = Kalvero.PlanKont.DodajKonto(\"" + number +
                                                    "\")\naccount.Nazwa = \"Zabezpieczenia\"\n"
                                                    "account.Typ = 4\naccount.Zapisz\n");
    return test::RunProgram({"script", "--data", data, home_.path() / "add.vbs"});
  };
  ASSERT_EQ(add("995").err, "");

  constexpr std::streamoff kPageSize = 4096;
  constexpr char kIndexLeaf = 0x0A;
  const std::string bytes = base::ReadFile(file);
  // The last one, which the save itself does not read: only the check finds it.
  std::streamoff page = std::ssize(bytes) - kPageSize;
  while (page > 0 && bytes[page] != kIndexLeaf) page -= kPageSize;
  ASSERT_GT(page, 0);
  std::fstream(file, std::ios::in | std::ios::out | std::ios::binary).seekp(page)
      << std::string(kPageSize, '\0');

  const test::Outcome sql =
      test::RunProgram({"sql", "--data", data}, "UPDATE pk_Borvalin SET ko_Nazwa = ko_Nazwa");
  EXPECT_THAT(sql.err, HasSubstr("jest uszkodzony (*** in database main ***"));
  const test::Outcome saved = add("996");
  EXPECT_EQ(saved.exit_code, 1);
  EXPECT_THAT(saved.err, testing::AllOf(HasSubstr(sql.err.substr(sql.err.find("Plik"))),
                                        testing::Not(HasSubstr("Błąd zapisu"))));
}

// A company made without a window has no fiscal year until the window's first start has run.
TEST_F(ScriptCommandTest, AnAccountAddedBeforeTheFirstStartIsRefusedWithTheReason) {
  const test::Outcome added = RunFile("Kalvero.PlanKont.DodajKonto(\"995\")\n");
  EXPECT_EQ(added.exit_code, 1);
  EXPECT_EQ(added.err,
            "kalvero: Wiersz 1: Podmiot nie ma jeszcze roku obrotowego: założy go pierwsze uruchomienie "
            "programu.\n");
}

TEST_F(ScriptCommandTest, AnErrorGoesToStderrWithItsLine) {
  const test::Outcome failed = RunFile("WScript.Echo 1\nErr.Raise 1000, , \"Dość\"\nWScript.Echo 2");
  EXPECT_EQ(failed.exit_code, 1);
  EXPECT_EQ(failed.out, "1\n");
  EXPECT_EQ(failed.err, "kalvero: Wiersz 2: Dość\n");

  const test::Outcome misspelt = RunFile("WScript.Echo 1\n\nIf Then");
  EXPECT_EQ(misspelt.exit_code, 1);
  EXPECT_EQ(misspelt.out, "");
  EXPECT_THAT(misspelt.err, HasSubstr("Wiersz 3: "));
}

TEST_F(ScriptCommandTest, ACodeWithoutADescriptionIsToldInWords) {
  const test::Outcome failed = RunFile(R"vb(On Error Resume Next
    Err.Raise &H8004111E
    WScript.Echo Err.Description
    On Error GoTo 0
    Err.Raise &H80041169)vb");
  EXPECT_EQ(failed.out, "Konto o tym numerze już istnieje w planie kont.\n");
  EXPECT_THAT(failed.err, HasSubstr("Wiersz 5: Rok obrotowy jest zamknięty."));
}

TEST_F(ScriptCommandTest, NeedsNoDisplayAndCommitsNothingByItself) {
  const test::Outcome first = RunFile(R"vb(
    Kalvero.Polaczenie.BeginTrans
    Kalvero.Polaczenie.Execute "INSERT sl_KategoriaPozycjiDekretu (kpd_Id) VALUES (77)"
    If MsgBox("Zatwierdzić?", vbYesNo) = vbYes Then Kalvero.Polaczenie.CommitTrans)vb");
  EXPECT_EQ(first.exit_code, 1);
  EXPECT_THAT(first.err, testing::AllOf(HasSubstr("Zatwierdzić?"), HasSubstr("wycofana")));
  EXPECT_EQ(RunFile(R"(WScript.Echo Kalvero.Polaczenie.Execute( _
                         "SELECT * FROM sl_KategoriaPozycjiDekretu WHERE kpd_Id = 77").EOF)")
                .out,
            "True\n");
}

}  // namespace
