#pragma once

#include "platform/tsql/plan.h"

namespace tsql {

struct CompiledStatement;

// A parsed batch or routine, with what has been worked out about it so far.
struct Program {
  explicit Program(syntax::Batch parsed, CString owner = {})
      : batch(std::move(parsed)), owner(std::move(owner)), types(batch.variables.size()) {}

  const syntax::Batch batch;
  // Tells its table variables from those of other programs that may be running.
  const CString owner;

  // By slot. Those of markers and lifted literals are filled in by whoever makes the program.
  std::vector<Type> types;
  std::vector<int> literal_slots;
  // Lifted literals on whose values the tree or a plan depends.
  std::vector<std::pair<int, Value>> pins;

  // Good for one generation of the catalogue, as are the types of declared variables.
  int generation = -1;
  std::vector<std::pair<int, plan::TablePtr>> tables;
  std::vector<std::shared_ptr<CompiledStatement>> statements;

  bool running = false;
  // The values of a function's last call, whose room the next one takes: a function called per row assigns
  // texts of much the same length each time.
  std::vector<Value> spare_values;
};
using ProgramPtr = std::shared_ptr<Program>;

}  // namespace tsql
