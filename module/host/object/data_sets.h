#pragma once

#include <vector>

#include "platform/com/object.h"
#include "platform/tessaran/instance.h"

// The lowest layer of a data object: its id, its state, its data factory and the recordsets of its parts.
// Members that do not answer an HRESULT raise their failures.
class CFlgDataSets : public com::Implements<IFlgDataSet, IFlgDataSetup> {
 public:
  static constexpr LONG kMainPart = 0;

  ObjectState state() const { return state_; }
  bool IsNew() const { return state_ == ObjectState::kNew; }
  // Null for a new object until it is saved.
  const Variant& id() const { return id_; }
  std::span<const tagDataInfo> data_info() const { return table_; }

  // Null before New, Fetch or Delete, and so are the two below.
  IFlgDataFactory* factory() const { return factory_; }
  com::Ptr<IFlgInstance> GetInstance() const;
  // For queries. It sees the rows that a running save has written.
  _ConnectionPtr GetConnection() const;

  // A late part is read now. The main part is put on its row.
  _RecordsetPtr GetRecordset(LONG part = kMainPart);
  // The part's rows as they were loaded.
  _RecordsetPtr GetDataRaw(LONG part = kMainPart);

  // Columns of a part's current row. The typed readers give NULL as false, 0 or an empty text.
  Variant GetFieldValue(TextView name, LONG part = kMainPart);
  bool GetFieldBool(TextView name, LONG part = kMainPart);
  LONG GetFieldLong(TextView name, LONG part = kMainPart);
  CString GetFieldString(TextView name, LONG part = kMainPart);
  // True is written as 1.
  void SetField(TextView name, const Variant& value, LONG part = kMainPart);
  // The same into a row that the caller has asked for once, for many columns.
  static void PutField(_Recordset* row, TextView name, const Variant& value);
  // The same by the column's position; see ColumnPositions.
  static void PutField(_Recordset* row, LONG column, const Variant& value);

  // The key of a part's current row; Empty when there is no such part.
  Variant GetPartKeyValue(LONG part);
  // Reserves `count` ids of a table and answers the first.
  LONG GetNewIdFor(TextView table, LONG count = 1);

  // IFlgData
  HRESULT GetCtx(Variant* id) override;
  HRESULT GetState(Variant* state) override;
  HRESULT IsDirty(bool* dirty) override;

  // IFlgDataSet
  HRESULT GetRecordset(LONG part, _RecordsetPtr* rs) override;
  HRESULT AddLinkedRow(LONG part) override;
  HRESULT AddLinkedRowEx(LONG part, Variant* new_id) override;
  HRESULT AddRowEx(LONG part, const Variant& parent_key) override;
  HRESULT AddRow(LONG part, const Variant& parent_key, Variant* new_id) override;
  HRESULT InitNewRow(LONG part, const Variant& parent_key, Variant* new_id) override;
  HRESULT DeleteRow(LONG part, const Variant& id) override;

  // IFlgDataSetup
  HRESULT GetDataInfoSize(LONG* count) override;
  HRESULT GetDataInfo(LONG part, const tagDataInfo** info) override;
  HRESULT SetDataInfo(std::span<const tagDataInfo> table) override;
  HRESULT SetData(LONG part, _Recordset* rs) override;
  HRESULT IsDataRead(LONG part, bool* read) override;
  HRESULT SetDataRaw(LONG part, _Recordset* rs) override;
  HRESULT GetDataRaw(LONG part, _RecordsetPtr* rs) override;
  HRESULT GetNewID(LONG* id) override;
  HRESULT SetNewID(LONG id) override;
  HRESULT SetCtx(const Variant& id) override;
  HRESULT SetRequeryOnRollback(bool requery) override;
  HRESULT GetRequeryOnRollback(bool* requery) override;

 protected:
  explicit CFlgDataSets(std::span<const tagDataInfo> table) : table_(table), parts_(table.size()) {}

  // Fills the parts of this new object from another of its class. Dependent rows get new ids.
  virtual void CopyDataFrom(IFlgDataSet* source);

  bool HasPart(LONG part) const { return part >= 0 && part < std::ssize(table_); }
  bool IsPartLoaded(LONG part) const { return HasPart(part) && parts_[part].loaded; }
  // Raises E_FAIL for an object without parts and E_INVALIDARG for a number outside the table.
  const tagDataInfo& PartInfo(LONG part) const;
  void ForgetParts();
  // Deletes the row that `rs`, the part's recordset, stands on, as DeleteRow does.
  void DeleteCurrentRow(LONG part, _Recordset* rs);

  void set_state(ObjectState state) { state_ = state; }
  void set_id(const Variant& id);
  void set_factory(IFlgDataFactory* factory) { factory_ = factory; }
  // Has the factory bring the recordsets back in step with the database, if it asked for that.
  HRESULT RequeryIfAsked();

 private:
  struct Part {
    _RecordsetPtr loaded;
    _RecordsetPtr raw;
  };

  void RequirePart(LONG part) const;
  // Gives the new row that `rs`, the part's recordset, stands on its temporary key and its link; answers the
  // key.
  LONG InitRow(LONG part, _Recordset* rs, const Variant& parent_key);
  _RecordsetPtr HandOut(LONG part, _RecordsetPtr Part::*which);
  _RecordsetPtr FieldsOf(LONG part);
  void DeleteDependentRows(LONG part, _Recordset* row);

  std::span<const tagDataInfo> table_;
  com::Ptr<IFlgDataFactory> factory_;
  std::vector<Part> parts_;
  Variant id_ = Variant::Null();
  ObjectState state_ = ObjectState::kNone;
  LONG next_temporary_id_ = -1;
  bool requery_on_rollback_ = false;
};

// A part's recordset of any data object; null when the object has no data sets. Raises other failures.
_RecordsetPtr Obiekt_PodajRecordset(IUnknown* object, LONG part = CFlgDataSets::kMainPart);
