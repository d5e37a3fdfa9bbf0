#include "platform/tsql/binding/binder.h"
#include "platform/tsql/binding/catalog.h"
#include "platform/tsql/values/failure.h"

namespace tsql {
namespace {

using syntax::Constraint;

void AddColumn(plan::Table& table, const syntax::ColumnDefinition& definition, Catalog& catalog) {
  const bool identity = definition.identity_seed.has_value();
  const DeclaredType declared = catalog.ResolveType(definition.type);
  for (const plan::TableColumn& column : table.columns) {
    if (base::EqualsNoCase(column.name, definition.name)) Refuse(L"Powtórzona kolumna '%ls'.", column.name);
    if (identity && column.identity) Refuse(L"Tabela może mieć tylko jedną kolumnę IDENTITY.");
  }
  if (base::EqualsNoCase(definition.name, L"_rowid_"))
    Refuse(L"Nazwa '%ls' jest zastrzeżona.", definition.name);
  if (identity && !IsInteger(declared.type)) Refuse(L"Kolumna IDENTITY musi być całkowita.");
  if (identity) table.identity_seed = *definition.identity_seed;
  table.columns.push_back({definition.name, declared.type,
                           !identity && definition.nullable.value_or(declared.nullable), identity});
}

void AddKey(plan::Table& table, const Constraint& constraint) {
  plan::Index key{constraint.name, IndexParts(table, constraint.columns), true};
  if (key.name.empty()) key.name = base::Format(L"key%ld", table.keys.size());
  if (constraint.kind == Constraint::Kind::kPrimaryKey) {
    if (std::ranges::any_of(table.columns, &plan::TableColumn::key)) {
      Refuse(L"Tabela '%ls' ma już klucz główny.", table.name);
    }
    for (const plan::Index::Part& part : key.parts) {
      table.columns[part.column].key = true;
      table.columns[part.column].nullable = false;
    }
  }
  table.keys.push_back(std::move(key));
}

// The parent is not looked up here: tables may refer to each other.
void AddForeignKey(plan::Table& table, const Constraint& constraint) {
  plan::ForeignKey key{
      {}, constraint.parent, constraint.parent_columns, constraint.on_delete, constraint.on_update};
  for (const plan::Index::Part& part : IndexParts(table, constraint.columns))
    key.columns.push_back(part.column);
  table.foreign_keys.push_back(std::move(key));
}

}  // namespace

int ColumnIndex(const plan::Table& table, TextView name) {
  for (int i = 0; i < std::ssize(table.columns); ++i) {
    if (base::EqualsNoCase(table.columns[i].name, name)) return i;
  }
  Refuse(L"Nieprawidłowa nazwa kolumny '%ls'.", name);
}

std::vector<plan::Index::Part> IndexParts(const plan::Table& table,
                                          std::span<const syntax::KeyColumn> columns) {
  std::vector<plan::Index::Part> parts;
  for (const syntax::KeyColumn& column : columns) {
    parts.push_back({ColumnIndex(table, column.name), column.descending});
  }
  return parts;
}

void Extend(plan::Table& table, const syntax::DefineTable& definition, Catalog& catalog) {
  for (const syntax::ColumnDefinition& column : definition.columns) AddColumn(table, column, catalog);
  if (table.columns.empty()) Refuse(L"Tabela '%ls' nie ma kolumn.", table.name);
  for (const Constraint& constraint : definition.constraints) {
    if (constraint.kind == Constraint::Kind::kForeignKey) {
      AddForeignKey(table, constraint);
    } else if (constraint.kind == Constraint::Kind::kCheck) {
      const CString name = constraint.name.empty() ? L"CK_" + table.name : constraint.name;
      table.checks.push_back({name, Binder(catalog).RowCondition(table, *constraint.expression)});
    } else if (constraint.kind == Constraint::Kind::kDefault) {
      plan::TableColumn& column = table.columns[ColumnIndex(table, constraint.columns[0].name)];
      column.fallback = Binder(catalog).Fallback(column, *constraint.expression);
    } else {
      AddKey(table, constraint);
    }
  }
}

}  // namespace tsql
