#pragma once

#include "platform/com/variant.h"

enum tagFlgObjectEvent : LONG { oeRead = 0, oeInserted = 1, oeUpdated = 2, oePrinted = 3 };

// The change trace: who last added, changed and printed an object. It is kept in the running instance's
// company, for the object types that the audit settings switch on.
class CDrvTrace {
 public:
  // S_FALSE when the type is not traced or `id` is no stored object's, and for a read: that must not have to
  // wait for another workstation's transaction.
  static HRESULT AddTrace(LONG type, const Variant& id, tagFlgObjectEvent event);
  static HRESULT DeleteTraces(LONG type, LONG id);
};
