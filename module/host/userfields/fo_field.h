#pragma once

#include <boost/shared_ptr.hpp>
#include <optional>

#include "module/api/userobjects/user_objects.h"
#include "platform/com/stream.h"
#include "platform/ui/window_handle.h"

// The fields of user-defined objects, as their definitions hold them (fo_definition.h). Every field is one
// object behind IFactoryObjectField and the five companions below; the concrete classes are the module's
// (module/userobjects/fields). The getters and setters cannot fail; other operations raise _com_error unless
// they answer an HRESULT.

class CComFlgObject;
class CFactoryObjectDefinition;
class IFieldChangeNotifier;
class IFieldWithDynamicSqlCalc;

// fop_Typ. The numbers are stored and keep these values.
enum class FoFieldType : LONG {
  kText = 0,
  kInteger = 1,
  kAmount = 2,
  kDate = 3,
  kChoice = 4,
  kLabel = 5,
  kEmpty = 6,
  kCheck = 7,
  kLink = 8,
  kNumber = 9,
  kContractor = 10,
  kGoods = 11,
  kAccount = 12,
  kEmployee = 13,
  kListGrid = 14,
  kEditGrid = 15,
  kPositionGrid = 16,
  kEditPositionGrid = 17,
  kDocument = 18,
  kDictionary = 19,
  kStaff = 20,
};
inline constexpr LONG kFieldTypeCount = 21;

// What a definition is bound to.
enum class DefinitionKind : LONG {
  kNone = 0,
  kUnbound = 1,        // no row of values: fields neither read nor write
  kParameterForm = 2,  // a form that asks for parameters; fields do not react to changes
  kAttached = 3,       // the user-defined object of a host record
};

// The messages that a field sends to the window that shows it.
inline constexpr UINT kFieldMsgReloadValue = 0x8000 + 1001;
inline constexpr UINT kFieldMsgRefreshList = 0x8000 + 1002;
inline constexpr UINT kFieldMsgRedrawGrid = 0x8000 + 1003;
// Answers the id of the value control (value 0) or of its label (value 1).
inline constexpr UINT kFieldMsgControlId = 0x8000 + 1004;

// The events of fop_WyliczanieSqlZdarzenie, as bits.
inline constexpr LONG kFieldEventLoaded = 16;        // the field's window has loaded a new object
inline constexpr LONG kFieldEventLoadedStored = 32;  // ... a stored one
inline constexpr LONG kFieldEventPositionChosen = 64;

class IFactoryObjectField {
 public:
  virtual ~IFactoryObjectField() = default;

  // Set right after the field is made, before anything else. The owner outlives the field.
  virtual CFactoryObjectDefinition* SetOwner(CFactoryObjectDefinition* owner) = 0;
  virtual CFactoryObjectDefinition* GetOwner() const = 0;
  virtual FoFieldType GetTyp() const = 0;

  virtual LONG GetId() const = 0;
  virtual void SetId(LONG id) = 0;
  virtual const CString& GetNazwa() const = 0;
  virtual void SetNazwa(TextView name) = 0;
  virtual const CString& GetNazwaOkno() const = 0;
  virtual void SetNazwaOkno(TextView name) = 0;
  virtual const CString& GetNazwaGrid() const = 0;
  virtual void SetNazwaGrid(TextView name) = 0;

  // A field without a value answers false, 2, false, no column and 0 to these, whatever it was given.
  virtual bool GetWymagane() const = 0;
  virtual void SetWymagane(bool required) = 0;
  virtual bool GetUnikalne() const = 0;
  virtual void SetUnikalne(bool unique) = 0;
  virtual LONG GetWidocznoscModul() const = 0;
  virtual void SetWidocznoscModul(LONG visibility) = 0;
  virtual bool GetWidocznoscParametr() const = 0;
  virtual void SetWidocznoscParametr(bool visible) = 0;
  // The column of the value table that holds the value; on a parameter form the parameter column.
  virtual std::optional<CString> GetKolumna() const = 0;
  virtual void SetKolumna(TextView column) = 0;
  virtual std::optional<CString> GetKolumnaParametr() const = 0;
  virtual void SetKolumnaParametr(TextView column) = 0;
  virtual LONG GetRozmiar() const = 0;
  virtual void SetRozmiar(LONG size) = 0;

