#pragma once

#include "platform/tessaran/interfaces/data_factory.h"

namespace app {

// Contractors, employees, partners, a cash desk and bank accounts, each kind numbered from 1. They are added
// before there is a chart that would have to follow them.
void AddDemoElements(IFlgDataFactory* factory);

// The kinds of service that the company sells, numbered from 01. Answers the registry's id.
LONG AddDemoOwnRegistry(IFlgDataFactory* factory);

}  // namespace app
