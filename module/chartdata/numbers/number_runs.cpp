#include "module/chartdata/numbers/number_runs.h"

#include <algorithm>

void AppendRun(NumberRuns& runs, NumberRun run) {
  run.start = std::max(run.start, runs.empty() ? 1 : runs.back().end + 1);
  if (run.start <= run.end) runs.push_back(run);
}

NumberRuns KP_PrzetnijOdcinki(const NumberRuns& a, const NumberRuns& b) {
  NumberRuns common;
  for (auto x = a.begin(), y = b.begin(); x != a.end() && y != b.end(); ++(x->end < y->end ? x : y)) {
    AppendRun(common, {std::max(x->start, y->start), std::min(x->end, y->end)});
  }
  return common;
}

AnalyticValue KP_PobierzNumerZOdcinkow(NumberRuns& runs) {
  if (runs.empty()) return 0;
  const AnalyticValue number = runs.front().start++;
  if (number >= runs.front().end) runs.pop_front();
  return number;
}
