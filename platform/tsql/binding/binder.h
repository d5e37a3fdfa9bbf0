#pragma once

#include "platform/tsql/binding/catalog.h"
#include "platform/tsql/binding/system_tables.h"
#include "platform/tsql/binding/typing.h"

namespace tsql {

// A statement ready to run.
struct BoundStatement {
  // A function that fills its table before the statement reads it.
  struct TableCall {
    ProgramPtr function;
    plan::Expressions arguments;
  };

  std::vector<TableCall> table_calls;
  std::vector<SystemTableUse> system_tables;
  // The other database whose tables it reads, on a connection there; empty for the session's own.
  CString database;
  // The engine's share of the work, if it has any, and the columns of its result.
  std::optional<plan::Statement> statement;
  std::vector<Column> columns;
  // What the interpreter computes: for each row of that result, or else once.
  plan::Expressions outputs;
  // The engine notices a changed view only in a statement that also names a table of the database.
  bool expands_view = false;
  bool names_table = false;
};

// Resolves the names and types of one statement; an object serves one call.
class Binder {
 public:
  // For what has no variables, such as a constraint.
  explicit Binder(Catalog& catalog) : catalog_(catalog) {}
  // `values` are the program's variables. Lifted literals among them are pinned if the plan needs that.
  Binder(Catalog& catalog, Program& program, std::span<const Value> values)
      : catalog_(catalog), program_(&program), values_(values) {}

  // The outputs are those of a SELECT that assigns.
  BoundStatement Select(const syntax::Query& query);
  // With `into` the rows of the query go to that table, column for column.
  BoundStatement SelectInto(const syntax::Query& query, const plan::TablePtr& into);
  // `identity_table` is the table of SET IDENTITY_INSERT.
  BoundStatement Insert(const syntax::Insert& insert, TextView identity_table);
  BoundStatement Modify(const syntax::Modify& modify);
  // One output for each expression.
  BoundStatement Values(std::span<const syntax::ExpressionPtr> expressions);
  // Raises unless the view or inline function is sound.
  void Verify(const syntax::Routine& routine);

  plan::ExpressionPtr RowCondition(const plan::Table& table, const syntax::Expression& condition);
  plan::ExpressionPtr Fallback(const plan::TableColumn& column, const syntax::Expression& value);

 private:
  struct Relation {
    int id = 0;
    CString alias;
    std::vector<Column> columns;
    plan::TablePtr table;
    bool is_table = false;
    // The view that a derived relation reads, by its name.
    CString view;
  };

  struct Scope {
    Scope* outer = nullptr;
    std::vector<Relation> relations;
    // An ON clause sees only the relations of its own join.
    std::size_t first_visible = 0;
    bool allows_aggregates = false;
    bool aggregated = false;
  };

  struct BoundQuery {
    plan::Query query;
    std::vector<Column> columns;
  };

  class Step;

  // bind_expression.cpp
  plan::ExpressionPtr Bind(const syntax::Expression& expression, Scope& scope);
  plan::Expressions Bind(std::span<const syntax::ExpressionPtr> expressions, Scope& scope);
  plan::ExpressionPtr Variable(int slot) const;
  std::pair<const Relation*, int> FindColumn(const syntax::Expression& name, const Scope& scope) const;
  static plan::ExpressionPtr ColumnOf(const Relation& relation, int index);
  plan::ExpressionPtr Conversion(const syntax::Expression& conversion, Scope& scope);
  plan::ExpressionPtr Subquery(const syntax::Expression& expression, Scope& scope);
  plan::ExpressionPtr FunctionCall(const syntax::Expression& call, Scope& scope);
  plan::ExpressionPtr NullFunction(const syntax::Expression& call, Scope& scope);
  plan::ExpressionPtr AggregateCall(const syntax::Expression& call, Scope& scope);
  plan::ExpressionPtr RowNumber(const syntax::Expression& call, Scope& scope);
  plan::ExpressionPtr UserFunctionCall(const syntax::Expression& call, Scope& scope);
  // catalogue_answers.cpp
  plan::ExpressionPtr CatalogueAnswer(const plan::ExpressionPtr& call);
  // inline_function.cpp
  plan::ExpressionPtr Inlined(const Program& function, const plan::Expressions& arguments);
  plan::ExpressionPtr Straight(std::span<const syntax::Statement> statements,
                               std::vector<plan::ExpressionPtr> values, const Type& result);
  plan::Expressions RoutineArguments(Program& routine, std::span<const syntax::ExpressionPtr> given,
                                     Scope& scope);
  bool Same(const plan::Expression& a, const plan::Expression& b);
  // A plan that depends on the value of a lifted literal holds only for that value.
  void Pin(int slot);
  // Of an integer literal, perhaps with a minus sign; a lifted one is pinned.
  std::optional<std::int64_t> IntegerLiteral(const syntax::Expression& written);
  plan::ExpressionPtr LiteralAsDecimal(const syntax::Expression& written, const plan::ExpressionPtr& bound,
                                       const plan::ExpressionPtr& other);

