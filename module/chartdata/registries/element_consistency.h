#pragma once

#include "platform/tessaran/interfaces/instance.h"

// An element keeps its accounts when its data change, so it may no longer fit the registry that they came
// from.

// The element's row: Id, Nazwa and the extra columns of its source kind, whether or not it passes any filter.
_RecordsetPtr ReadElement(_Connection* connection, LONG source_kind, LONG element_id);
// One column of the features of a contractor, which are rows of kh_CechaKh and sl_CechaKh.
_RecordsetPtr ContractorFeatures(_Connection* connection, TextView column, LONG contractor_id);

struct ElementVerdict {
  bool consistent = false;
  // Every mismatch, or that there is none.
  CString text;
};
ElementVerdict CheckElementAgainstFilter(_Connection* connection, LONG registry_id, LONG registry_type,
                                         LONG source_kind, LONG element_id, TextView separator);

// What would have to be set for the element to fit. Nothing is changed, but an element that is being edited
// elsewhere is refused.
CString KP_RaportFiltrowElementu(IFlgInstance* instance, _Connection* connection, LONG registry_id,
                                 LONG source_kind, LONG element_id);
