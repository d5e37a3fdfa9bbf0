#pragma once

#include <span>

#include "module/host/entry/class_factory.h"

// One creatable class of the module.
struct ObjectMapEntry {
  CLSID clsid;
  // With its version; the version-independent ProgID is the same without ".1".
  TextView prog_id;
  TextView description;
  Creator creator;
  com::Ptr<IClassFactory> (*make_factory)(Creator) = MakeFactory<CFlgComClassFactory>;
  bool programmable = false;
};

std::span<const ObjectMapEntry> ObjectMap();
