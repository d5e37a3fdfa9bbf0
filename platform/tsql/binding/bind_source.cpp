#include "platform/tsql/binding/binder.h"
#include "platform/tsql/syntax/parse.h"
#include "platform/tsql/values/failure.h"

namespace tsql {
namespace {

plan::SourcePtr Make(plan::Source source) { return std::make_shared<const plan::Source>(std::move(source)); }

}  // namespace

plan::SourcePtr Binder::Source(const syntax::Source& source, Scope& scope) {
  const Step step(*this);
  if (source.left) return Join(source, scope);
  const CString& alias = source.alias.empty() ? source.name.object : source.alias;
  if (source.query) {
    BoundQuery derived = Query(*source.query, scope.outer);
    NameColumns(derived, source.column_names);
    return AddDerived(std::move(derived), alias, scope);
  }
  if (source.arguments) return TableFunction(source, alias, scope);
  if (const std::optional<SystemTable> system = FindSystemTable(source.name))
    return AddSystemTable(*system, alias, scope);
  if (catalog_.IsElsewhere(source.name)) return TableElsewhere(source.name, alias, scope);
  if (const Catalog::ObjectPtr view = catalog_.Find(source.name); view && view->kind == ObjectKind::kView) {
    plan::SourcePtr derived = AddDerived(RoutineQuery(*view->program->batch.routine, {}), alias, scope);
    scope.relations.back().view = source.name.object;
    return derived;
  }
  return AddTable(FindTable(source.name), alias, scope);
}

plan::SourcePtr Binder::Join(const syntax::Source& written, Scope& scope) {
  const std::size_t first = scope.relations.size();
  plan::Source join{.join = written.join, .left = Source(*written.left, scope)};
  const std::size_t middle = scope.relations.size();
  join.right = Source(*written.right, scope);
  if (written.on) {
    scope.first_visible = first;
    join.on = Bind(*written.on, scope);
    scope.first_visible = 0;
  }
  for (std::size_t i = first; i < scope.relations.size(); ++i) {
    if (join.join != JoinKind::kFull && join.join != (i < middle ? JoinKind::kRight : JoinKind::kLeft))
      continue;
    for (Column& column : scope.relations[i].columns) column.nullable = true;
  }
  return Make(std::move(join));
}

plan::SourcePtr Binder::AddTable(const plan::TablePtr& table, const CString& alias, Scope& scope) {
  Relation relation{++last_source_, alias, {}, table, true};
  if (table->storage == plan::Storage::kDatabase) bound_.names_table = true;
  const CString base_table = table->storage == plan::Storage::kVariable ? CString() : table->name;
  for (const plan::TableColumn& column : table->columns) {
    relation.columns.push_back(
        {column.name, column.type, column.nullable, base_table, column.name, column.key, column.identity});
  }
  AddRelation(std::move(relation), scope);
  return Make({last_source_, table});
}

plan::SourcePtr Binder::AddDerived(BoundQuery derived, const CString& alias, Scope& scope) {
  AddRelation({++last_source_, alias, std::move(derived.columns)}, scope);
  return Make({.id = last_source_, .query = std::make_shared<const plan::Query>(std::move(derived.query))});
}

void Binder::AddRelation(Relation relation, Scope& scope) {
  for (const Relation& other : scope.relations) {
    if (base::EqualsNoCase(other.alias, relation.alias)) {
      Refuse(L"Nazwa '%ls' występuje w klauzuli FROM więcej niż raz.", relation.alias);
    }
  }
  scope.relations.push_back(std::move(relation));
}

plan::SourcePtr Binder::TableFunction(const syntax::Source& source, const CString& alias, Scope& scope) {
  PlaceIn({});
  const Catalog::ObjectPtr function = catalog_.Require(source.name, ObjectKind::kFunction);
  const syntax::Routine& head = *function->program->batch.routine;
  if (head.result_type) Refuse(L"Funkcja '%ls' zwraca wartość, a nie tabelę.", function->name);
  Scope outside{scope.outer};
  plan::Expressions arguments = RoutineArguments(*function->program, *source.arguments, outside);
  if (head.query) return AddDerived(RoutineQuery(head, arguments), alias, scope);

  for (const plan::ExpressionPtr& argument : arguments) {
    if (Contains(*argument, [](const plan::Expression& node) { return node.query || node.source != 0; })) {
      Refuse(L"Argumentami funkcji '%ls' mogą być tylko stałe i zmienne.", function->name);
    }
  }
  // Each call gets a program, and with it a table, of its own.
  const CString owner =
      base::Format(L"%ls/%ld", program_ ? program_->owner : CString(), bound_.table_calls.size());
  const auto instance = std::make_shared<Program>(ParseBatch(function->definition), owner);
  catalog_.Update(*instance);
  bound_.table_calls.push_back({instance, std::move(arguments)});
  return AddTable(instance->tables.front().second, alias, scope);
}

Binder::BoundQuery Binder::RoutineQuery(const syntax::Routine& routine, const plan::Expressions& arguments) {
  bound_.expands_view = true;
  const plan::Expressions* const outer = std::exchange(arguments_, &arguments);
  BoundQuery bound = Query(*routine.query, nullptr);
  arguments_ = outer;
  NameColumns(bound, routine.column_names);
  return bound;
}

void Binder::NameColumns(BoundQuery& derived, std::span<const CString> names) {
  if (!names.empty() && names.size() != derived.columns.size())
    Refuse(L"Liczba nazw różni się od liczby kolumn.");
  for (std::size_t i = 0; i < names.size(); ++i) derived.columns[i].name = names[i];
}

plan::TablePtr Binder::FindTable(const syntax::Name& name) {
  PlaceIn({});
  if (program_ && !arguments_) {
    for (const auto& [slot, table] : program_->tables) {
      if (program_->batch.variables[slot].name == name.object) return table;
    }
  }
  return catalog_.Require(name, ObjectKind::kTable)->table;
}

plan::SourcePtr Binder::TableElsewhere(const syntax::Name& name, const CString& alias, Scope& scope) {
  Catalog& other = catalog_.Neighbour(name.database);
  const Catalog::ObjectPtr object = other.Find({.object = name.object});
  if (!object) {
    Fail(DB_E_NOTABLE, L"Nie ma tabeli o nazwie '%ls' w bazie danych '%ls'.", name.object, other.database());
  }
  if (object->kind != ObjectKind::kTable) {
    Refuse(L"Z innej bazy danych można czytać tylko tabele, a '%ls' nie jest tabelą.", name.object);
  }
  PlaceIn(other.database());
  return AddTable(object->table, alias, scope);
}

plan::SourcePtr Binder::AddSystemTable(SystemTable which, const CString& alias, Scope& scope) {
  PlaceIn({});
  const plan::TablePtr table = SystemTableShape(which);
  if (std::ranges::none_of(bound_.system_tables,
                           [&](const SystemTableUse& use) { return use.which == which; }))
    bound_.system_tables.push_back({which, table});
  return AddTable(table, alias, scope);
}

void Binder::PlaceIn(const CString& database) {
  if (!database_) database_ = database;
  if (!base::EqualsNoCase(*database_, database)) {
    Refuse(
        L"Polecenie może czytać tabele innej bazy danych ('%ls') tylko wtedy, gdy nie sięga do żadnej "
        L"innej tabeli i niczego nie zmienia.",
        database.empty() ? *database_ : database);
  }
  bound_.database = *database_;
}

}  // namespace tsql
