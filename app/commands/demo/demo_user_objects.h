#pragma once

#include "platform/tessaran/interfaces/data_factory.h"

namespace app {

// Runs the example of docs/userobjects.md, which attaches a budget to accounts, and gives a few of this
// year's accounts a budget, two of them with planned expenses. Accounts get three own fields, which two of
// them fill.
void AddDemoUserObjects(IFlgDataFactory* factory, LONG year_id);

}  // namespace app
