#pragma once

#include "module/host/userfields/fo_definition.h"
#include "module/userobjects/fields/grid_fields.h"

// A grid of positions: its rows are the rows of the position definition's value table that name the host, and
// a global temporary table mirrors them for SQL to select from. A field that is bound to no host shows none.
class CFactoryObjectSubtypeFieldBase : public CFactoryObjectGridFieldBase<IFactoryObjectFieldSubtypeGrid> {
 public:
  ~CFactoryObjectSubtypeFieldBase() override;

  // Loads the position definition; kErrPositionDefinitionMissing when there is none of that identifier.
  void SetPozycjaIdent(TextView identifier) override;
  CFactoryObjectDefinition& GetSubtypeDefinition() override;
  void RefreshPositions(IFoObject* object) override;
  LONG GetSelectedPosition() const override { return selected_; }
  void SetSelectedPosition(LONG position) override { selected_ = position; }
  const CString& GetTempTableName() const override { return temp_table_; }

  // Hands the rows to the object, which saves them with itself.
  void OpenRows(IFoObject* object) override;
  // "(select key ID_POZYCJI, column [Field], ... from mirror) [name]", the mirror made first if it is not
  // there.
  CString GetSqlValue(IFoObject* object) override;

 protected:
  explicit CFactoryObjectSubtypeFieldBase(FoFieldType type) : CFactoryObjectGridFieldBase(type) {}

  // Its own condition, whether or not there is an object.
  CString RowsSql(IFoObject* object) override;
  void OpenRowsFor(CComFlgObject& host) override;

 private:
  bool MirrorExists();
  void CopyIntoMirror();
  void DropMirror();

  FoDefinitionPtr positions_;
  CString temp_table_;
  LONG selected_ = 0;
};

class CFactoryObjectSubtypeGridField final : public CFactoryObjectSubtypeFieldBase {
 public:
  CFactoryObjectSubtypeGridField() : CFactoryObjectSubtypeFieldBase(FoFieldType::kPositionGrid) {}
};

class CFactoryObjectSubtypeEditGridField final : public CFactoryObjectSubtypeFieldBase {
 public:
  CFactoryObjectSubtypeEditGridField() : CFactoryObjectSubtypeFieldBase(FoFieldType::kEditPositionGrid) {}
};

// A name for the mirror of the positions of `table` that no other mirror of the process has had:
// "##_table_tmp_spid_tick_hour_minute_second".
CString NewPositionsTableName(TextView table);

// Drops the mirror of that name, if there is one.
void DropPositionsTable(_Connection* connection, TextView name);
