#include "platform/sqlite/sql_writer.h"

#include <charconv>

#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "platform/sqlite/functions.h"
#include "platform/sqlite/rewrite.h"
#include "platform/tsql/binding/typing.h"

namespace sqlite {
namespace {

using plan::Expression;
using plan::ExpressionPtr;
using tsql::JoinKind;
using Kind = Expression::Kind;

constexpr std::size_t kMaxLength = 32 << 20;

std::string Blob(std::string_view bytes) {
  std::string literal = "x'";
  for (const unsigned char byte : bytes) {
    for (const int digit : {byte / 16, byte % 16}) literal += "0123456789ABCDEF"[digit];
  }
  return literal + "'";
}

std::string Literal(const tsql::Value& value) {
  if (value.is_null()) return "NULL";
  if (value.is_integer()) return std::to_string(value.integer());
  if (value.is_real()) {
    char digits[32];
    return {digits, std::to_chars(digits, std::end(digits), value.real(), std::chars_format::scientific).ptr};
  }
  if (!value.is_text()) return Blob(std::string(value.bytes().begin(), value.bytes().end()));
  if (value.text().find(L'\0') != CString::npos)
    return "CAST(" + Blob(base::ToGeneralizedUtf8(value.text())) + " AS TEXT)";
  return "'" + base::ToGeneralizedUtf8(base::Replace(value.text(), L"'", L"''")) + "'";
}

// Whether computing it may read a table.
bool Reads(const ExpressionPtr& expression) {
  return expression && Contains(*expression, [](const Expression& node) {
           return node.query || (node.call.function && node.call.function->name == L"$CALL");
         });
}

bool KeepsUnmatchedRight(const plan::Source& source) {
  return source.left && (source.join == JoinKind::kRight || source.join == JoinKind::kFull ||
                         KeepsUnmatchedRight(*source.left));
}

// Tables are t1, t2...; the items of a query are c0, c1...
class Writer {
 public:
  explicit Writer(bool mirrored) : mirrored_(mirrored) {}

  Translation Take() { return std::move(out_); }

  void Statement(const plan::Statement& statement) {
    if (statement.kind == plan::Statement::Kind::kSelect) return Query(*statement.query);
    out_.tables.insert(statement.table);
    if (statement.kind == plan::Statement::Kind::kInsert) return Insert(statement);
    Modify(statement);
  }

  // A text carries the collation with it, as every text column does.
  void Value(const Expression& expression) {
    Bare(expression);
    if (IsText(expression.type) && expression.kind != Kind::kColumn) Put(" COLLATE tsql");
  }

 private:
  template <class... Pieces>
  void Put(const Pieces&... pieces) {
    (PutOne(pieces), ...);
  }
  void PutOne(std::string_view text) {
    if ((out_.sql += text).size() > kMaxLength) plan::TooComplex();
  }
  void PutOne(int number) { PutOne(std::to_string(number)); }
  void PutOne(const ExpressionPtr& expression) { Value(*expression); }
  void PutOne(const plan::QueryPtr& query) { Query(*query); }

  void List(std::span<const ExpressionPtr> expressions, std::string_view separator,
            void (Writer::*write)(const Expression&) = &Writer::Bare) {
    for (const ExpressionPtr& expression : expressions) {
      if (&expression != expressions.data()) Put(separator);
      (this->*write)(*expression);
    }
  }

  void Enclosed(std::string_view head, std::span<const ExpressionPtr> operands, std::string_view separator) {
    Put(head, "(");
    List(operands, separator);
    Put(")");
  }

  void Bare(const Expression& node) {
    constexpr std::string_view kSigns[] = {"=", "<>", "<", "<=", ">", ">="};
    constexpr std::string_view kAggregates[] = {"count(", "sum(", "min(", "max("};
    const plan::Expressions& operands = node.operands;
    switch (node.kind) {
      case Kind::kConstant:
        return Put(Literal(node.value));
      case Kind::kVariable:
        out_.slots.insert(node.index);
        return Put("?", node.index + 1);
      case Kind::kColumn:
        if (node.source != 0) Put("t", node.source, ".");
        return node.column.empty() ? Put("c", node.index) : Put(Quoted(node.column));
      case Kind::kCall:
        return Enclosed('"' + FunctionName(node.call) + '"', operands, ",");
      case Kind::kConcatenate:
        return Concatenation(operands);
      case Kind::kCoalesce:
        return Enclosed("coalesce", operands, ",");
      case Kind::kCase:
        Put("CASE");
        for (std::size_t i = 1; i < operands.size(); i += 2)
          Put(" WHEN ", operands[i - 1], " THEN ", operands[i]);
        return Put(" ELSE ", operands.back(), " END");
      case Kind::kSubquery:
        if (node.query->single_row) return Put("(", node.query, ")");
        return Put("(SELECT tsql_single(c0) FROM (", node.query, "))");
      case Kind::kAggregate:
        return Put(kAggregates[static_cast<int>(node.aggregate)], node.distinct ? "DISTINCT " : "",
                   operands[0], ")");
      case Kind::kRowNumber:
        Put("row_number() OVER (", operands.empty() ? "" : "PARTITION BY ");
        List(operands, ",", &Writer::Key);
        OrderBy(node.order);
        return Put(")");
      case Kind::kCompare:
        return Put(operands[0], kSigns[static_cast<int>(node.comparison)], operands[1]);
      case Kind::kAnd:
      case Kind::kOr:
        return Logical(operands, node.kind == Kind::kAnd ? " AND " : " OR ");
      case Kind::kNot:
        return Negation(*operands[0]);
      case Kind::kIsNull:
        Bare(*operands[0]);
        return Put(" IS NULL");
      case Kind::kIn:
        Put(operands[0], " IN ");
        return node.query ? Put("(", node.query, ")") : Enclosed("", std::span(operands).subspan(1), ",");
      case Kind::kExists:
        if (const ExpressionPtr lookup = ExistsAsLookup(*node.query)) return Bare(*lookup);
        return Put("EXISTS(", node.query, ")");
    }
  }

