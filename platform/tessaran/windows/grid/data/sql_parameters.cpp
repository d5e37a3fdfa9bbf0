#include "platform/tessaran/windows/grid/data/sql_parameters.h"

#include <algorithm>
#include <array>
#include <functional>

#include "platform/base/text.h"
#include "platform/tessaran/sql.h"

namespace grid {
namespace {

using Type = SqlParameter::Type;

constexpr wchar_t kHardSpace = 0xA0;
constexpr TextView kRangePrefix = L"okres:";
constexpr std::pair<TextView, Type> kTypeNames[] = {
    {L"tekst", Type::kText}, {L"liczba", Type::kInteger}, {L"kwota", Type::kAmount}, {L"data", Type::kDate}};

// A closing character that is doubled belongs to the contents.
std::size_t QuotedLength(TextView sql, wchar_t closing) {
  std::size_t at = sql.find(closing, 1);
  while (at != TextView::npos && at + 1 < sql.size() && sql[at + 1] == closing)
    at = sql.find(closing, at + 2);
  return at == TextView::npos ? sql.size() : at + 1;
}

// Such comments nest.
std::size_t BlockCommentLength(TextView sql) {
  std::size_t at = 0;
  int depth = 0;
  do {
    const TextView rest = sql.substr(at);
    const int step = rest.starts_with(L"/*") ? 1 : rest.starts_with(L"*/") ? -1 : 0;
    depth += step;
    at += step == 0 ? 1 : 2;
  } while (depth > 0 && at < sql.size());
  return at;
}

// Puts what `replace` answers for the contents of each pair of braces in its place. What was put in is not
// looked at again.
CString ReplaceBraces(TextView sql, const std::function<std::optional<CString>(const CString&)>& replace) {
  CString result;
  while (!sql.empty()) {
    const TextView piece = sql.substr(0, PieceLength(sql));
    const bool braces = piece.starts_with(L'{') && piece.ends_with(L'}');
    const auto replacement = braces ? replace(base::Trim(piece.substr(1, piece.size() - 2))) : std::nullopt;
    result += replacement ? TextView(*replacement) : piece;
    sql.remove_prefix(piece.size());
  }
  return result;
}

std::optional<CString> RangeColumn(TextView contents) {
  if (!base::EqualsNoCase(contents.substr(0, kRangePrefix.size()), kRangePrefix)) return std::nullopt;
  return base::Trim(contents.substr(kRangePrefix.size()));
}

std::optional<SqlParameter> ParseParameter(TextView contents) {
  if (contents.empty() || RangeColumn(contents)) return std::nullopt;
  const std::size_t equals = std::min(contents.find(L'='), contents.size());
  const TextView head = contents.substr(0, equals);
  SqlParameter parameter{.label = base::Trim(head), .initial = base::Trim(base::Mid(contents, equals + 1))};
  const std::size_t colon = head.rfind(L':');
  if (colon == TextView::npos) return parameter;
  for (const auto& [name, type] : kTypeNames) {
    if (!base::EqualsNoCase(base::Trim(head.substr(colon + 1)), name)) continue;
    parameter.label = base::Trim(head.substr(0, colon));
    parameter.type = type;
  }
  return parameter;
}

const SqlParameter* FindByLabel(std::span<const SqlParameter> parameters, TextView label) {
  const auto found = std::ranges::find_if(
      parameters, [&](const SqlParameter& p) { return base::EqualsNoCase(p.label, label); });
  return found == parameters.end() ? nullptr : &*found;
}

// The statement in capitals, without spaces, comments and the quotes of names. A literal that is the same in
// every run is one apostrophe, and whatever else is quoted or in braces is a question mark.
CString Outline(TextView sql) {
  CString outline;
  while (!sql.empty()) {
    const TextView piece = sql.substr(0, PieceLength(sql));
    sql.remove_prefix(piece.size());
    const wchar_t first = piece.front();
    if (first <= L' ' || first == kHardSpace || piece.starts_with(L"--") || piece.starts_with(L"/*"))
      continue;
    if (piece.size() == 1) {
      outline += base::Upper(first);
      continue;
    }
    const TextView contents = piece.substr(1, piece.size() - 2);
    if (piece.find(L'{') != TextView::npos) {
      outline += L'?';
    } else if (first == L'\'') {
      outline += RunsBuiltSql(base::Replace(contents, L"''", L"'")) ? L'?' : L'\'';
    } else {
      outline += base::Upper(contents);
    }
  }
  return outline;
}

}  // namespace

std::size_t PieceLength(TextView sql) {
  if (sql.starts_with(L'\'') || sql.starts_with(L'"')) return QuotedLength(sql, sql.front());
  if (sql.starts_with(L'[')) return QuotedLength(sql, L']');
  if (sql.starts_with(L"--")) return std::min(sql.find(L'\n'), sql.size());
  if (sql.starts_with(L"/*")) return BlockCommentLength(sql);
  const std::size_t closing = sql.starts_with(L'{') ? sql.find(L'}') : TextView::npos;
  return closing == TextView::npos ? 1 : closing + 1;
}

CString ValueSql(const Variant& value) {
  const CString literal = value.IsEmpty() ? L"NULL" : VariantToSql(value);
  // After a minus, a bare negative number would begin a comment.
  return literal.starts_with(L'-') ? L"(" + literal + L")" : literal;
}

bool RunsBuiltSql(TextView sql) {
  CString outline = base::Replace(Outline(sql), L"N'", L"'");
  outline = base::Replace(outline, L"SP_EXECUTESQL',',", L",");
  return std::ranges::any_of(std::array{L"EXEC(", L"EXECUTE(", L"EXEC?", L"EXECUTE?", L"SP_EXECUTESQL"},
                             [&](TextView call) { return outline.find(call) != CString::npos; });
}

void RequirePlainNumber(const Variant& value) {
  if (value.IsNullOrEmpty() || (value.vt() != VT_BSTR && base::IsAllDigits(value.ToText()))) return;
  throw _com_error(
      E_INVALIDARG,
      L"Polecenie wykonuje SQL składany z tekstu, więc przyjmuje tylko nieujemne liczby całkowite. "
      L"Inne wartości trzeba przekazać jako parametry sp_executesql.");
}

std::vector<SqlParameter> FindParameters(TextView sql) {
  std::vector<SqlParameter> parameters;
  ReplaceBraces(sql, [&](const CString& contents) {
    const std::optional<SqlParameter> parameter = ParseParameter(contents);
    if (parameter && !FindByLabel(parameters, parameter->label)) parameters.push_back(*parameter);
    return std::nullopt;
  });
  return parameters;
}

CString FillParameters(TextView sql, std::span<const SqlParameter> parameters) {
  if (RunsBuiltSql(sql)) {
    for (const SqlParameter& parameter : parameters) RequirePlainNumber(parameter.value);
  }
  return ReplaceBraces(sql, [&](const CString& contents) -> std::optional<CString> {
    const std::optional<SqlParameter> wanted = ParseParameter(contents);
    const SqlParameter* given = wanted ? FindByLabel(parameters, wanted->label) : nullptr;
    return given ? std::optional(ValueSql(given->value)) : std::nullopt;
  });
}

bool HasDateRange(TextView sql) { return FillDateRange(sql, {}) != sql; }

CString FillDateRange(TextView sql, const DateRange& range) {
  return ReplaceBraces(sql, [&](const CString& contents) -> std::optional<CString> {
    const std::optional<CString> column = RangeColumn(contents);
    if (!column) return std::nullopt;
    std::vector<CString> limits;
    if (range.from) limits.push_back(*column + L" >= " + VariantToSql(range.from->Date()));
    if (range.to) limits.push_back(*column + L" < " + VariantToSql(range.to->Date().AddDays(1)));
    return L"(" + (limits.empty() ? L"1 = 1" : base::Join(limits, L" AND ")) + L")";
  });
}

}  // namespace grid
