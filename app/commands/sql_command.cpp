#include "app/commands/sql_command.h"

#include <iostream>

#include "app/commands/log_in.h"
#include "app/commands/script_text.h"
#include "app/commands/startup.h"
#include "app/instance/user.h"
#include "database/script_runner.h"
#include "platform/ado/value_text.h"
#include "platform/base/encoding.h"
#include "platform/base/files.h"
#include "platform/base/format.h"

namespace app {
namespace {

template <class TextOf>
void PrintLine(std::size_t cell_count, TextOf cell_text) {
  CString line;
  for (std::size_t cell = 0; cell < cell_count; ++cell)
    line.append(cell == 0 ? L"" : L"\t").append(cell_text(cell));
  std::cout << base::ToUtf8(line) << '\n';
}

// A decimal with its digits and a datetime2 with its decimals of a second, which a variant would lose.
CString CellText(const tsql::Result& result, std::size_t row, std::size_t column) {
  const Variant value = result.rows->At(row, column);
  const tsql::TypeKind kind = (*result.columns)[column].type.kind;
  const bool exact = kind == tsql::TypeKind::kDecimal || kind == tsql::TypeKind::kDateTime2;
  return exact && !value.IsNull() ? result.rows->TextAt(row, column) : ado::ValueText(value);
}

void PrintResult(const tsql::Result& result) {
  if (!result.rows) return;
  const std::vector<tsql::Column>& columns = *result.columns;
  PrintLine(columns.size(), [&](std::size_t column) { return columns[column].name; });
  for (std::size_t row = 0; row < result.rows->size(); ++row) {
    PrintLine(columns.size(), [&](std::size_t column) { return CellText(result, row, column); });
  }
  if (!std::cout.flush()) throw _com_error(E_FAIL, L"Nie można zapisać wyniku na standardowe wyjście.");
}

}  // namespace

void RunSqlCommand(const Options& options, const std::optional<std::filesystem::path>& file) {
  const CString script = file ? DecodeScript(base::ReadFile(*file)) : CString();
  const std::shared_ptr<tsql::Session> session = OpenCompany(options)->Connect(options.company);
  const User user(ado::Connect(session), options.user);
  user.CheckPassword(ConsolePassword(options, user));
  database::ScriptRunner runner(*session, PrintResult);
  try {
    if (file) {
      runner.AddLines(script);
    } else {
      for (std::string line; std::getline(std::cin, line);) runner.AddLine(DecodeScript(line));
    }
    runner.Finish();
  } catch (const tsql::Error& error) {
    throw _com_error(error.Info().code, base::Format(L"Wiersz %ld: %ls", error.line(), error.ErrorMessage()));
  }
  if (session->TransactionCount() > 0) std::cerr << "kalvero: Niezatwierdzona transakcja została wycofana.\n";
}

}  // namespace app
