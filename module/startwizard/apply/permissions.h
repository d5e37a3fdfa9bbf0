#pragma once

#include "platform/ado/ado.h"

// A company that keeps the tax book of revenue and expense (accounting form 4) keeps no chart of accounts:
// its rights and their names say so. For the full accounts (form 3) they stay as they are. Raise their
// failures.

// Names the rights of the form.
void ReduzRenamePermissions(_Connection* connection, int forma_ksiegowosci);
// Takes away the rights that the form has no use for, from the users too.
void ReduzHidePermissions(_Connection* connection, int forma_ksiegowosci);
