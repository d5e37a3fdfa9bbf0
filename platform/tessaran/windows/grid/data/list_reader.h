#pragma once

#include "platform/ado/ado.h"
#include "platform/tessaran/windows/grid/grid_config.h"

namespace grid {

// The whole list in its order, with the key as field 0 and then the ListedColumns. Those that are
// CDrvColInfo::deferred are read block by block when their values are first asked for, so the recordset and
// its clones keep the connection. In a row that has been deleted by then they are Null.
_RecordsetPtr ReadList(_Connection* connection, const CBaseCustGridCfg& config, TextView condition);

}  // namespace grid