  // SQLite limits the arguments of a function, so a long one joins the first ones first.
  void Concatenation(std::span<const ExpressionPtr> operands) {
    constexpr std::size_t kMostArguments = 100;
    if (operands.size() <= kMostArguments) return Enclosed("tsql_concat", operands, ",");
    Put("tsql_concat(");
    Concatenation(operands.first(operands.size() - kMostArguments + 1));
    Put(",");
    List(operands.last(kMostArguments - 1), ",");
    Put(")");
  }

  // SQLite limits the depth of a chain, so a long one is halved.
  void Logical(std::span<const ExpressionPtr> operands, std::string_view word) {
    constexpr std::size_t kLongestChain = 100;
    if (operands.size() <= kLongestChain) return Enclosed("", operands, word);
    Put("(");
    Logical(operands.first(operands.size() / 2), word);
    Put(word);
    Logical(operands.subspan(operands.size() / 2), word);
    Put(")");
  }

  void Negation(const Expression& condition) {
    // Only in this spelling does a filtered index know its own condition.
    const bool not_null = condition.kind == Kind::kIsNull;
    if (!not_null) Put("NOT ");
    Bare(not_null ? *condition.operands[0] : condition);
    if (not_null) Put(" IS NOT NULL");
  }

  // SQLite would take a number for the position of an item.
  void Key(const Expression& key) { key.kind == Kind::kConstant ? Put("NULL") : Value(key); }

  void OrderBy(const std::vector<plan::Ordering>& order) {
    for (const plan::Ordering& item : order) {
      Put(&item == order.data() ? " ORDER BY " : ",");
      item.key ? Key(*item.key) : Put(item.position + 1);
      if (item.descending) Put(" DESC");
    }
  }

  void Query(const plan::Query& query) {
    constexpr std::string_view kOperators[] = {" UNION ", " UNION ALL ", " EXCEPT ", " INTERSECT "};
    for (std::size_t i = 0; i < query.operands.size(); ++i) {
      const plan::QueryPtr& operand = query.operands[i];
      if (i > 0) Put(kOperators[static_cast<int>(query.operators[i - 1])]);
      const bool plain = operand->operands.empty() && operand->order.empty() && !operand->top;
      plain ? Put(operand) : Put("SELECT * FROM (", operand, ")");
    }
    if (query.operands.empty()) Put(query.distinct ? "SELECT DISTINCT " : "SELECT ");
    for (int i = 0; i < std::ssize(query.items); ++i) {
      if (i > 0) Put(",");
      Item(query, query.items[i]);
      Put(" AS c", i);
    }
    Clauses(query);
  }

  // Without GROUP BY, SQLite accepts HAVING only when the items have an aggregate.
  void Item(const plan::Query& query, const ExpressionPtr& item) {
    if (!query.having || !query.group_by.empty()) return Put(item);
    Put("CASE WHEN count(*)>=0 THEN ", item, " END", IsText(item->type) ? " COLLATE tsql" : "");
  }

  void Clauses(const plan::Query& query) {
    if (query.from) Put(" FROM ");
    if (query.from) Source(*query.from);
    if (query.where) Put(" WHERE ", query.where);
    if (!query.group_by.empty()) Put(" GROUP BY ");
    List(query.group_by, ",", &Writer::Key);
    if (query.having) Put(" HAVING ", query.having);
    OrderBy(query.order);
    if (!query.top) return;
    query.top->kind == Kind::kConstant ? Put(" LIMIT ", query.top) : Put(" LIMIT max(", query.top, ",0)");
  }

