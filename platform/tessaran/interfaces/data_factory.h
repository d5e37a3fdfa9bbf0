#pragma once

#include "platform/tessaran/interfaces/data.h"

enum FlgConnType : LONG {
  ctPrimary = 0,  // the active connection
  ctLock = 1,     // a session of its own for the lock table: its rows are seen at once and outlast a rollback
  ctIdent = 2,    // these two share the active connection's session
  ctList = 3,
};

// Reads and writes the rows of data objects, from their tables of parts. Failures come with error
// information. The same object answers IFlgInstance and the other interfaces of instance.h.
struct IFlgDataFactory : com::Interface<"{C7079150-41E9-4AE6-A228-B5220508F4D3}"> {
  // Gives the object a main row with a temporary id, and empty immediate parts.
  virtual HRESULT New(IFlgDataSetup* object) = 0;
  // Reads the immediate parts of the object whose id is its context. Without such a row the parts are
  // handed over empty and the answer is kErrObjectNotFound.
  virtual HRESULT Select(IFlgDataSetup* object) = 0;
  virtual HRESULT OpenLate(IFlgDataSetup* object, LONG part) = 0;
  // Reads every loaded part anew; unsaved changes are lost. A new object stays as it is.
  virtual HRESULT Resynch(IFlgDataSetup* object) = 0;

  // These run inside the object's transaction: AfterBeginTrans, BeforeUpdate, the rows of all loaded parts,
  // AfterUpdate, BeforeCommit, LogOperation. From AfterUpdate on, the temporary ids are replaced and the
  // context holds the id; GetDataRaw shows the rows as loaded until BeforeCommit has run. When the object
  // then tells its observers of a rollback, its rows, ids and context are put back, so it can be saved again.
  virtual HRESULT Insert(IFlgDataSetup* object) = 0;
  virtual HRESULT Update(IFlgDataSetup* object) = 0;
  // BeforeDelete, LogOperation, the stored rows of all parts, AfterDelete. The recordsets keep their rows.
  virtual HRESULT Delete(IFlgDataSetup* object) = 0;

  virtual HRESULT GetActiveConnection(_ConnectionPtr* connection) = 0;
  // For lists and look-ups. It sees the active connection's uncommitted rows.
  virtual HRESULT GetSelectConnection(_ConnectionPtr* connection) = 0;
  // Asking for ctLock also clears the lock rows of processes that have died, so ask before each attempt.
  virtual HRESULT GetConnection(FlgConnType type, _ConnectionPtr* connection) = 0;
  // A connection with a session and a transaction of its own.
  virtual HRESULT GetNewConnection(_ConnectionPtr* connection) = 0;

  // Reserves `count` consecutive ids for the table's key. Ids reserved inside a transaction must not be used
  // after its rollback.
  virtual HRESULT GetNewIdFor(TextView table, LONG count, LONG* first_id) = 0;
};
using IFlgDataFactoryPtr = com::Ptr<IFlgDataFactory>;
