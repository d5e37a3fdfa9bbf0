#include "platform/postgresql/sql_writer.h"

#include <charconv>
#include <map>

#include "platform/base/encoding.h"
#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/tsql/binding/typing.h"
#include "platform/tsql/values/call_name.h"
#include "platform/tsql/values/failure.h"

namespace postgresql {
namespace {

using plan::Expression;
using plan::ExpressionPtr;
using tsql::JoinKind;
using Kind = Expression::Kind;

constexpr std::size_t kMaxLength = 32 << 20;
// The embedded engine's parser takes no deeper expression, and the same statements run on both.
constexpr int kMaxDepth = 100;

bool IsCondition(const Expression& node) {
  switch (node.kind) {
    case Kind::kCompare:
    case Kind::kAnd:
    case Kind::kOr:
    case Kind::kNot:
    case Kind::kIsNull:
    case Kind::kIn:
    case Kind::kExists:
      return true;
    default:
      return false;
  }
}

// What only the session knows: its facts, its catalogue and its user functions.
bool AsksSession(const tsql::Function& function) {
  static const std::set<TextView> kNames = {L"$CALL", L"OBJECT_ID", L"SCOPE_IDENTITY", L"ERROR_MESSAGE",
                                            L"DB_NAME"};
  const std::span<const tsql::Function> catalog = tsql::CatalogFunctions();
  return function.name.starts_with(L"@@") || kNames.contains(function.name) ||
         (&function >= catalog.data() && &function < catalog.data() + catalog.size());
}

// Whether the layer can compute it before the statement runs.
bool IsConstant(const Expression& node) {
  if (node.kind == Kind::kConstant || node.kind == Kind::kVariable) return true;
  return node.kind == Kind::kCall && std::ranges::all_of(node.operands, [](const ExpressionPtr& operand) {
           return IsConstant(*operand);
         });
}

std::string TextLiteral(TextView text) { return "'" + ServerText(base::Replace(text, L"'", L"''")) + "'"; }

std::string Literal(const tsql::Value& value, const tsql::Type& type) {
  const std::string cast = "::" + std::string(SqlType(type));
  if (value.is_null()) return "NULL" + cast;
  if (value.is_integer()) return "(" + std::to_string(value.integer()) + ")" + cast;
  if (value.is_real()) {
    char digits[32];
    const char* const end = std::to_chars(digits, std::end(digits), value.real()).ptr;
    return "'" + std::string(digits, static_cast<std::size_t>(end - digits)) + "'" + cast;
  }
  if (value.is_text()) return TextLiteral(value.text()) + cast;
  std::string literal = "'\\x";
  for (const std::uint8_t byte : value.bytes()) {
    for (const int digit : {byte / 16, byte % 16}) literal += "0123456789ABCDEF"[digit];
  }
  return literal + "'" + cast;
}

std::string CallFunction(const tsql::Call& call) {
  const std::string_view family = call.function->varies ? "tsql_vary_" : "tsql_call_";
  const tsql::Type& type = call.result;
  const std::string_view returns = IsText(type)     ? "text"
                                   : IsBinary(type) ? "bytes"
                                   : IsFloat(type)  ? "real"
                                                    : "int";
  return std::string(family).append(returns);
}

bool KeepsUnmatchedRight(const plan::Source& source) {
  return source.left && (source.join == JoinKind::kRight || source.join == JoinKind::kFull ||
                         KeepsUnmatchedRight(*source.left));
}

// Tables are t1, t2...; the items of a query are c0, c1...
class Writer {
 public:
  Translation Take() { return std::move(out_); }

  void Statement(const plan::Statement& statement) {
    if (statement.kind == plan::Statement::Kind::kSelect) return Query(*statement.query);
    out_.tables.insert(statement.table);
    if (statement.kind == plan::Statement::Kind::kInsert) return Insert(statement);
    Modify(statement);
  }

  void Value(const Expression& node) {
    if (!IsCondition(node)) return Bare(node);
    Put("(");
    Condition(node);
    Put(")::int::bigint");
  }

