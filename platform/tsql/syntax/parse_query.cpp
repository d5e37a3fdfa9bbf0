#include "platform/tsql/syntax/parser.h"

namespace tsql::syntax {
namespace {

using Kind = Expression::Kind;

constexpr std::size_t kMaxCommonTables = 16;

template <class T>
std::shared_ptr<const T> Shared(T node) {
  return std::make_shared<const T>(std::move(node));
}

}  // namespace

void Parser::CommonTables() {
  if (!Accept("WITH")) return;
  do {
    if (common_tables_.size() == kMaxCommonTables) Unsupported();
    const auto [entry, added] = common_tables_.emplace(Identifier(), Source());
    if (!added) Reject(L"powtórzona nazwa");
    if (At("(")) entry->second.column_names = IdentifierList();
    Expect("AS");
    entry->second.query = Parenthesized(&Parser::WholeQuery);
  } while (Accept(","));
}

QueryPtr Parser::QueryExpression(bool is_statement) {
  const Nesting nesting(*this);
  Query query = SetOperation(is_statement, false);
  if (Accept("ORDER", "BY")) {
    if (!query.order.empty()) Unsupported();
    do {
      // A bare number is the position of a column.
      const bool position = Peek().kind == TokenKind::kLiteral && !AtAny({"+", "-", "*", "/", "%"}, 1);
      if (position && Peek().slot != kNoSlot) {
        batch_.pinned_slots.push_back(Peek().slot);
        items_[at_].slot = kNoSlot;
      }
      query.order.push_back(OrderItem());
    } while (Accept(","));
  }
  if (AtAny({"FOR", "OFFSET"})) Unsupported();
  if (Accept("OPTION")) SkipParentheses();
  return Shared(std::move(query));
}

// INTERSECT binds tighter than UNION and EXCEPT.
Query Parser::SetOperation(bool is_statement, bool intersections) {
  const auto operand = [&](bool first) {
    return intersections ? QueryTerm(is_statement && first) : SetOperation(is_statement && first, true);
  };
  const auto next_operator = [&]() -> std::optional<SetOperator> {
    if (intersections) return Accept("INTERSECT") ? std::optional(SetOperator::kIntersect) : std::nullopt;
    if (Accept("UNION")) return Accept("ALL") ? SetOperator::kUnionAll : SetOperator::kUnion;
    return Accept("EXCEPT") ? std::optional(SetOperator::kExcept) : std::nullopt;
  };
  Query first = operand(true);
  std::optional<SetOperator> set_operator = next_operator();
  if (!set_operator) return first;
  if (!first.items.empty() && first.items[0].slot != kNoSlot) Unsupported();

  Query compound{.into = first.into, .operands = {Shared(std::move(first))}};
  for (; set_operator; set_operator = next_operator()) {
    compound.operators.push_back(*set_operator);
    compound.operands.push_back(Shared(operand(false)));
  }
  return compound;
}

Query Parser::QueryTerm(bool is_statement) {
  if (At("(")) return *Parenthesized(&Parser::WholeQuery);
  Expect("SELECT");
  Query query;
  query.distinct = !Accept("ALL") && Accept("DISTINCT");
  query.top = Top();
  query.items = List(&Parser::SelectListItem);
  const auto assigned =
      std::ranges::count_if(query.items, [](const auto& item) { return item.slot != kNoSlot; });
  if (assigned && (!is_statement || assigned != std::ssize(query.items) || At("INTO"))) {
    Reject(L"nie można łączyć przypisywania zmiennych z pobieraniem danych");
  }
  if (is_statement && Accept("INTO")) query.into = ObjectName();
  if (Accept("FROM")) query.from = From();
  if (Accept("WHERE")) query.where = Condition();
  if (Accept("GROUP", "BY")) query.group_by = List(&Parser::Scalar);
  if (Accept("HAVING")) query.having = Condition();
  return query;
}

ExpressionPtr Parser::Top() {
  if (!Accept("TOP")) return nullptr;
  if (At("-")) Reject();
  ExpressionPtr count = At("(") ? Parenthesized(&Parser::Scalar) : nullptr;
  if (!count) {
    // Without brackets, only a number of rows that a bigint holds.
    Literal literal = PinnedLiteral();
    if (!IsInteger(literal.type)) Reject(L"liczba wierszy w klauzuli TOP musi być liczbą całkowitą");
    count = Constant(std::move(literal.value), kBigIntType);
  }
  if (At("PERCENT") && count->value == Value(100) && Accept("PERCENT")) return nullptr;
  if (At("PERCENT") || (At("WITH") && At("TIES", 1))) Unsupported();
  return count;
}

SelectItem Parser::SelectListItem() {
  if (Accept("*")) return {};
  if (AtVariable() && AtAny({"=", "+=", "-=", "*=", "/="}, 1)) {
    const int slot = VariableSlot();
    return {.value = AssignedValue(Make({.kind = Kind::kVariable, .slot = slot})), .slot = slot};
  }
  if ((AtIdentifier() || AtTextLiteral()) && At("=", 1)) {
    const CString alias = Alias();
    Expect("=");
    return {Scalar(), alias};
  }
  const ExpressionPtr value = Scalar();
  if (value->kind == Kind::kColumn && Accept(".", "*")) return {.alias = value->name};
  return {value, Accept("AS") || AtIdentifier() || AtTextLiteral() ? Alias() : CString()};
}

CString Parser::Alias() { return AtTextLiteral() ? PinnedLiteral().value.text() : Identifier(); }

Ordering Parser::OrderItem() {
  ExpressionPtr key = Scalar();
  return {std::move(key), !Accept("ASC") && Accept("DESC")};
}

SourcePtr Parser::From() {
  SourcePtr source = JoinedSource();
  for (Nesting nesting(*this); Accept(","); nesting.Deepen()) {
    source = Shared(Source{.left = source, .right = JoinedSource()});
  }
  return source;
}

SourcePtr Parser::JoinedSource() {
  Nesting nesting(*this);
  SourcePtr source = SingleSource();
  while (const std::optional<JoinKind> kind = JoinKeyword()) {
    nesting.Deepen();
    Source join{.join = *kind, .left = source};
    if (*kind == JoinKind::kCross) {
      join.right = SingleSource();
    } else {
      // In `a JOIN b JOIN c ON x ON y` the right side is a join itself.
      join.right = JoinedSource();
      Expect("ON");
      join.on = Condition();
    }
    source = Shared(std::move(join));
  }
  return source;
}

std::optional<JoinKind> Parser::JoinKeyword() {
  if (At("APPLY", 1)) Unsupported();
  if (Accept("CROSS", "JOIN")) return JoinKind::kCross;
  if (Accept("JOIN") || Accept("INNER", "JOIN")) return JoinKind::kInner;
  if (!AtAny({"LEFT", "RIGHT", "FULL"})) return std::nullopt;
  const JoinKind kind = At("LEFT") ? JoinKind::kLeft : At("RIGHT") ? JoinKind::kRight : JoinKind::kFull;
  Take();
  Accept("OUTER");
  Expect("JOIN");
  return kind;
}

bool Parser::AtDerivedTable() const {
  std::size_t leading = 0;
  while (At("(", leading)) ++leading;
  if (!At("SELECT", leading)) return false;
  // In a join, one of the inner leading brackets is followed by an alias.
  for (std::size_t ahead = leading, open = leading; leading > 1 && Peek(ahead).kind != TokenKind::kEnd;
       ++ahead) {
    open += At("(", ahead) - At(")", ahead);
    if (open == leading - 1 && !AtAny({")", "UNION", "EXCEPT", "INTERSECT", "ORDER"}, ahead + 1))
      return false;
    leading = std::min(leading, open);
  }
  return true;
}

SourcePtr Parser::SingleSource() {
  Source source;
  if (At("(")) {
    if (!AtDerivedTable()) return Parenthesized(&Parser::JoinedSource);
    source.query = Parenthesized(&Parser::WholeQuery);
    Accept("AS");
    source.alias = Identifier();
    if (At("(") && !At("SELECT", 1)) source.column_names = IdentifierList();
    return Shared(std::move(source));
  }
  // `::name(...)` is the old spelling of a call of a system table function.
  const bool system_call = At(":") && At(":", 1);
  at_ += system_call ? 2 : 0;
  const bool qualified = At(".", 1);
  source.name = TableName();
  if (const auto common = common_tables_.find(source.name.object);
      common != common_tables_.end() && !qualified) {
    if (!common->second.query) Reject(L"zapytania rekurencyjne nie są obsługiwane");
    source = common->second;
    source.alias = common->first;
  }
  SkipHints();
  if (At("(") && !source.query) source.arguments = CallArguments();
  if (system_call && !source.arguments) Reject();
  if (Accept("AS") || AtIdentifier()) source.alias = Identifier();
  SkipHints();
  return Shared(std::move(source));
}

void Parser::SkipHints() {
  const bool bare = At("(") && AtAny({"NOLOCK", "UPDLOCK", "ROWLOCK", "HOLDLOCK", "TABLOCK", "TABLOCKX"}, 1);
  if (bare || (At("(", 1) && Accept("WITH"))) SkipParentheses();
}

Insert Parser::InsertStatement() {
  Accept("INTO");
  Insert insert{TableName()};
  SkipHints();
  if (At("(") && !At("SELECT", 1)) insert.columns = IdentifierList();
  if (AtAny({"OUTPUT", "EXEC", "EXECUTE"})) Unsupported();
  if (insert.columns.empty() && Accept("DEFAULT", "VALUES")) {
    insert.rows.emplace_back();
  } else if (Accept("VALUES")) {
    do insert.rows.push_back(ParenthesizedList(&Parser::ScalarOrDefault));
    while (Accept(","));
  } else {
    insert.query = WholeQuery();
  }
  return insert;
}

Modify Parser::ModifyStatement(bool is_update) {
  Modify modify{.top = Top()};
  if (!is_update) Accept("FROM");
  modify.target = TableName();
  if (common_tables_.contains(modify.target.object)) Unsupported();
  SkipHints();
  if (is_update) {
    Expect("SET");
    do {
      if (AtVariable()) Unsupported();
      const ExpressionPtr column = ColumnOrUserFunction();
      if (column->kind != Kind::kColumn) Reject();
      modify.columns.push_back(column->name);
      modify.values.push_back(Accept("=", "DEFAULT") ? nullptr : AssignedValue(column));
    } while (Accept(","));
  }
  if (At("OUTPUT")) Unsupported();
  if (Accept("FROM")) modify.from = From();
  if (Accept("WHERE")) modify.where = Condition();
  if (Accept("OPTION")) SkipParentheses();
  return modify;
}

}  // namespace tsql::syntax
