#pragma once

#include <deque>

#include "module/chartdata/numbers/analytic_number.h"

// Both ends belong to the run.
struct NumberRun {
  AnalyticValue start = 0;
  AnalyticValue end = 0;

  bool operator==(const NumberRun&) const = default;
};

// A set of numbers: runs in ascending order that do not overlap.
using NumberRuns = std::deque<NumberRun>;

// Appends those numbers of the run that are above 0 and above all numbers of the set.
void AppendRun(NumberRuns& runs, NumberRun run);
NumberRuns KP_PrzetnijOdcinki(const NumberRuns& a, const NumberRuns& b);
// Takes the smallest number out of the set; 0 when it is empty.
AnalyticValue KP_PobierzNumerZOdcinkow(NumberRuns& runs);
