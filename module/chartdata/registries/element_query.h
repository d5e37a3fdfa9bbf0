#pragma once

#include "platform/tessaran/interfaces/data_factory.h"

// The text of the query that lists a registry's elements, in the columns Id, Nazwa and Analityka.

// Whether the running program applies SQL filters; the others ignore them.
bool HostHasSqlFilters();

enum class NumberCondition { kWithoutNumber, kWithNumber, kAny };

struct ElementsRequest {
  // Decides how elements are named and which pseudo-element there is.
  LONG year_id = 0;
  LONG registry_id = 0;
  // Above 0 for that element alone.
  LONG element_id = 0;
  NumberCondition numbers = NumberCondition::kAny;
  bool pseudo_rows = false;
  bool strip_schema = false;
  bool count_only = false;
  // By analytic number, for a caller that walks the rows. A query that is to be wrapped or extended has none.
  bool ordered = false;
  // Every name is 'a', so the year's parameters are not needed.
  bool placeholder_names = false;
};

struct ElementsQuery {
  CString text;
  // The pseudo-elements that a count leaves out: 0 or 1.
  LONG extra_rows = 0;
};

ElementsQuery BuildRegistryElementsQuery(_Connection* connection, IFlgDataFactory* factory,
                                         const ElementsRequest& request);

// The usual forms, on the factory's active connection.
CString KP_ZapytanieListyElementow(IFlgDataFactory* factory, const ElementsRequest& request);
// Counts the elements that have an analytic number.
ElementsQuery KP_IleElementowKartoteki(IFlgDataFactory* factory, LONG year_id, LONG registry_id,
                                       bool strip_schema = false);
// Yields a row when the element belongs to the registry.
CString KP_ZapytanieCzlonkostwaElementu(IFlgDataFactory* factory, LONG registry_id, LONG element_id);

// The elements without a number that pass the SQL filter of `registry`, a row of pk_Kartoteka that need not
// be stored yet. It serves to check that filter.
CString KP_ZapytanieElementowZrodla(_Recordset* registry);
