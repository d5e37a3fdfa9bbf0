#pragma once

#include "platform/tessaran/interfaces/data.h"
#include "platform/tessaran/interfaces/window.h"

struct IFlgDataFactory;
struct IFlgInstance;

// The life of a data object. Failures come with error information.
//   New or Duplicate, change the rows, Validate, Update
//   Fetch, LockItem, change the rows, Validate, Update, UnlockItem
//   Fetch, Delete
struct IFlgItem : com::Interface<"{39A65F17-BBAD-4AF6-B271-3D780BF0B0DE}", IPersist> {
  // Only S_OK leaves an object to edit. The class gives `parameter` its meaning.
  virtual HRESULT New(IFlgDataFactory* factory, const Variant& parameter) = 0;
  virtual HRESULT Fetch(IFlgDataFactory* factory, const Variant& id) = 0;
  // Makes this a new object that copies a stored one.
  virtual HRESULT Duplicate(IFlgDataFactory* factory, const Variant& source_id) = 0;
  // Opens a fetched object for editing. S_FALSE in any other state.
  virtual HRESULT LockItem() = 0;
  virtual HRESULT UnlockItem() = 0;
  // Locks a stored object without reading it.
  virtual HRESULT AttachAndLock(IFlgDataFactory* factory, const Variant& id) = 0;
  // Adds the faults to the object's error list and shows nothing. Update does not validate by itself.
  virtual HRESULT Validate() = 0;
  // Inserts a new object or writes one that is opened for editing.
  virtual HRESULT Update() = 0;
  virtual HRESULT Delete(IFlgDataFactory* factory, const Variant& id) = 0;
  // S_FALSE lets the object be shown but not changed.
  virtual HRESULT CanEdit() = 0;
  virtual HRESULT CanDelete() = 0;
  // Forgets the recordsets of all parts.
  virtual HRESULT ResetDataParts() = 0;

  virtual HRESULT GetItemState(ObjectState* state) = 0;
  // The type under which the audit log, the attributes and the own fields know the object; 0 for none.
  virtual HRESULT GetObjectType(LONG* type) = 0;
  virtual HRESULT GetErrorCount(LONG* count) = 0;
  // S_FALSE when the list is empty.
  virtual HRESULT GetErrorText(LONG index, CString* text) = 0;
  // Details that are shown together with the text of a failure.
  virtual HRESULT SetDescription(TextView text) = 0;
  virtual HRESULT GetInfoText(CString* text) = 0;
  // S_FALSE and null unless the object is a part of another.
  virtual HRESULT GetOuterUnknown(com::Ptr<IUnknown>* outer) = 0;

  // The first three switches start on. Without its own transaction the object saves and deletes inside the
  // caller's.
  virtual HRESULT SetUseTransaction(bool use) = 0;
  virtual HRESULT SetUseLocks(bool use) = 0;
  virtual HRESULT SetCheckRights(bool check) = 0;
  // Stops the object from telling the instance that it was saved or deleted.
  virtual HRESULT ClearItemSwitch() = 0;
  virtual HRESULT SetReadOnly(bool read_only) = 0;
  // 1 at first. 2 keeps the object out of the synchronisation; 0 and 2 let its attribute handlers run.
  virtual HRESULT SetSecondState(LONG state) = 0;

  // Values that a caller leaves with the object. A first value other than 0 asks it to load silently.
  virtual HRESULT SetHostValue(LONG value) = 0;
  virtual HRESULT GetHostValue(LONG* value) = 0;
  virtual HRESULT SetHostValue2(LONG value) = 0;
  virtual HRESULT GetHostValue2(LONG* value) = 0;
  virtual HRESULT SetHostValue3(LONG value) = 0;
  virtual HRESULT GetHostValue3(LONG* value) = 0;

  // Keeps the object's content, for the audit log to record before the first logged change.
  virtual HRESULT TakeTraceSnapshot() = 0;
  // Writes the audit entry of an operation: 0 read, 1 inserted, 2 updated, 3 deleted, 4 printed.
  virtual HRESULT LogOperation(LONG operation) = 0;
};

