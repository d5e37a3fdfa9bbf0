#pragma once

#include <vector>

#include "platform/ado/ado.h"

// Functions that the module exports to its sibling modules.

// S_OK for an open year, kErrYearClosed for a closed one; an unknown year is a failure too.
HRESULT RokZamkniety(_Connection* connection, LONG year_id);

// Whether the account has postings or an opening balance.
HRESULT Konto_MaZapisy(_Connection* connection, TextView number, LONG year_id, bool& has_entries,
                       bool with_children);

// Proposes `count` free and distinct analytic numbers for elements of a registry, above the greatest in use;
// kErrAnalyticSequenceExhausted (E_INVALIDARG) when a registry other than the contractors' has not as many,
// and kErrNoFreeAnalyticNumber when the contractors have not. Nothing is reserved. Numbers belong to
// elements, not to years, so the year is not read.
HRESULT KP_PodajNumeryAnalityk(_Connection* connection, LONG year_id, LONG registry_key, int count,
                               std::vector<CString>& numbers);