  // On a parameter form a field shows when it is a visible parameter, and every field is wide.
  virtual bool GetWidocznoscZakladka() const = 0;
  virtual void SetWidocznoscZakladka(bool visible) = 0;
  virtual bool GetSzeroka() const = 0;
  virtual void SetSzeroka(bool wide) = 0;
  virtual LONG GetWiersze() const = 0;
  virtual void SetWiersze(LONG rows) = 0;
  virtual bool GetTylkoDoOdczytu() const = 0;
  virtual void SetTylkoDoOdczytu(bool read_only) = 0;
  // Stored with "select " before a text that does not begin with that word.
  virtual const CString& GetWyliczanieSql() const = 0;
  virtual void SetWyliczanieSql(TextView sql) = 0;
  virtual LONG GetWyliczanieSqlZdarzenie() const = 0;
  virtual void SetWyliczanieSqlZdarzenie(LONG events) = 0;

  // The value that a parameter form gave the field; Null for a field without a value.
  virtual Variant GetValue() const = 0;
  // The value as the host is to hold it: a date field turns a day code into a date, a number field a
  // numbering format into its number. `host` may be null.
  virtual Variant GetDisplayValue(CComFlgObject* host) const = 0;

  // The steps of the object that holds the row of values, which it takes its fields through. `row` is
  // positioned on a row of parameter values. Grid fields open their rows for the object here.
  virtual void ReadParamValue(CComFlgObject& host, _Recordset* row) = 0;
  // The four hooks keep the names under which the object's steps know them. A field that has nothing to do
  // at a step does nothing.
  // After New or a copy: a grid opens the rows of the new object, which a grid of positions binds to it.
  virtual void ObjectHook1(CComFlgObject& host) = 0;
  // After Fetch: a grid opens the rows of the stored object, a grid of positions those that name it.
  virtual void ObjectHook2(CComFlgObject& host) = 0;
  // Required, then unique. Raises the failure, and names the field's column in `column`.
  virtual void Validate(CComFlgObject& holder, CString* column) = 0;
  // After the object's row was written, inside its save: an editable grid writes its edited rows.
  virtual void ObjectHook3(CComFlgObject& host) = 0;
  // Before the object's row is deleted, inside the deletion; no field has anything to do here yet.
  virtual void ObjectHook4(CComFlgObject& host) = 0;
  // S_OK, or the code that refuses the value: kErrChoiceNotInList or a look-up's missing record.
  virtual HRESULT CheckValue(const Variant& value) = 0;

  // The field's column in the object's row of values. A column that the row lacks reads as Null.
  virtual HRESULT ReadFromRecordset(IFoObject* object, Variant* value) = 0;
  virtual HRESULT WriteToRecordset(IFoObject* object, const Variant& value) = 0;

  // Takes what `prototype`, a field of the same class that a row of fo_Pole has set up, was given by the row,
  // sharing it until either is changed. False when it takes nothing: the row is then to be applied to it.
  virtual bool ShareRowAttributes(const IFactoryObjectField& prototype) = 0;
  // The companions below that the field is, found without a cast: each host indexes its fields anew.
  virtual IFieldChangeNotifier* GetChangeNotifier() = 0;
  virtual IFieldWithDynamicSqlCalc* GetDynamicSqlCalc() = 0;
};
using FoFieldPtr = boost::shared_ptr<IFactoryObjectField>;

// The field as the window that shows it sees it. The messages are sent only while the window exists.
class IFieldDialogContext {
 public:
  virtual HWND GetDialogWnd() const = 0;
  // The window resets it to null before it goes.
  virtual void SetDialogWnd(HWND window) = 0;
  virtual LONG GetDialogKey() const = 0;
  virtual LONG SetDialogKey(LONG key) = 0;
  virtual LONG RefreshValue() = 0;
  virtual LONG RefreshList() = 0;
  virtual LONG GetControlId() = 0;
  virtual LONG GetAltControlId() = 0;

 protected:
  ~IFieldDialogContext() = default;
};

// SQL texts of a field that name other fields or the host's columns in braces.
class IFieldWithDynamicSqlCalc {
 public:
  // Finds the placeholders of the field's texts. The definition calls it once it is loaded.
  virtual void CollectSqlParameters() = 0;
  // The value as an SQL literal.
  virtual CString GetSqlValue(IFoObject* object) = 0;
  // Puts the values of `object` in place of the placeholders of `sql`.
  virtual void ApplySqlParameters(IFoObject* object, CString& sql) = 0;
  // Computes the value anew, as a change of what it names would, and spreads a change. Raises a failure
  // other than the database refusing the SQL.
  virtual void ComputeValue(IFoObject* object) = 0;

