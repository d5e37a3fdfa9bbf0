#include "platform/sqlite/sql_writer.h"

#include <charconv>

#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "platform/sqlite/functions.h"
#include "platform/sqlite/rewrite.h"
#include "platform/sqlwriter/writer.h"
#include "platform/tsql/binding/typing.h"

namespace sqlite {
namespace {

using plan::Expression;
using plan::ExpressionPtr;
using Kind = Expression::Kind;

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

// A plain JOIN leaves the order of the tables to the planner, which CROSS JOIN would not, so a join without
// a condition is written as its kind says.
constexpr sqlwriter::Spelling kSpelling = {
    // SQLite limits the depth of a chain.
    .longest_chain = 100,
    .row_id = "_rowid_",
    // The planner does far better with a left join than with a right one.
    .turns_right_joins = true,
};

// A text carries the collation with it, as every text column does.
class Writer final : public sqlwriter::Writer {
 public:
  explicit Writer(bool mirrored) : sqlwriter::Writer(kSpelling), mirrored_(mirrored) {}

  Translation Take() {
    return {.sql = std::move(sql()), .slots = std::move(slots_), .tables = std::move(tables())};
  }

  void Value(const Expression& expression) override {
    Bare(expression);
    if (IsText(expression.type) && expression.kind != Kind::kColumn) Put(" COLLATE tsql");
  }

 private:
  std::string Quoted(TextView name) const override { return sqlite::Quoted(name); }
  void Constant(const Expression& constant) override { Put(Literal(constant.value)); }
  void Variable(const Expression& variable) override {
    slots_.insert(variable.index);
    Put("?", variable.index + 1);
  }
  void Call(const Expression& call) override {
    Enclosed('"' + FunctionName(call.call) + '"', call.operands, ",");
  }
  void Operand(const Expression& operand) override { Bare(operand); }

  void Subquery(const Expression& subquery) override {
    if (subquery.query->single_row) return Put("(", subquery.query, ")");
    Put("(SELECT tsql_single(c0) FROM (", subquery.query, "))");
  }

  void Exists(const Expression& exists) override {
    if (const ExpressionPtr lookup = ExistsAsLookup(*exists.query)) return Bare(*lookup);
    sqlwriter::Writer::Exists(exists);
  }

  void SetOperand(const plan::Query& operand) override {
    const bool plain = operand.operands.empty() && operand.order.empty() && !operand.top;
    plain ? Put(operand) : Put("SELECT * FROM (", operand, ")");
  }

  // Without GROUP BY, SQLite accepts HAVING only when the items have an aggregate.
  void Item(const plan::Query& query, const Expression& item) override {
    if (!query.having || !query.group_by.empty()) return Value(item);
    Put("CASE WHEN count(*)>=0 THEN ", item, " END", IsText(item.type) ? " COLLATE tsql" : "");
  }

  void Table(const plan::Source& source) override {
    const bool mirror = mirrored_ && source.table->storage == plan::Storage::kShared;
    const std::string name = Quoted(mirror ? MirrorName(*source.table) : source.table->name);
    // Within brackets SQLite hides a table's row id, so the changed table passes it on as a column; no
    // column can have that name.
    const bool exposed = source.id == changed() && bracketed() > 0;
    exposed ? Put("(SELECT _rowid_ AS _rowid_,* FROM ", name, ")") : Put(name);
  }

  // Given null for a key that is also the row's id, SQLite would make a value up.
  void Stored(const plan::Table& table, int index, const Expression& value) override {
    const plan::TableColumn& column = table.columns[index];
    if (!(column.key || column.identity) || !IsInteger(column.type)) return Bare(value);
    Put("coalesce(", value, ",tsql_refuse_null(", Literal(table.name + L'.' + column.name), "))");
  }

  // Else what it computes would see the rows that it has changed already.
  bool ChangesInPlace(const plan::Statement& modify) const override {
    return !Reads(modify.query->where) && std::ranges::none_of(modify.query->items, Reads);
  }

  const bool mirrored_;
  std::set<int> slots_;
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
