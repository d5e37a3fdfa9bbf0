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

TEST_F(ScriptCommandTest, TheExamplesWorkInTheDemoCompany) {
  EXPECT_EQ(RunExample("add_accounts.vbs").out,
            "Dodano konto 995.\nDodano konto 995-01.\nDodano konto 995-02.\n");
  EXPECT_EQ(RunExample("veto_save.vbs").out,
            "Rozszerzenie anulowało zapis obiektu.\nKonto 996 istnieje: False\n");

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
