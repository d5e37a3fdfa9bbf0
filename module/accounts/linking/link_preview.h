#pragma once

#include "module/api/accounts/pk_info.h"

// What linking the registries would give.

// The shape of the longest generated number: 201-888-88888.
CString PodgladNumeruKonta(TextView number, const IPKInfo* chart, const IKartotekiInfo* registries);
// The number of accounts on all levels.
LONG PoliczKonta(const IPKInfo* chart, const IKartotekiInfo* registries, LONG year_id);
