#pragma once

#include <memory>

#include "platform/ado/enums.h"
#include "platform/com/dispatch.h"
#include "platform/tsql/errors.h"

// Connections, commands and recordsets. Their members return results and raise _com_error; through
// IDispatch, scripts see the same objects under the usual names.

namespace tsql {
class Session;
}

namespace ado {
class RowStore;
// Names a row of a recordset and its clones for as long as they are open; see row_store.h.
using RowId = std::uint32_t;
}  // namespace ado

struct _Connection;
struct _Recordset;
using _ConnectionPtr = com::Ptr<_Connection>;
using _RecordsetPtr = com::Ptr<_Recordset>;

// A column of a recordset. Its value is that of the recordset's current row.
struct Field : com::Interface<"{00000569-0000-0010-8000-00AA006D2EA4}", IDispatch> {
  virtual CString GetName() = 0;
  virtual DataTypeEnum GetType() = 0;
  // The most characters or bytes that a text or binary column holds.
  virtual LONG GetDefinedSize() = 0;
  // FieldAttributeEnum bits.
  virtual LONG GetAttributes() = 0;
  virtual Variant GetValue() = 0;
  virtual void PutValue(const Variant& value) = 0;
  // The value as it was read or last saved.
  virtual Variant GetOriginalValue() = 0;
};
using FieldPtr = com::Ptr<Field>;

struct _Recordset : com::Interface<"{00000556-0000-0010-8000-00AA006D2EA4}", IDispatch> {
  // Takes the first result of the batch. A statement without rows succeeds and leaves the recordset closed.
  virtual void Open(TextView sql, _Connection* connection, CursorTypeEnum cursor = adOpenStatic,
                    LockTypeEnum lock = adLockReadOnly) = 0;
  // A fabricated recordset: append its columns, then open it without a source.
  virtual void AppendField(TextView name, DataTypeEnum type, LONG size = 0,
                           LONG attributes = adFldUpdatable | adFldIsNullable) = 0;
  virtual void OpenFabricated() = 0;
  virtual bool IsOpen() = 0;
  // Changes that were not written are dropped.
  virtual void Close() = 0;
  // Keeps the filter and the sort. Clones keep the old rows.
  virtual void Requery() = 0;
  // The batch's next result; null after the last.
  virtual _RecordsetPtr NextRecordset() = 0;
  // Shares the rows and their bookmarks, but not the position, the filter or the sort.
  virtual _RecordsetPtr Clone() = 0;
  // An independent, disconnected, batch-optimistic recordset with all the rows, their pending changes and
  // their bookmarks, unfiltered and unsorted. It costs only as much as the rows that were ever changed, so
  // a copy of a kept "WHERE 1=0" result is the cheap way to an empty recordset of a table.
  virtual _RecordsetPtr Copy() = 0;
  virtual CString GetSource() = 0;
  virtual _ConnectionPtr GetActiveConnection() = 0;
  // Null disconnects the recordset; it keeps its rows.
  virtual void PutRefActiveConnection(_Connection* connection) = 0;

  // Columns. Names ignore case; an unknown name or index raises adErrItemNotFound.
  virtual LONG GetFieldCount() = 0;
  // -1 when there is no such column.
  virtual LONG FindField(TextView name) = 0;
  virtual FieldPtr GetField(TextView name) = 0;
  virtual FieldPtr GetField(LONG index) = 0;

  // The current row; adErrNoCurrentRecord without one. A value that is put is converted to the column's type.
  virtual Variant GetValue(TextView name) = 0;
  virtual Variant GetValue(LONG index) = 0;
  virtual void PutValue(TextView name, const Variant& value) = 0;
  virtual void PutValue(LONG index, const Variant& value) = 0;

  // Position, among the rows that the filter lets through. Leaving a row ends its edit as Update does.
  // MoveFirst and MoveLast do nothing without rows; a step beyond BOF or EOF raises adErrNoCurrentRecord.
  virtual LONG GetRecordCount() = 0;
  virtual bool IsBOF() = 0;
  virtual bool IsEOF() = 0;
  virtual void MoveFirst() = 0;
  virtual void MoveLast() = 0;
  virtual void MoveNext() = 0;
  virtual void MovePrevious() = 0;
  virtual void Move(LONG rows) = 0;
  // Counts from 1; a PositionEnum where there is no current row.
  virtual LONG GetAbsolutePosition() = 0;
  virtual void PutAbsolutePosition(LONG position) = 0;
  // A VT_R8: the row's number in the order as read and added.
  virtual Variant GetBookmark() = 0;
  virtual void PutBookmark(const Variant& bookmark) = 0;

  // Access to any row without moving: `rs->GetRows().Value(rs->RowAt(position), column)`.
  virtual ado::RowStore& GetRows() = 0;
  virtual ado::RowId RowAt(LONG position) = 0;
  // adPosUnknown for a row that is deleted or filtered out.
  virtual LONG PositionOf(ado::RowId row) = 0;

