#pragma once

#include "platform/base/types.h"

namespace test {

// The fields of the tab "Budżet" in the example of docs/userobjects.md, by their place. A test that adds
// fields to the tab gives them the places after kKonto.
enum BudgetField : UINT {
  kOpiekun,
  kSymbol,
  kPriorytet,
  kBudzet,
  kMiesieczny,
  kData,
  kWaluta,
  kRodzaj,
  kKonto
};

}  // namespace test
