#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "module/host/object/flg_object.h"
#include "module/host/userfields/fo_helper.h"
#include "module/host/userfields/pola_wlasne.h"

namespace app {

class FoPositions;
class HostTransactionUndo;

// CLSID_FoObject: one user-defined object, the row of its definition's value table that belongs to one host
// record. It takes the fields of the definition through the object's steps: ObjectHook1 after New (and
// ReadParamValue of a row of parameters given to New), ObjectHook2 after Fetch, Validate and CheckValue when
// it is validated, ObjectHook3 once its row is written and ObjectHook4 before it is deleted. The positions of
// its grids of positions are saved and deleted with it. IFlgPolaWlasne stands for its host's. Inside its
// host's transaction it saves without one of its own, and a rollback of the host puts it back as it was.
class FoObject : public com::Extends<CComFlgObject, IFoObject, IFoDefinitionBinding, IFoDefinitionOwner,
                                     IFoScriptObject, IFoScriptEvents, IFoPositionsHost, IFlgPolaWlasne>,
                 public CFatoryObjectDefOwner {
 public:
  FoObject();
  ~FoObject() override;

  // A position of `main`, made by FoPositions.
  void SetPositionOf(FoObject* main) { main_object_ = main; }
  IFlgItem* main_item() const;
  // Fields of the definition by name; kErrUserFieldNotFound for an unknown one.
  const FoFieldPtr& FieldByName(TextView name) const;

  // IFlgItem: a new row stays new through lock and unlock, since it is not in the table yet.
  HRESULT UnlockItem() override;
  HRESULT Update() override;

  // IFlgDataCallback
  HRESULT AfterUpdate() override;
  HRESULT BeforeDelete() override;

  // IFoObject
  HRESULT SetMainObject(LONG host_id, LONG host_type) override;
  HRESULT GetNumberingFormat(LONG* format_id) override;
  HRESULT GetErrorColumn(CString* column) override;
  HRESULT SetMainItem(IFlgItem* host) override;
  HRESULT GetMainContext(com::Ptr<IUnknown>* context) override;
  HRESULT SetFieldRows(TextView field, _Recordset* rows) override;
  HRESULT GetSkipIfEmpty(bool* skip) override;
  HRESULT GetMainObject(com::Ptr<IFoObject>* main) override;
  HRESULT GetPositionObject(TextView grid, LONG row, com::Ptr<IFoObject>* position) override;
  HRESULT GetFieldSql(TextView field, CString* sql) override;
  HRESULT ResetChangedFields() override;
  HRESULT SetChangedFieldName(TextView field) override;
  HRESULT IsPositionGridAffected(TextView grid, bool* affected) override;
  HRESULT NotifyHostColumnChanged(TextView table, TextView column) override;
  HRESULT OnComputedValueChanged() override;
  HRESULT SetComputationOwed(TextView field, bool owed) override;

  // IFoDefinitionBinding, IFoDefinitionOwner, CFatoryObjectDefOwner
  HRESULT SetDefinitionId(LONG definition_id) override;
  CFatoryObjectDefOwner& GetDefinitionOwner() override { return *this; }
  LONG GetPositionsHostType() override;
  LONG GetPositionsHostId() override;

  // IFoScriptObject: user_object_script.cpp
  HRESULT GetScriptObject(com::Ptr<IDispatch>* object) override;
  // The script object that scripts hold fails from now on with CO_E_OBJNOTCONNECTED; the next one asked for
  // is new.
  void LetScriptObjectGo();

  // IFoScriptEvents: user_object_events.cpp. They go to the object that a script gave as Zdarzenia.
  void SetEventListener(IDispatch* listener) { listener_ = listener; }
  HRESULT BeforeValueChange(TextView field, const Variant& value, bool* allowed) override;
  HRESULT AfterValueChange(TextView field) override;
  HRESULT LinkClicked(TextView field) override;
  HRESULT BeforeNewPositionValue(TextView grid, const Variant& field, const Variant& value,
                                 bool* allowed) override;
  HRESULT AfterNewPositionValue(TextView grid, LONG row) override;
  HRESULT BeforePositionValue(TextView grid, LONG row, const Variant& field, const Variant& value,
                              bool* allowed) override;
  HRESULT AfterPositionValue(TextView grid, LONG row) override;
  HRESULT BeforeDeleteRow(TextView grid, LONG row, bool* allowed) override;
  HRESULT AfterDeleteRow(TextView grid, LONG row) override;
  HRESULT BeforeAddPosition(TextView grid, IUnknown* position, bool* allowed) override;
  HRESULT AfterAddPosition(TextView grid, LONG row) override;
  HRESULT BeforeEditPosition(TextView grid, LONG row, IUnknown* position, bool* allowed) override;
  HRESULT AfterEditPosition(TextView grid, LONG row) override;
  HRESULT BeforeDeletePosition(TextView grid, LONG row, bool* allowed) override;
  HRESULT AfterDeletePosition(TextView grid, LONG row) override;
  HRESULT MenuCommand(TextView field, TextView item) override;
  HRESULT PageActivated(LONG page) override;
  HRESULT PageDeactivated(LONG page) override;
  HRESULT PageLoaded(LONG page) override;
  HRESULT BeforeLink(TextView field, TextView target, bool* allowed) override;
  HRESULT AfterLink(TextView field, TextView target, bool not_run) override;

  // IFoPositionsHost
  HRESULT GetPositions(LONG definition_id, com::Ptr<IFoPositions>* positions) override;

  // IFlgPolaWlasne, of the host
  HRESULT GetValue(TextView column, Variant* value) override;
  HRESULT SetValue(TextView column, const Variant& value) override;
  HRESULT GetFieldInfo(LONG index, OpisPolaWlasnego* info) override;
  HRESULT GetObjectType(LONG* type) override { return CComFlgObject::GetObjectType(type); }
  HRESULT SetErrorSink(IPolaWlasneErrorSink* sink) override;
  HRESULT SetErrorPlace(LONG control, LONG page) override;
  HRESULT SetValidate(bool validate) override;
  HRESULT GetListRecordset(LONG index, bool with_condition, _RecordsetPtr* rs) override;
  HRESULT ResolvePlaceholders(TextView text, CString* result) override;
  HRESULT PrepareCommand(IUnknown* command, CString* text) override;

 protected:
  friend class HostTransactionUndo;

  HRESULT InitNew(const Variant& parameter) override;
  HRESULT PostFetch(const Variant& id) override;
  HRESULT BeforeDuplicate(IFlgItem* source) override;
  HRESULT PostDuplicate(const Variant& source_id) override;
  HRESULT OnValidate() override;

 private:
  // Takes the definition's value table as the object's one part.
  void BindDefinition();
  template <class Step>
  void ForEachField(Step step) const;
  // The fields of types 16 and 17 with their positions.
  FoPositions& PositionsOf(const FoFieldPtr& grid);
  com::Ptr<IFlgPolaWlasne> HostOwnFields() const;
  // A value column of the definition that the value table lacks.
  std::optional<CString> MissingColumn();
  void ValidateField(IFactoryObjectField& field);
  void ComputeOwedFields();
  void SavePositions();
  void DeletePositions();
  bool HasUnsavedPositions() const;

  LONG definition_id_ = 0;
  CString table_;
  CString key_column_;
  std::vector<tagDataInfo> data_info_;
  com::Weak<IFlgItem> main_item_;
  com::Weak<FoObject> main_object_;
  std::optional<LONG> host_id_;
  std::optional<LONG> host_type_;
  CString error_column_;
  std::set<CString> changed_fields_;
  // The fields whose computation could not be made since their value last changed.
  std::set<CString> owed_computations_;
  std::map<const IFactoryObjectField*, com::Ptr<FoPositions>> positions_;
  com::Ptr<HostTransactionUndo> undo_;
  com::Ptr<IDispatch> listener_;
  com::Weak<IDispatch> script_object_;
};

}  // namespace app
