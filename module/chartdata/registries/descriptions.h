#pragma once

#include "module/chartdata/registries/registry_reads.h"

// Registries and their elements in words.

// The registry's name and, for a filtered one, what it filters and how.
CString DescribeRegistry(_Connection* connection, LONG registry_id, TextView separator);
CString KP_OpisFiltruKartoteki(_Connection* connection, LONG source_kind, const RegistryFilters& filters,
                               TextView separator);

// The element's name and whatever else tells it from others of its source kind.
CString KP_OpisElementu(_Connection* connection, LONG registry_type, LONG source_kind, LONG element_id,
                        TextView line_break, TextView separator);

struct ElementNumberText {
  // The element has a number of the right length.
  bool valid = false;
  CString text;
};
ElementNumberText KP_OpisElementuKrotki(_Connection* connection, LONG registry_key, LONG element_id);
