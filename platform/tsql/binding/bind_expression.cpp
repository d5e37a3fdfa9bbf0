#include "platform/tsql/binding/binder.h"
#include "platform/tsql/values/convert.h"
#include "platform/tsql/values/failure.h"

namespace tsql {
namespace {

using plan::ExpressionPtr;
using plan::Expressions;
using Kind = plan::Expression::Kind;
using Written = syntax::Expression::Kind;

// The length of a text type that CONVERT names without one.
constexpr LONG kConvertedLength = 30;

bool IsOneOf(TextView name, std::initializer_list<TextView> names) {
  return std::ranges::find(names, name) != names.end();
}

void RequireArguments(const syntax::Expression& call, std::size_t least, std::size_t most) {
  if (call.operands.size() < least || call.operands.size() > most) {
    Refuse(L"Nieprawidłowa liczba argumentów funkcji %ls.", call.name);
  }
}

ExpressionPtr DatePart(const syntax::Expression& name) {
  const std::optional<int> part = name.kind == Written::kColumn ? FindDatePart(name.name) : std::nullopt;
  if (!part) Refuse(L"'%ls' nie jest częścią daty.", name.name);
  return plan::Constant(*part, kIntType);
}

// A result must give the CASE its type, which NULL has not.
bool HasTypedResult(const Expressions& operands) {
  for (std::size_t i = 1; i + 1 < operands.size(); i += 2) {
    if (!IsNull(*operands[i])) return true;
  }
  return !IsNull(*operands.back());
}

ExpressionPtr InList(const Expressions& operands) {
  return plan::Make({Kind::kIn, kBitType, Converted(operands, CommonType(operands))});
}

}  // namespace

ExpressionPtr Binder::Bind(const syntax::Expression& expression, Scope& scope) {
  const Step step(*this);
  switch (expression.kind) {
    case Written::kConstant:
      return plan::Constant(expression.value, expression.type);
    case Written::kVariable:
      return Variable(expression.slot);
    case Written::kColumn: {
      const auto [relation, index] = FindColumn(expression, scope);
      return ColumnOf(*relation, index);
    }
    case Written::kFunction:
      return FunctionCall(expression, scope);
    case Written::kUserFunction:
      return UserFunctionCall(expression, scope);
    case Written::kConvert:
      return Conversion(expression, scope);
    case Written::kRowNumber:
      return RowNumber(expression, scope);
    default:
      if (expression.query) return Subquery(expression, scope);
  }
  const Expressions operands = Bind(expression.operands, scope);
  switch (expression.kind) {
    case Written::kOperator:
      if (operands.size() == 1) return Unary(expression.name[0], operands[0]);
      return Binary(expression.name[0], LiteralAsDecimal(*expression.operands[0], operands[0], operands[1]),
                    LiteralAsDecimal(*expression.operands[1], operands[1], operands[0]));
    case Written::kCase:
      if (!HasTypedResult(operands))
        Refuse(L"Co najmniej jeden wynik wyrażenia CASE musi być inny niż NULL.");
      return Case(operands);
    case Written::kCompare:
      return Compared(operands[0], expression.comparison, operands[1]);
    case Written::kLike:
      return Matches(operands);
    case Written::kIn:
      return InList(operands);
    default:
      const Kind kind = expression.kind == Written::kAnd   ? Kind::kAnd
                        : expression.kind == Written::kOr  ? Kind::kOr
                        : expression.kind == Written::kNot ? Kind::kNot
                                                           : Kind::kIsNull;
      return plan::Make({kind, kBitType, operands});
  }
}

Expressions Binder::Bind(std::span<const syntax::ExpressionPtr> expressions, Scope& scope) {
  Expressions bound;
  for (const syntax::ExpressionPtr& expression : expressions) bound.push_back(Bind(*expression, scope));
  return bound;
}

ExpressionPtr Binder::Variable(int slot) const {
  if (arguments_ && slot < std::ssize(*arguments_)) return (*arguments_)[slot];
  if (arguments_ || !program_) Refuse(L"Zmienna jest w tym miejscu niedozwolona.");
  return plan::Make({.kind = Kind::kVariable, .type = program_->types[slot], .index = slot});
}

std::pair<const Binder::Relation*, int> Binder::FindColumn(const syntax::Expression& name,
                                                           const Scope& innermost) const {
  const bool qualified = !name.qualifier.empty();
  bool alias_found = false;
  for (const Scope* scope = &innermost; scope && !alias_found; scope = scope->outer) {
    std::pair<const Relation*, int> found;
    for (const Relation& relation : std::span(scope->relations).subspan(scope->first_visible)) {
      if (qualified && !base::EqualsNoCase(relation.alias, name.qualifier)) continue;
      alias_found = qualified;
      for (int i = 0; i < std::ssize(relation.columns); ++i) {
        if (!base::EqualsNoCase(relation.columns[i].name, name.name)) continue;
        if (found.first) Refuse(L"Niejednoznaczna nazwa kolumny '%ls'.", name.name);
        found = {&relation, i};
      }
    }
    if (found.first) return found;
  }
  Refuse(L"Nieprawidłowa nazwa kolumny '%ls'.", qualified ? name.qualifier + L'.' + name.name : name.name);
}

ExpressionPtr Binder::ColumnOf(const Relation& relation, int index) {
  return plan::Make({.kind = Kind::kColumn,
                     .type = relation.columns[index].type,
                     .index = index,
                     .source = relation.id,
                     .column = relation.is_table ? relation.columns[index].name : CString()});
}

ExpressionPtr Binder::Conversion(const syntax::Expression& conversion, Scope& scope) {
  const Type type = catalog_.ResolveType(conversion.target, kConvertedLength).type;
  Expressions operands = Bind(conversion.operands, scope);
  // An engine is free to convert a row before it has asked ISNUMERIC about it.
  const bool guarded = IsNumber(type) && std::ranges::any_of(guarded_, [&](const ExpressionPtr& tested) {
                         return Same(*tested, *operands[0]);
                       });
  const bool lenient = guarded || conversion.name.starts_with(L"TRY");
  // What the server refuses, it refuses before it converts anything, even for TRY_CONVERT.
  if (!IsNull(*operands[0])) RequireConversion(operands[0]->type, type, true);
  if (operands.size() > 1) {
    if (const std::optional<std::int64_t> style = IntegerLiteral(*conversion.operands[1])) {
      RequireStyle(operands[0]->type, type, static_cast<int>(*style));
    }
    operands[1] = Converted(operands[1], kIntType);
  }
  // A null that has been converted keeps its type.
  if (operands.size() == 1 && !lenient && !IsNull(*operands[0])) return Cast(operands[0], type);
  return MakeCall(lenient ? L"$TRY" : L"$CONVERT", type, std::move(operands));
}

ExpressionPtr Binder::Subquery(const syntax::Expression& expression, Scope& scope) {
  if (!allows_queries_) Refuse(L"Podzapytanie jest w tym miejscu niedozwolone.");
  BoundQuery inner = Query(*expression.query, &scope);
  plan::Expression bound{Kind::kExists, kBitType};
  if (expression.kind != Written::kExists && inner.columns.size() != 1) {
    Refuse(L"Podzapytanie musi zwracać dokładnie jedną kolumnę.");
  }
  if (expression.kind == Written::kSubquery) bound = {Kind::kSubquery, inner.columns[0].type};
  if (expression.kind == Written::kIn) {
    const ExpressionPtr subject = Bind(*expression.operands[0], scope);
    const Type type =
        IsNull(*subject) ? inner.columns[0].type : plan::CommonType(subject->type, inner.columns[0].type);
    ConvertItem(inner.query, 0, type);
    bound = {Kind::kIn, kBitType, {Converted(subject, type)}};
  }
  bound.query = std::make_shared<const plan::Query>(std::move(inner.query));
  return Make(std::move(bound));
}

ExpressionPtr Binder::FunctionCall(const syntax::Expression& call, Scope& scope) {
  if (IsOneOf(call.name, {L"COUNT", L"COUNT_BIG", L"SUM", L"AVG", L"MIN", L"MAX"})) {
    return AggregateCall(call, scope);
  }
  if (call.distinct) Refuse(L"Funkcja %ls nie przyjmuje słowa DISTINCT.", call.name);
  if (IsOneOf(call.name, {L"ISNULL", L"COALESCE", L"NULLIF", L"CONCAT"})) return NullFunction(call, scope);

  const Function* const function = FindFunction(call.name);
  if (!function) Refuse(L"'%ls' nie jest nazwą funkcji wbudowanej.", call.name);
  Expressions arguments;
  for (const syntax::ExpressionPtr& operand : call.operands) {
    const bool is_part = arguments.empty() && function->parameters.starts_with('p');
    arguments.push_back(is_part ? DatePart(*operand) : Bind(*operand, scope));
  }
  ExpressionPtr bound = BuiltInCall(*function, arguments);
  if (function->name == L"ISNUMERIC") guarded_.push_back(arguments[0]);
  return CatalogueAnswer(bound);
}

ExpressionPtr Binder::NullFunction(const syntax::Expression& call, Scope& scope) {
  constexpr std::size_t kMostArguments = 100;
  RequireArguments(call, 2, IsOneOf(call.name, {L"ISNULL", L"NULLIF"}) ? 2 : kMostArguments);
  Expressions operands = Bind(call.operands, scope);
  // The result takes its type from the arguments, and NULL has none.
  if (call.name == L"NULLIF" && IsNull(*operands[0])) {
    Refuse(L"Pierwszym argumentem funkcji NULLIF nie może być NULL, bo wynik bierze z niego typ.");
  }
  if (call.name == L"COALESCE" &&
      std::ranges::all_of(operands, [](const ExpressionPtr& operand) { return IsNull(*operand); })) {
    Refuse(L"Co najmniej jeden argument funkcji COALESCE musi być inny niż NULL.");
  }
  if (call.name == L"NULLIF") {
    return plan::Case(
        {Compared(operands[0], Comparison::kEqual, operands[1]), plan::Constant({}, kIntType), operands[0]});
  }
  if (call.name == L"CONCAT") {
    for (ExpressionPtr& operand : operands) {
      const ExpressionPtr text = AsText(operand);
      operand = plan::Make({Kind::kCoalesce, text->type, {text, plan::Constant(CString(), kTextType)}});
    }
    return Concatenated(operands);
  }
  const Type type =
      call.name == L"ISNULL" && !IsNull(*operands[0]) ? operands[0]->type : CommonType(operands);
  return plan::Make({Kind::kCoalesce, type, Converted(std::move(operands), type)});
}

ExpressionPtr Binder::AggregateCall(const syntax::Expression& call, Scope& scope) {
  RequireArguments(call, 1, 1);
  if (!scope.allows_aggregates) Refuse(L"Funkcja %ls jest w tym miejscu niedozwolona.", call.name);
  scope.aggregated = true;
  scope.allows_aggregates = false;
  const ExpressionPtr operand = Bind(*call.operands[0], scope);
  scope.allows_aggregates = true;
  const auto reads = [&](bool own) {
    return Contains(*operand, [&](const plan::Expression& node) {
      return node.kind == Kind::kColumn &&
             own == (std::ranges::count(scope.relations, node.source, &Relation::id) > 0);
    });
  };
  // It would aggregate the rows of the outer query.
  if (reads(false) && !reads(true)) {
    Refuse(L"Funkcja %ls w podzapytaniu nie może dotyczyć samych kolumn zapytania zewnętrznego.", call.name);
  }

  const auto aggregate = [&](plan::Aggregate kind, const Type& type) {
    return plan::Make({.kind = Kind::kAggregate,
                       .type = type,
                       .operands = {operand},
                       .aggregate = kind,
                       .distinct = call.distinct});
  };
  if (call.name == L"MIN") return aggregate(plan::Aggregate::kMin, operand->type);
  if (call.name == L"MAX") return aggregate(plan::Aggregate::kMax, operand->type);
  const ExpressionPtr count =
      aggregate(plan::Aggregate::kCount, call.name == L"COUNT_BIG" ? kBigIntType : kIntType);
  if (call.name.starts_with(L"COUNT")) return count;

  // NULL has no type that the result could take on.
  if (IsNull(*operand)) Refuse(L"Funkcja %ls nie działa na typie NULL.", call.name);
  if (!IsNumber(operand->type) || operand->type == kBitType) {
    Refuse(L"Funkcja %ls nie działa na typie %ls.", call.name, NameOf(operand->type));
  }
  const Type type = plan::AsNumber(operand)->type;
  // A sum of the small types needs the room of the large ones.
  const Type summed = IsInteger(type) ? kBigIntType
                      : IsMoney(type) ? kMoneyType
                      : IsFloat(type) ? kFloatType
                                      : DecimalType(kMaxPrecision, type.scale);
  const ExpressionPtr sum = aggregate(plan::Aggregate::kSum, summed);
  const ExpressionPtr result = call.name == L"SUM" ? sum : Binary(L'/', sum, count);
  return IsInteger(type) ? Converted(result, type) : result;
}

ExpressionPtr Binder::RowNumber(const syntax::Expression& call, Scope& scope) {
  if (!scope.allows_aggregates) Refuse(L"Funkcja ROW_NUMBER jest w tym miejscu niedozwolona.");
  plan::Expression number{Kind::kRowNumber, kBigIntType, Bind(call.operands, scope)};
  for (const syntax::Ordering& item : call.order) {
    number.order.push_back({.key = Bind(*item.key, scope), .descending = item.descending});
  }
  return Make(std::move(number));
}

ExpressionPtr Binder::UserFunctionCall(const syntax::Expression& call, Scope& scope) {
  // The interpreter computes it in the session's own database.
  PlaceIn({});
  const Catalog::ObjectPtr function = catalog_.Require({call.qualifier, call.name}, ObjectKind::kFunction);
  const std::optional<syntax::TypeName>& result = function->program->batch.routine->result_type;
  if (!result) Refuse(L"Funkcja '%ls' zwraca tabelę, a nie wartość.", call.name);
  Expressions operands = RoutineArguments(*function->program, call.operands, scope);
  if (!catalog_.CallsBack()) {
    if (ExpressionPtr inlined = Inlined(*function->program, operands)) return inlined;
  }
  operands.insert(operands.begin(), plan::Constant(function->name, kTextType));
  return MakeCall(L"$CALL", catalog_.ResolveType(*result).type, std::move(operands));
}

Expressions Binder::RoutineArguments(Program& routine, std::span<const syntax::ExpressionPtr> given,
                                     Scope& scope) {
  const syntax::Routine& head = *routine.batch.routine;
  if (given.size() != head.parameters.size()) {
    Refuse(L"Nieprawidłowa liczba argumentów funkcji %ls.", head.name.object);
  }
  Expressions arguments;
  for (std::size_t i = 0; i < given.size(); ++i) {
    const syntax::ExpressionPtr& argument = given[i] ? given[i] : head.parameters[i].fallback;
    const Type type = catalog_.ResolveType(routine.batch.variables[i].type).type;
    const ExpressionPtr value = argument ? Bind(*argument, scope) : plan::Constant({}, type);
    arguments.push_back(IsNull(*value) ? plan::MakeCall(L"$CONVERT", type, {value}) : Converted(value, type));
  }
  return arguments;
}

void Binder::Pin(int slot) {
  const std::pair pin(slot, values_[slot]);
  if (std::ranges::find(program_->pins, pin) == program_->pins.end()) program_->pins.push_back(pin);
}

std::optional<std::int64_t> Binder::IntegerLiteral(const syntax::Expression& written) {
  if (written.kind == Written::kOperator && written.operands.size() == 1 && written.name == L"-") {
    return IntegerLiteral(*written.operands[0]);
  }
  if (written.kind == Written::kConstant && written.value.is_integer() && IsInteger(written.type)) {
    return written.value.integer();
  }
  if (written.kind != Written::kVariable || !program_ ||
      !std::ranges::binary_search(program_->literal_slots, written.slot) ||
      !IsInteger(program_->types[written.slot])) {
    return std::nullopt;
  }
  Pin(written.slot);
  return values_[written.slot].integer();
}

// The server counts an integer that is written out as a decimal of as many digits as it has.
ExpressionPtr Binder::LiteralAsDecimal(const syntax::Expression& written, const ExpressionPtr& bound,
                                       const ExpressionPtr& other) {
  if (other->type.kind != TypeKind::kDecimal || !IsInteger(bound->type)) return bound;
  const std::optional<std::int64_t> literal = IntegerLiteral(written);
  if (!literal) return bound;
  int digits = 1;
  for (std::int64_t rest = *literal / 10; rest != 0; rest /= 10) ++digits;
  return plan::Retyped(*bound, DecimalType(digits, 0));
}

bool Binder::Same(const plan::Expression& a, const plan::Expression& b) {
  if (a.kind != b.kind || a.operands.size() != b.operands.size()) return false;
  if (a.kind == Kind::kVariable && a.index != b.index) {
    const std::vector<int>& literals = program_->literal_slots;
    if (!std::ranges::binary_search(literals, a.index) || !std::ranges::binary_search(literals, b.index) ||
        program_->types[a.index] != program_->types[b.index] || values_[a.index] != values_[b.index]) {
      return false;
    }
    Pin(a.index);
    Pin(b.index);
    return true;
  }
  const bool same_node = a.index == b.index && a.source == b.source && a.value == b.value &&
                         ScaleOf(a.type) == ScaleOf(b.type) && a.call == b.call &&
                         a.comparison == b.comparison && a.aggregate == b.aggregate &&
                         a.distinct == b.distinct && a.query == b.query && a.kind != Kind::kRowNumber;
  return same_node && std::ranges::equal(a.operands, b.operands,
                                         [this](const auto& x, const auto& y) { return Same(*x, *y); });
}

}  // namespace tsql
