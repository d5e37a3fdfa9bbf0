#pragma once

#include <optional>
#include <set>
#include <vector>

#include "module/api/chart_functions.h"
#include "module/chartdata/numbers/number_runs.h"
#include "platform/tessaran/interfaces/instance.h"

// Proposals of analytic numbers for registry elements. Nothing is reserved: two callers get the same numbers
// until one of them stores its element. When the numbers run out, kErrNoFreeAnalyticNumber is raised, or
// kErrAnalyticSequenceExhausted where the sequence of a registry other than the contractors' ends.

// Whether the company wants gaps filled. It decides between the next two pairs of functions.
bool KP_UzupelniajLukiAnalityk(IFlgInstance* instance);

// The smallest numbers of digits alone that no element uses.
std::vector<CString> KP_PodajWolneNumeryAnalityk(_Connection* connection, LONG registry_key, int count);
CString KP_PodajWolneNumeryAnalitykLista(_Connection* connection, LONG registry_key);

// The one-number form of KP_PodajNumeryAnalityk, which goes on from the greatest number in use.
CString KP_PodajJedenNumerAnalityki(_Connection* connection, LONG registry_key);

NumberRuns KP_WolneZakresyAnalityk(_Connection* connection, LONG registry_key);
std::optional<CString> KP_NajwiekszyNumerAnalityki(_Connection* connection, LONG registry_key);

// The source kind's default length, or the one that an own registry has chosen.
LONG AnalyticLengthOf(_Connection* connection, LONG registry_key);

// Whether suppliers and customers draw from one sequence.
bool KP_AnalitykiObsluga(_Connection* connection);
// Whether any contractor has the number as a supplier or as a customer, as `source_kind` says. False for an
// empty number; another kind or a number of the wrong length raises E_INVALIDARG.
bool KP_NumerAnalitykiIstnieje(_Connection* connection, LONG source_kind, TextView number);

// The numbers of the collective accounts of other suppliers and other customers, over all years.
struct CollectiveNumbers {
  std::set<AnalyticValue> suppliers;
  std::set<AnalyticValue> customers;
};
CollectiveNumbers KP_KartotekiRozrachunkoweSzczegolowe(_Connection* connection);
