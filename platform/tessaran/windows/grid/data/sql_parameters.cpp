#include "platform/tessaran/windows/grid/data/sql_parameters.h"

#include <algorithm>
#include <functional>

#include "platform/base/text.h"
#include "platform/tessaran/sql.h"

namespace grid {
namespace {

using Type = SqlParameter::Type;

constexpr TextView kRangePrefix = L"okres:";
constexpr std::pair<TextView, Type> kTypeNames[] = {
    {L"tekst", Type::kText}, {L"liczba", Type::kInteger}, {L"kwota", Type::kAmount}, {L"data", Type::kDate}};

std::size_t After(TextView sql, TextView closing, std::size_t from) {
  const std::size_t found = sql.find(closing, from);
  return found == TextView::npos ? sql.size() : found + closing.size();
}

// The end of the literal, quoted name or comment that begins at `at`; else of the one character there.
std::size_t EndOfPiece(TextView sql, std::size_t at) {
  constexpr std::pair<TextView, TextView> kEnclosures[] = {
      {L"'", L"'"}, {L"\"", L"\""}, {L"[", L"]"}, {L"--", L"\n"}, {L"/*", L"*/"}};
  for (const auto& [opening, closing] : kEnclosures) {
    if (sql.substr(at).starts_with(opening)) return After(sql, closing, at + opening.size());
  }
  return at + 1;
}

// Puts what `replace` answers for the contents of each pair of braces in its place. What was put in is not
// looked at again.
CString ReplaceBraces(TextView sql, const std::function<std::optional<CString>(const CString&)>& replace) {
  CString result;
  for (std::size_t at = 0; at < sql.size();) {
    const bool braces = sql[at] == L'{' && sql.find(L'}', at) != TextView::npos;
    const TextView piece = sql.substr(at, (braces ? After(sql, L"}", at) : EndOfPiece(sql, at)) - at);
    const auto replacement = braces ? replace(base::Trim(piece.substr(1, piece.size() - 2))) : std::nullopt;
    result += replacement ? TextView(*replacement) : piece;
    at += piece.size();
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

}  // namespace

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
  return ReplaceBraces(sql, [&](const CString& contents) -> std::optional<CString> {
    const std::optional<SqlParameter> wanted = ParseParameter(contents);
    const SqlParameter* given = wanted ? FindByLabel(parameters, wanted->label) : nullptr;
    if (!given) return std::nullopt;
    const CString literal = given->value.IsEmpty() ? L"NULL" : VariantToSql(given->value);
    // After a minus, a bare negative number would begin a comment.
    return literal.starts_with(L'-') ? L"(" + literal + L")" : literal;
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
