// Feeds batches to the parser and the binder, and runs those that are sure to end. See docs/database.md.

#include <cstdio>
#include <cstdlib>

#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "platform/sqlite/server.h"

namespace {

constexpr TextView kSchema[] = {
    L"CREATE TYPE TKonto FROM varchar(9) "
    L"CREATE TABLE t (i int IDENTITY PRIMARY KEY, v TKonto UNIQUE, m money DEFAULT 1, d datetime, b bit) "
    L"CREATE TABLE u (k int REFERENCES t, c char(3), f float, n decimal(9,2) CHECK (n > 0), x image) "
    L"INSERT t VALUES ('201', 1.5, '20240229', 1), ('żółć', NULL, NULL, 0) "
    L"INSERT u VALUES (1, '7', 2e3, 0.5, 0x01), (NULL, NULL, NULL, NULL, NULL)",
    L"CREATE VIEW w AS SELECT v, f FROM t LEFT JOIN u ON k = i",
    L"CREATE PROC p @a int = 1, @o TKonto = NULL OUTPUT AS SELECT @o = v FROM t WHERE i = @a",
    L"CREATE FUNCTION fs (@a int) RETURNS money AS BEGIN RETURN (SELECT m FROM t WHERE i = @a) END",
    L"CREATE FUNCTION fi (@a int) RETURNS TABLE AS RETURN SELECT * FROM t WHERE i > @a",
    L"CREATE FUNCTION ft (@a int) RETURNS @r TABLE (a int) AS BEGIN INSERT @r VALUES (@a) RETURN END",
};

class Database {
 public:
  Database() {
    std::string pattern = std::filesystem::temp_directory_path() / "kalvero-fuzz-XXXXXX";
    folder_ = mkdtemp(pattern.data());
    const std::shared_ptr<tsql::Server> server = sqlite::OpenServer(folder_);
    server->CreateDatabase(L"fuzz");
    session_ = server->Connect(L"fuzz");
    for (const TextView batch : kSchema) session_->Execute(batch);
  }
  ~Database() { std::filesystem::remove_all(folder_); }

  void Try(const CString& batch) {
    const auto has = [&](TextView word) { return base::ContainsNoCase(batch, word); };
    if (has(L"NOEXEC") || has(L"PARSEONLY")) return;
    session_->Begin();
    if (has(L"WHILE") || has(L"COMMIT") || has(L"ROLLBACK") || has(L"SHARED"))
      session_->Execute(L"SET NOEXEC ON");
    std::vector<tsql::Parameter> parameters(3, {.direction = tsql::Direction::kInputOutput, .value = 1});
    try {
      for (const tsql::Result& result : session_->Execute(batch, parameters)) Read(result);
    } catch (const tsql::Error& error) {
      RequireExpected(error);
    }
    session_->Execute(L"SET NOEXEC OFF");
    session_->Rollback();
  }

 private:
  static void Read(const tsql::Result& result) {
    for (std::size_t row = 0; result.rows && row < result.rows->size(); ++row) {
      for (std::size_t i = 0; i < result.columns->size(); ++i) result.rows->At(row, i);
    }
  }

  // A foreign exception, or a translation that SQLite cannot read, is a fault of ours.
  static void RequireExpected(const _com_error& error) {
    const auto says = [&](TextView text) { return error.Description().find(text) != CString::npos; };
    const bool from_engine = error.Description().starts_with(L"Baza danych nie może wykonać");
    if (error.Error() != E_FAIL && !(from_engine && (says(L"syntax error") || says(L"no such")))) return;
    std::fprintf(stderr, "%s\n", error.what());
    std::abort();
  }

  std::filesystem::path folder_;
  std::shared_ptr<tsql::Session> session_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Database database;
  database.Try(base::FromUtf8({reinterpret_cast<const char*>(data), size}));
  return 0;
}
