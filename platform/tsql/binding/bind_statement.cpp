#include <set>

#include "platform/tsql/binding/binder.h"
#include "platform/tsql/values/failure.h"

namespace tsql {
namespace {

using plan::ExpressionPtr;
using plan::Expressions;
using Kind = plan::Expression::Kind;
using StatementKind = plan::Statement::Kind;

plan::QueryPtr Shared(plan::Query query) { return std::make_shared<const plan::Query>(std::move(query)); }

ExpressionPtr Fetched(std::size_t index, const Type& type) {
  return plan::Make({.kind = Kind::kColumn, .type = type, .index = static_cast<int>(index)});
}

ExpressionPtr FallbackOf(const plan::TableColumn& column) {
  return column.fallback ? column.fallback : plan::Constant({}, column.type);
}

// In `SELECT @all = @all + name` every row sees what the row before has assigned. So the interpreter
// computes what depends on the assigned variables, and the rest becomes further items of the query.
ExpressionPtr SplitOff(const ExpressionPtr& expression,
                       const std::function<bool(const plan::Expression&)>& assigned, Expressions& items) {
  if (expression->query || expression->kind == Kind::kAggregate || expression->kind == Kind::kRowNumber ||
      !Contains(*expression, assigned)) {
    items.push_back(expression);
    return Fetched(items.size() - 1, expression->type);
  }
  plan::Expression rest = *expression;
  for (ExpressionPtr& operand : rest.operands) operand = SplitOff(operand, assigned, items);
  return Make(std::move(rest));
}

std::vector<int> NamedColumns(const plan::Table& table, std::span<const CString> names,
                              bool identity_allowed) {
  std::vector<int> columns;
  for (const CString& name : names) {
    const int index = ColumnIndex(table, name);
    if (std::ranges::count(columns, index)) Refuse(L"Kolumna '%ls' występuje więcej niż raz.", name);
    if (table.columns[index].identity && !identity_allowed) {
      Refuse(L"Nie można podać wartości kolumny IDENTITY '%ls'.", name);
    }
    columns.push_back(index);
  }
  return columns;
}

void RequireWidth(std::size_t values, std::size_t columns) {
  if (values != columns) Refuse(L"Liczba wartości (%ld) różni się od liczby kolumn (%ld).", values, columns);
}

}  // namespace

BoundStatement Binder::Finish(plan::Statement statement) {
  bound_.statement = std::move(statement);
  return std::move(bound_);
}

BoundStatement Binder::Select(const syntax::Query& written) {
  auto [query, columns] = Query(written, nullptr);
  std::set<int> slots;
  for (const syntax::SelectItem& item : written.items) {
    if (item.slot != syntax::kNoSlot) slots.insert(item.slot);
  }
  const auto assigned = [&](const plan::Expression& node) {
    return node.kind == Kind::kVariable && slots.contains(node.index);
  };
  for (std::size_t i = 0; !slots.empty() && i < written.items.size(); ++i) {
    const ExpressionPtr item = query.items[i];
    const bool split = Contains(*item, assigned);
    bound_.outputs.push_back(split ? SplitOff(item, assigned, query.items) : Fetched(i, item->type));
  }
  while (columns.size() < query.items.size()) columns.push_back({.type = query.items[columns.size()]->type});
  bound_.columns = std::move(columns);
  return Finish({.query = Shared(std::move(query))});
}

BoundStatement Binder::SelectInto(const syntax::Query& query, const plan::TablePtr& into) {
  PlaceIn({});
  plan::Statement insert{.kind = StatementKind::kInsert, .table = into};
  for (int i = 0; i < std::ssize(into->columns); ++i) insert.columns.push_back(i);
  insert.query = InsertedRows(Query(query, nullptr), insert);
  return Finish(std::move(insert));
}

BoundStatement Binder::Insert(const syntax::Insert& written, TextView identity_table) {
  plan::Statement insert{.kind = StatementKind::kInsert, .table = WrittenTable(written.table)};
  const plan::Table& table = *insert.table;
  insert.columns = NamedColumns(table, written.columns, base::EqualsNoCase(table.name, identity_table));
  const bool all_columns = written.columns.empty() && (written.query || !written.rows[0].empty());
  for (int i = 0; all_columns && i < std::ssize(table.columns); ++i) {
    if (!table.columns[i].identity) insert.columns.push_back(i);
  }
  const std::size_t given = insert.columns.size();
  for (int i = 0; i < std::ssize(table.columns); ++i) {
    const plan::TableColumn& column = table.columns[i];
    const bool needed = column.fallback || (!column.nullable && !column.identity);
    if (needed && !std::ranges::count(insert.columns, i)) insert.columns.push_back(i);
  }

  if (written.query) {
    BoundQuery rows = Query(*written.query, nullptr);
    RequireWidth(rows.columns.size(), given);
    insert.query = InsertedRows(std::move(rows), insert);
  }
  Scope none;
  for (const std::vector<syntax::ExpressionPtr>& row : written.rows) {
    RequireWidth(row.size(), given);
    Expressions& values = insert.rows.emplace_back();
    for (std::size_t i = 0; i < insert.columns.size(); ++i) {
      const plan::TableColumn& column = table.columns[insert.columns[i]];
      values.push_back(i < given && row[i] ? Stored(Bind(*row[i], none), column) : FallbackOf(column));
    }
  }
  return Finish(std::move(insert));
}

plan::QueryPtr Binder::InsertedRows(BoundQuery rows, const plan::Statement& insert) {
  Scope scope;
  plan::Query query{.from = AddDerived(std::move(rows), {}, scope)};
  const Relation& relation = scope.relations[0];
  for (int i = 0; i < std::ssize(insert.columns); ++i) {
    const plan::TableColumn& column = insert.table->columns[insert.columns[i]];
    query.items.push_back(i < std::ssize(relation.columns) ? Stored(ColumnOf(relation, i), column)
                                                           : FallbackOf(column));
  }
  return Shared(std::move(query));
}

BoundStatement Binder::Modify(const syntax::Modify& written) {
  Scope scope;
  plan::Query query{.top = Top(written.top)};
  if (written.from) query.from = Source(*written.from, scope);
  const Relation& target = Target(written.target, scope, query.from);
  PlaceIn({});
  if (written.where) query.where = Bind(*written.where, scope);

  plan::Statement modify{.kind = written.columns.empty() ? StatementKind::kDelete : StatementKind::kUpdate,
                         .table = target.table,
                         .target = target.id,
                         .columns = NamedColumns(*target.table, written.columns, false)};
  for (std::size_t i = 0; i < modify.columns.size(); ++i) {
    const plan::TableColumn& column = modify.table->columns[modify.columns[i]];
    query.items.push_back(written.values[i] ? Stored(Bind(*written.values[i], scope), column)
                                            : FallbackOf(column));
  }
  modify.query = Shared(std::move(query));
  return Finish(std::move(modify));
}

namespace {

// Rows are changed in tables only: a view's are refused by its name rather than as no table at all.
[[noreturn]] void RefuseView(const CString& name) {
  Refuse(L"'%ls' jest widokiem; zmień dane w tabeli, z której czyta.", name);
}

}  // namespace

plan::TablePtr Binder::WrittenTable(const syntax::Name& name) {
  if (const Catalog::ObjectPtr object = catalog_.Find(name); object && object->kind == ObjectKind::kView) {
    RefuseView(name.object);
  }
  return FindTable(name);
}

// The target is the relation of that name, else the only use of that table, else one more table.
const Binder::Relation& Binder::Target(const syntax::Name& name, Scope& scope, plan::SourcePtr& from) {
  for (const Relation& relation : scope.relations) {
    if (!base::EqualsNoCase(relation.alias, name.object)) continue;
    if (!relation.view.empty()) RefuseView(relation.view);
    if (!relation.table) Refuse(L"'%ls' nie jest tabelą i nie można w niej zmieniać danych.", name.object);
    return relation;
  }
  const plan::TablePtr table = WrittenTable(name);
  const auto uses = std::ranges::count(scope.relations, table, &Relation::table);
  if (uses > 1) Refuse(L"Nie wiadomo, którego wystąpienia tabeli '%ls' dotyczy zmiana.", name.object);
  if (uses == 1) return *std::ranges::find(scope.relations, table, &Relation::table);
  const plan::SourcePtr added = AddTable(table, name.object, scope);
  from = from ? std::make_shared<const plan::Source>(plan::Source{.left = from, .right = added}) : added;
  return scope.relations.back();
}

BoundStatement Binder::Values(std::span<const syntax::ExpressionPtr> expressions) {
  Scope none;
  Expressions values = Bind(expressions, none);
  if (std::ranges::none_of(values, [](const ExpressionPtr& value) { return HasQuery(*value); })) {
    return {.outputs = std::move(values)};
  }
  for (const ExpressionPtr& value : values) {
    bound_.outputs.push_back(Fetched(bound_.columns.size(), value->type));
    bound_.columns.push_back({.type = value->type});
  }
  return Finish({.query = Shared({.items = std::move(values)})});
}

void Binder::Verify(const syntax::Routine& routine) {
  BoundQuery bound = Query(*routine.query, nullptr);
  NameColumns(bound, routine.column_names);
  std::set<CString, base::LessNoCase> names{CString()};
  for (const Column& column : bound.columns) {
    if (!names.insert(column.name).second)
      Refuse(L"Nazwa kolumny '%ls' jest pusta lub powtórzona.", column.name);
  }
}

ExpressionPtr Binder::RowCondition(const plan::Table& table, const syntax::Expression& condition) {
  allows_queries_ = false;
  Relation row{.alias = table.name, .is_table = true};
  for (const plan::TableColumn& column : table.columns) row.columns.push_back({column.name, column.type});
  Scope scope{.relations = {std::move(row)}};
  return Bind(condition, scope);
}

ExpressionPtr Binder::Fallback(const plan::TableColumn& column, const syntax::Expression& value) {
  allows_queries_ = false;
  Scope none;
  return Stored(Bind(value, none), column);
}

}  // namespace tsql
