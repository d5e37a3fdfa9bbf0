#pragma once

#include "platform/ado/ado.h"

// Deletes the rows of values of the user-defined objects attached to `host_type`, and the rows of their
// positions, whose hosts the query `host_ids` selects by their ids. For hosts whose rows go without their
// data objects, which would delete their own. Raises.
void DeleteUserObjectsOfHosts(_Connection* connection, LONG host_type, TextView host_ids);
