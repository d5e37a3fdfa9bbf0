#pragma once

#include "platform/tessaran/interfaces/data_factory.h"

namespace app {

// Gives the postings of the year on settlement accounts their documents: invoices, payroll and payments,
// some settled, some still open at the end of the year.
void AddDemoSettlements(IFlgDataFactory* factory, LONG year_id);

}  // namespace app
