#include "platform/base/scope_exit.h"
#include "platform/tsql/runtime/interpreter.h"
#include "platform/tsql/values/failure.h"

namespace tsql {
namespace {

CString Bracketed(TextView name) { return L"[" + base::Replace(name, L"]", L"]]") + L"]"; }

CString TableFor(TextView name, const std::vector<Column>& columns) {
  std::vector<CString> declarations;
  for (const Column& column : columns) {
    if (column.name.empty()) Refuse(L"Każda kolumna polecenia SELECT INTO musi mieć nazwę.");
    declarations.push_back(Bracketed(column.name) + L' ' + Declaration(column.type) +
                           (column.nullable ? L" NULL" : L" NOT NULL"));
  }
  return base::Format(L"CREATE TABLE %ls (%ls)", Bracketed(name), base::Join(declarations, L", "));
}

// Gives the key the parent's own spelling of its names, and its primary key when it names no columns.
void ResolveParent(plan::ForeignKey& key, const plan::Table& child, const plan::Table& parent) {
  const auto lasts = [](const plan::Table& table) {
    return table.storage == plan::Storage::kDatabase && !IsGlobalTemporary(table.name);
  };
  if (!lasts(child) || !lasts(parent)) {
    Refuse(L"Tabele tymczasowe i wspólne nie mogą mieć kluczy obcych.");
  }
  key.parent = parent.name;
  for (const plan::Index& index : parent.keys) {
    const auto in_key = [&](const plan::Index::Part& part) { return parent.columns[part.column].key; };
    if (!key.parent_columns.empty() || !std::ranges::all_of(index.parts, in_key)) continue;
    for (const plan::Index::Part& part : index.parts)
      key.parent_columns.push_back(parent.columns[part.column].name);
  }
  bool matches = key.parent_columns.size() == key.columns.size();
  for (std::size_t i = 0; matches && i < key.columns.size(); ++i) {
    const plan::TableColumn& column = parent.columns[ColumnIndex(parent, key.parent_columns[i])];
    key.parent_columns[i] = column.name;
    matches = VariantTypeOf(column.type) == VariantTypeOf(child.columns[key.columns[i]].type);
  }
  if (!matches)
    Refuse(L"Klucz obcy tabeli '%ls' nie pasuje do klucza tabeli '%ls'.", child.name, parent.name);
}

}  // namespace

void Interpreter::ChangeSchema(const syntax::Name& name, const std::function<void()>& change) {
  if (function_depth_ > 0) Refuse(L"Funkcja nie może zmieniać struktury bazy danych.");
  const bool is_private = IsPrivate(catalog_.LocalName(name));
  schema_changed_ = transaction_count_ > 0;
  if (!is_private && transaction_count_ == 0) EndSnapshot();
  const base::ScopeExit forget([&] { is_private ? catalog_.ForgetPrivate() : catalog_.Forget(); });
  connection_->ChangeSchema(is_private, [&] {
    catalog_.Refresh();
    change();
  });
}

void Interpreter::RequireUnused(const syntax::Name& name) {
  if (IsGlobalTemporary(name.object)) DropAbandoned(false);
  if (catalog_.Find(name)) Refuse(L"W bazie danych jest już obiekt o nazwie '%ls'.", name.object);
}

void Interpreter::Store(const StoredObject& object) {
  connection_->StoreObject(object);
  if (!IsGlobalTemporary(object.name)) return;
  connection_->SetOwner(object.name, *spid_);
  made_global_objects_ = true;
}

void Interpreter::DropAbandoned(bool leaving) {
  for (const auto& owned : connection_->Owners()) {
    if (owned.second == *spid_ ? !leaving : engine_->IsAlive(owned.second)) continue;
    const syntax::Name name{.object = owned.first};
    ChangeSchema(name, [&] {
      // Another session may have been quicker, and have made its own of that name.
      if (std::ranges::count(connection_->Owners(), owned))
        DropObject(name, catalog_.Find(name)->kind, false);
    });
  }
}

void Interpreter::DefineRoutine(Frame& frame, TextView text) {
  const syntax::Routine& head = *frame.program->batch.routine;
  ChangeSchema(head.name, [&] {
    if (!head.may_replace) RequireUnused(head.name);
    if (!head.may_create || catalog_.Find(head.name)) catalog_.Require(head.name, head.kind);
    catalog_.Update(*frame.program);
    if (head.result_type) catalog_.ResolveType(*head.result_type);
    if (head.query) Binder(catalog_, *frame.program, frame.values).Verify(head);
    Store({head.name.object, head.kind, CString(text)});
  });
}

plan::Table Interpreter::WithParents(plan::Table table) {
  for (plan::ForeignKey& key : table.foreign_keys) {
    const bool own = base::EqualsNoCase(key.parent, table.name);
    ResolveParent(key, table,
                  own ? table : *catalog_.Require({.object = key.parent}, ObjectKind::kTable)->table);
  }
  return table;
}

// A routine's own private table hides its caller's of that name.
plan::TablePtr Interpreter::CreateTable(const syntax::Name& name, const CString& definition, Frame& frame) {
  const Catalog::ObjectPtr existing = IsPrivate(name.object) && level_ > 0 ? catalog_.Find(name) : nullptr;
  const bool hides = existing && existing->kind == ObjectKind::kTable &&
                     std::ranges::none_of(frame.temporary_tables, [&](const CString& own) {
                       return base::EqualsNoCase(own, existing->name);
                     });
  if (!hides) RequireUnused(name);
  plan::Table built = WithParents(catalog_.BuildTable(definition));
  if (hides) built.name = catalog_.Hide(name.object, level_);
  const auto table = std::make_shared<const plan::Table>(std::move(built));
  connection_->CreateTable(*table);
  Store({table->name, ObjectKind::kTable, definition});
  if (IsPrivate(table->name)) frame.temporary_tables.push_back(table->name);
  return table;
}

void Interpreter::Run(const syntax::DefineTable& definition, const Place& place) {
  ChangeSchema(definition.name, [&] {
    if (!definition.alters) {
      CreateTable(definition.name, definition.source, place.frame);
      return;
    }
    const Catalog::ObjectPtr before = catalog_.Require(definition.name, ObjectKind::kTable);
    const CString extended = before->definition + L";\n" + definition.source;
    plan::Table after = catalog_.BuildTable(extended);
    // One that hides another is stored under a name of its own.
    after.name = before->table->name;
    connection_->ExtendTable(*before->table, WithParents(std::move(after)));
    connection_->StoreObject({before->name, ObjectKind::kTable, extended});
  });
}

void Interpreter::SelectInto(const syntax::Query& query, const Place& place) {
  Program& program = *place.frame.program;
  ChangeSchema(*query.into, [&] {
    catalog_.Update(program);
    // NOEXEC may have left the plan of the bare query here.
    program.statements[place.number] = nullptr;
    const BoundStatement select = Binder(catalog_, program, place.frame.values).Select(query);
    const plan::TablePtr table =
        CreateTable(*query.into, TableFor(query.into->object, select.columns), place.frame);
    Counted(Perform(place, [&](Binder& binder) { return binder.SelectInto(query, table); }));
  });
}

void Interpreter::Run(const syntax::CreateIndex& create, const Place&) {
  ChangeSchema(create.table, [&] {
    const plan::TablePtr table = catalog_.Require(create.table, ObjectKind::kTable)->table;
    plan::Index index{create.name, IndexParts(*table, create.columns), create.unique};
    if (create.filter) index.filter = Binder(catalog_).RowCondition(*table, *create.filter);
    connection_->CreateIndex(*table, index);
  });
}

void Interpreter::Run(const syntax::DropIndex& drop, const Place&) {
  ChangeSchema(drop.table, [&] {
    const plan::TablePtr table = catalog_.Require(drop.table, ObjectKind::kTable)->table;
    for (const plan::Index& key : table->keys) {
      if (base::EqualsNoCase(key.name, drop.name)) Refuse(L"Indeks '%ls' należy do klucza tabeli.", key.name);
    }
    connection_->DropIndex(*table, drop.name);
  });
}

void Interpreter::Run(const syntax::CreateType& create, const Place&) {
  ChangeSchema(create.name, [&] {
    RequireUnused(create.name);
    if (!BuiltInType(create.base, 1)) Refuse(L"'%ls' nie jest typem wbudowanym.", create.base.name);
    Store({create.name.object, ObjectKind::kType, create.source});
  });
}

void Interpreter::DropObject(const syntax::Name& name, ObjectKind kind, bool if_exists) {
  ChangeSchema(name, [&] {
    if (if_exists && !catalog_.Find(name)) return;
    const Catalog::ObjectPtr object = catalog_.Require(name, kind);
    if (object->table) connection_->DropTable(*object->table);
    connection_->RemoveObject(object->name);
  });
}

void Interpreter::Run(const syntax::Drop& drop, const Place&) {
  for (const syntax::Name& name : drop.names) DropObject(name, drop.kind, drop.if_exists);
}

void Interpreter::Run(const syntax::Truncate& truncate, const Place&) {
  ChangeSchema(truncate.table, [&] {
    connection_->TruncateTable(*catalog_.Require(truncate.table, ObjectKind::kTable)->table);
  });
}

}  // namespace tsql
