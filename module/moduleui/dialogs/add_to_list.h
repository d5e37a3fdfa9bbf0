#pragma once

#include <functional>

#include "platform/com/variant.h"
#include "platform/tessaran/interfaces/data_factory.h"
#include "platform/tessaran/interfaces/instance.h"
#include "platform/ui/window.h"

// What the add button beside a list makes: a new object of the class, which the user fills in its own
// window and saves there, whole. The list is then filled again and shows the new object.
struct CDrvAddButton {
  CLSID clsid;
  // Handed to the object's New.
  Variant context;
  com::Ptr<IFlgDataFactory> factory;
  com::Ptr<IFlgInstance> instance;
  // Fills the list again.
  std::function<void()> refill;
};

// Answers the new object's id, or Null when the user gave up. A class that cannot be made, or an object that
// cannot be saved, is raised with what its error information says.
Variant DodajDoListy(CWnd& list, const CDrvAddButton& button);
