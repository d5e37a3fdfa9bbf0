#pragma once

#include "platform/tessaran/interfaces/data_factory.h"

// The operations of the audit log, as IFlgItem::LogOperation takes them. The first stands for the state of an
// object before its first logged change.
inline constexpr LONG kSpyRead = 0;
inline constexpr LONG kSpyInserted = 1;
inline constexpr LONG kSpyUpdated = 2;
inline constexpr LONG kSpyDeleted = 3;

// How much of a type is logged; any other state logs all its tables.
inline constexpr LONG kSpyStateOff = 0;
inline constexpr LONG kSpyStateMainTable = 1;

// How an object describes itself to the audit log. Failures are raised.
class IDrvSpyObj {
 public:
  virtual bool IsSpied() = 0;
  virtual LONG GetSpyId() = 0;
  virtual LONG GetSpyType() = 0;
  virtual LONG GetSpyTypeEx() { return 0; }
  // See DescribeForSpy and TablesToSpyXml.
  virtual CString GetSpyDescription(LONG operation) = 0;
  virtual CString GetSpyDetails(LONG state, LONG operation) = 0;

 protected:
  ~IDrvSpyObj() = default;
};

class IDrvSpyObjTables {
 public:
  virtual LONG GetTableCount() = 0;
  // Empty and null for an index that the object does not have.
  virtual CString GetTableName(LONG index) = 0;
  virtual _RecordsetPtr GetTableRecordset(LONG index, LONG operation) = 0;
  // The running instance's, unless the object has its own.
  virtual IFlgDataFactoryPtr GetDataFactory();

 protected:
  ~IDrvSpyObjTables() = default;
};

// The text of `column` in the stored row whose id is the first column of the main table; where that is no id,
// that column's own text. Empty without a column or a row.
CString DescribeForSpy(IDrvSpyObjTables& tables, TextView column, LONG operation);
// The object's rows as an XML document.
CString TablesToSpyXml(IDrvSpyObjTables& tables, LONG state, LONG operation);
