#pragma once

#include "platform/tessaran/windows/grid/base_cnt.h"
#include "platform/ui/printing/report.h"

// The printout of a container's list as its window shows it: the rows as they are filtered and sorted, the
// visible columns under their captions, and the totals row when it is shown. The title is the container's
// unless one is given. The header names the company, what the user works in (such as the fiscal year), the
// container's subtitle and its custom filter. A value that cannot be read is raised.
ui::Report GridReport(const CBaseCnt& container, TextView title = {});
