#pragma once

#include "platform/base/types.h"

struct IFlgDataFactory;

// A table of old versions of another table's rows. Its columns are its own key, the object's key, and then
// the object's columns from the fourth on, in their order.
struct HistoryTables {
  TextView table;
  TextView key;
  TextView history_table;
  // The column of the history that holds the object's key, and the one whose highest value is the newest.
  TextView history_key;
  TextView order_column;
};

// Adds the stored row to its history unless it equals the newest version there. Raises E_FAIL when there is
// no such row or no open connection.
void WriteHistorySnapshot(IFlgDataFactory* factory, LONG id, const HistoryTables& tables);
