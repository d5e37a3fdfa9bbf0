#include "module/host/entry/object_map.h"

#include <vector>

std::span<const ObjectMapEntry> ObjectMap() {
  // clang-format off
  static const std::vector<ObjectMapEntry> entries{
  };
  // clang-format on
  return entries;
}
