#include "app/components/scripts/user_script.h"
#include "platform/base/encoding.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/tessaran/recordsets.h"
#include "tests/module/openingbalance/scripted_balance_test.h"
#include "tests/support/common/folders.h"

namespace test {
namespace {

class ScriptExampleTest : public ScriptedBalanceTest {
 protected:
  ScriptExampleTest() { AddAccount(L"801"); }

  std::string RunExample() {
    const CString code =
        base::FromUtf8(base::ReadFile(SourceDirectory() / "examples" / "opening_balance.vbs"));
    std::vector<CString> lines;
    app::RunScript(instance(), code, [&](TextView line) { lines.emplace_back(line); });
    return base::ToUtf8(base::Join(lines, L"; "));
  }
};

TEST_F(ScriptExampleTest, TheExampleEntersABalanceThatIsThenApprovedAndCorrected) {
  EXPECT_EQ(RunExample(), "100 1000 0; 140 430 0; 202 1230 0; 801 0 2660");
  EXPECT_EQ(Positions(),
            "100|1|1000.0000|NULL|PLN|1.0000; 140|1|430.0000|NULL|EUR|4.3000; "
            "202|1|1230.0000|NULL|PLN|1.0000; 801|2|NULL|2660.0000|PLN|1.0000");
  EXPECT_EQ(Batches(), "140|WB 12/2024|100.0000|4.3000|1|1");
  EXPECT_EQ(
      Rows(L"SELECT nzf_Typ, nzf_NumerPelny, nzf_Data, nzf_TerminPlatnosci, nzf_Wartosc, dko_Konto FROM "
           L"nz__Finanse JOIN nz_RozDekret ON nzd_IdRozrachunku = nzf_Id JOIN dkr_Pozycja ON dko_Id = "
           L"nzd_IdDekretu"),
      "39|FV 118/2024|2024-12-20 00:00:00.000|2025-01-19 00:00:00.000|1230.0000|202");

  answers = {IDYES, IDNO, IDOK};
  ASSERT_EQ(NewBalance()->Zatwierdz(nullptr, instance(), -1), S_OK);
  editor = [](CCoBilansOtwarcia& balance) {
    com::Check(balance.UstawKwotyPozycji(L"100", kStronaWn, Zl(900), Zl(900), L"PLN", false));
    com::Check(balance.UstawKwotyPozycji(L"801", kStronaMa, Zl(2560), Zl(2560), L"PLN", false));
    com::Check(SaveAsTheEditorDoes(balance));
    return WynikEdytoraBO{IDOK, true};
  };
  answers = {IDYES, IDOK};
  ASSERT_EQ(NewBalance()->Koryguj(nullptr, instance()), S_OK);
  EXPECT_EQ(Changes(), "2|1; 0|1; 1|1");

  // The history shows the correction with what it changed.
  std::string shown;
  history = [&](BO::IHistBO& log) {
    const _RecordsetPtr changes = log.PodajHistorie();
    changes->PutFilter(L"Typ=1");
    ASSERT_EQ(changes->GetRecordCount(), 1);
    for (_Recordset& detail : CRsRange(log.PodajSzczegolyZmiany(changes->GetValue(L"Ident")))) {
      shown +=
          base::ToUtf8(detail.GetValue(L"Konto").text() + L'|' + detail.GetValue(L"Strona").ToText() + L'|' +
                       detail.GetValue(L"StanPrzed").ToText() + L'|' + detail.GetValue(L"StanPo").ToText()) +
          "; ";
    }
  };
  ASSERT_EQ(NewBalance()->Historia(nullptr), S_OK);
  EXPECT_EQ(shown, "100|1|1000|900; 801|2|2660|2560; ");
}

}  // namespace
}  // namespace test