  void Source(const plan::Source& source) {
    if (source.left) return Join(source);
    if (source.query) return Put("(", source.query, ") AS t", source.id);
    out_.tables.insert(source.table);
    const bool mirror = mirrored_ && source.table->storage == plan::Storage::kShared;
    const std::string name = Quoted(mirror ? MirrorName(*source.table) : source.table->name);
    // Within brackets SQLite hides a table's row id, so the changed table passes it on as a column; no
    // column can have that name.
    const bool exposed = source.id == changed_ && bracketed_ > 0;
    exposed ? Put("(SELECT _rowid_ AS _rowid_,* FROM ", name, ")") : Put(name);
    Put(" AS t", source.id);
  }

  void Join(const plan::Source& join) {
    // A plain JOIN leaves the order of the tables to the planner, which CROSS JOIN would not.
    constexpr std::string_view kJoins[] = {" JOIN ", " JOIN ", " LEFT JOIN ", " RIGHT JOIN ", " FULL JOIN "};
    // The planner does far better with a left join than with a right one.
    const bool turned = join.join == JoinKind::kRight && !join.left->left;
    const plan::Source& right = turned ? *join.left : *join.right;
    Source(turned ? *join.right : *join.left);
    const bool enclosed = right.left && (join.on || KeepsUnmatchedRight(right));
    Put(kJoins[static_cast<int>(turned ? JoinKind::kLeft : join.join)], enclosed ? "(" : "");
    bracketed_ += enclosed;
    Source(right);
    bracketed_ -= enclosed;
    if (enclosed) Put(")");
    if (join.on) Put(" ON ", join.on);
  }

  // Given null for a key that is also the row's id, SQLite would make a value up.
  void Stored(const plan::Table& table, int index, const ExpressionPtr& value) {
    const plan::TableColumn& column = table.columns[index];
    if (!(column.key || column.identity) || !IsInteger(column.type)) return Bare(*value);
    Put("coalesce(", value, ",tsql_refuse_null(", Literal(table.name + L'.' + column.name), "))");
  }

  void Insert(const plan::Statement& insert) {
    const plan::Table& table = *insert.table;
    Put("INSERT INTO ", Quoted(table.name));
    if (insert.columns.empty()) return Put(" DEFAULT VALUES");
    for (const int& column : insert.columns) {
      Put(&column == insert.columns.data() ? "(" : ",", Quoted(table.columns[column].name));
    }
    const auto values = [&](const plan::Expressions& row) {
      for (std::size_t i = 0; i < row.size(); ++i) {
        if (i > 0) Put(",");
        Stored(table, insert.columns[i], row[i]);
      }
    };
    Put(insert.query ? ") SELECT " : ") VALUES ");
    if (insert.query) {
      values(insert.query->items);
      Clauses(*insert.query);
    }
    for (const plan::Expressions& row : insert.rows) {
      Put(&row == insert.rows.data() ? "(" : ",(");
      values(row);
      Put(")");
    }
  }

  // Unless it is simple, the statement first finds all its rows and values, and only then changes them.
  void Modify(const plan::Statement& modify) {
    const plan::Query& query = *modify.query;
    const std::string table = Quoted(modify.table->name);
    const bool update = modify.kind == plan::Statement::Kind::kUpdate;
    const bool simple =
        query.from->table && !query.top && !Reads(query.where) && std::ranges::none_of(query.items, Reads);
    Put(update ? "UPDATE " : "DELETE FROM ", table);
    if (simple) Put(" AS t", modify.target);
    for (int i = 0; i < std::ssize(modify.columns); ++i) {
      Put(i == 0 ? " SET " : ",", Quoted(modify.table->columns[modify.columns[i]].name), "=");
      simple ? Stored(*modify.table, modify.columns[i], query.items[i]) : Put("\"found rows\".c", i);
    }
    if (simple) return query.where ? Put(" WHERE ", query.where) : void();

    changed_ = modify.target;
    Put(update ? " FROM" : " WHERE _rowid_ IN", " (SELECT t", modify.target, "._rowid_ AS id");
    for (int i = 0; i < std::ssize(query.items); ++i) {
      Put(",");
      Stored(*modify.table, modify.columns[i], query.items[i]);
      Put(" AS c", i);
    }
    Clauses(query);
    Put(")");
    if (update) Put(" AS \"found rows\" WHERE ", table, "._rowid_=\"found rows\".id");
  }

  const bool mirrored_;
  // The source whose rows a change finds by their ids, and how many brackets enclose what is written.
  int changed_ = 0;
  int bracketed_ = 0;
  Translation out_;
};

}  // namespace

std::string Quoted(TextView name) { return '"' + base::ToUtf8(base::Replace(name, L"\"", L"\"\"")) + '"'; }

CString MirrorName(const plan::Table& table) {
  return L"mirror:" + table.name + L':' + std::to_wstring(table.columns.size());
}

Translation Translate(const plan::Statement& statement, bool mirrored) {
  Writer writer(mirrored);
  writer.Statement(statement);
  return writer.Take();
}

std::string Translate(const plan::Expression& expression) {
  Writer writer(false);
  writer.Value(expression);
  return writer.Take().sql;
}

}  // namespace sqlite
