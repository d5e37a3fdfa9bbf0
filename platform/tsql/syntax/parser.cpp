#include "platform/tsql/syntax/parser.h"

#include <unordered_set>

#include "platform/tsql/values/failure.h"

namespace tsql::syntax {
namespace {

constexpr int kMaxDepth = 150;

bool IsReserved(std::string_view key) {
  static const std::unordered_set<std::string_view> words = {
      "ADD",          "ALL",        "ALTER",   "AND",       "ANY",       "AS",          "ASC",
      "BACKUP",       "BEGIN",      "BETWEEN", "BREAK",     "BY",        "CASCADE",     "CASE",
      "CHECK",        "CHECKPOINT", "CLOSE",   "CLUSTERED", "COLLATE",   "COLUMN",      "COMMIT",
      "CONSTRAINT",   "CONTINUE",   "CONVERT", "CREATE",    "CROSS",     "CURRENT",     "CURSOR",
      "DBCC",         "DEALLOCATE", "DECLARE", "DEFAULT",   "DELETE",    "DENY",        "DESC",
      "DISTINCT",     "DROP",       "ELSE",    "END",       "ESCAPE",    "EXCEPT",      "EXEC",
      "EXECUTE",      "EXISTS",     "FETCH",   "FOR",       "FOREIGN",   "FROM",        "FULL",
      "FUNCTION",     "GOTO",       "GRANT",   "GROUP",     "HAVING",    "HOLDLOCK",    "IDENTITY",
      "IF",           "IN",         "INDEX",   "INNER",     "INSERT",    "INTERSECT",   "INTO",
      "IS",           "JOIN",       "KEY",     "KILL",      "LEFT",      "LIKE",        "MERGE",
      "NONCLUSTERED", "NOT",        "NULL",    "OF",        "OFF",       "ON",          "OPEN",
      "OPTION",       "OR",         "ORDER",   "OUTER",     "OVER",      "PERCENT",     "PIVOT",
      "PRIMARY",      "PRINT",      "PROC",    "PROCEDURE", "RAISERROR", "REFERENCES",  "RESTORE",
      "RETURN",       "REVOKE",     "RIGHT",   "ROLLBACK",  "SAVE",      "SELECT",      "SET",
      "SOME",         "TABLE",      "THEN",    "TOP",       "TRAN",      "TRANSACTION", "TRIGGER",
      "TRUNCATE",     "UNION",      "UNIQUE",  "UPDATE",    "USE",       "VALUES",      "VIEW",
      "WAITFOR",      "WHEN",       "WHERE",   "WHILE",     "WITH"};
  return words.contains(key);
}

std::string KeyOf(const Token& token) {
  std::string key;
  if (token.kind != TokenKind::kWord && token.kind != TokenKind::kSymbol) return key;
  for (const wchar_t c : token.text) {
    key += c >= 0x80 || c <= 0 ? '\x7F' : static_cast<char>(c >= L'a' && c <= L'z' ? c - L'a' + L'A' : c);
  }
  return key;
}

}  // namespace

ExpressionPtr Make(Expression expression) {
  return std::make_shared<const Expression>(std::move(expression));
}

ExpressionPtr Constant(Value value, Type type) {
  return Make({.kind = Expression::Kind::kConstant, .value = std::move(value), .type = type});
}

void Parser::Nesting::Deepen() {
  if (++parser_.depth_ > kMaxDepth) parser_.Reject(L"zbyt głębokie zagnieżdżenie");
}

void Parser::Tokenize(TextView text, Literals literals) {
  items_.clear();
  at_ = 0;
  Lexer lexer(text);
  do {
    const Token token = lexer.Next();
    Item& item = items_.emplace_back(Item{token, KeyOf(token)});
    if (token.kind == TokenKind::kMarker ||
        (token.kind == TokenKind::kLiteral && literals == Literals::kLift)) {
      item.slot = static_cast<int>(batch_.variables.size());
      batch_.variables.emplace_back();
    }
  } while (items_.back().kind != TokenKind::kEnd);
}

Batch Parser::WholeBatch() {
  while (Accept(";")) continue;
  if (AtRoutine()) {
    RoutineDefinition();
  } else if (AtIdentifier() && !At("THROW")) {
    const int line = Peek().line;
    batch_.statements.push_back(Numbered(ExecuteStatement(), line));
  }
  while (!AtEnd()) batch_.statements.push_back(OneStatement());
  return std::move(batch_);
}

Batch Parser::BatchWithParameters(TextView text) {
  Routine routine;
  if (!AtEnd()) routine.parameters = List(&Parser::RoutineParameter);
  if (!AtEnd()) Reject();
  Tokenize(text, Literals::kKeep);
  if (batch_.variables.size() != routine.parameters.size()) Reject(L"znacznik ? jest tu niedozwolony");
  if (AtRoutine()) Unsupported();
  batch_.routine = std::move(routine);
  return WholeBatch();
}

Name Parser::WholeName() {
  Name name = ObjectName();
  if (!AtEnd()) Reject();
  return name;
}

const Parser::Item& Parser::Take() {
  if (AtEnd()) Reject();
  return items_[at_++];
}

bool Parser::AtAny(std::initializer_list<std::string_view> keys, std::size_t ahead) const {
  return std::ranges::find(keys, Peek(ahead).key) != keys.end();
}

bool Parser::AtIdentifier() const {
  return Peek().kind == TokenKind::kQuotedName ||
         (Peek().kind == TokenKind::kWord && !IsReserved(Peek().key));
}

bool Parser::AtVariable() const {
  return Peek().kind == TokenKind::kMarker ||
         (Peek().kind == TokenKind::kVariable && !Peek().text.starts_with(L"@@"));
}

bool Parser::Accept(std::string_view key) { return At(key) && ++at_; }

bool Parser::Accept(std::string_view first, std::string_view second) {
  return At(first) && At(second, 1) && (at_ += 2);
}

bool Parser::AcceptAny(std::initializer_list<std::string_view> keys) { return AtAny(keys) && ++at_; }

void Parser::Expect(std::string_view key) {
  if (!Accept(key)) Reject();
}

void Parser::SkipParentheses() {
  Expect("(");
  for (int open = 1; open > 0; Take()) open += At("(") - At(")");
}

void Parser::Reject(TextView why) const {
  const CString place = AtEnd() ? L"na końcu polecenia" : L"w pobliżu '" + base::Left(Peek().text, 60) + L"'";
  throw Error(DB_E_ERRORSINCOMMAND, base::Format(L"Błąd w wierszu %ld %ls: %ls.", Peek().line, place, why),
              Peek().line);
}

CString Parser::Identifier() {
  if (!AtIdentifier()) Reject();
  CString name = Peek().kind == TokenKind::kWord ? CString(Peek().text) : Unquote(Peek().text);
  if (name.empty() || name.size() > kMaxNameLength) Reject(L"nazwa jest pusta lub za długa");
  Take();
  return name;
}

std::vector<CString> Parser::IdentifierList() { return ParenthesizedList(&Parser::Identifier); }

// The parts that a name leaves out before its first dot are empty: `..#t` is `#t`.
std::vector<CString> Parser::DottedName() {
  std::vector<CString> parts;
  while (At(".") && parts.size() < 2) {
    Take();
    parts.emplace_back();
  }
  parts.push_back(Identifier());
  while (At(".") && !At("*", 1)) {
    Take();
    parts.push_back(At(".") ? CString() : Identifier());
  }
  return parts;
}

Name Parser::ToName(std::vector<CString> parts) const {
  if (parts.size() > 3) Unsupported();
  // A temporary table has no schema, and the server ignores any that its name gives.
  if (parts.size() > 1 && !parts.back().starts_with(L'#')) {
    const CString& schema = parts[parts.size() - 2];
    if (!schema.empty() && !IsWord(schema, "DBO") && !IsWord(schema, "SYS")) Reject(L"nieznany schemat");
  }
  return {parts.size() == 3 ? parts[0] : CString(), std::move(parts.back())};
}

Name Parser::TableName() {
  if (Peek().kind != TokenKind::kVariable) return ObjectName();
  const auto found = slots_.find(Peek().text);
  if (found == slots_.end() || !batch_.variables[found->second].table) {
    Reject(L"nie zadeklarowano takiej zmiennej tabelarycznej");
  }
  Take();
  return {.object = found->first};
}

TypeName Parser::DataType() {
  if (At("CURSOR")) Unsupported();
  TypeName type{ObjectName().object};
  if (IsWord(type.name, "DOUBLE")) Expect("PRECISION");
  if (!At("(") || (Peek(1).kind != TokenKind::kLiteral && !At("MAX", 1))) return type;
  Take();
  if (At("-")) Reject();
  type.length = Accept("MAX") ? Type::kUnlimited : Integer();
  if (Accept(",")) type.scale = Integer();
  Expect(")");
  return type;
}

Literal Parser::PinnedLiteral() {
  if (Peek().kind != TokenKind::kLiteral) Reject();
  if (Peek().slot != kNoSlot) batch_.pinned_slots.push_back(Peek().slot);
  return ReadLiteral(Take());
}

LONG Parser::Integer() {
  const bool negative = Accept("-");
  if (Peek().kind != TokenKind::kLiteral || ReadLiteral(Peek()).type != kIntType) Reject();
  const auto number = static_cast<LONG>(PinnedLiteral().value.integer());
  return negative ? -number : number;
}

int Parser::VariableSlot() {
  if (Peek().kind == TokenKind::kMarker) return Take().slot;
  const auto found = slots_.find(Peek().text);
  if (found == slots_.end() || batch_.variables[found->second].table)
    Reject(L"nie zadeklarowano takiej zmiennej");
  Take();
  return found->second;
}

int Parser::Declare(const Item& name, TypeName type, std::shared_ptr<const DefineTable> table) {
  const int slot = static_cast<int>(batch_.variables.size());
  if (name.kind != TokenKind::kVariable || !slots_.emplace(name.text, slot).second) {
    at_ = &name - items_.data();
    Reject(L"to nie jest nazwa nowej zmiennej");
  }
  batch_.variables.push_back({CString(name.text), std::move(type), std::move(table)});
  return slot;
}

CString Parser::SourceSince(std::size_t first_item) const {
  const TextView last = items_[at_ - 1].text;
  return CString(items_[first_item].text.data(), last.data() + last.size());
}

}  // namespace tsql::syntax

namespace tsql {

syntax::Batch ParseBatch(TextView text, Literals literals) {
  return syntax::Parser(text, literals).WholeBatch();
}

syntax::Batch ParseWithParameters(TextView text, TextView parameters) {
  return syntax::Parser(parameters, Literals::kKeep).BatchWithParameters(text);
}

syntax::Name ParseName(TextView text) { return syntax::Parser(text, Literals::kKeep).WholeName(); }

}  // namespace tsql
