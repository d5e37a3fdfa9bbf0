#include "platform/vbscript/stack.h"
#include "platform/vbscript/syntax/parser.h"

namespace vbscript {

Block Parser::ParseBlock() {
  Block block;
  for (SkipSeparators(); !AtBlockEnd(); SkipSeparators()) ParseStatement(block);
  return block;
}

// The statements of a one-line If.
Block Parser::ParseRestOfLine() {
  Block block;
  while (!AtLineEnd() && !AtBlockEnd()) {
    if (!Accept(L":")) ParseStatement(block);
  }
  return block;
}

bool Parser::AtBlockEnd() const {
  return Peek().kind == Token::Kind::kSourceEnd || At(L"End") || At(L"Else") || At(L"ElseIf") ||
         At(L"Case") || At(L"Next") || At(L"Loop") || At(L"Wend");
}

void Parser::ParseStatement(Block& block) {
  if (!HasStackRoom()) Fail(Fault::kOutOfStack);
  const Position position = Peek().position;
  if (!ParseDeclaration())
    block.push_back(&program_->statements.emplace_back(Statement{position, ParseAction()}));
  if (!AtStatementEnd()) Fail(Fault::kExpectedStatementEnd);
}

Statement::Action Parser::ParseAction() {
  if (At(L"If")) return ParseIf();
  if (Accept(L"Select")) return ParseSelect();
  if (Accept(L"For")) return Accept(L"Each") ? Statement::Action(ParseForEach()) : ParseFor();
  if (Accept(L"Do")) return ParseDo();
  if (At(L"While")) return ParseWhile();
  if (Accept(L"With")) return ParseWith();
  if (Accept(L"Exit")) return ParseExit();
  if (Accept(L"On")) return ParseOnError();
  if (Accept(L"ReDim")) return ParseReDim();
  if (Accept(L"Call")) return ParseCall();
  if (At(L"Stop") && AtStatementEnd(1)) {
    ++at_;
    return Breakpoint{};
  }
  if (Accept(L"Set")) return ParseAssignment(ParseStatementHead(), true);
  if (Peek(1).kind == Token::Kind::kName && Accept(L"Erase")) return Erase{ParseName()};
  return ParseAssignmentOrCall();
}

Statement::Action Parser::ParseAssignmentOrCall() {
  const Expression* head = ParseStatementHead();
  if (At(L"=")) return ParseAssignment(head, false);
  if (At(L"(") && At(L")", 1)) at_ += 2;
  return CallStatement{head, AtStatementEnd() ? Expressions() : ParseArguments()};
}

Assignment Parser::ParseAssignment(const Expression* target, bool is_set) {
  Expect(L"=");
  return {target, ParseExpression(), is_set};
}

CallStatement Parser::ParseCall() {
  // `Call (f) (x)` calls f; the parentheses around x are those of the argument list.
  const Expression* callee = At(L"(") ? ParsePrimary() : ParseStatementHead();
  while (callee->kind == Expression::Kind::kGroup) callee = callee->left;
  return {callee, At(L"(") ? ParseIndex(callee)->args : Expressions()};
}

ReDim Parser::ParseReDim() {
  ReDim redim{Accept(L"Preserve"), {}};
  do {
    Name name = ParseName();
    Expect(L"(");
    redim.arrays.push_back({std::move(name), ParseExpressions()});
    Expect(L")");
  } while (Accept(L","));
  return redim;
}

If Parser::ParseIf() {
  If statement;
  bool one_line = false;
  const auto parse_body = [&] { return one_line ? ParseRestOfLine() : ParseBlock(); };
  do {
    const Position position = tokens_[at_++].position;
    const Expression* test = ParseExpression();
    Expect(L"Then");
    if (statement.branches.empty()) one_line = !AtLineEnd();
    statement.branches.push_back({position, {test}, parse_body()});
  } while (At(L"ElseIf"));
  if (Accept(L"Else")) statement.branches.push_back({Peek().position, {}, parse_body()});
  if (!one_line || (At(L"End") && At(L"If", 1))) Expect(L"End If");
  return statement;
}

Select Parser::ParseSelect() {
  Expect(L"Case");
  Select select{ParseExpression(), {}};
  SkipSeparators();
  for (bool is_else = false; !is_else && At(L"Case");) {
    const Position position = tokens_[at_++].position;
    is_else = Accept(L"Else");
    select.branches.push_back({position, is_else ? Expressions() : ParseExpressions(), ParseBlock()});
  }
  Expect(L"End Select");
  return select;
}

For Parser::ParseFor() {
  Name counter = ParseName();
  Expect(L"=");
  const Expression* first = ParseExpression();
  Expect(L"To");
  const Expression* last = ParseExpression();
  const Expression* step = Accept(L"Step") ? ParseExpression() : nullptr;
  return {std::move(counter), first, last, step, ParseLoopBody(scope_.open_fors, L"Next")};
}

ForEach Parser::ParseForEach() {
  Name item = ParseName();
  Expect(L"In");
  return {std::move(item), ParseExpression(), ParseLoopBody(scope_.open_fors, L"Next")};
}

Block Parser::ParseLoopBody(int& open_loops, TextView closing) {
  if (!AtStatementEnd()) Fail(Fault::kExpectedStatementEnd);
  ++open_loops;
  Block body = ParseBlock();
  --open_loops;
  Expect(closing);
  return body;
}

Loop Parser::ParseDo() {
  Loop loop;
  ParseLoopCondition(loop);
  loop.body = ParseLoopBody(scope_.open_dos, L"Loop");
  loop.tests_first = loop.condition != nullptr;
  if (!loop.tests_first) ParseLoopCondition(loop);
  return loop;
}

void Parser::ParseLoopCondition(Loop& loop) {
  loop.condition_position = Peek().position;
  loop.until = Accept(L"Until");
  if (loop.until || Accept(L"While")) loop.condition = ParseExpression();
}

Loop Parser::ParseWhile() {
  Loop loop;
  loop.is_do = false;
  ParseLoopCondition(loop);
  loop.body = ParseBlock();
  Expect(L"Wend");
  return loop;
}

With Parser::ParseWith() {
  With with{ParseExpression(), ParseBlock()};
  Expect(L"End With");
  return with;
}

Exit Parser::ParseExit() {
  if (scope_.open_dos > 0 && Accept(L"Do")) return {Flow::kExitDo};
  if (scope_.open_fors > 0 && Accept(L"For")) return {Flow::kExitFor};
  using enum Procedure::Kind;
  const Procedure::Kind kind = scope_.procedure->kind;
  const TextView word = kind == kSub ? L"Sub" : kind == kFunction ? L"Function" : L"Property";
  if (scope_.procedure != &program_->main && Accept(word)) return {Flow::kExitProcedure};
  Fail(Fault::kInvalidExit);
}

OnError Parser::ParseOnError() {
  Expect(L"Error");
  if (!Accept(L"GoTo")) {
    Expect(L"Resume Next");
    return {true};
  }
  if (Peek().literal != Variant(SHORT{0})) Fail(Fault::kSyntax, L"0");
  ++at_;
  return {false};
}

}  // namespace vbscript
