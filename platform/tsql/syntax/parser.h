#pragma once

#include <initializer_list>
#include <map>
#include <string>

#include "platform/base/text.h"
#include "platform/tsql/syntax/lexer.h"
#include "platform/tsql/syntax/parse.h"

namespace tsql::syntax {

ExpressionPtr Make(Expression expression);
ExpressionPtr Constant(Value value, Type type = kIntType);

// Recursive descent behind parse.h.
class Parser {
 public:
  Parser(TextView text, Literals literals) { Tokenize(text, literals); }

  Batch WholeBatch();
  // The parser's text is the list of parameters.
  Batch BatchWithParameters(TextView text);
  Name WholeName();

 private:
  struct Item : Token {
    // A word in upper case, or a symbol.
    std::string key;
    int slot = kNoSlot;
  };

  // Bounds the depth of the tree, and with it the recursion of all who walk it.
  class Nesting {
   public:
    explicit Nesting(Parser& parser) : parser_(parser), depth_(parser.depth_) { Deepen(); }
    ~Nesting() { parser_.depth_ = depth_; }
    void Deepen();

   private:
    Parser& parser_;
    int depth_;
  };

  // parser.cpp: tokens and names.
  void Tokenize(TextView text, Literals literals);
  const Item& Peek(std::size_t ahead = 0) const { return items_[std::min(at_ + ahead, items_.size() - 1)]; }
  const Item& Take();
  bool At(std::string_view key, std::size_t ahead = 0) const { return Peek(ahead).key == key; }
  bool AtAny(std::initializer_list<std::string_view> keys, std::size_t ahead = 0) const;
  bool AtEnd() const { return Peek().kind == TokenKind::kEnd; }
  bool AtIdentifier() const;
  bool AtVariable() const;
  bool AtTextLiteral() const { return Peek().kind == TokenKind::kLiteral && Peek().text.back() == L'\''; }
  bool Accept(std::string_view key);
  bool Accept(std::string_view first, std::string_view second);
  bool AcceptAny(std::initializer_list<std::string_view> keys);
  void Expect(std::string_view key);
  void SkipParentheses();
  [[noreturn]] void Reject(TextView why = L"nieprawidłowa składnia") const;
  [[noreturn]] void Unsupported() const { Reject(L"nieobsługiwana konstrukcja"); }
  CString Identifier();
  std::vector<CString> IdentifierList();
  std::vector<CString> DottedName();
  Name ToName(std::vector<CString> parts) const;
  Name ObjectName() { return ToName(DottedName()); }
  Name TableName();
  TypeName DataType();
  // A literal whose value shapes the tree.
  Literal PinnedLiteral();
  LONG Integer();
  int VariableSlot();
  int Declare(const Item& name, TypeName type, std::shared_ptr<const DefineTable> table = {});
  CString SourceSince(std::size_t first_item) const;

  template <class T>
  std::vector<T> List(T (Parser::*element)()) {
    std::vector<T> list;
    do list.push_back((this->*element)());
    while (Accept(","));
    return list;
  }
  template <class T>
  T Parenthesized(T (Parser::*inner)()) {
    Expect("(");
    T result = (this->*inner)();
    Expect(")");
    return result;
  }
  template <class T>
  std::vector<T> ParenthesizedList(T (Parser::*element)()) {
    Expect("(");
    std::vector<T> list = List(element);
    Expect(")");
    return list;
  }

  // parse_expression.cpp
  ExpressionPtr Condition() { return AsCondition(Disjunction()); }
  ExpressionPtr Scalar() { return AsScalar(Sum()); }
  ExpressionPtr ScalarOrDefault() { return Accept("DEFAULT") ? nullptr : Scalar(); }
  ExpressionPtr AsCondition(ExpressionPtr expression) const;
  ExpressionPtr AsScalar(ExpressionPtr expression) const;
  ExpressionPtr Logical(Expression::Kind kind, std::string_view key, ExpressionPtr (Parser::*operand)());
  ExpressionPtr Disjunction() { return Logical(Expression::Kind::kOr, "OR", &Parser::Conjunction); }
  ExpressionPtr Conjunction() { return Logical(Expression::Kind::kAnd, "AND", &Parser::Negation); }
  ExpressionPtr Negation();
  ExpressionPtr Predicate();
  ExpressionPtr Test(const ExpressionPtr& subject);
  ExpressionPtr Arithmetic(std::initializer_list<std::string_view> signs, ExpressionPtr (Parser::*operand)());
  ExpressionPtr Sum() { return Arithmetic({"+", "-", "&", "|", "^"}, &Parser::Product); }
  ExpressionPtr Product() { return Arithmetic({"*", "/", "%"}, &Parser::Unary); }
  ExpressionPtr Unary();
  ExpressionPtr Primary();
  ExpressionPtr Case();
  ExpressionPtr Conversion();
  ExpressionPtr FunctionCall();
  ExpressionPtr ColumnOrUserFunction();
  std::vector<ExpressionPtr> CallArguments();
  // The right side of `target = x`, `target += x` and the like.
  ExpressionPtr AssignedValue(const ExpressionPtr& target);

  // parse_query.cpp
  void CommonTables();
  QueryPtr WholeQuery() { return QueryExpression(false); }
  QueryPtr QueryExpression(bool is_statement);
  Query SetOperation(bool is_statement, bool intersections);
  Query QueryTerm(bool is_statement);
  ExpressionPtr Top();
  SelectItem SelectListItem();
  CString Alias();
  Ordering OrderItem();
  SourcePtr From();
  SourcePtr JoinedSource();
  std::optional<JoinKind> JoinKeyword();
  // At an opening bracket: whether it holds a query, rather than a join that may begin with one.
  bool AtDerivedTable() const;
  SourcePtr SingleSource();
  void SkipHints();
  Insert InsertStatement();
  Modify ModifyStatement(bool is_update);

  // parse_statement.cpp
  using Node = decltype(Statement::node);
  Statement Numbered(Node node, int line);
  Statement OneStatement();
  Statements StatementsUntilEnd();
  Node AnyStatement();
  std::optional<Node> DataStatement();
  std::optional<Node> ControlStatement();
  Node BeginStatement();
  Node DeclareStatement();
  Node SetStatement();
  Transaction TransactionStatement(Transaction::Action action);
  Raise ThrowStatement();
  Execute ExecuteStatement();
  Argument ProcedureArgument();

  // parse_definition.cpp
  bool AtRoutine() const;
  void RoutineDefinition();
  Routine::Parameter RoutineParameter();
  void FunctionResult(Routine& routine);
  Node DefinitionStatement();
  Node DropStatement();
  CreateIndex IndexDefinition();
  DefineTable TableDefinition(bool alters);
  int TableVariable(const Item& name);
  void TableElements(DefineTable& table);
  void ColumnOptions(DefineTable& table);
  bool AtConstraint() const;
  // `column` is empty for a constraint of the table.
  Constraint ConstraintDefinition(const CString& column);
  void References(Constraint& constraint);
  KeyColumn KeyItem();
  void SkipStorageOptions();

  std::vector<Item> items_;
  std::size_t at_ = 0;
  int depth_ = 0;
  int loops_ = 0;
  Batch batch_;
  std::map<CString, int, base::LessNoCase> slots_;
  // The WITH clause in force. An entry without a query is still being read.
  std::map<CString, Source, base::LessNoCase> common_tables_;
};

}  // namespace tsql::syntax
