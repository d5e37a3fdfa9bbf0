#pragma once

#include <vector>

#include "platform/tessaran/windows/grid/descriptors.h"

// Completes a list's description with what CUtFlagSupport and the flag filter need: the joins from the main
// table's key to its flag in `group`, the flag column, and the optional and hidden columns that go with it.
void AddFlagColumns(std::vector<CDrvColInfo>& columns, std::vector<CDrvTableInfo>& tables, LONG group);
