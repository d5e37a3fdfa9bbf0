#pragma once

#include <span>

#include "platform/tessaran/interfaces/instance.h"
#include "platform/tessaran/interfaces/item.h"

// Giving stored elements their analytic numbers through their own data objects, so that their accounts
// follow. `registry_key` is a source kind or the id of an own registry. Failures are raised.

// Whether the numbers come from the head office of a sales network.
bool AreNumbersManagedElsewhere();

// Locks, validates and saves a fetched element.
void SaveWithNumber(IFlgItem* element, LONG source_kind, TextView analytic);

// Numbers the elements in the given order: all of them, or after a failure none.
void GiveAnalyticNumbers(IFlgInstance* instance, LONG registry_key, std::span<const LONG> element_ids);