  void Condition(const Expression& node) {
    if (IsCondition(node)) return Bare(node);
    Put("(");
    Bare(node);
    Put("<>0)");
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
  void PutOne(const Expression& expression) { Value(expression); }
  void PutOne(const plan::QueryPtr& query) { Query(*query); }

  void List(std::span<const ExpressionPtr> expressions, std::string_view separator,
            void (Writer::*write)(const Expression&) = &Writer::Value) {
    for (const ExpressionPtr& expression : expressions) {
      if (&expression != expressions.data()) Put(separator);
      (this->*write)(*expression);
    }
  }

  void Enclosed(std::string_view head, std::span<const ExpressionPtr> operands, std::string_view separator,
                void (Writer::*write)(const Expression&) = &Writer::Value) {
    Put(head, "(");
    List(operands, separator, write);
    Put(")");
  }

  void Parameter(Translation::Parameter parameter, const tsql::Type& type) {
    if (shaping_) return Put("$?");
    const auto known = parameter.slot >= 0 ? numbers_.find(parameter.slot) : numbers_.end();
    int number = known != numbers_.end() ? known->second : 0;
    if (number == 0) {
      out_.parameters.push_back(parameter);
      number = static_cast<int>(out_.parameters.size());
      if (parameter.slot >= 0) numbers_[parameter.slot] = number;
    }
    Put("$", number, "::", SqlType(type));
  }

  void Call(const Expression& node) {
    if (!AsksSession(*node.call.function)) {
      Put(CallFunction(node.call), "(", TextLiteral(base::FromUtf8(tsql::CallName(node.call))));
      for (const ExpressionPtr& operand : node.operands) Put(",", operand);
      return Put(")");
    }
    if (!IsConstant(node)) {
      const bool user = node.call.function->name == L"$CALL" && !node.operands.empty() &&
                        node.operands[0]->kind == Kind::kConstant && node.operands[0]->value.is_text();
      tsql::Refuse(L"Funkcji %ls nie można wyliczyć dla wierszy na serwerze bazy danych.",
                   user ? node.operands[0]->value.text() : CString(node.call.function->name));
    }
    Parameter({.call = std::make_shared<const Expression>(node)}, node.type);
  }

  // The server limits the arguments of a function, so a long one joins the first ones first.
  void Concatenation(std::span<const ExpressionPtr> operands) {
    constexpr std::size_t kMostArguments = 100;
    Put("tsql_concat(");
    if (operands.size() > kMostArguments) {
      Concatenation(operands.first(operands.size() - kMostArguments + 1));
      operands = operands.last(kMostArguments - 1);
      Put(",");
    }
    List(operands, ",", &Writer::Text);
    Put(")");
  }
  void Text(const Expression& text) { Put(text, "::tsql_text"); }

  void Bare(const Expression& node) {
    if (++depth_ > kMaxDepth) plan::TooComplex();
    const base::ScopeExit leave([this] { --depth_; });
    constexpr std::string_view kSigns[] = {"=", "<>", "<", "<=", ">", ">="};
    constexpr std::string_view kAggregates[] = {"count(", "sum(", "min(", "max("};
    const plan::Expressions& operands = node.operands;
    switch (node.kind) {
      case Kind::kConstant:
        return Put(Literal(node.value, node.type));
      case Kind::kVariable:
        return Parameter({.slot = node.index}, node.type);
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
        return Put("(", node.query, ")");
      case Kind::kAggregate: {
        const bool sum = node.aggregate == plan::Aggregate::kSum;
        Put(sum ? "(" : "", kAggregates[static_cast<int>(node.aggregate)], node.distinct ? "DISTINCT " : "",
            operands[0], ")");
        // The server sums integers as numeric.
        return sum ? Put(")::", SqlType(node.type)) : void();
      }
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
        return Put("(", operands[0], kSigns[static_cast<int>(node.comparison)], operands[1], ")");
      case Kind::kAnd:
      case Kind::kOr:
        return Enclosed("", operands, node.kind == Kind::kAnd ? " AND " : " OR ", &Writer::Condition);
      case Kind::kNot:
        if (operands[0]->kind == Kind::kIsNull) return Put("(", operands[0]->operands[0], " IS NOT NULL)");
        Put("(NOT ");
        Condition(*operands[0]);
        return Put(")");
      case Kind::kIsNull:
        return Put("(", operands[0], " IS NULL)");
      case Kind::kIn:
        Put("(", operands[0], " IN ");
        node.query ? Put("(", node.query, ")") : Enclosed("", std::span(operands).subspan(1), ",");
        return Put(")");
      case Kind::kExists:
        return Put("EXISTS(", node.query, ")");
    }
  }

  // The server would take a number for the position of an item, and a constant means nothing there.
  void Key(const Expression& key) { key.kind == Kind::kConstant ? Put("NULL::bigint") : Value(key); }

  // The expression as it is written, whatever the values of its parameters.
  static std::string Shape(const Expression& expression) {
    Writer writer;
    writer.shaping_ = true;
    writer.Value(expression);
    return writer.out_.sql;
  }

  // A key of a group or an order that is an item of the query is written as the item's position: the
  // literals that the layer lifts out of a statement are parameters of their own, which the server would
  // not take for the same expression.
  void ItemOrKey(const Expression& key) {
    if (items_ && key.kind != Kind::kConstant && key.kind != Kind::kColumn) {
      const std::string shape = Shape(key);
      for (std::size_t i = 0; i < items_->size(); ++i) {
        if (Shape(*(*items_)[i]) == shape) return Put(static_cast<int>(i) + items_offset_ + 1);
      }
    }
    Key(key);
  }

  // Nulls come first, as in the layer's order.
  void OrderBy(const std::vector<plan::Ordering>& order) {
    for (const plan::Ordering& item : order) {
      Put(&item == order.data() ? " ORDER BY " : ",");
      item.key ? ItemOrKey(*item.key) : Put(item.position + 1);
      Put(item.descending ? " DESC NULLS LAST" : " NULLS FIRST");
    }
  }

  void Query(const plan::Query& query) {
    constexpr std::string_view kOperators[] = {" UNION ", " UNION ALL ", " EXCEPT ", " INTERSECT "};
    for (std::size_t i = 0; i < query.operands.size(); ++i) {
      const plan::QueryPtr& operand = query.operands[i];
      if (i > 0) Put(kOperators[static_cast<int>(query.operators[i - 1])]);
      Put("(", operand, ")");
    }
    if (query.operands.empty()) Put(query.distinct ? "SELECT DISTINCT " : "SELECT ");
    for (int i = 0; i < std::ssize(query.items); ++i) {
      if (i > 0) Put(",");
      Put(query.items[i], " AS c", i);
    }
    Clauses(query);
  }

  // `offset` items come before those of the query.
  void Clauses(const plan::Query& query, int offset = 0) {
    const plan::Expressions* const outer_items = std::exchange(items_, &query.items);
    const int outer_offset = std::exchange(items_offset_, offset);
    if (query.from) Put(" FROM ");
    if (query.from) Source(*query.from);
    if (query.where) Put(" WHERE ");
    if (query.where) Condition(*query.where);
    if (!query.group_by.empty()) Put(" GROUP BY ");
    List(query.group_by, ",", &Writer::ItemOrKey);
    if (query.having) Put(" HAVING ");
    if (query.having) Condition(*query.having);
    OrderBy(query.order);
    items_ = outer_items;
    items_offset_ = outer_offset;
    if (!query.top) return;
    query.top->kind == Kind::kConstant ? Put(" LIMIT ", query.top)
                                       : Put(" LIMIT greatest(", query.top, ",0)");
  }

  void Source(const plan::Source& source) {
    if (source.left) return Join(source);
    if (source.query) return Put("(", source.query, ") AS t", source.id);
    out_.tables.insert(source.table);
    Put(Quoted(source.table->name), " AS t", source.id);
  }

  void Join(const plan::Source& join) {
    constexpr std::string_view kJoins[] = {" JOIN ", " JOIN ", " LEFT JOIN ", " RIGHT JOIN ", " FULL JOIN "};
    Source(*join.left);
    const bool enclosed = join.right->left && (join.on || KeepsUnmatchedRight(*join.right));
    Put(join.on ? kJoins[static_cast<int>(join.join)] : " CROSS JOIN ", enclosed ? "(" : "");
    Source(*join.right);
    if (enclosed) Put(")");
    if (!join.on) return;
    Put(" ON ");
    Condition(*join.on);
  }

  // A value for a column. The layer may leave the type of a null or of a marker's value open, which the
  // column then gives.
  void Stored(const plan::TableColumn& column, const Expression& value) {
    if (SqlType(value.type) == SqlType(column.type)) return Value(value);
    if (value.kind == Kind::kVariable) return Parameter({.slot = value.index}, column.type);
    if (value.kind == Kind::kConstant && value.value.is_null()) return Put("NULL::", SqlType(column.type));
    Put("CAST(", value, " AS ", SqlType(column.type), ")");
  }

  void StoredList(const plan::Table& table, const std::vector<int>& columns,
                  const plan::Expressions& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (i > 0) Put(",");
      Stored(table.columns[columns[i]], *values[i]);
    }
  }

