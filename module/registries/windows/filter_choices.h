#pragma once

#include <vector>

#include "platform/ado/ado.h"
#include "platform/ui/controls/lists.h"

// What the user can choose for one filter of a filtered registry.
struct FilterChoices {
  CString label;
  std::vector<ui::ListItem> values;
};

// The filters that a source kind has, in the order of RegistryFilters; none for the other kinds.
std::vector<FilterChoices> FilterChoicesOf(_Connection* connection, LONG source_kind);
