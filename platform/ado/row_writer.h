#pragma once

#include "platform/ado/row_store.h"

namespace ado {

// Sends the INSERT, UPDATE or DELETE of one pending row to the tables that its columns were read from.
// The row stays pending until its changes are accepted; an identity value is put into it. The row is
// found by its key, and raises DB_E_CONCURRENCYVIOLATION when it is gone or when a column to be updated
// no longer has its original value. Call it inside a transaction.
void WriteRow(_Connection* connection, RowStore& rows, RowId row);

}  // namespace ado
