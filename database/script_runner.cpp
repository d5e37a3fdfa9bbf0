#include "database/script_runner.h"

#include "platform/base/format.h"
#include "platform/base/text.h"

namespace database {
namespace {

bool IsSeparator(TextView line) {
  return base::EqualsNoCase(base::Trim(line.substr(0, line.find(L"--"))), L"GO");
}

// The text of a syntax error names its line too, counting from the start of its batch.
CString Renumbered(TextView message, int in_batch, int in_script) {
  constexpr TextView kPlace = L" w wierszu %ld ";
  return base::Replace(message, base::Format(kPlace, in_batch), base::Format(kPlace, in_script));
}

}  // namespace

void ScriptRunner::AddLine(TextView line) {
  ++lines_read_;
  if (closing_quote_ == 0 && comment_depth_ == 0 && IsSeparator(line)) return RunBatch();
  TrackQuoting(line);
  batch_.append(line).push_back(L'\n');
}

void ScriptRunner::AddLines(TextView text) {
  for (const CString& line : base::Split(text, L'\n')) AddLine(line);
}

void ScriptRunner::TrackQuoting(TextView line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    const wchar_t c = line[i];
    const TextView pair = line.substr(i, 2);
    if (closing_quote_ != 0) {
      if (c != closing_quote_) continue;
      const bool doubled = pair.size() == 2 && pair[1] == c;
      if (doubled) {
        ++i;
      } else {
        closing_quote_ = 0;
      }
    } else if (pair == L"/*" || (comment_depth_ > 0 && pair == L"*/")) {
      comment_depth_ += c == L'/' ? 1 : -1;
      ++i;
    } else if (comment_depth_ == 0) {
      if (pair == L"--") return;
      if (c == L'\'' || c == L'"') closing_quote_ = c;
      if (c == L'[') closing_quote_ = L']';
    }
  }
}

void ScriptRunner::RunBatch() {
  const CString batch = std::exchange(batch_, {});
  const int offset = std::exchange(lines_before_batch_, lines_read_);
  const std::size_t start = batch.find_first_not_of(L" \t\r\n");
  if (start == CString::npos) return;

  std::vector<tsql::Result> results;
  try {
    results = session_.Execute(batch);
  } catch (const tsql::Error& error) {
    const int first_line = 1 + static_cast<int>(std::count(batch.begin(), batch.begin() + start, L'\n'));
    const int line = offset + std::max(error.line(), first_line);
    if (handler_) std::ranges::for_each(session_.TakeEarlierResults(), handler_);
    throw tsql::Error(error.Info().code, Renumbered(error.ErrorMessage(), error.line(), line), line);
  }
  if (handler_) std::ranges::for_each(results, handler_);
}

}  // namespace database
