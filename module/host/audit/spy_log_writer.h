#pragma once

#include "module/host/audit/spy_object.h"
#include "platform/tessaran/interfaces/instance.h"

// Writes an object's entries to drv_Szpieg. It is made for one call. Failures are raised.
class CSpyLogWriter {
 public:
  // A null instance stands for the running one.
  CSpyLogWriter(IDrvSpyObj& object, IFlgInstance* instance);

  // The audit settings' state for the object's type.
  LONG GetLogState();
  // Empty when the object is not logged.
  CString GetObjectXml(LONG operation);
  bool HasEntries();

  // Writes an entry with that document; nothing when it is empty.
  void Write(LONG operation, TextView xml);
  // Writes the entry of an operation. The first logged change of an object is preceded by an entry with
  // `snapshot`, its document from the time it was read.
  void Log(LONG operation, TextView snapshot);

 private:
  IDrvSpyObj& object_;
  IFlgInstancePtr instance_;
};
