#pragma once

#include "platform/ado/ado.h"

namespace test {

// Fills the years 2025 and 2026, which exist with those ids, with one chart, and 2025 with postings:
//   100 cash and 801 capital; 400 a cost, no balance account; 240, whose postings cancel out;
//   131 a valued account in EUR, which opened the year with two batches, then took in 1,000 and 500 EUR
//       and paid out 800: 3,490 PLN on the debit side;
//   132 a valued account in HUF, 133 an unvalued one in USD;
//   201-01 (customer 1) with a receivable of which 230 is open, a receipt used up, a receipt of 30 posted
//       as a negative debit; 201-02 (customer 2), whose documents are settled; 202-01 (supplier 1) with a
//       liability of 2,000 and a receivable of 150, both open, on its credit side.
// Ids go on from the highest of each table, so the first fill of an empty company has the ids 1, 2 and so
// on in the order above, accounts of 2026 from 21 on.
void FillClosedYear(_Connection* connection, LONG closed_year_id, LONG open_year_id);

}  // namespace test