 protected:
  ~IFieldWithDynamicSqlCalc() = default;
};

// How a field hears of changes. Under a definition of kind 1 or 2 it ignores them all.
class IFieldChangeNotifier {
 public:
  // Another field of the definition, `field`, has changed.
  virtual void OnFieldChanged(IFoObject* object, TextView field) = 0;
  virtual void OnHostFieldChanged(IFoObject* object, TextView table, TextView column) = 0;
  virtual void OnEvent(IFoObject* object, LONG events) = 0;
  // The field's window has loaded its value. `object` may be null.
  virtual void OnDialogLoaded(IFoObject* object) = 0;

 protected:
  ~IFieldChangeNotifier() = default;
};

class ILinkClickedNotifier {
 public:
  // `sql` is the link's text with its parameters filled. True when the link ran.
  virtual bool OnLinkClicked(IFoObject* object, TextView sql) = 0;

 protected:
  ~ILinkClickedNotifier() = default;
};

// The kinds of fields, found by dynamic_cast from IFactoryObjectField.

// Fields whose choices, rows or link come from SQL, in which "{filtr}" stands for the condition.
class IFactoryObjectFieldSelect {
 public:
  virtual const CString& GetSql() const = 0;
  virtual void SetSql(TextView sql) = 0;
  virtual const CString& GetWarunekSql() const = 0;
  virtual void SetWarunekSql(TextView condition) = 0;

 protected:
  ~IFactoryObjectFieldSelect() = default;
};

class IFactoryObjectFieldSlownik : public IFactoryObjectFieldSelect {
 public:
  virtual LONG GetSlownikId() const = 0;
  virtual void SetSlownikId(LONG dictionary_id) = 0;

 protected:
  ~IFactoryObjectFieldSlownik() = default;
};

class IFactoryObjectFieldLabel {
 public:
  // An empty place answers null.
  virtual const CString* GetTekst() const = 0;
  virtual void SetTekst(TextView text) = 0;

 protected:
  ~IFactoryObjectFieldLabel() = default;
};

class IFactoryObjectFieldLink {
 public:
  virtual bool GetLinkJakoPrzycisk() const = 0;
  virtual void SetLinkJakoPrzycisk(bool button) = 0;

 protected:
  ~IFactoryObjectFieldLink() = default;
};

// The four grid fields.
class IFactoryObjectFieldGrid : public IFactoryObjectFieldSelect {
 public:
  virtual const CString& GetGridCfg() const = 0;
  virtual void SetGridCfg(TextView name) = 0;
  // The rows; null until they are opened.
  virtual _RecordsetPtr GetRecordset() const = 0;
  virtual void SetRecordset(_Recordset* rows) = 0;
  virtual bool GetGridFlag() const = 0;
  virtual void SetGridFlag(bool flag) = 0;
  virtual bool GetPodsumowanie() const = 0;
  virtual void SetPodsumowanie(bool summary) = 0;
  // The four stored layouts of the definition row, as they are, and back.
  virtual void ReadLayouts(_Recordset* definition_row) = 0;
  virtual void SaveLayouts(_Recordset* definition_row) const = 0;
  // The layout column of that index (0 to 3), or null.
  virtual com::Ptr<IStream> GetLayout(LONG index) const = 0;
  virtual void SetLayout(LONG index, IStream* layout) = 0;
  // Opens the rows of the SQL with the condition in place of "{filtr}"; `object` may be null.
  virtual void OpenRows(IFoObject* object) = 0;

 protected:
  ~IFactoryObjectFieldGrid() = default;
};

// Grids of positions: their rows are user-defined objects of a definition of their own, which a global
// temporary table mirrors for SQL to read.
class IFactoryObjectFieldSubtypeGrid : public IFactoryObjectFieldGrid {
 public:
  // Binds the field to the position definition with that identifier.
  virtual void SetPozycjaIdent(TextView identifier) = 0;
  virtual CFactoryObjectDefinition& GetSubtypeDefinition() = 0;
  // Rebuilds the mirror and tells the fields that depend on this one.
  virtual void RefreshPositions(IFoObject* object) = 0;
  // The position chosen in the grid's window, from 1; 0 for none. The window keeps it up to date.
  virtual LONG GetSelectedPosition() const = 0;
  virtual void SetSelectedPosition(LONG position) = 0;
  // The mirror's name; empty until the field is bound.
  virtual const CString& GetTempTableName() const = 0;

 protected:
  ~IFactoryObjectFieldSubtypeGrid() = default;
};
