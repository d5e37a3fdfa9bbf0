#pragma once

#include "platform/ado/ado.h"

// The bindings of user components in the running instance's company: the rows of vwTv2Powiazania by tv2os_Id.
// Each call reads them anew, so the recordset is the caller's to filter. Failures are raised.
class CTv2StaticRsHelper {
 public:
  static _RecordsetPtr GetTv2Recordset();
  // Those of one kind of object or window (tv2ks_Obiekt).
  static _RecordsetPtr GetTv2Recordset(LONG object_number);
};