// The windows of a data object, all modal. `parent` may be null. S_FALSE means that the user backed out.
struct IFlgItemView : com::Interface<"{A9E0B474-2B93-4DDB-8E76-6AB03592F64A}", IFlgWnd> {
  virtual HRESULT Show(IFlgWnd* parent, IFlgInstance* instance) = 0;
  // Keeps a fetched object locked for as long as its dialog is open.
  virtual HRESULT Edit(IFlgWnd* parent, IFlgInstance* instance) = 0;
  // Asks, then deletes the fetched object.
  virtual HRESULT DeleteItem(IFlgWnd* parent, IFlgInstance* instance) = 0;
  virtual HRESULT Print(IFlgWnd* parent, IFlgInstance* instance) = 0;
};

struct IFlgText : com::Interface<"{08618196-2C4B-4E81-8A85-E37CCD95104A}"> {
  // The class gives `kind` its meaning; 0 is its usual text.
  virtual HRESULT GetText(LONG kind, CString* text) = 0;
  // The text of the stored object with that id, without loading the object.
  virtual HRESULT GetTextDirect(const Variant& id, IFlgDataFactory* factory, CString* text) = 0;
  // The query behind GetTextDirect; empty when the class has none.
  virtual HRESULT GetTextDirectSql(const Variant& id, CString* sql) = 0;
};

// Lets list windows and printing fire the object's script events. S_FALSE from a list event means that a
// script cancelled the step. An object without scripts keeps these defaults.
struct IFlgTv2Events : com::Interface<"{BA4EDD4E-D577-4209-B93C-0DC3328523D8}"> {
  virtual HRESULT ObiektZdarzenia_PrzedWydrukowaniemObiektu() { return S_OK; }
  virtual HRESULT ObiektZdarzenia_PrzedWyswietleniemOknaWydruku() { return S_OK; }
  virtual HRESULT OknoListyZdarzenia_PrzedOtwarciemInterfejsu(LONG) { return S_OK; }
  virtual HRESULT OknoListyZdarzenia_PoZaladowaniuInterfejsu() { return S_OK; }
  virtual HRESULT OknoListyZdarzenia_PoPokazaniuInterfejsu() { return S_OK; }
  virtual HRESULT OknoListyZdarzenia_PoKliknieciuPrzycisku(LONG, LONG) { return S_OK; }
  virtual HRESULT OknoListyZdarzenia_PoUkryciuInterfejsu() { return S_OK; }
  virtual HRESULT OknoListyZdarzenia_PoZamknieciuInterfejsu() { return S_OK; }
};

// Changes what the object's class declared about itself.
struct IFlgObjProperties : com::Interface<"{489114C2-5915-4959-ADF4-7EA2F7EC6858}"> {
  virtual HRESULT SetLockType(LONG type) = 0;
  virtual HRESULT SetSpyKey(LONG type) = 0;
  virtual HRESULT SetTemplateKind(LONG kind) = 0;
  // Switches flags on, with this group.
  virtual HRESULT SetAutoFlag(LONG group) = 0;
  // The right that each operation needs; 0 for none.
  virtual HRESULT SetUprawnienia(LONG create, LONG edit, LONG remove, LONG show, LONG print) = 0;
};

// A failure of the first three stops the operation and undoes it.
struct IStateChangeObserver : com::Interface<"{2FA5C23C-FFB7-4F2A-A47E-44C1EB7D2E13}"> {
  virtual HRESULT OnSaving() = 0;
  // The rows are written and not yet committed.
  virtual HRESULT OnSaved() = 0;
  virtual HRESULT OnDeleted() = 0;
  virtual HRESULT OnCommitted() = 0;
  virtual HRESULT OnRolledBack() = 0;
};

// Observers are held once each and told in the order in which they came.
struct IStateChangeObservable : com::Interface<"{E8A99BC0-FAFA-4FCF-94C5-DFE5A9261809}"> {
  virtual HRESULT Advise(IStateChangeObserver* observer) = 0;
  virtual HRESULT Unadvise(IStateChangeObserver* observer) = 0;
};

// A data object that stands for one item of a register of parameters.
struct IFlgParameterItem : com::Interface<"{4ABDEBB9-35A0-44A8-8E57-498B8734A45C}"> {
  virtual HRESULT SetItemId(const Variant& id) = 0;
  // Makes this a new object for the item, with the values of `source`.
  virtual HRESULT NewFromItem(IFlgDataFactory* factory, IFlgDataSet* source) = 0;
  // The item's name in the register; S_FALSE without an item id.
  virtual HRESULT GetDescription(CString* text) = 0;
  // The key of the row that belongs to an item; Null when the class keeps no rows by item.
  virtual HRESULT GetValueByKey(IFlgDataFactory* factory, const Variant& item_id, Variant* key) = 0;
};
