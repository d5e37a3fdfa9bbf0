#pragma once

#include <span>

#include "platform/ado/ado.h"

// The rows of a data object. The object describes its tables; the host's data factory runs the statements
// and hands it one recordset for each table, called a data set or a part. Part 0 is the object's own row.

enum FlgLoadMode : LONG {
  lmImmediate = 0,  // read with the object
  lmLate = 1,       // read at the first access
};

// Where the link between a part and its parent is kept.
enum FlgJoinMode : LONG {
  jmLeft = 0,   // the parent's column bstrForeignKey holds this part's key; also the mode of part 0
  jmRight = 1,  // this part's column bstrForeignKey holds the parent's key
  jmInner = 2,
};

// One row of a data object's constant table of parts.
struct tagDataInfo {
  // Equals the row's index in the table.
  LONG lID = 0;
  // 0 for the main part, 1 for a part under it, and so on.
  LONG lLevel = 0;
  LONG lParentID = 0;
  TextView bstrName;
  TextView bstrTable;
  TextView bstrKey;
  TextView bstrForeignKey = L"";
  // "*" or a list of columns.
  TextView bstrFields = L"*";
  // A further filter in SQL, or empty.
  TextView bstrCondition = L"";
  FlgLoadMode eLoadMode = lmImmediate;
  FlgJoinMode eJoinMode = jmLeft;
};
using FLG_DATAINFO = tagDataInfo;

enum class ObjectState : LONG {
  kNone = 0,     // holds no row
  kNew = 1,      // not yet in the database; Update inserts it
  kEditing = 2,  // stored and locked for editing; Update writes it
  kRead = 3,     // stored and not locked: after Fetch, after an insert and after UnlockItem
};

// A null out-argument of the interfaces in this file is E_INVALIDARG. Where a part is named, an object
// without parts answers E_FAIL and a number outside its table E_INVALIDARG.
struct IFlgData : com::Interface<"{54E006F2-0D77-492C-B5F0-06A94539B14D}"> {
  // The object's id; Null for a new object until it is saved.
  virtual HRESULT GetCtx(Variant* id) = 0;
  // The ObjectState as a number.
  virtual HRESULT GetState(Variant* state) = 0;
  virtual HRESULT IsDirty(bool* dirty) = 0;
  // Whether the object holds its row in the lock table.
  virtual HRESULT IsLocked(bool* locked) = 0;
};

// For callers that read and change the rows. Changes stay in the recordsets until the next save. A new row
// becomes the part's current row and gets a temporary negative id, which the save replaces.
struct IFlgDataSet : com::Interface<"{D70E0126-24E2-4C14-9114-2C7F5C6135A1}", IFlgData> {
  // The object's own recordset, shared by all callers. A late part is read now; part 0 is put on its row.
  virtual HRESULT GetRecordset(LONG part, _RecordsetPtr* rs) = 0;
  // Adds a row under the main row. E_FAIL unless the part is of level 1.
  virtual HRESULT AddLinkedRow(LONG part) = 0;
  virtual HRESULT AddLinkedRowEx(LONG part, Variant* new_id) = 0;
  // Adds a row under the parent row with that key. A part of level 1 ignores the key.
  virtual HRESULT AddRowEx(LONG part, const Variant& parent_key) = 0;
  virtual HRESULT AddRow(LONG part, const Variant& parent_key, Variant* new_id) = 0;
  // Gives the row that was just appended its id and its link.
  virtual HRESULT InitNewRow(LONG part, const Variant& parent_key, Variant* new_id) = 0;
  // Deletes the row with that key and the rows that hang on it. An unknown key changes nothing; a part
  // without rows answers E_FAIL.
  virtual HRESULT DeleteRow(LONG part, const Variant& id) = 0;
};

// For the data factory.
struct IFlgDataSetup : com::Interface<"{AA89963E-EAAE-44D6-8A68-51D910BF3DD0}", IFlgData> {
  virtual HRESULT GetDataInfoSize(LONG* count) = 0;
  virtual HRESULT GetDataInfo(LONG part, const tagDataInfo** info) = 0;
  // The table is not copied: it must outlive the object.
  virtual HRESULT SetDataInfo(std::span<const tagDataInfo> table) = 0;

  // Hands over the recordset that the object works on. Null empties the part.
  virtual HRESULT SetData(LONG part, _Recordset* rs) = 0;
  // Whether the part holds a recordset. Unlike the getters, it does not read a late part.
  virtual HRESULT IsDataRead(LONG part, bool* read) = 0;
  // The factory's own recordset of the part, with the rows as they were loaded. E_POINTER when it gave none.
  virtual HRESULT SetDataRaw(LONG part, _Recordset* rs) = 0;
  virtual HRESULT GetDataRaw(LONG part, _RecordsetPtr* rs) = 0;

  // The next temporary id. It starts at -1 and counts down.
  virtual HRESULT GetNewID(LONG* id) = 0;
  virtual HRESULT SetNewID(LONG id) = 0;
  virtual HRESULT SetCtx(const Variant& id) = 0;
  // While this is set, the object answers a rollback by clearing it and calling the factory's Resynch.
  virtual HRESULT SetRequeryOnRollback(bool requery) = 0;
  virtual HRESULT GetRequeryOnRollback(bool* requery) = 0;
};

// The steps of a save and of a delete. The data factory calls those that run inside the transaction, and a
// failure of one undoes the operation. The object, which owns the transaction, calls the four that follow
// its end.
struct IFlgDataCallback : com::Interface<"{BC8E3875-3620-499E-AA48-F6EC83E99E56}", IFlgData> {
  virtual HRESULT AfterBeginTrans() = 0;
  virtual HRESULT BeforeUpdate() = 0;
  virtual HRESULT AfterUpdate() = 0;
  virtual HRESULT BeforeCommit() = 0;
  virtual HRESULT AfterCommit() = 0;
  virtual HRESULT AfterRollback() = 0;

  virtual HRESULT BeforeDelete() = 0;
  virtual HRESULT AfterDelete() = 0;
  virtual HRESULT AfterDeleteCommit() = 0;
  virtual HRESULT AfterDeleteRollback() = 0;
};
