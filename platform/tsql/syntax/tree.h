#pragma once

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "platform/tsql/values/value.h"

namespace tsql {

enum class Comparison { kEqual, kNotEqual, kLess, kLessOrEqual, kGreater, kGreaterOrEqual };
enum class JoinKind { kCross, kInner, kLeft, kRight, kFull };
enum class SetOperator { kUnion, kUnionAll, kExcept, kIntersect };
enum class ReferenceAction { kNone, kCascade, kSetNull };
enum class ObjectKind { kTable, kView, kProcedure, kFunction, kType };

}  // namespace tsql

// A batch as it was written. Only variables are resolved: each has a slot in the batch's frame.
namespace tsql::syntax {

struct Expression;
struct Query;
struct Statement;
using ExpressionPtr = std::shared_ptr<const Expression>;
using QueryPtr = std::shared_ptr<const Query>;
using Statements = std::vector<Statement>;

inline constexpr int kNoSlot = -1;

// The schema is dropped: there is only dbo.
struct Name {
  CString database;
  CString object;
};

struct TypeName {
  CString name;
  std::optional<LONG> length;
  int scale = 0;
};

struct Ordering {
  ExpressionPtr key;
  bool descending = false;
};

struct Expression {
  enum class Kind {
    kConstant,
    kVariable,
    kColumn,
    kOperator,  // `name` is its sign; one operand or two
    kFunction,
    kUserFunction,
    kConvert,  // the value and perhaps a style; `name` is the keyword
    kCase,     // pairs of condition and result, then the ELSE result
    kSubquery,
    kRowNumber,  // the operands partition
    // Conditions:
    kCompare,
    kAnd,
    kOr,
    kNot,
    kIsNull,
    kLike,
    kIn,  // the first operand is in the others, or in the query
    kExists,
  };

  bool is_condition() const { return kind >= Kind::kCompare; }

  Kind kind;
  std::vector<ExpressionPtr> operands;
  CString name;
  CString qualifier;
  Value value;
  Type type;
  int slot = kNoSlot;
  Comparison comparison = Comparison::kEqual;
  bool distinct = false;
  TypeName target;
  QueryPtr query;
  std::vector<Ordering> order;
};

// A table, view or table variable; a call of a table function; a derived table; or a join.
struct Source {
  Name name;
  std::optional<std::vector<ExpressionPtr>> arguments;
  QueryPtr query;
  CString alias;
  std::vector<CString> column_names;
  JoinKind join = JoinKind::kCross;
  std::shared_ptr<const Source> left;
  std::shared_ptr<const Source> right;
  ExpressionPtr on;
};
using SourcePtr = std::shared_ptr<const Source>;

struct SelectItem {
  // Null for a star; `alias` is then its qualifier.
  ExpressionPtr value;
  CString alias;
  // The variable or marker that takes the value.
  int slot = kNoSlot;
};

// One SELECT, or else `operands` joined by `operators` from left to right.
struct Query {
  bool distinct = false;
  ExpressionPtr top;
  std::vector<SelectItem> items;
  std::optional<Name> into;
  SourcePtr from;
  ExpressionPtr where;
  std::vector<ExpressionPtr> group_by;
  ExpressionPtr having;
  std::vector<QueryPtr> operands;
  std::vector<SetOperator> operators;
  std::vector<Ordering> order;
};

struct ColumnDefinition {
  CString name;
  TypeName type;
  std::optional<bool> nullable;
  std::optional<std::int64_t> identity_seed;
};

struct KeyColumn {
  CString name;
  bool descending = false;
};

struct Constraint {
  enum class Kind { kPrimaryKey, kUnique, kForeignKey, kCheck, kDefault };