  void Insert(const plan::Statement& insert) {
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
    const auto identity = std::ranges::find_if(table.columns, &plan::TableColumn::identity);
    if (identity != table.columns.end()) Put(" RETURNING ", Quoted(identity->name));
  }

  // A change of the rows that a query finds, other than those of its one table, finds them by their ctid.
  void Modify(const plan::Statement& modify) {
    const plan::Query& query = *modify.query;
    const std::string table = Quoted(modify.table->name);
    const bool update = modify.kind == plan::Statement::Kind::kUpdate;
    const bool simple = query.from->table && !query.top;
    Put(update ? "UPDATE " : "DELETE FROM ", table);
    if (simple) Put(" AS t", modify.target);
    for (int i = 0; i < std::ssize(modify.columns); ++i) {
      Put(i == 0 ? " SET " : ",", Quoted(modify.table->columns[modify.columns[i]].name), "=");
      if (!simple) Put("\"found rows\".c", i);
      if (simple) Stored(modify.table->columns[modify.columns[i]], *query.items[i]);
    }
    if (simple) {
      if (query.where) Put(" WHERE ");
      if (query.where) Condition(*query.where);
      return;
    }
    Put(update ? " FROM" : " WHERE ctid IN", " (SELECT t", modify.target, ".ctid AS id");
    for (int i = 0; i < std::ssize(query.items); ++i) {
      Put(",");
      Stored(modify.table->columns[modify.columns[i]], *query.items[i]);
      Put(" AS c", i);
    }
    Clauses(query, 1);
    Put(")");
    if (update) Put(" AS \"found rows\" WHERE ", table, ".ctid=\"found rows\".id");
  }

