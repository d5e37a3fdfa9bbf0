#pragma once

#include <climits>
#include <set>
#include <span>
#include <string>

#include "platform/tsql/plan.h"

// The writing of plans as SQL, which the engines share. An engine's dialect derives from `Writer`: it
// writes what only it spells its own way (constants, parameters, calls, stored values, the names of
// tables) and may change how a clause is written where its dialect needs; `Spelling` holds the rest.
// Tables are t1, t2...; the items of a query are c0, c1...
namespace sqlwriter {

namespace plan = tsql::plan;

struct Spelling {
  // Whether comparisons, NOT, IS NULL and IN are written in brackets of their own.
  bool bracketed_conditions = false;
  // A longer chain of AND or OR is halved, for an engine that limits the depth of one.
  std::size_t longest_chain = SIZE_MAX;
  // Expressions nested deeper are refused as too complex.
  int deepest = INT_MAX;
  // What stands for a constant key of a group, a partition or an order, which the engine would take for
  // the position of an item or refuse.
  std::string_view constant_key = "NULL";
  // What follows the key of an order; and of one that is never null, where the place of nulls means
  // nothing and an index of the engine's own order of them serves.
  std::string_view ascending;
  std::string_view descending = " DESC";
  std::string_view ascending_never_null;
  std::string_view descending_never_null = " DESC";
  // The function that keeps a TOP that is not a constant from going below 0.
  std::string_view greatest = "max";
  // The column by which a change that joins finds the rows of its table.
  std::string_view row_id;
  // When not empty, the join that has no condition; else the join's own kind is written.
  std::string_view unconditioned_join;
  // Whether a right join of two tables is written as the left join of the two turned round.
  bool turns_right_joins = false;
};

class Writer {
 public:
  // Writes a query or a change, adding the tables it names to tables().
  void Statement(const plan::Statement& statement);
  // A value as an item of a query or an operand takes it.
  virtual void Value(const plan::Expression& value) = 0;
  // A condition as WHERE, ON, HAVING and WHEN take it.
  virtual void Condition(const plan::Expression& condition) { Value(condition); }

  std::string& sql() { return sql_; }
  std::set<plan::TablePtr>& tables() { return tables_; }

 protected:
  explicit Writer(const Spelling& spelling) : spelling_(spelling) {}
  ~Writer() = default;

  // Each piece is a text, a number, an expression (its Value) or a query.
  template <class... Pieces>
  void Put(const Pieces&... pieces) {
    (PutOne(pieces), ...);
  }
  using Write = void (Writer::*)(const plan::Expression&);
  void List(std::span<const plan::ExpressionPtr> expressions, std::string_view separator,
            Write write = &Writer::Operand);
  void Enclosed(std::string_view head, std::span<const plan::ExpressionPtr> operands,
                std::string_view separator, Write write = &Writer::Operand);
  // The expression without what the dialect adds around a value.
  void Bare(const plan::Expression& node);
  void Key(const plan::Expression& key);
  // The order of a window, or with `query` that of the query's rows, without the keys that those before
  // them and the query's conditions already decide.
  void OrderBy(const std::vector<plan::Ordering>& order, const plan::Query* query = nullptr);
  // The clauses from FROM on; `offset` items are written before those of the query.
  void Clauses(const plan::Query& query, int offset = 0);

  // The items of the query whose clauses are being written, if any, and how many come before them.
  const plan::Expressions* clause_items() const { return items_; }
  int clause_items_offset() const { return items_offset_; }
  // The source whose rows a change finds by their ids, and how many brackets enclose what is written.
  int changed() const { return changed_; }
  int bracketed() const { return bracketed_; }

  virtual std::string Quoted(TextView name) const = 0;
  virtual void Constant(const plan::Expression& constant) = 0;
  virtual void Variable(const plan::Expression& variable) = 0;
  virtual void Call(const plan::Expression& call) = 0;
  // An operand of a function, of COALESCE, IS NULL and IN, and an item of a list.
  virtual void Operand(const plan::Expression& operand) = 0;
  // An operand of a concatenation.
  virtual void Concatenated(const plan::Expression& operand) { Operand(operand); }
  virtual void Subquery(const plan::Expression& subquery) { Put("(", subquery.query, ")"); }
  virtual void Aggregate(const plan::Expression& aggregate);
  virtual void Exists(const plan::Expression& exists) { Put("EXISTS(", exists.query, ")"); }
  // A key of GROUP BY or ORDER BY.
  virtual void ClauseKey(const plan::Expression& key) { Key(key); }
  // A query joined to others by UNION, EXCEPT or INTERSECT.
  virtual void SetOperand(const plan::Query& operand) { Put("(", operand, ")"); }
  virtual void Item(const plan::Query& /*query*/, const plan::Expression& item) { Value(item); }
  // The table of a source, before its alias.
  virtual void Table(const plan::Source& source) { Put(Quoted(source.table->name)); }
  // The value for column `column` of the table that a change writes.
  virtual void Stored(const plan::Table& table, int column, const plan::Expression& value) = 0;
  // Whether an update or a delete of a single table may change the rows while it finds them.
  virtual bool ChangesInPlace(const plan::Statement& /*modify*/) const { return true; }
  // What follows an insert.
  virtual void Inserted(const plan::Table& /*table*/) {}

 private:
  void PutOne(std::string_view text);
  void PutOne(int number) { PutOne(std::to_string(number)); }
  void PutOne(const plan::ExpressionPtr& expression) { Value(*expression); }
  void PutOne(const plan::Expression& expression) { Value(expression); }
  void PutOne(const plan::QueryPtr& query) { Query(*query); }
  void PutOne(const plan::Query& query) { Query(query); }

  void Open() { Put(spelling_.bracketed_conditions ? "(" : ""); }
  void Close() { Put(spelling_.bracketed_conditions ? ")" : ""); }
  void Concatenation(std::span<const plan::ExpressionPtr> operands);
  void Logical(std::span<const plan::ExpressionPtr> operands, std::string_view word);
  void Negation(const plan::Expression& condition);
  void Query(const plan::Query& query);
  void Source(const plan::Source& source);
  void Join(const plan::Source& join);
  void StoredList(const plan::Table& table, const std::vector<int>& columns, const plan::Expressions& values);
  void Insert(const plan::Statement& insert);
  void Modify(const plan::Statement& modify);

  const Spelling& spelling_;
  std::string sql_;
  std::set<plan::TablePtr> tables_;
  const plan::Expressions* items_ = nullptr;
  int items_offset_ = 0;
  int changed_ = 0;
  int bracketed_ = 0;
  int depth_ = 0;
};

}  // namespace sqlwriter
