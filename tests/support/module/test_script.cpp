#include "tests/support/module/test_script.h"

#include "app/components/scripts/script_root.h"
#include "app/components/scripts/user_script.h"
#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "platform/tessaran/sql.h"

namespace test {
namespace {

constexpr std::size_t kScriptHeaderSize = 16;

constexpr TextView kNoteProcedure =
    LR"vb(
Sub Note(text)
  Kalvero.Polaczenie.Execute "INSERT test_Note SELECT COUNT(*), '" & text & "' FROM test_Note"
End Sub)vb";

}  // namespace

void ScriptTest::EnableScripts() {
  host_->SetScriptRoot(app::MakeScriptRoot(instance()));
  Sql(L"IF OBJECT_ID('test_Note') IS NULL CREATE TABLE test_Note (nr int, note varchar(255)) ON [SHARED]");
}

std::string ScriptTest::RunScript(TextView code) {
  std::vector<CString> lines;
  app::RunScript(instance(), code, [&](TextView line) { lines.emplace_back(line); });
  return base::ToUtf8(base::Join(lines, L"; "));
}

_com_error ScriptTest::ScriptFailure(TextView code) {
  try {
    RunScript(code);
    return _com_error(S_OK);
  } catch (const _com_error& error) {
    return error;
  }
}

LONG ScriptTest::AddComponent(TextView code, LONG object_number) {
  const LONG id = NewIdFor(factory(), L"tv2_Komponent");
  Bytes stored = base::ToUtf16(CString(code).append(kNoteProcedure));
  stored.insert(stored.begin(), kScriptHeaderSize, 0xFF);
  Execute(
      connection_,
      L"INSERT tv2_Komponent (tv2ks_Id, tv2ks_Obiekt) VALUES (%ld, %ld) INSERT tv2_Skrypt VALUES (%ld, %ls)",
      id, object_number, id, VariantToSql(stored));
  return id;
}

LONG ScriptTest::Bind(LONG component_id, TextView function) {
  const LONG id = NewIdFor(factory(), L"tv2_Operacja");
  Execute(connection_,
          L"INSERT tv2_Operacja (tv2os_Id, tv2os_IdKomponentu, tv2os_NazwaFunkcji) VALUES (%ld, %ld, '%ls')",
          id, component_id, SqlOkStringW(function));
  return id;
}

LONG ScriptTest::AddHandler(TextView event, TextView body, LONG object_number) {
  const LONG id = AddComponent(base::Format(L"Sub %ls(action)\n%ls\nEnd Sub", event, body), object_number);
  Bind(id, event);
  return id;
}

std::string ScriptTest::TakeNotes() {
  const std::string notes = Rows(L"SELECT note FROM test_Note ORDER BY nr");
  Sql(L"DELETE FROM test_Note");
  return notes;
}

}  // namespace test
