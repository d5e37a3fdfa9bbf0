#include "platform/vbscript/syntax/parser.h"

#include <algorithm>
#include <limits>

#include "platform/base/text.h"

namespace vbscript {

std::unique_ptr<Program> Parser::Parse() && {
  scope_.procedure = &program_->main;
  SkipSeparators();
  if (Accept(L"Option")) {
    Expect(L"Explicit");
    program_->main.option_explicit = true;
  }
  program_->main.body = ParseBlock();
  if (Peek().kind != Token::Kind::kSourceEnd) Fail(Fault::kExpectedStatement);
  return std::move(program_);
}

const Token& Parser::Peek(std::size_t ahead) const {
  return tokens_[std::min(at_ + ahead, tokens_.size() - 1)];
}

bool Parser::At(TextView word, std::size_t ahead) const {
  const Token& token = Peek(ahead);
  if (token.text.size() != word.size() || !base::EqualsNoCase(token.text, word)) return false;
  // These few words have a meaning only in their place and are otherwise free as names.
  return token.kind != Token::Kind::kName || word == L"Explicit" || word == L"Error" || word == L"Step" ||
         word == L"Erase" || word == L"Property" || word == L"Get" || word == L"Let" || word == L"Default" ||
         word == L"Stop";
}

bool Parser::Accept(TextView word) {
  if (!At(word)) return false;
  ++at_;
  return true;
}

void Parser::Expect(TextView words) {
  for (const CString& word : base::Split(words, L' ')) {
    if (!Accept(word)) Fail(Fault::kSyntax, words);
  }
}

bool Parser::AtLineEnd(std::size_t ahead) const {
  return Peek(ahead).kind == Token::Kind::kLineEnd || Peek(ahead).kind == Token::Kind::kSourceEnd;
}

bool Parser::AtStatementEnd(std::size_t ahead) const {
  return AtLineEnd(ahead) || At(L":", ahead) || At(L"Else", ahead) || At(L"End", ahead);
}

void Parser::SkipSeparators() {
  while (Peek().kind == Token::Kind::kLineEnd || At(L":")) ++at_;
}

void Parser::Fail(Fault fault, TextView detail) const { RaiseSyntax(fault, Peek().position, detail); }

Name Parser::ParseName() {
  if (Peek().kind != Token::Kind::kName) Fail(Fault::kExpectedName);
  const CString& text = tokens_[at_++].text;
  const auto slot = scope_.slots.try_emplace(base::Upper(text), scope_.slots.size()).first;
  scope_.procedure->slot_count = scope_.slots.size();
  return {text, slot->first, slot->second};
}

Name Parser::ParseNewName() {
  const Position position = Peek().position;
  Name name = ParseName();
  if (!scope_.declared.insert(name.key).second) RaiseSyntax(Fault::kNameRedefined, position, name.text);
  return name;
}

bool Parser::ParseDeclaration() {
  const bool top_level = scope_.procedure == &program_->main;
  if (top_level && At(L"Class")) {
    ParseClass();
    return true;
  }
  const bool is_private = top_level && Accept(L"Private");
  const bool has_access = is_private || (top_level && Accept(L"Public"));
  if (top_level && (At(L"Sub") || At(L"Function"))) {
    ParseProcedure(!is_private);
  } else if (Accept(L"Const")) {
    ParseConstants();
  } else if (has_access || Accept(L"Dim")) {
    ParseVariables();
  } else {
    return false;
  }
  return true;
}

void Parser::ParseProcedure(bool is_public) {
  Procedure& procedure = program_->procedures.emplace_back();
  procedure.is_function = At(L"Function");
  procedure.kind = procedure.is_function ? Procedure::Kind::kFunction : Procedure::Kind::kSub;
  procedure.is_public = is_public;
  procedure.option_explicit = program_->main.option_explicit;
  ++at_;

  // The name is declared twice: among the globals, and in the procedure itself for its result. A procedure
  // may be defined again, and the last definition counts; a variable of its name may not.
  const Position position = Peek().position;
  const Name global = ParseName();
  if (scope_.procedures.insert(global.key).second && !scope_.declared.insert(global.key).second)
    RaiseSyntax(Fault::kNameRedefined, position, global.text);
  --at_;
  ParseProcedureBody(procedure);
}

void Parser::ParseProcedureBody(Procedure& procedure) {
  Scope outer = std::exchange(scope_, Scope());
  scope_.procedure = &procedure;
  procedure.name = procedure.is_function ? ParseNewName() : ParseName();

  ParseParameters();
  procedure.body = ParseBlock();
  using enum Procedure::Kind;
  Expect(procedure.kind == kSub        ? L"End Sub"
         : procedure.kind == kFunction ? L"End Function"
                                       : L"End Property");
  scope_ = std::move(outer);
}

void Parser::ParseClass() {
  Expect(L"Class");
  ClassDefinition& definition = program_->classes.emplace_back();
  definition.name = ParseNewName();
  if (!AtStatementEnd()) Fail(Fault::kExpectedStatementEnd);
  for (SkipSeparators(); !At(L"End"); SkipSeparators()) {
    if (Peek().kind == Token::Kind::kSourceEnd) Fail(Fault::kSyntax, L"End Class");
    ParseClassMember(definition);
    if (!AtStatementEnd()) Fail(Fault::kExpectedStatementEnd);
  }
  Expect(L"End Class");
  const auto method = [&](const CString& key) {
    const ClassMember* member = definition.Find(key);
    return member ? member->method : nullptr;
  };
  definition.initialize = method(L"CLASS_INITIALIZE");
  definition.terminate = method(L"CLASS_TERMINATE");
}

void Parser::ParseClassMember(ClassDefinition& definition) {
  const bool is_private = Accept(L"Private");
  const bool is_public = !is_private && Accept(L"Public");
  if (At(L"Default") && !is_public) Fail(Fault::kDefaultNotPublic);
  const bool is_default = Accept(L"Default");
  if (At(L"Sub") || At(L"Function") || At(L"Property"))
    return ParseMethod(definition, !is_private, is_default);
  if (is_default) Fail(Fault::kSyntax, L"Function Sub Property Get");
  if (is_private || is_public || Accept(L"Dim")) return ParseFields(definition, !is_private);
  Fail(Fault::kExpectedStatement);
}

void Parser::ParseMethod(ClassDefinition& definition, bool is_public, bool is_default) {
  using enum Procedure::Kind;
  Procedure& procedure = definition.procedures.emplace_back();
  procedure.option_explicit = program_->main.option_explicit;
  procedure.is_public = is_public;
  if (Accept(L"Property")) {
    procedure.kind = Accept(L"Get") ? kPropertyGet : Accept(L"Let") ? kPropertyLet : kPropertySet;
    if (procedure.kind == kPropertySet) Expect(L"Set");
  } else {
    procedure.kind = At(L"Function") ? kFunction : kSub;
    ++at_;
  }
  procedure.is_function = procedure.kind == kFunction || procedure.kind == kPropertyGet;
  const Position position = Peek().position;
  Name name = ParseName();
  --at_;
  ParseProcedureBody(procedure);
  if ((name.key == L"CLASS_INITIALIZE" || name.key == L"CLASS_TERMINATE") && !procedure.parameters.empty())
    RaiseSyntax(Fault::kEventArguments, position, name.text);

  // The procedures of a property may share its name, each once; nothing else may.
  const ClassMember* existing = definition.Find(name.key);
  const bool is_property =
      procedure.kind == kPropertyGet || procedure.kind == kPropertyLet || procedure.kind == kPropertySet;
  ClassMember& member = existing && is_property && !existing->field && !existing->method
                            ? definition.members[definition.member_positions.at(name.key)]
                            : AddMember(definition, name, position, is_public);
  const Procedure** slot = procedure.kind == kPropertyGet   ? &member.get
                           : procedure.kind == kPropertyLet ? &member.let
                           : procedure.kind == kPropertySet ? &member.set
                                                            : &member.method;
  if (*slot) RaiseSyntax(Fault::kNameRedefined, position, name.text);
  *slot = &procedure;
  member.is_public = member.is_public || is_public;
  if (!is_default) return;
  if (procedure.kind == kPropertyLet || procedure.kind == kPropertySet)
    RaiseSyntax(Fault::kDefaultNotGet, position, name.text);
  if (definition.default_member) RaiseSyntax(Fault::kMultipleDefaults, position, name.text);
  definition.default_member = definition.member_positions.at(name.key);
}

void Parser::ParseFields(ClassDefinition& definition, bool is_public) {
  do {
    Declaration& field = definition.fields.emplace_back();
    field.position = Peek().position;
    field.name = ParseName();
    if (Accept(L"(")) field.extents = ParseExtents();
    AddMember(definition, field.name, field.position, is_public).field = definition.fields.size() - 1;
  } while (Accept(L","));
}

ClassMember& Parser::AddMember(ClassDefinition& definition, const Name& name, Position position,
                               bool is_public) {
  if (!definition.member_positions.try_emplace(name.key, definition.members.size()).second)
    RaiseSyntax(Fault::kNameRedefined, position, name.text);
  ClassMember& member = definition.members.emplace_back();
  member.name = name;
  member.is_public = is_public;
  return member;
}

void Parser::ParseParameters() {
  if (!Accept(L"(") || Accept(L")")) return;
  do {
    const bool by_value = !Accept(L"ByRef") && Accept(L"ByVal");
    scope_.procedure->parameters.push_back({ParseNewName(), by_value});
    if (Accept(L"(")) Expect(L")");
  } while (Accept(L","));
  Expect(L")");
}

void Parser::ParseVariables() {
  do {
    Declaration& variable = scope_.procedure->declarations.emplace_back();
    variable.position = Peek().position;
    variable.name = ParseNewName();
    if (Accept(L"(")) variable.extents = ParseExtents();
  } while (Accept(L","));
}

std::vector<LONG> Parser::ParseExtents() {
  std::vector<LONG> extents;
  if (Accept(L")")) return extents;
  do {
    const Variant& bound = Peek().literal;
    if (!bound.IsInteger() || bound.ToLong() < 0 || bound.ToLong() == std::numeric_limits<LONG>::max()) {
      Fail(Fault::kExpectedInteger);
    }
    extents.push_back(bound.ToLong() + 1);
    ++at_;
  } while (Accept(L","));
  Expect(L")");
  return extents;
}

void Parser::ParseConstants() {
  do {
    Declaration& constant = scope_.procedure->declarations.emplace_back();
    constant.position = Peek().position;
    constant.name = ParseNewName();
    Expect(L"=");
    constant.constant = ParseLiteral();
    if (!constant.constant) Fail(Fault::kExpectedLiteral);
  } while (Accept(L","));
}

}  // namespace vbscript
