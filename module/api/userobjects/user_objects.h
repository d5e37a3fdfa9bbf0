#pragma once

#include "platform/ado/ado.h"
#include "platform/tessaran/interfaces/item.h"

// The interfaces of user-defined objects: the tabs of typed fields that an administrator attaches to a type
// of object. Each host record carries one user-defined object per attached definition, which keeps the
// record's row of values. Failures come with error information.

// Offered by an instance in which data objects carry user-defined objects.
struct IFoHost : com::Interface<"{B0261574-A87F-43D8-AFB0-FF6AAFB0DF34}"> {};

// One user-defined object (CLSID_FoObject). It also answers IFlgItem and IFlgDataSet, whose part 0 is its row
// of values, and IFlgPolaWlasne, which stands for its host's.
struct IFoObject : com::Interface<"{4C97D2DC-D947-4111-9F93-3AF32200D2E3}"> {
  // Ties the row to its host: fo_ObiektGlownyId and fo_ObiektGlownyTyp.
  virtual HRESULT SetMainObject(LONG host_id, LONG host_type) = 0;
  // The numbering format that numbers the object; negative when it has none.
  virtual HRESULT GetNumberingFormat(LONG* format_id) = 0;
  // The column of the field that the last validation refused; empty when none was.
  virtual HRESULT GetErrorColumn(CString* column) = 0;
  // The host's data object. The object keeps it; null once the host has let the object go.
  virtual HRESULT SetMainItem(IFlgItem* host) = 0;
  // What fills the host's own placeholders: an IFlgPolaWlasne, or null.
  virtual HRESULT GetMainContext(com::Ptr<IUnknown>* context) = 0;
  // The rows of a grid field, which the object saves with itself.
  virtual HRESULT SetFieldRows(TextView field, _Recordset* rows) = 0;
  // True when a new row whose fields are all empty is not to be saved.
  virtual HRESULT GetSkipIfEmpty(bool* skip) = 0;
  // The object of which this one is a position; S_FALSE and null for one that is none.
  virtual HRESULT GetMainObject(com::Ptr<IFoObject>* main) = 0;
  // One position of a grid of positions, from row 0; S_FALSE and null when there is no such row.
  virtual HRESULT GetPositionObject(TextView grid, LONG row, com::Ptr<IFoObject>* position) = 0;
  // The value of a field as an SQL literal.
  virtual HRESULT GetFieldSql(TextView field, CString* sql) = 0;

  // One change that spreads over the fields: ResetChangedFields, SetChangedFieldName, then
  // IsPositionGridAffected for each grid of positions.
  virtual HRESULT ResetChangedFields() = 0;
  virtual HRESULT SetChangedFieldName(TextView field) = 0;
  virtual HRESULT IsPositionGridAffected(TextView grid, bool* affected) = 0;
  // Every field has heard of the change of a column of the host.
  virtual HRESULT NotifyHostColumnChanged(TextView table, TextView column) = 0;
  // A computed value has changed and been written into the row.
  virtual HRESULT OnComputedValueChanged() = 0;
  // The computation of the field could not be made, other than by the database refusing its SQL, as when the
  // connection was lost (true), or it was made or refused since (false). The object computes the fields that
  // it owes before it saves.
  virtual HRESULT SetComputationOwed(TextView field, bool owed) = 0;
};

// What scripts see of a user-defined object.
struct IFoScriptObject : com::Interface<"{F5D85204-9EE6-4332-856E-E6989A395F22}"> {
  virtual HRESULT GetScriptObject(com::Ptr<IDispatch>* object) = 0;
};

// The definition of a user-defined object, given before New, Fetch or Duplicate.
struct IFoDefinitionBinding : com::Interface<"{B132A0C0-969B-4908-817E-2BD28ECD7066}"> {
  virtual HRESULT SetDefinitionId(LONG definition_id) = 0;
};

// What the definition object (CLSID_FoDefinition) tells of the definition that it has fetched.
struct IFoDefinitionProperties : com::Interface<"{1FC47CF3-A1FB-44CA-8A6A-7271BC203D77}"> {
  virtual HRESULT GetName(CString* name) = 0;
  virtual HRESULT GetValueTable(CString* table) = 0;
  virtual HRESULT GetKeyColumn(CString* column) = 0;
  // Names the definition in the keys of grid layouts and in grids of positions.
  virtual HRESULT GetIdentifier(CString* identifier) = 0;
  // A table or view of which a link shows the text that it holds for the link's parameter column.
  virtual HRESULT GetMessageSource(CString* source) = 0;
  // The kind of numbering formats that its number fields offer.
  virtual HRESULT GetNumberingKind(LONG* kind) = 0;
  // The format that numbers its objects; negative for none.
  virtual HRESULT GetNumberingFormat(LONG* format_id) = 0;
  // Whether a new host whose values are all empty gets no row.
  virtual HRESULT GetSkipIfEmpty(bool* skip) = 0;
};

