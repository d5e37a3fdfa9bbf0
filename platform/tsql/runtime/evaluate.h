#pragma once

#include "platform/tsql/plan.h"
#include "platform/tsql/values/row_buffer.h"

namespace tsql {

// Computes expressions that have no subqueries, without troubling the engine.
struct Evaluator {
  Value operator()(const plan::Expression& expression) const;

  Environment& environment;
  std::span<const Value> variables;
  // Where columns come from.
  const RowBuffer* rows = nullptr;
  std::size_t row = 0;
};

}  // namespace tsql
