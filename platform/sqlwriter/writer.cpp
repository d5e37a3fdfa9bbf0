#include "platform/sqlwriter/writer.h"

#include "platform/base/scope_exit.h"
#include "platform/sqlwriter/order_keys.h"
#include "platform/tsql/binding/typing.h"

namespace sqlwriter {
namespace {

using plan::Expression;
using plan::ExpressionPtr;
using tsql::JoinKind;
using Kind = Expression::Kind;

constexpr std::size_t kMaxLength = 32 << 20;

bool KeepsUnmatchedRight(const plan::Source& source) {
  return source.left && (source.join == JoinKind::kRight || source.join == JoinKind::kFull ||
                         KeepsUnmatchedRight(*source.left));
}

}  // namespace

void Writer::Statement(const plan::Statement& statement) {
  if (statement.kind == plan::Statement::Kind::kSelect) return Query(*statement.query);
  tables_.insert(statement.table);
  if (statement.kind == plan::Statement::Kind::kInsert) return Insert(statement);
  Modify(statement);
}

void Writer::PutOne(std::string_view text) {
  if ((sql_ += text).size() > kMaxLength) plan::TooComplex();
}

void Writer::List(std::span<const ExpressionPtr> expressions, std::string_view separator, Write write) {
  for (const ExpressionPtr& expression : expressions) {
    if (&expression != expressions.data()) Put(separator);
    (this->*write)(*expression);
  }
}

void Writer::Enclosed(std::string_view head, std::span<const ExpressionPtr> operands,
                      std::string_view separator, Write write) {
  Put(head, "(");
  List(operands, separator, write);
  Put(")");
}

void Writer::Bare(const Expression& node) {
  if (++depth_ > spelling_.deepest) plan::TooComplex();
  const base::ScopeExit leave([this] { --depth_; });
  constexpr std::string_view kSigns[] = {"=", "<>", "<", "<=", ">", ">="};
  const plan::Expressions& operands = node.operands;
  switch (node.kind) {
    case Kind::kConstant:
      return Constant(node);
    case Kind::kVariable:
      return Variable(node);
    case Kind::kColumn:
      if (node.source != 0) Put("t", node.source, ".");
      return node.column.empty() ? Put("c", node.index) : Put(Quoted(node.column));
    case Kind::kCall:
      return Call(node);
    case Kind::kConcatenate:
      return Concatenation(operands);
    case Kind::kCoalesce:
      return Enclosed("coalesce", operands, ",");
    case Kind::kCase:
      Put("CASE");
      for (std::size_t i = 1; i < operands.size(); i += 2) {
        Put(" WHEN ");
        Condition(*operands[i - 1]);
        Put(" THEN ", operands[i]);
      }
      return Put(" ELSE ", operands.back(), " END");
    case Kind::kSubquery:
      return Subquery(node);
    case Kind::kAggregate:
      return Aggregate(node);
    case Kind::kRowNumber: {
      // A position means nothing in a window.
      const plan::Expressions* const items = std::exchange(items_, nullptr);
      Put("row_number() OVER (", operands.empty() ? "" : "PARTITION BY ");
      List(operands, ",", &Writer::Key);
      OrderBy(node.order);
      items_ = items;
      return Put(")");
    }
    case Kind::kCompare:
      Open();
      Put(operands[0], kSigns[static_cast<int>(node.comparison)], operands[1]);
      return Close();
    case Kind::kAnd:
    case Kind::kOr:
      return Logical(operands, node.kind == Kind::kAnd ? " AND " : " OR ");
    case Kind::kNot:
      return Negation(*operands[0]);
    case Kind::kIsNull:
      Open();
      Operand(*operands[0]);
      Put(" IS NULL");
      return Close();
    case Kind::kIn:
      Open();
      Put(operands[0], " IN ");
      node.query ? Put("(", node.query, ")") : Enclosed("", std::span(operands).subspan(1), ",");
      return Close();
    case Kind::kExists:
      return Exists(node);
  }
}

void Writer::Aggregate(const Expression& aggregate) {
  constexpr std::string_view kAggregates[] = {"count(", "sum(", "min(", "max("};
  Put(kAggregates[static_cast<int>(aggregate.aggregate)], aggregate.distinct ? "DISTINCT " : "",
      aggregate.operands[0], ")");
}

// Engines limit the arguments of a function, so a long one joins the first ones first.
void Writer::Concatenation(std::span<const ExpressionPtr> operands) {
  constexpr std::size_t kMostArguments = 100;
  Put("tsql_concat(");
  if (operands.size() > kMostArguments) {
    Concatenation(operands.first(operands.size() - kMostArguments + 1));
    operands = operands.last(kMostArguments - 1);
    Put(",");
  }
  List(operands, ",", &Writer::Concatenated);
  Put(")");
}

void Writer::Logical(std::span<const ExpressionPtr> operands, std::string_view word) {
  if (operands.size() <= spelling_.longest_chain) return Enclosed("", operands, word, &Writer::Condition);
  Put("(");
  Logical(operands.first(operands.size() / 2), word);
  Put(word);
  Logical(operands.subspan(operands.size() / 2), word);
  Put(")");
}

void Writer::Negation(const Expression& condition) {
  // Only in this spelling does a filtered index know its own condition.
  const bool not_null = condition.kind == Kind::kIsNull;
  Open();
  if (not_null) {
    Operand(*condition.operands[0]);
    Put(" IS NOT NULL");
  } else {
    Put("NOT ");
    Condition(condition);
  }
  Close();
}

void Writer::Key(const Expression& key) {
  key.kind == Kind::kConstant ? Put(spelling_.constant_key) : Value(key);
}

void Writer::OrderBy(const std::vector<plan::Ordering>& order, const plan::Query* query) {
  bool first = true;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const plan::Ordering& item = order[i];
    const Expression* const key = query ? KeyOf(*query, item) : nullptr;
    const plan::TableColumn* const column = key ? WholeColumn(*query, *key) : nullptr;
    // A key whose row those before it decide orders nothing more.
    if (column && DecidesRowOf(*query, std::span(order).first(i), *key)) continue;
    Put(std::exchange(first, false) ? " ORDER BY " : ",");
    item.key ? ClauseKey(*item.key) : Put(item.position + 1);
    const bool never_null = column && !column->nullable;
    Put(item.descending ? (never_null ? spelling_.descending_never_null : spelling_.descending)
                        : (never_null ? spelling_.ascending_never_null : spelling_.ascending));
  }
}

