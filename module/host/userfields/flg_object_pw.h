#pragma once

#include <optional>
#include <vector>

#include "module/host/userfields/flg_object_fo.h"
#include "module/host/userfields/own_field_definitions.h"

// A data object with own fields, those of its FlgObjectClass::qx_type. Their row is made with a new object or
// by the first SetValue, and validation drops it while all of them are empty. A derived class that overrides
// one of the hooks below calls this class's version from its own.
class CComFlgObjectPW : public com::Extends<CComFlgObjectFO, IFlgPolaWlasne> {
 public:
  using CComFlgObject::GetObjectType;

  // IFlgPolaWlasne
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
  explicit CComFlgObjectPW(const FlgObjectClass& object_class) : Extends(object_class) {}

  // For the constructor: the part that holds the pw_Dane row, and where errors of own fields are shown.
  void SetStronaPolWlasnych(LONG part, LONG control, LONG page);

  HRESULT InitNew(const Variant& parameter) override;
  HRESULT PostDuplicate(const Variant& source_id) override;
  HRESULT OnValidate() override;

 private:
  static constexpr LONG kNoPart = -1;

  std::vector<SMetaDaneLocal>& Definitions();
  // Raises E_FAIL for an unknown column.
  const SMetaDaneLocal& FindDefinition(TextView column);
  // Null when the field's part has no row.
  Variant ValueOf(const SMetaDaneLocal& field);
  // The part's recordset on its row, which is added when there is none.
  _RecordsetPtr RowForWriting(LONG part);
  bool IsRequiredFieldMissing();
  void DropEmptyOwnFieldsRow();

  void AddContextParameters(CString& text, _Command* command);
  CString ResolvePlaceholders(TextView text);
  // The SQL literal that "table.column" stands for, if it names a column of the object.
  std::optional<CString> LiteralOf(TextView placeholder);
  _RecordsetPtr OpenList(const SMetaDaneLocal& field, bool with_condition);

  LONG own_fields_part_ = kNoPart;
  LONG error_page_ = 0;
  LONG error_control_ = FLG_OBJECT_ERROR_INFO::kNoControl;
  IPolaWlasneErrorSink* error_sink_ = nullptr;
  bool validate_own_fields_ = true;
  std::optional<std::vector<SMetaDaneLocal>> definitions_;
};
