#pragma once

#include "platform/ado/ado.h"

// Own fields: extra fields that users define for a type of object (pw_Pole), with one row of values for each
// object (pw_Dane).

enum class OwnFieldType : LONG {
  kDate = 1,
  kNumber = 2,
  kText = 3,
  kAmount = 4,
  kDictionary = 5,  // a choice from one of the host's dictionaries
  kList = 6,        // a choice from the field's own list
  kFlag = 7,
};

struct OpisPolaWlasnego {
  bool IsChoice() const { return type == OwnFieldType::kDictionary || type == OwnFieldType::kList; }

  OwnFieldType type = OwnFieldType::kText;
  // The length of a text, or the precision of an amount.
  LONG format = 0;
  CString name;
  // Where the value is kept. The part is negative in an object that has no row of own fields.
  LONG part = 0;
  CString column;
  bool required = false;
  Variant default_value;
  CString list_query;
  LONG dictionary_id = 0;
  bool sorted = false;
};

// Told when validation finds a required own field empty.
class IPolaWlasneErrorSink {
 public:
  virtual void OnOwnFieldError(LONG page, LONG control, TextView message) = 0;

 protected:
  ~IPolaWlasneErrorSink() = default;
};

struct IFlgPolaWlasne : com::Interface<"{DA24C774-3BB9-47D1-9EEA-DFA940F06F41}"> {
  // A field goes by its column, in any letter case; an unknown one is E_FAIL. S_FALSE when the object has
  // nowhere to keep the value.
  virtual HRESULT GetValue(TextView column, Variant* value) = 0;
  virtual HRESULT SetValue(TextView column, const Variant& value) = 0;
  // E_FAIL past the last field.
  virtual HRESULT GetFieldInfo(LONG index, OpisPolaWlasnego* info) = 0;
  virtual HRESULT GetObjectType(LONG* type) = 0;

  // The sink is not owned: set it to null before it goes.
  virtual HRESULT SetErrorSink(IPolaWlasneErrorSink* sink) = 0;
  virtual HRESULT SetErrorPlace(LONG control, LONG page) = 0;
  // Whether validation looks at the required fields. It does at first.
  virtual HRESULT SetValidate(bool validate) = 0;

  // The choices of a field: the stored value, then its text. With the condition, only those on offer now.
  // E_INVALIDARG for a field that is no choice, E_FAIL for one without a query.
  virtual HRESULT GetListRecordset(LONG index, bool with_condition, _RecordsetPtr* rs) = 0;
  // Replaces each {table.column} of the object by its value as an SQL literal.
  virtual HRESULT ResolvePlaceholders(TextView text, CString* result) = 0;
  // Appends the declarations of @MagazynId, @RokObrotowyId and @UzytkownikId to `text` and their values to
  // the command; the caller's SQL follows. S_FALSE when `command` is none.
  virtual HRESULT PrepareCommand(IUnknown* command, CString* text) = 0;
};