// The events by which scripts follow a user-defined object and may refuse a change. A question starts as
// true and the caller goes on only while it stays so. The questions of a grid of positions are answered true
// only by a script's True; those of the field dialogs are refused only by its False.
struct IFoScriptEvents : com::Interface<"{ABA0725E-AE0E-464D-8D9C-B0E88877B37D}"> {
  virtual HRESULT BeforeValueChange(TextView field, const Variant& value, bool* allowed) = 0;
  virtual HRESULT AfterValueChange(TextView field) = 0;
  virtual HRESULT LinkClicked(TextView field) = 0;

  // Those of a grid of positions; `grid` is the name of the grid's field.
  virtual HRESULT BeforeNewPositionValue(TextView grid, const Variant& field, const Variant& value,
                                         bool* allowed) = 0;
  virtual HRESULT AfterNewPositionValue(TextView grid, LONG row) = 0;
  virtual HRESULT BeforePositionValue(TextView grid, LONG row, const Variant& field, const Variant& value,
                                      bool* allowed) = 0;
  virtual HRESULT AfterPositionValue(TextView grid, LONG row) = 0;
  virtual HRESULT BeforeDeleteRow(TextView grid, LONG row, bool* allowed) = 0;
  virtual HRESULT AfterDeleteRow(TextView grid, LONG row) = 0;
  virtual HRESULT BeforeAddPosition(TextView grid, IUnknown* position, bool* allowed) = 0;
  virtual HRESULT AfterAddPosition(TextView grid, LONG row) = 0;
  virtual HRESULT BeforeEditPosition(TextView grid, LONG row, IUnknown* position, bool* allowed) = 0;
  virtual HRESULT AfterEditPosition(TextView grid, LONG row) = 0;
  virtual HRESULT BeforeDeletePosition(TextView grid, LONG row, bool* allowed) = 0;
  virtual HRESULT AfterDeletePosition(TextView grid, LONG row) = 0;

  virtual HRESULT MenuCommand(TextView field, TextView item) = 0;
  virtual HRESULT PageActivated(LONG page) = 0;
  virtual HRESULT PageDeactivated(LONG page) = 0;
  virtual HRESULT PageLoaded(LONG page) = 0;
  virtual HRESULT BeforeLink(TextView field, TextView target, bool* allowed) = 0;
  // `not_run` is true when the link did not run, as when the server refused its SQL.
  virtual HRESULT AfterLink(TextView field, TextView target, bool not_run) = 0;
};

// The positions of one grid of positions: user-defined objects of the grid's position definition, whose
// rows are those of the grid.
struct IFoPositions : com::Interface<"{A93A723D-0597-4998-8434-28FF37C3CE3C}"> {
  // The object of the position whose key that is.
  virtual HRESULT GetPosition(LONG key, com::Ptr<IFoObject>* position) = 0;
  // A new position made by NewPosition becomes one of the grid's; its row is added by the caller.
  virtual HRESULT TakeOver(IFoObject* position) = 0;
  virtual HRESULT NewPosition(com::Ptr<IFoObject>* position) = 0;
  // The grid's rows, which are saved and deleted with the host.
  virtual HRESULT SetRows(_Recordset* rows) = 0;
};

// Offered by a user-defined object that has grids of positions.
struct IFoPositionsHost : com::Interface<"{9188F8DC-820F-4C49-8D4A-C7C4771CE469}"> {
  // Those of the grid whose position definition has that id.
  virtual HRESULT GetPositions(LONG definition_id, com::Ptr<IFoPositions>* positions) = 0;
};

// CLSID_FoNumbering.
struct IFoNumbering : com::Interface<"{62F2B7D3-FDF8-4CC8-9531-84B57938CBD6}"> {
  // The next number of the format, which is kept for the host.
  virtual HRESULT ReserveNumber(IFlgDataFactory* factory, IUnknown* host, LONG format_id,
                                CString* number) = 0;
  // The number that the format would give next; nothing is kept.
  virtual HRESULT PredictNumber(IFlgDataFactory* factory, IUnknown* host, LONG format_id,
                                CString* number) = 0;
};

// CLSID_FoDictionary.
struct IFoDictionary : com::Interface<"{5E3E40F5-CCA4-48F6-BE79-F8244BE69C59}"> {
  // E_ACCESSDENIED when the user may not change the dictionary.
  virtual HRESULT CheckRights(IFlgItem* host, IFlgDataFactory* factory, LONG dictionary_id) = 0;
  // Adds an entry and answers its id.
  virtual HRESULT AddEntry(IFlgItem* host, IFlgDataFactory* factory, LONG dictionary_id, TextView name,
                           LONG* entry_id) = 0;
  // What an own-fields editor chooses among: the dictionary's class and the id of its entries' list.
  virtual HRESULT GetChooser(LONG dictionary_id, IUnknown* instance, GUID* chooser, Variant* list) = 0;
};
