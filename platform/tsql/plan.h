#pragma once

#include "platform/tsql/syntax/tree.h"
#include "platform/tsql/values/functions.h"

namespace tsql {
class LikePattern;
}

// What the binder hands to an engine: names are resolved, views are expanded, every expression has its
// type and every conversion is written out. Texts compare as CompareText does, and null sorts first.
namespace tsql::plan {

struct Expression;
struct Query;
using ExpressionPtr = std::shared_ptr<const Expression>;
using Expressions = std::vector<ExpressionPtr>;
using QueryPtr = std::shared_ptr<const Query>;

struct Ordering {
  // When null, `position` is the index of an item of the query.
  ExpressionPtr key;
  int position = 0;
  bool descending = false;
};

enum class Aggregate { kCount, kSum, kMin, kMax };

struct Expression {
  enum class Kind {
    kConstant,
    kVariable,  // `index` is its slot
    kColumn,    // column `index` of `source`
    kCall,
    kConcatenate,
    kCoalesce,
    kCase,      // pairs of condition and result, then the ELSE result
    kSubquery,  // more than one row is an error
    kAggregate,
    kRowNumber,  // the operands partition
    kCompare,
    kAnd,
    kOr,
    kNot,
    kIsNull,
    kIn,  // the first operand is in the others, or in the query
    kExists,
  };

  Kind kind;
  Type type;
  Expressions operands;
  Value value;
  int index = 0;
  // 0 is the row at hand: that of a constraint, or one that the interpreter has fetched.
  int source = 0;
  // The name of a table's column; empty for an item of a derived table.
  CString column;
  Call call;
  Comparison comparison = Comparison::kEqual;
  Aggregate aggregate = Aggregate::kCount;
  bool distinct = false;
  QueryPtr query;
  std::vector<Ordering> order;
  // The number of nodes, not counting those of subqueries.
  int weight = 1;
  // Of a LIKE whose pattern and escape character are constants: the pattern, read once.
  std::shared_ptr<const LikePattern> pattern;
};

enum class Storage {
  kDatabase,
  // Written at once, outside any transaction, and without waiting for another session's transaction.
  kShared,
  // Private to the connection.
  kTemporary,
  // Private as well, and never created or dropped: it is simply there when a statement names it.
  kVariable,
};

struct TableColumn {
  CString name;
  Type type;
  bool nullable = true;
  bool identity = false;
  bool key = false;
  // The binder writes it into statements.
  ExpressionPtr fallback;
};

struct Index {
  struct Part {
    int column;
    bool descending = false;
  };

  CString name;
  std::vector<Part> parts;
  // Nulls count as equal to each other.
  bool unique = false;
  ExpressionPtr filter;
};

struct ForeignKey {
  std::vector<int> columns;
  CString parent;
  std::vector<CString> parent_columns;
  ReferenceAction on_delete;
  ReferenceAction on_update;
};

struct Check {
  CString name;
  ExpressionPtr condition;
};

struct Table {
  CString name;
  Storage storage = Storage::kDatabase;
  std::vector<TableColumn> columns;
  std::int64_t identity_seed = 1;
  // The primary key and the unique constraints.
  std::vector<Index> keys;
  std::vector<ForeignKey> foreign_keys;
  std::vector<Check> checks;
};
using TablePtr = std::shared_ptr<const Table>;

// A table or a derived table, with an id that is unique in the statement; or a join.
struct Source {
  int id = 0;
  TablePtr table;
  QueryPtr query;
  JoinKind join = JoinKind::kCross;
  std::shared_ptr<const Source> left;
  std::shared_ptr<const Source> right;
  ExpressionPtr on;
};
using SourcePtr = std::shared_ptr<const Source>;

// One SELECT, or else `operands` joined by `operators` from left to right.
struct Query {
  bool distinct = false;
  ExpressionPtr top;
  Expressions items;
  SourcePtr from;
  ExpressionPtr where;
  Expressions group_by;
  ExpressionPtr having;
  std::vector<QueryPtr> operands;
  std::vector<SetOperator> operators;
  std::vector<Ordering> order;
  // Known to give one row at most.
  bool single_row = false;
};

struct Statement {
  enum class Kind { kSelect, kInsert, kUpdate, kDelete };

  Kind kind = Kind::kSelect;
  // Its items are the values of `columns`. For an update or a delete it finds the rows of the source
  // `target`, and sees the table as it was before the statement.
  QueryPtr query;
  TablePtr table;
  int target = 0;
  std::vector<int> columns;
  // What an insert without a query adds.
  std::vector<Expressions> rows;
};

}  // namespace tsql::plan