  // bind_query.cpp
  BoundQuery Query(const syntax::Query& query, Scope* outer);
  BoundQuery Compound(const syntax::Query& query, Scope* outer);
  void SelectList(const syntax::Query& query, Scope& scope, BoundQuery& bound);
  void OrderBy(const syntax::Query& query, Scope* scope, BoundQuery& bound);
  // `nested` is set inside a subquery, whose aggregates are its own.
  void RequireGrouped(const plan::Expression& expression, const plan::Query& query, const Scope& scope,
                      bool nested = false);
  plan::ExpressionPtr Top(const syntax::ExpressionPtr& count);
  static plan::Expressions ItemsOf(const plan::Query& query, std::size_t column);
  static void ConvertItem(plan::Query& query, std::size_t column, const Type& type);

  // bind_source.cpp
  plan::SourcePtr Source(const syntax::Source& source, Scope& scope);
  plan::SourcePtr Join(const syntax::Source& join, Scope& scope);
  plan::SourcePtr AddTable(const plan::TablePtr& table, const CString& alias, Scope& scope);
  plan::SourcePtr AddDerived(BoundQuery derived, const CString& alias, Scope& scope);
  static void AddRelation(Relation relation, Scope& scope);
  plan::SourcePtr TableFunction(const syntax::Source& source, const CString& alias, Scope& scope);
  BoundQuery RoutineQuery(const syntax::Routine& routine, const plan::Expressions& arguments);
  static void NameColumns(BoundQuery& derived, std::span<const CString> names);
  plan::TablePtr FindTable(const syntax::Name& name);
  plan::TablePtr WrittenTable(const syntax::Name& name);
  plan::SourcePtr TableElsewhere(const syntax::Name& name, const CString& alias, Scope& scope);
  plan::SourcePtr AddSystemTable(SystemTable which, const CString& alias, Scope& scope);
  // A statement works in one database: its own, or for reading only, another one.
  void PlaceIn(const CString& database);

  // bind_statement.cpp
  BoundStatement Finish(plan::Statement statement);
  plan::QueryPtr InsertedRows(BoundQuery rows, const plan::Statement& insert);
  const Relation& Target(const syntax::Name& name, Scope& scope, plan::SourcePtr& from);

  Catalog& catalog_;
  Program* program_ = nullptr;
  std::span<const Value> values_;
  // While an inline function is being expanded: what its parameters stand for.
  const plan::Expressions* arguments_ = nullptr;
  // The user functions that are being written into the statement, one inside another.
  std::vector<const Program*> inlined_;
  // What ISNUMERIC has been asked about so far.
  plan::Expressions guarded_;
  bool allows_queries_ = true;
  int last_source_ = 0;
  std::optional<CString> database_;
  int depth_ = 0;
  int steps_ = 0;
  BoundStatement bound_;
};

// Bounds the depth and the size of a statement whose views and functions are expanded.
class Binder::Step {
 public:
  explicit Step(Binder& binder) : binder_(binder) {
    constexpr int kMaxDepth = 300;
    if (++binder_.depth_ > kMaxDepth || ++binder_.steps_ > plan::kMaxWeight) plan::TooComplex();
  }
  ~Step() { --binder_.depth_; }

 private:
  Binder& binder_;
};

}  // namespace tsql
