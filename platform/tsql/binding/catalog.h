#pragma once

#include <functional>
#include <map>

#include "platform/base/text.h"
#include "platform/tsql/binding/program.h"
#include "platform/tsql/engine.h"

namespace tsql {

struct DeclaredType {
  Type type;
  bool nullable = true;
};

// The objects of the current database, each read and parsed when it is first named.
class Catalog {
 public:
  struct Object : StoredObject {
    // By kind: a table, the routine or view, or an alias type.
    plan::TablePtr table;
    ProgramPtr program;
    DeclaredType type;
  };
  using ObjectPtr = std::shared_ptr<const Object>;

  void Use(Connection& connection, CString database);
  const CString& database() const { return database_; }
  bool CallsBack() const;

  // How to reach the catalogue of another database of the server, which raises when there is none.
  using Neighbours = std::function<Catalog&(TextView database)>;
  void SetNeighbours(Neighbours neighbours) { neighbours_ = std::move(neighbours); }
  // Whether the name is that of an object in another database.
  bool IsElsewhere(const syntax::Name& name) const;
  Catalog& Neighbour(TextView database) const;

  // Goes up whenever anything that was bound before may have become wrong.
  int generation() const { return generation_; }
  // Notices what other sessions have changed: asked, or as the version `known`.
  void Refresh();
  void Refresh(std::int64_t known);
  void Forget();
  void ForgetPrivate();

  // Raises for a name in another database: only a statement's reading of tables reaches there.
  const CString& LocalName(const syntax::Name& name) const;
  // Null when there is none. A private name is that of the innermost table that it stands for.
  ObjectPtr Find(const syntax::Name& name);
  ObjectPtr Require(const syntax::Name& name, ObjectKind kind);

  // `default_length` is that of a text type written without one.
  DeclaredType ResolveType(const syntax::TypeName& name, LONG default_length = 1);
  // The table that the statements define: a CREATE TABLE and any ALTER TABLE after it.
  plan::Table BuildTable(TextView definition);
  // The tables whose rows an update (or else a delete) of the table's rows may change through the actions of
  // their foreign keys, directly or through other tables. Only tables named since the generation last went up
  // are looked at: no other has been read since either.
  std::vector<CString> ChangedAlong(TextView table, bool update) const;
  // How many objects have been named since the generation last went up; as long as it stays, so does what
  // ChangedAlong says.
  std::size_t named() const { return objects_.size(); }
  // Brings the types of the program's variables up to date and drops its plans, if they are stale.
  void Update(Program& program);

  // A private table that a routine at `level` makes while its caller has one of that name stands for the
  // name until it is dropped. Gives the name under which to store it, which no one can write.
  CString Hide(TextView name, int level);

 private:
  ObjectPtr Load(StoredObject stored);

  Connection* connection_ = nullptr;
  CString database_;
  Neighbours neighbours_;
  std::int64_t version_ = -1;
  int generation_ = 0;
  std::map<CString, ObjectPtr, base::LessNoCase> objects_;
  // By private name, the stored names of the tables that hide others of that name, the innermost last.
  std::map<CString, std::vector<CString>, base::LessNoCase> hiding_;
};

// The code by which sysobjects and OBJECT_ID tell the kind of an object: U, V, P, FN, IF or TF. Empty for
// a type, which is no object of theirs.
TextView TypeCode(const Catalog::Object& object);

// Nothing for a name that is not built in.
std::optional<Type> BuiltInType(const syntax::TypeName& name, LONG default_length);
// A name by which BuiltInType gives the type back.
CString Declaration(const Type& type);

// Adds the columns and constraints of `definition` to the table.
void Extend(plan::Table& table, const syntax::DefineTable& definition, Catalog& catalog);
// Raises when the table has no such column.
int ColumnIndex(const plan::Table& table, TextView name);
std::vector<plan::Index::Part> IndexParts(const plan::Table& table,
                                          std::span<const syntax::KeyColumn> columns);

}  // namespace tsql