  std::map<int, int> numbers_;
  // The items of the query whose clauses are being written, if any, and how many come before them.
  const plan::Expressions* items_ = nullptr;
  int items_offset_ = 0;
  bool shaping_ = false;
  int depth_ = 0;
  Translation out_;
};

}  // namespace

std::string ServerText(TextView text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (c == L'\0') tsql::Fail(DB_E_ERRORSOCCURRED, L"Serwer bazy danych nie przechowuje znaku o kodzie 0.");
    if (c < 0xD800 || c > 0xDFFF) continue;
    const bool paired = c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
    if (!paired) {
      tsql::Fail(DB_E_ERRORSOCCURRED,
                 L"Serwer bazy danych nie przyjmuje połowy znaku (%ld) bez jego drugiej połowy.",
                 static_cast<long>(c));
    }
    ++i;
  }
  return base::ToUtf8(text);
}

std::string ServerName(TextView name) {
  if (name.find(L'\0') != TextView::npos) tsql::Refuse(L"Nieprawidłowa nazwa '%ls'.", name);
  std::string full = base::ToUtf8(name);
  if (full.size() <= kMaxName) return full;
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : full) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  std::size_t keep = kMaxName - 17;
  while (keep > 0 && (static_cast<unsigned char>(full[keep]) & 0xC0) == 0x80) --keep;
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
  return full.substr(0, keep) + "~" + digits;
}

std::string Quoted(TextView name) {
  std::string quoted = "\"";
  for (const char c : ServerName(name)) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + '"';
}

std::string_view SqlType(const tsql::Type& type) {
  if (IsText(type)) return "tsql_text";
  if (IsBinary(type)) return "bytea";
  if (IsFloat(type)) return "double precision";
  return "bigint";
}

Translation Translate(const plan::Statement& statement) {
  Writer writer;
  writer.Statement(statement);
  return writer.Take();
}

std::string TranslateCondition(const plan::Expression& condition) {
  Writer writer;
  writer.Condition(condition);
  Translation translation = writer.Take();
  if (!translation.parameters.empty()) tsql::Refuse(L"Warunek tabeli nie może zależeć od sesji.");
  return translation.sql;
}

std::string TranslateValue(const plan::Expression& value) {
  Writer writer;
  writer.Value(value);
  Translation translation = writer.Take();
  if (!translation.parameters.empty()) tsql::Refuse(L"Wartość kolumny nie może zależeć od sesji.");
  return translation.sql;
}

}  // namespace postgresql
