#include "tests/module/openingbalance/scripted_balance_test.h"

#include "app/components/scripts/script_root.h"
#include "app/components/scripts/user_script.h"
#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "platform/tessaran/sql.h"

namespace test {

ScriptedBalanceTest::ScriptedBalanceTest() {
  host_->SetScriptRoot(app::MakeScriptRoot(instance()));
  for (const TextView number : {L"100", L"201"}) AddAccount(number);
  AddAccount(L"202", {{L"ko_Rozrachunkowe", true}});
  AddAccount(L"140", {{L"ko_Walutowe", true}, {L"ko_Waluta", L"EUR"}, {L"ko_PodlegaWycenie", true}});
}

std::string ScriptedBalanceTest::Run(TextView code) {
  const CString script =
      CString(L"Set b = CreateObject(\"Borvalin.QXABilansOtwarcia.1\")\nSet p = b.Pozycje\n").append(code);
  std::vector<CString> lines;
  app::RunScript(instance(), script, [&](TextView line) { lines.emplace_back(line); });
  return base::ToUtf8(base::Join(lines, L"; "));
}

_com_error ScriptedBalanceTest::ScriptFailure(TextView code) {
  try {
    Run(code);
    return _com_error(S_OK);
  } catch (const _com_error& error) {
    return error;
  }
}

std::string ScriptedBalanceTest::Each(TextView setup, std::initializer_list<TextView> statements) {
  CString code = CString(setup).append(L"\nOn Error Resume Next\n");
  for (const TextView statement : statements) {
    code.append(L"Err.Clear\nv = Empty\n")
        .append(statement)
        .append(L"\nIf Err.Number <> 0 Then WScript.Echo \"E\" & Hex(Err.Number) Else WScript.Echo v\n");
  }
  return Run(code);
}

std::string ScriptedBalanceTest::Batches() {
  return Rows(
      SqlText(L"SELECT dko_Konto, bor_Dokument, bor_Kwota, bor_Kurs, bor_LiczbaJednostek, bor_LP FROM "
              L"dkr_BilansOtwarciaDostawy JOIN dkr_Pozycja ON dko_Id = bor_IdPozycji WHERE dko_IdRoku = %ld "
              L"ORDER BY bor_LP",
              year_));
}

}  // namespace test
