#include "platform/tsql/binding/binder.h"
#include "platform/tsql/values/failure.h"

namespace tsql {
namespace {

using plan::ExpressionPtr;
using Kind = plan::Expression::Kind;
using Written = syntax::Expression::Kind;

// The item that an ORDER BY key names by its number or its name.
std::optional<int> NamedPosition(const syntax::Expression& key, const std::vector<Column>& columns,
                                 bool compound) {
  if (key.kind == Written::kConstant && key.type == kIntType && key.value.is_integer()) {
    const std::int64_t number = key.value.integer();
    if (number < 1 || number > std::ssize(columns)) Refuse(L"W wyniku nie ma kolumny o numerze %ld.", number);
    return static_cast<int>(number - 1);
  }
  if (key.kind != Written::kColumn || (!key.qualifier.empty() && !compound)) return std::nullopt;
  for (int i = 0; i < std::ssize(columns); ++i) {
    if (base::EqualsNoCase(columns[i].name, key.name)) return i;
  }
  for (int i = 0; compound && i < std::ssize(columns); ++i) {
    if (base::EqualsNoCase(columns[i].base_column, key.name)) return i;
  }
  return std::nullopt;
}

void AddExpressions(const plan::Query& query, plan::Expressions& found);

void AddExpressions(const plan::Source& source, plan::Expressions& found) {
  if (source.query) AddExpressions(*source.query, found);
  if (source.on) found.push_back(source.on);
  if (source.left) AddExpressions(*source.left, found);
  if (source.right) AddExpressions(*source.right, found);
}

// Those of all the query's clauses, derived tables and operands.
void AddExpressions(const plan::Query& query, plan::Expressions& found) {
  std::ranges::copy(query.items, std::back_inserter(found));
  std::ranges::copy(query.group_by, std::back_inserter(found));
  if (query.from) AddExpressions(*query.from, found);
  if (query.where) found.push_back(query.where);
  if (query.having) found.push_back(query.having);
  for (const plan::QueryPtr& operand : query.operands) AddExpressions(*operand, found);
  for (const plan::Ordering& item : query.order) {
    if (item.key) found.push_back(item.key);
  }
}

}  // namespace

Binder::BoundQuery Binder::Query(const syntax::Query& written, Scope* outer) {
  const Step step(*this);
  if (!written.operands.empty()) return Compound(written, outer);
  BoundQuery bound{{.distinct = written.distinct, .top = Top(written.top)}};
  plan::Query& query = bound.query;
  Scope scope{outer};
  if (written.from) query.from = Source(*written.from, scope);
  if (written.where) query.where = Bind(*written.where, scope);
  query.group_by = Bind(written.group_by, scope);

  scope.allows_aggregates = true;
  if (written.having) query.having = Bind(*written.having, scope);
  SelectList(written, scope, bound);
  OrderBy(written, &scope, bound);

  const bool grouped = scope.aggregated || query.having || !query.group_by.empty();
  if (grouped) {
    for (const ExpressionPtr& item : query.items) RequireGrouped(*item, query, scope);
    if (query.having) RequireGrouped(*query.having, query, scope);
    for (const plan::Ordering& item : query.order) {
      if (item.key) RequireGrouped(*item.key, query, scope);
    }
  }
  query.single_row = (grouped && query.group_by.empty()) || (query.top && query.top->value == Value(1));
  return bound;
}

Binder::BoundQuery Binder::Compound(const syntax::Query& written, Scope* outer) {
  BoundQuery bound{{.operators = written.operators}};
  for (const syntax::QueryPtr& operand : written.operands) {
    BoundQuery part = Query(*operand, outer);
    if (bound.columns.empty()) bound.columns = part.columns;
    if (part.columns.size() != bound.columns.size()) Refuse(L"Łączone zapytania mają różną liczbę kolumn.");
    bound.query.operands.push_back(std::make_shared<const plan::Query>(std::move(part.query)));
  }
  OrderBy(written, nullptr, bound);
  for (std::size_t i = 0; i < bound.columns.size(); ++i) {
    bound.columns[i] = {bound.columns[i].name, CommonType(ItemsOf(bound.query, i))};
    ConvertItem(bound.query, i, bound.columns[i].type);
  }
  return bound;
}

void Binder::SelectList(const syntax::Query& written, Scope& scope, BoundQuery& bound) {
  const auto add_column = [&](const Relation& relation, int index) {
    const Step step(*this);
    bound.query.items.push_back(ColumnOf(relation, index));
    bound.columns.push_back(relation.columns[index]);
  };
  for (const syntax::SelectItem& item : written.items) {
    if (!item.value) {
      const std::size_t before = bound.columns.size();
      for (const Relation& relation : scope.relations) {
        if (!item.alias.empty() && !base::EqualsNoCase(relation.alias, item.alias)) continue;
        for (int i = 0; i < std::ssize(relation.columns); ++i) add_column(relation, i);
      }
      if (bound.columns.size() == before) Refuse(L"Nie wiadomo, której tabeli dotyczy '%ls*'.", item.alias);
    } else if (item.value->kind == Written::kColumn) {
      const auto [relation, index] = FindColumn(*item.value, scope);
      add_column(*relation, index);
      bound.columns.back().name = item.alias.empty() ? item.value->name : item.alias;
    } else {
      bound.query.items.push_back(Bind(*item.value, scope));
      bound.columns.push_back({item.alias, bound.query.items.back()->type});
    }
  }
}

// A compound query has no scope: it is ordered by its own columns only.
void Binder::OrderBy(const syntax::Query& written, Scope* scope, BoundQuery& bound) {
  const plan::Expressions& items = bound.query.items;
  for (const syntax::Ordering& item : written.order) {
    std::optional<int> position = NamedPosition(*item.key, bound.columns, !scope);
    const ExpressionPtr key = position || !scope ? nullptr : Bind(*item.key, *scope);
    for (int i = 0; key && written.distinct && !position && i < std::ssize(items); ++i) {
      if (Same(*key, *items[i])) position = i;
    }
    if (!position && (!scope || written.distinct)) {
      Refuse(L"Przy DISTINCT i UNION wyrażenia ORDER BY muszą występować na liście SELECT.");
    }
    bound.query.order.push_back({position ? nullptr : key, position.value_or(0), item.descending});
  }
}

void Binder::RequireGrouped(const plan::Expression& expression, const plan::Query& query, const Scope& scope,
                            bool nested) {
  const Step step(*this);
  if (expression.kind == Kind::kAggregate && !nested) return;
  for (const ExpressionPtr& key : query.group_by) {
    if (Same(expression, *key)) return;
  }
  for (const Relation& relation : scope.relations) {
    if (expression.kind != Kind::kColumn || expression.source != relation.id) continue;
    Refuse(L"Kolumna '%ls' nie występuje ani w funkcji agregującej, ani w klauzuli GROUP BY.",
           relation.columns[expression.index].name);
  }
  for (const ExpressionPtr& operand : expression.operands) RequireGrouped(*operand, query, scope, nested);
  for (const plan::Ordering& item : expression.order) RequireGrouped(*item.key, query, scope, nested);
  plan::Expressions inner;
  if (expression.query) AddExpressions(*expression.query, inner);
  for (const ExpressionPtr& part : inner) RequireGrouped(*part, query, scope, true);
}

ExpressionPtr Binder::Top(const syntax::ExpressionPtr& count) {
  if (!count) return nullptr;
  Scope none;
  const ExpressionPtr rows = Bind(*count, none);
  if (!IsInteger(rows->type)) Refuse(L"Liczba wierszy w klauzuli TOP musi być liczbą całkowitą.");
  if (rows->kind == Kind::kConstant && !rows->value.is_null()) return Converted(rows, kBigIntType);
  return plan::MakeCall(L"$ROWS", kBigIntType, {Converted(rows, kBigIntType)});
}

plan::Expressions Binder::ItemsOf(const plan::Query& query, std::size_t column) {
  if (query.operands.empty()) return {query.items[column]};
  plan::Expressions items;
  for (const plan::QueryPtr& operand : query.operands) {
    std::ranges::copy(ItemsOf(*operand, column), std::back_inserter(items));
  }
  return items;
}

void Binder::ConvertItem(plan::Query& query, std::size_t column, const Type& type) {
  for (plan::QueryPtr& operand : query.operands) {
    plan::Query changed = *operand;
    ConvertItem(changed, column, type);
    operand = std::make_shared<const plan::Query>(std::move(changed));
  }
  if (!query.operands.empty()) return;
  // The order is still that of the value as it was.
  for (plan::Ordering& item : query.order) {
    if (!item.key && item.position == static_cast<int>(column)) item.key = query.items[column];
  }
  query.items[column] = Converted(query.items[column], type);
}

}  // namespace tsql