  Kind kind = Kind::kCheck;
  CString name;
  std::vector<KeyColumn> columns;
  // Of a check or a default.
  ExpressionPtr expression;
  CString parent;
  std::vector<CString> parent_columns;
  ReferenceAction on_delete = ReferenceAction::kNone;
  ReferenceAction on_update = ReferenceAction::kNone;
};

// CREATE TABLE, or ALTER TABLE ... ADD.
struct DefineTable {
  Name name;
  bool alters = false;
  bool shared = false;
  std::vector<ColumnDefinition> columns;
  std::vector<Constraint> constraints;
  CString source;
};

struct CreateIndex {
  CString name;
  Name table;
  bool unique = false;
  std::vector<KeyColumn> columns;
  ExpressionPtr filter;
};

struct DropIndex {
  CString name;
  Name table;
};

struct CreateType {
  Name name;
  TypeName base;
  bool nullable = true;
  CString source;
};

struct Drop {
  ObjectKind kind;
  std::vector<Name> names;
  bool if_exists = false;
};

struct Select {
  QueryPtr query;
};

struct Insert {
  Name table;
  std::vector<CString> columns;
  // A null value is DEFAULT; DEFAULT VALUES is one empty row.
  std::vector<std::vector<ExpressionPtr>> rows;
  QueryPtr query;
};

// UPDATE, or DELETE when it sets no columns.
struct Modify {
  Name target;
  ExpressionPtr top;
  std::vector<CString> columns;
  // Null is DEFAULT.
  std::vector<ExpressionPtr> values;
  SourcePtr from;
  ExpressionPtr where;
};

struct Truncate {
  Name table;
};

struct Assign {
  int slot;
  ExpressionPtr value;
};

struct Block {
  Statements statements;
};

struct If {
  ExpressionPtr condition;
  Statements then;
  Statements otherwise;
};

struct While {
  ExpressionPtr condition;
  Statements body;
};

struct Try {
  Statements body;
  Statements handler;
};

enum class Flow { kNext, kBreak, kContinue, kReturn };

struct Jump {
  Flow flow;
  ExpressionPtr result;
};

struct Argument {
  CString name;
  // Null is DEFAULT.
  ExpressionPtr value;
  bool output = false;
};

struct Execute {
  // With no name, the only argument is the text of a batch.
  Name procedure;
  std::vector<Argument> arguments;
  int result_slot = kNoSlot;
};

struct SetOption {
  enum class Option { kNoCount, kNoExec, kParseOnly, kLockTimeout, kIdentityInsert };

  Option option;
  LONG value = 0;
  Name table;
};

struct Transaction {
  enum class Action { kBegin, kCommit, kRollback, kSave };

  Action action;
  CString name;
};

// RAISERROR, THROW and PRINT: a message, its severity, a state and inserts. A bare THROW has none.
struct Raise {
  std::vector<ExpressionPtr> operands;
};

struct Use {
  CString database;
};

struct Statement {
  std::variant<Block, Select, Insert, Modify, Truncate, Assign, If, While, Try, Jump, Execute, SetOption,
               Transaction, Raise, Use, DefineTable, CreateIndex, DropIndex, CreateType, Drop>
      node;
  int line = 0;
  // Counts the batch's statements from 0.
  int number = 0;
};

struct Variable {
  // Empty for a marker or a literal.
  CString name;
  TypeName type;
  std::shared_ptr<const DefineTable> table;
};

// The head of a procedure, function or view. Its parameters take the first slots.
struct Routine {
  struct Parameter {
    ExpressionPtr fallback;
    bool output = false;
  };

  ObjectKind kind = ObjectKind::kProcedure;
  Name name;
  bool may_create = true;
  bool may_replace = false;
  std::vector<Parameter> parameters;
  // One of these three for a function; the query for a view.
  std::optional<TypeName> result_type;
  int result_table = kNoSlot;
  QueryPtr query;
  std::vector<CString> column_names;
};

struct Batch {
  // When there is one, the batch defines it and the statements are its body.
  std::optional<Routine> routine;
  Statements statements;
  int statement_count = 0;
  // Markers and lifted literals come first, in the order of the text.
  std::vector<Variable> variables;
  // Lifted literals whose values the parser has used, as in varchar(50).
  std::vector<int> pinned_slots;
};

}  // namespace tsql::syntax
