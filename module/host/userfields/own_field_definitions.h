#pragma once

#include <vector>

#include "module/host/userfields/pola_wlasne.h"

// One own field as its object keeps it.
struct SMetaDaneLocal : OpisPolaWlasnego {
  // The type of the field's values.
  VARTYPE ValueType() const;

  CString list_condition;
  _RecordsetPtr whole_list;
  _RecordsetPtr conditional_list;
};

// The own fields of a type of object, whose values lie in `part`. Contractors and goods have up to eight more
// in their main row, which come first. Raises its failures.
std::vector<SMetaDaneLocal> LoadOwnFieldDefinitions(_Connection* connection, LONG object_type, LONG part);