  // A criterion compares a column (plain or in brackets) by =, <>, <, <=, >, >= or LIKE to a number,
  // 'text', #date#, true, false or NULL. Texts and patterns are the server's; * at either end is a %.
  // Searches from the current row for "column op value"; without a match it stands at EOF (BOF backwards).
  virtual void Find(TextView criteria, LONG skip = 0, SearchDirectionEnum direction = adSearchForward) = 0;
  // Criteria joined by AND and OR, or a FilterGroupEnum. Setting it moves to the first row.
  // The filter and the sort follow later changes: an edited row takes its place when its edit ends, and
  // one that no longer passes stays current until the next move.
  virtual Variant GetFilter() = 0;
  virtual void PutFilter(const Variant& filter) = 0;
  // "column [ASC|DESC], ..."; empty for the order as read.
  virtual CString GetSort() = 0;
  virtual void PutSort(TextView sort) = 0;

  // Changes. Update writes to the database, except under adLockBatchOptimistic, where UpdateBatch does.
  // A row that someone else has changed or deleted raises DB_E_CONCURRENCYVIOLATION.
  // Without a connection they only accept the changes. The columns of a new row are Null, and those that
  // are never assigned get the table's defaults in the database.
  virtual void AddNew() = 0;
  virtual void Update() = 0;
  virtual void CancelUpdate() = 0;
  // The deleted row stays current, unreadable, until the next move.
  virtual void Delete() = 0;
  // All pending rows, those hidden by the filter included. After a failure all are still pending, and
  // nothing was written unless a transaction was already open, which the caller must then roll back.
  virtual void UpdateBatch() = 0;
  virtual void CancelBatch() = 0;
  virtual EditModeEnum GetEditMode() = 0;
  virtual RecordStatusEnum GetStatus() = 0;
};

struct _Parameter : com::Interface<"{0000150C-0000-0010-8000-00AA006D2EA4}", IDispatch> {
  virtual CString GetName() = 0;
  virtual DataTypeEnum GetType() = 0;
  virtual ParameterDirectionEnum GetDirection() = 0;
  virtual Variant GetValue() = 0;
  virtual void PutValue(const Variant& value) = 0;
};
using _ParameterPtr = com::Ptr<_Parameter>;

struct _Command : com::Interface<"{986761E8-7269-4890-AA65-AD7C03697A6D}", IDispatch> {
  virtual _ConnectionPtr GetActiveConnection() = 0;
  virtual void PutRefActiveConnection(_Connection* connection) = 0;
  virtual CString GetCommandText() = 0;
  virtual void PutCommandText(TextView text) = 0;
  virtual void PutCommandType(CommandTypeEnum type) = 0;
  virtual void PutCommandTimeout(LONG seconds) = 0;
  virtual void PutNamedParameters(bool by_name) = 0;

  // Creates a parameter and appends it. They go with the `?` markers, or the procedure's parameters, in
  // order.
  virtual _ParameterPtr AppendParameter(TextView name, DataTypeEnum type, ParameterDirectionEnum direction,
                                        LONG size = 0, const Variant& value = {}) = 0;
  // Replaces the parameters by the stored procedure's own, "@RETURN_VALUE" first.
  virtual void RefreshParameters() = 0;
  virtual LONG GetParameterCount() = 0;
  virtual _ParameterPtr GetParameter(TextView name) = 0;
  virtual _ParameterPtr GetParameter(LONG index) = 0;

  // Output parameters hold their values as soon as these return.
  virtual _RecordsetPtr Execute(LockTypeEnum lock = adLockReadOnly) = 0;
  // Answers the number of rows affected, or -1.
  virtual LONG ExecuteNoRecords() = 0;
};
using _CommandPtr = com::Ptr<_Command>;

struct _Connection : com::Interface<"{00001550-0000-0010-8000-00AA006D2EA4}", IDispatch> {
  virtual _RecordsetPtr Execute(TextView sql) = 0;
  // Answers the number of rows affected, or -1.
  virtual LONG ExecuteNoRecords(TextView sql) = 0;

  // Transactions do not nest: a second BeginTrans raises XACT_E_XTIONEXISTS.
  virtual void BeginTrans() = 0;
  virtual void CommitTrans() = 0;
  virtual void RollbackTrans() = 0;
  virtual bool InTransaction() = 0;

  virtual LONG GetCommandTimeout() = 0;
  virtual void PutCommandTimeout(LONG seconds) = 0;
  virtual CString GetDefaultDatabase() = 0;
  // Of the provider's properties only "Current Catalog" is known: the session's current database, which
  // a put changes as USE does. Any other name raises adErrItemNotFound.
  virtual Variant GetProperty(TextView name) = 0;
  virtual void PutProperty(TextView name, const Variant& value) = 0;
  // The session, set to this connection's time-out.
  virtual tsql::Session& GetSession() = 0;
  virtual bool IsOpen() = 0;
  virtual void Close() = 0;
};

namespace ado {

// Connections made over one session share its transaction and see its uncommitted rows.
_ConnectionPtr Connect(std::shared_ptr<tsql::Session> session);
_RecordsetPtr NewRecordset();
_CommandPtr NewCommand(_Connection* connection = nullptr, TextView text = {},
                       CommandTypeEnum type = adCmdText);

}  // namespace ado
