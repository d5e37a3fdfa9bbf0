#pragma once

#include "platform/ado/ado.h"
#include "platform/com/stream.h"

// What a window remembers for a user lies in one row for each section, user and module.

// The SELECT of that row; empty for an empty section, which remembers nothing.
CString MakeSQLForViewCfg(TextView section, LONG user_id, LONG module_id);

struct ViewCfgKey {
  CString section;
  LONG user_id = 0;
  LONG module_id = 0;
};

// vwcg_Data and vwcg_FiltersData.
struct ViewCfg {
  com::Ptr<IStream> data;
  com::Ptr<IStream> filters;
};

// Both streams are empty when nothing is saved. Failures are raised.
ViewCfg LoadViewCfg(_Connection* connection, const ViewCfgKey& key);
// Adds the row if it is missing. The field of a null stream keeps what it holds.
void SaveViewCfg(_Connection* connection, const ViewCfgKey& key, const ViewCfg& config);
