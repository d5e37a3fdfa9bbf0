#pragma once

#include "module/api/accounts/account_groups.h"

// The SQL condition, in parentheses, that the account number in `column` belongs to one of the groups. Empty
// when no group is chosen.
CString GroupCondition(TextView column, PKGrupa groups);