void Writer::Query(const plan::Query& query) {
  constexpr std::string_view kOperators[] = {" UNION ", " UNION ALL ", " EXCEPT ", " INTERSECT "};
  for (std::size_t i = 0; i < query.operands.size(); ++i) {
    if (i > 0) Put(kOperators[static_cast<int>(query.operators[i - 1])]);
    SetOperand(*query.operands[i]);
  }
  if (query.operands.empty()) Put(query.distinct ? "SELECT DISTINCT " : "SELECT ");
  for (int i = 0; i < std::ssize(query.items); ++i) {
    if (i > 0) Put(",");
    Item(query, *query.items[i]);
    Put(" AS c", i);
  }
  Clauses(query);
}

void Writer::Clauses(const plan::Query& query, int offset) {
  const plan::Expressions* const outer_items = std::exchange(items_, &query.items);
  const int outer_offset = std::exchange(items_offset_, offset);
  if (query.from) Put(" FROM ");
  if (query.from) Source(*query.from);
  if (query.where) Put(" WHERE ");
  if (query.where) Condition(*query.where);
  if (!query.group_by.empty()) Put(" GROUP BY ");
  List(query.group_by, ",", &Writer::ClauseKey);
  if (query.having) Put(" HAVING ");
  if (query.having) Condition(*query.having);
  OrderBy(query.order, &query);
  items_ = outer_items;
  items_offset_ = outer_offset;
  if (!query.top) return;
  query.top->kind == Kind::kConstant ? Put(" LIMIT ", query.top)
                                     : Put(" LIMIT ", spelling_.greatest, "(", query.top, ",0)");
}

