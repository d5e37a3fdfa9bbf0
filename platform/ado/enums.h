#pragma once

#include "platform/com/hresult.h"

enum DataTypeEnum {
  adSmallInt = 2,
  adInteger = 3,
  adSingle = 4,
  adDouble = 5,
  adCurrency = 6,
  adDate = 7,
  adBSTR = 8,
  adBoolean = 11,
  adDecimal = 14,
  adUnsignedTinyInt = 17,
  adBigInt = 20,
  adBinary = 128,
  adChar = 129,
  adWChar = 130,
  adNumeric = 131,
  adDBDate = 133,
  adDBTimeStamp = 135,
  adVarChar = 200,
  adLongVarChar = 201,
  adVarWChar = 202,
  adLongVarWChar = 203,
  adVarBinary = 204,
  adLongVarBinary = 205,
};

// Every recordset is a client-side snapshot, whichever cursor is asked for.
enum CursorTypeEnum { adOpenForwardOnly = 0, adOpenKeyset = 1, adOpenDynamic = 2, adOpenStatic = 3 };
enum LockTypeEnum {
  adLockReadOnly = 1,
  adLockPessimistic = 2,
  adLockOptimistic = 3,
  adLockBatchOptimistic = 4
};
enum CommandTypeEnum { adCmdText = 1, adCmdTable = 2, adCmdStoredProc = 4, adCmdUnknown = 8 };
enum ParameterDirectionEnum {
  adParamInput = 1,
  adParamOutput = 2,
  adParamInputOutput = 3,
  adParamReturnValue = 4
};
enum SearchDirectionEnum { adSearchForward = 1, adSearchBackward = -1 };
enum PositionEnum { adPosUnknown = -1, adPosBOF = -2, adPosEOF = -3 };
enum ObjectStateEnum { adStateClosed = 0, adStateOpen = 1 };
enum EditModeEnum { adEditNone = 0, adEditInProgress = 1, adEditAdd = 2, adEditDelete = 4 };
enum RecordStatusEnum { adRecNew = 1, adRecModified = 2, adRecDeleted = 4, adRecUnmodified = 8 };
enum FilterGroupEnum { adFilterNone = 0, adFilterPendingRecords = 1 };
enum FieldAttributeEnum {
  adFldUpdatable = 0x4,
  adFldIsNullable = 0x20,
  adFldMayBeNull = 0x40,
  adFldLong = 0x80,
  adFldKeyColumn = 0x8000
};
enum EventReasonEnum {
  adRsnAddNew = 1,
  adRsnDelete = 2,
  adRsnUpdate = 3,
  adRsnUndoUpdate = 4,
  adRsnUndoAddNew = 5,
  adRsnRequery = 7,
  adRsnClose = 9,
  adRsnMove = 10,
};

inline constexpr HRESULT DB_E_BADBOOKMARK = com::Code(0x80040E0E);
inline constexpr HRESULT DB_E_DELETEDROW = com::Code(0x80040E23);
inline constexpr HRESULT adErrInvalidArgument = com::Code(0x800A0BB9);
inline constexpr HRESULT adErrNoCurrentRecord = com::Code(0x800A0BCD);
inline constexpr HRESULT adErrIllegalOperation = com::Code(0x800A0C93);
inline constexpr HRESULT adErrFeatureNotAvailable = com::Code(0x800A0CB3);
inline constexpr HRESULT adErrItemNotFound = com::Code(0x800A0CC1);
inline constexpr HRESULT adErrDataConversion = com::Code(0x800A0D5D);
inline constexpr HRESULT adErrObjectClosed = com::Code(0x800A0E78);
inline constexpr HRESULT adErrObjectOpen = com::Code(0x800A0E79);
inline constexpr HRESULT adErrInvalidConnection = com::Code(0x800A0E7D);
