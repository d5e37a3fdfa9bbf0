#include "tests/platform/tsql/database_fixture.h"

#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace test {
namespace {

CString Shown(const Variant& value) {
  switch (value.vt()) {
    case VT_NULL:
      return L"NULL";
    case VT_BOOL:
      return value.ToBool() ? L"true" : L"false";
    case VT_CY:
      return value.ToMoney().ToText();
    case VT_DATE:
      return base::Replace(value.ToDate().ToText(), L" 00:00:00.000", L"");
    case VT_R8:
      return base::Format(L"%.12g", value.ToDouble());
    case VT_ARRAY_UI1:
      return L"0x" + base::ToHex(value.bytes());
    default:
      return value.ToText();
  }
}

CString Shown(const tsql::Result& result) {
  std::vector<CString> rows;
  for (std::size_t row = 0; row < result.rows->size(); ++row) {
    std::vector<CString> cells;
    for (std::size_t i = 0; i < result.columns->size(); ++i) cells.push_back(Shown(result.rows->At(row, i)));
    rows.push_back(base::Join(cells, L","));
  }
  return base::Join(rows, L";");
}

std::string Shown(const _com_error& failure) {
  const std::pair<HRESULT, const char*> names[] = {{DB_E_ERRORSINCOMMAND, "!command"},
                                                   {DB_E_INTEGRITYVIOLATION, "!integrity"},
                                                   {DB_E_CANTCONVERTVALUE, "!convert"},
                                                   {DB_E_DATAOVERFLOW, "!overflow"},
                                                   {DB_E_NOTABLE, "!no table"},
                                                   {DB_E_PARAMNOTOPTIONAL, "!parameter"},
                                                   {DB_E_TIMEOUT, "!lock time-out"},
                                                   {DB_E_ABORTLIMITREACHED, "!command time-out"},
                                                   {XACT_E_NOTRANSACTION, "!no transaction"}};
  const std::string description = base::ToUtf8(failure.Description());
  // What the binder accepts, the engine must be able to run.
  if (description.find("nie może wykonać polecenia") != std::string::npos) return description;
  for (const auto& [code, name] : names) {
    if (code == failure.Error()) return name;
  }
  return description;
}

}  // namespace

std::string Answer(tsql::Session& session, TextView batch) try {
  std::vector<CString> results;
  for (const tsql::Result& result : session.Execute(batch)) {
    if (result.rows) results.push_back(Shown(result));
  }
  return base::ToUtf8(base::Join(results, L" | "));
} catch (const tsql::Error& error) {
  return Shown(error);
}

DatabaseTest::DatabaseTest() {
  server_->CreateDatabase(L"firma");
  session_ = Connect();
}

void DatabaseTest::Run(TextView script) {
  for (const CString& batch : base::Split(base::Replace(script, L"\nGO\n", L"\f"), L'\f'))
    session_->Execute(batch);
}

void DatabaseTest::Expect(std::initializer_list<Case> cases) {
  for (const Case& one : cases) EXPECT_EQ(Answer(one.batch), one.answer) << base::ToUtf8(one.batch);
}

void DatabaseTest::ExpectValues(std::initializer_list<Case> cases) {
  for (const auto& [expression, answer] : cases) {
    SCOPED_TRACE(base::ToUtf8(expression));
    const CString selected = CString(L"SELECT ") + expression;
    EXPECT_EQ(Answer(selected), answer);
    if (answer[0] == '!') continue;
    const tsql::Result result = session_->Execute(selected)[0];
    tsql::Parameter output{.type = (*result.columns)[0].type, .direction = tsql::Direction::kOutput};
    session_->Execute(CString(L"SET ? = ") + expression, {&output, 1});
    EXPECT_EQ(output.value, result.rows->At(0, 0));
  }
}

tsql::Error DatabaseTest::Failure(TextView batch) {
  try {
    session_->Execute(batch);
  } catch (const tsql::Error& error) {
    return error;
  }
  return {S_OK, L""};
}

}  // namespace test