void Writer::Source(const plan::Source& source) {
  if (source.left) return Join(source);
  if (source.query) return Put("(", source.query, ") AS t", source.id);
  tables_.insert(source.table);
  Table(source);
  Put(" AS t", source.id);
}

void Writer::Join(const plan::Source& join) {
  constexpr std::string_view kJoins[] = {" JOIN ", " JOIN ", " LEFT JOIN ", " RIGHT JOIN ", " FULL JOIN "};
  const bool turned = spelling_.turns_right_joins && join.join == JoinKind::kRight && !join.left->left;
  const plan::Source& right = turned ? *join.left : *join.right;
  Source(turned ? *join.right : *join.left);
  const bool enclosed = right.left && (join.on || KeepsUnmatchedRight(right));
  const bool unconditioned = !join.on && !spelling_.unconditioned_join.empty();
  Put(unconditioned ? spelling_.unconditioned_join
                    : kJoins[static_cast<int>(turned ? JoinKind::kLeft : join.join)],
      enclosed ? "(" : "");
  bracketed_ += enclosed;
  Source(right);
  bracketed_ -= enclosed;
  if (enclosed) Put(")");
  if (!join.on) return;
  Put(" ON ");
  Condition(*join.on);
}

void Writer::StoredList(const plan::Table& table, const std::vector<int>& columns,
                        const plan::Expressions& values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) Put(",");
    Stored(table, columns[i], *values[i]);
  }
}

void Writer::Insert(const plan::Statement& insert) {
  const plan::Table& table = *insert.table;
  Put("INSERT INTO ", Quoted(table.name));
  if (insert.columns.empty()) {
    Put(" DEFAULT VALUES");
  } else {
    for (const int& column : insert.columns) {
      Put(&column == insert.columns.data() ? "(" : ",", Quoted(table.columns[column].name));
    }
    Put(insert.query ? ") SELECT " : ") VALUES ");
    if (insert.query) {
      StoredList(table, insert.columns, insert.query->items);
      Clauses(*insert.query);
    }
    for (const plan::Expressions& row : insert.rows) {
      Put(&row == insert.rows.data() ? "(" : ",(");
      StoredList(table, insert.columns, row);
      Put(")");
    }
  }
  Inserted(table);
}

// Unless it is simple, the statement first finds all its rows and values, and only then changes them, finding
// the rows of its table by their ids.
void Writer::Modify(const plan::Statement& modify) {
  const plan::Query& query = *modify.query;
  const std::string table = Quoted(modify.table->name);
  const bool update = modify.kind == plan::Statement::Kind::kUpdate;
  const bool simple = query.from->table && !query.top && ChangesInPlace(modify);
  Put(update ? "UPDATE " : "DELETE FROM ", table);
  if (simple) Put(" AS t", modify.target);
  for (int i = 0; i < std::ssize(modify.columns); ++i) {
    Put(i == 0 ? " SET " : ",", Quoted(modify.table->columns[modify.columns[i]].name), "=");
    simple ? Stored(*modify.table, modify.columns[i], *query.items[i]) : Put("\"found rows\".c", i);
  }
  if (simple) {
    if (query.where) Put(" WHERE ");
    if (query.where) Condition(*query.where);
    return;
  }
  changed_ = modify.target;
  const std::string_view id = spelling_.row_id;
  Put(update ? " FROM" : " WHERE ", update ? "" : id, update ? "" : " IN");
  Put(" (SELECT t", modify.target, ".", id, " AS id");
  for (int i = 0; i < std::ssize(query.items); ++i) {
    Put(",");
    Stored(*modify.table, modify.columns[i], *query.items[i]);
    Put(" AS c", i);
  }
  // The id comes before the items.
  Clauses(query, 1);
  Put(")");
  if (update) Put(" AS \"found rows\" WHERE ", table, ".", id, "=\"found rows\".id");
}

}  // namespace sqlwriter
