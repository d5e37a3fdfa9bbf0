#pragma once

#include "platform/base/types.h"

// A script narrows and orders a collection with pieces of SQL that go into the collection's own query. Each
// must be the one thing that its place takes, so that none can end the query and run a statement of its own,
// nor widen the query past the collection's objects. These raise E_INVALIDARG, with the piece named.

// One search condition, which stands in brackets after the collection's own.
void RequireCondition(TextView filter);
// The items of one ORDER BY list.
void RequireOrderList(TextView order);
