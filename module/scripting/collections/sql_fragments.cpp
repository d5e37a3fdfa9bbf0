#include "module/scripting/collections/sql_fragments.h"

#include "platform/base/format.h"
#include "platform/com/error.h"
#include "platform/tsql/syntax/lexer.h"
#include "platform/tsql/syntax/parse.h"

namespace {

// Whether `piece` opens every bracket that it closes, and closes every one that it opens, so that it cannot
// close the bracket around it.
bool BracketsBalance(TextView piece) {
  tsql::Lexer lexer(piece);
  int depth = 0;
  for (tsql::Token token = lexer.Next(); token.kind != tsql::TokenKind::kEnd; token = lexer.Next()) {
    if (token.kind != tsql::TokenKind::kSymbol) continue;
    if (token.text == L";") return false;
    depth += token.text == L"(" ? 1 : token.text == L")" ? -1 : 0;
    if (depth < 0) return false;
  }
  return depth == 0;
}

// Whether `probe` parses as one SELECT of one query, whose parts `holds` accepts.
template <class Holds>
bool IsOneQuery(const CString& probe, const Holds& holds) {
  const tsql::syntax::Batch batch = tsql::ParseBatch(probe);
  if (batch.routine || batch.statements.size() != 1) return false;
  const auto* select = std::get_if<tsql::syntax::Select>(&batch.statements[0].node);
  return select && select->query && select->query->operands.empty() && holds(*select->query);
}

template <class Check>
void Require(TextView piece, TextView refusal, const Check& check) {
  bool sound = false;
  try {
    sound = BracketsBalance(piece) && check();
  } catch (const _com_error&) {
  }
  if (!sound) throw _com_error(E_INVALIDARG, base::Format(refusal, piece));
}

}  // namespace

void RequireCondition(TextView filter) {
  Require(filter, L"Filtr kolekcji musi być jednym warunkiem SQL, a „%ls” nim nie jest.", [&] {
    return IsOneQuery(L"SELECT 1 AS x FROM t WHERE (" + CString(filter) + L"\n)",
                      [](const tsql::syntax::Query& query) {
                        return query.where && query.order.empty() && query.group_by.empty() && !query.having;
                      });
  });
}

void RequireOrderList(TextView order) {
  Require(order, L"Porządek kolekcji musi być listą kolumn SQL, a „%ls” nią nie jest.", [&] {
    return IsOneQuery(L"SELECT 1 AS x FROM t ORDER BY " + CString(order) + L"\n",
                      [](const tsql::syntax::Query& query) { return !query.where && !query.order.empty(); });
  });
}
