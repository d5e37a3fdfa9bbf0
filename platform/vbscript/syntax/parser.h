#pragma once

#include <map>
#include <memory>
#include <set>

#include "platform/vbscript/syntax/lexer.h"
#include "platform/vbscript/syntax/tree.h"

namespace vbscript {

// Recursive descent over one source. The first syntax error is thrown as a ScriptError.
class Parser {
 public:
  explicit Parser(TextView source) : tokens_(Tokenize(source)) {}

  std::unique_ptr<Program> Parse() &&;

 private:
  // What is known of the procedure being read.
  struct Scope {
    Procedure* procedure = nullptr;
    std::map<CString, std::size_t> slots;
    std::set<CString> declared;
    std::set<CString> procedures;
    int open_dos = 0;
    int open_fors = 0;
  };

  // parser.cpp: tokens, procedures and declarations.
  const Token& Peek(std::size_t ahead = 0) const;
  bool At(TextView word, std::size_t ahead = 0) const;
  bool Accept(TextView word);
  // Several words are separated by blanks.
  void Expect(TextView words);
  bool AtLineEnd(std::size_t ahead = 0) const;
  bool AtStatementEnd(std::size_t ahead = 0) const;
  void SkipSeparators();
  [[noreturn]] void Fail(Fault fault, TextView detail = {}) const;
  Name ParseName();
  Name ParseNewName();
  bool ParseDeclaration();
  void ParseProcedure(bool is_public);
  // After the procedure's first word, up to its end.
  void ParseProcedureBody(Procedure& procedure);
  void ParseClass();
  void ParseClassMember(ClassDefinition& definition);
  void ParseMethod(ClassDefinition& definition, bool is_public, bool is_default);
  void ParseFields(ClassDefinition& definition, bool is_public);
  ClassMember& AddMember(ClassDefinition& definition, const Name& name, Position position, bool is_public);
  void ParseParameters();
  void ParseVariables();
  std::vector<LONG> ParseExtents();
  void ParseConstants();

  // statement_parser.cpp
  Block ParseBlock();
  Block ParseRestOfLine();
  bool AtBlockEnd() const;
  void ParseStatement(Block& block);
  Statement::Action ParseAction();
  Statement::Action ParseAssignmentOrCall();
  Assignment ParseAssignment(const Expression* target, bool is_set);
  CallStatement ParseCall();
  ReDim ParseReDim();
  If ParseIf();
  Select ParseSelect();
  For ParseFor();
  ForEach ParseForEach();
  Block ParseLoopBody(int& open_loops, TextView closing);
  Loop ParseDo();
  void ParseLoopCondition(Loop& loop);
  Loop ParseWhile();
  With ParseWith();
  Exit ParseExit();
  OnError ParseOnError();

  // expression_parser.cpp
  Expression& NewExpression(Expression::Kind kind, const Expression* left = nullptr);
  const Expression* ParseExpression(int lowest_precedence = 0);
  Expressions ParseExpressions();
  const Expression* ParseUnary();
  const Expression* ParsePrimary();
  std::optional<Variant> ParseLiteral();
  const Expression* ParseMember(const Expression* object);
  const Expression* ParseIndex(const Expression* indexed);
  const Expression* ParseStatementHead();
  bool ParenthesesContinueHead() const;
  Expressions ParseArguments();

  std::vector<Token> tokens_;
  std::size_t at_ = 0;
  std::unique_ptr<Program> program_ = std::make_unique<Program>();
  Scope scope_;
};

}  // namespace vbscript
