#include "platform/postgresql/sql_writer.h"

#include <charconv>
#include <map>

#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "platform/sqlwriter/writer.h"
#include "platform/tsql/binding/typing.h"
#include "platform/tsql/values/call_name.h"
#include "platform/tsql/values/failure.h"

namespace postgresql {
namespace {

using plan::Expression;
using plan::ExpressionPtr;
using Kind = Expression::Kind;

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

// A value that is the same for every row and that compares with what a column holds exactly: a
// constant, a variable, or either of them made a bit, which never fails.
bool IsExactlyComparable(const Expression& value, const plan::TableColumn& column) {
  if (!IsInteger(column.type) || !IsInteger(value.type)) return false;
  const Expression& given = value.kind == Kind::kCall && value.call.function->name == L"$CONVERT" &&
                                    value.type == tsql::kBitType && value.operands.size() == 1
                                ? *value.operands[0]
                                : value;
  return (given.kind == Kind::kConstant || given.kind == Kind::kVariable) && IsInteger(given.type);
}

// Whether the update may leave alone the rows whose columns already hold the values it gives them: it
// changes the rows of one table, without TOP, and each value is the same for every row and tells
// exactly whether the column holds it. A null does for a column of any type; a text does not, for its
// comparison ignores case and trailing blanks. Not in a shared table: there another session may change
// a found row before the update, which would then see that it no longer matches and not count it,
// while the count of the rows found would.
bool SkipsUnchanged(const plan::Statement& update) {
  if (update.kind != plan::Statement::Kind::kUpdate || update.table->storage == plan::Storage::kShared)
    return false;
  const plan::Query& query = *update.query;
  if (!query.from->table || query.top) return false;
  for (std::size_t i = 0; i < update.columns.size(); ++i) {
    const Expression& value = *query.items[i];
    const bool null = value.kind == Kind::kConstant && value.value.is_null();
    if (!null && !IsExactlyComparable(value, update.table->columns[update.columns[i]])) return false;
  }
  return !update.columns.empty();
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

constexpr sqlwriter::Spelling kSpelling = {
    .bracketed_conditions = true,
    // The embedded engine's parser takes no deeper expression, and the same statements run on both.
    .deepest = 100,
    // The server would take a number for the position of an item, and a constant means nothing there.
    .constant_key = "NULL::bigint",
    // Nulls come first, as in the layer's order.
    .ascending = " NULLS FIRST",
    .descending = " DESC NULLS LAST",
    .greatest = "greatest",
    .row_id = "ctid",
    .unconditioned_join = " CROSS JOIN ",
};

// Conditions are booleans, and all other values have the type of SqlType.
class Writer final : public sqlwriter::Writer {
 public:
  Writer() : sqlwriter::Writer(kSpelling) {}

  Translation Take() {
    return {.sql = std::move(sql()),
            .parameters = std::move(parameters_),
            .tables = std::move(tables()),
            .counted = counted_};
  }

  // An update that leaves alone the rows that already hold its values, and that answers the number of
  // all the rows it found. The count and the update see the table as the statement began.
  void SkippingUnchanged(const plan::Statement& update) {
    const plan::Query& query = *update.query;
    const std::string table = postgresql::Quoted(update.table->name);
    const std::string alias = "t" + std::to_string(update.target);
    tables().insert(update.table);
    Put("WITH \"found rows\" AS (SELECT count(*) AS n FROM ", table, " AS ", alias);
    if (query.where) Put(" WHERE ");
    if (query.where) Condition(*query.where);
    Put("), \"changed rows\" AS (UPDATE ", table, " AS ", alias);
    for (std::size_t i = 0; i < update.columns.size(); ++i) {
      Put(i == 0 ? " SET " : ",", postgresql::Quoted(update.table->columns[update.columns[i]].name), "=");
      Stored(*update.table, update.columns[i], *query.items[i]);
    }
    Put(" WHERE ");
    if (query.where) Put("(");
    if (query.where) Condition(*query.where);
    Put(query.where ? ") AND (" : "(");
    for (std::size_t i = 0; i < update.columns.size(); ++i) {
      const Expression& value = *query.items[i];
      Put(i == 0 ? "" : " OR ", alias, ".",
          postgresql::Quoted(update.table->columns[update.columns[i]].name));
      if (value.kind == Kind::kConstant && value.value.is_null()) {
        Put(" IS NOT NULL");
        continue;
      }
      Put(" IS DISTINCT FROM ");
      Stored(*update.table, update.columns[i], value);
    }
    Put("))");
    Put(" SELECT n FROM \"found rows\"");
    counted_ = true;
  }

  void Value(const Expression& node) override {
    if (!IsCondition(node)) return Bare(node);
    Put("(");
    Condition(node);
    Put(")::int::bigint");
  }

  void Condition(const Expression& node) override {
    if (IsCondition(node)) return Bare(node);
    Put("(");
    Bare(node);
    Put("<>0)");
  }

 private:
  std::string Quoted(TextView name) const override { return postgresql::Quoted(name); }
  void Constant(const Expression& constant) override { Put(Literal(constant.value, constant.type)); }
  void Variable(const Expression& variable) override { Parameter({.slot = variable.index}, variable.type); }
  void Operand(const Expression& operand) override { Value(operand); }
  void Concatenated(const Expression& operand) override { Put(operand, "::tsql_text"); }

  void Parameter(Translation::Parameter parameter, const tsql::Type& type) {
    if (shaping_) return Put("$?");
    const auto known = parameter.slot >= 0 ? numbers_.find(parameter.slot) : numbers_.end();
    int number = known != numbers_.end() ? known->second : 0;
    if (number == 0) {
      parameters_.push_back(parameter);
      number = static_cast<int>(parameters_.size());
      if (parameter.slot >= 0) numbers_[parameter.slot] = number;
    }
    Put("$", number, "::", SqlType(type));
  }

  void Call(const Expression& node) override {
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

  // The server sums integers as numeric.
  void Aggregate(const Expression& node) override {
    const bool sum = node.aggregate == plan::Aggregate::kSum;
    Put(sum ? "(" : "");
    sqlwriter::Writer::Aggregate(node);
    if (sum) Put(")::", SqlType(node.type));
  }

  // The expression as it is written, whatever the values of its parameters.
  static std::string Shape(const Expression& expression) {
    Writer writer;
    writer.shaping_ = true;
    writer.Value(expression);
    return writer.sql();
  }

  // A key of a group or an order that is an item of the query is written as the item's position: the
  // literals that the layer lifts out of a statement are parameters of their own, which the server would
  // not take for the same expression.
  void ClauseKey(const Expression& key) override {
    const plan::Expressions* const items = clause_items();
    if (items && key.kind != Kind::kConstant && key.kind != Kind::kColumn) {
      const std::string shape = Shape(key);
      for (std::size_t i = 0; i < items->size(); ++i) {
        if (Shape(*(*items)[i]) == shape) return Put(static_cast<int>(i) + clause_items_offset() + 1);
      }
    }
    Key(key);
  }

  // A value for a column. The layer may leave the type of a null or of a marker's value open, which the
  // column then gives.
  void Stored(const plan::Table& table, int index, const Expression& value) override {
    const plan::TableColumn& column = table.columns[index];
    if (SqlType(value.type) == SqlType(column.type)) return Value(value);
    if (value.kind == Kind::kVariable) return Parameter({.slot = value.index}, column.type);
    if (value.kind == Kind::kConstant && value.value.is_null()) return Put("NULL::", SqlType(column.type));
    Put("CAST(", value, " AS ", SqlType(column.type), ")");
  }

  void Inserted(const plan::Table& table) override {
    const auto identity = std::ranges::find_if(table.columns, &plan::TableColumn::identity);
    if (identity != table.columns.end()) Put(" RETURNING ", Quoted(identity->name));
  }

  std::vector<Translation::Parameter> parameters_;
  std::map<int, int> numbers_;
  bool shaping_ = false;
  bool counted_ = false;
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
  SkipsUnchanged(statement) ? writer.SkippingUnchanged(statement) : writer.Statement(statement);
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
