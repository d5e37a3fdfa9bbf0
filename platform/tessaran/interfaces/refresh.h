#pragma once

#include "platform/tessaran/interfaces/instance.h"

// Something that shows objects and follows their changes. Services and look-ups hear the instance's own
// notices by themselves; a host need not pass those on.
struct IFlgRefresh : com::Interface<"{B321D356-8597-46A9-9CDF-E409019065F4}"> {
  // A window that is hidden keeps the notice for later.
  virtual HRESULT Refresh(const CLSID& clsid, ObjectChange change, const Variant& id) = 0;
  // While off, all notices are kept; switching it on delivers them.
  virtual HRESULT SetRefreshActive(bool active) = 0;
};

struct REFRESH_DATA {
  CLSID clsid;
  ObjectChange change = ObjectChange::kRefresh;
  Variant id;
};
