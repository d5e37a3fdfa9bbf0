#pragma once

#include <map>
#include <memory>
#include <optional>

#include "platform/ado/ado.h"
#include "platform/base/text.h"
#include "platform/tsql/session.h"

// Which row of a value table holds the values of each host, for the hosts that a transaction saves one after
// another. The second host of a transaction that looks for its row in a table reads the rows of all hosts of
// that type at once, and the hosts after it find theirs without a statement of their own. What was read holds
// while the transaction is open, none of its work has been rolled back and the session has changed the table
// only by the saves of user-defined objects, of which it is told. Outside a transaction nothing is kept. One
// memo serves the process; it is not for several threads.
class ValueRows {
 public:
  static ValueRows& Instance();

  // The key of the host's row in `table`, 0 when it has none; nothing when the database is to be asked.
  std::optional<LONG> Find(_Connection* connection, TextView table, TextView key_column, LONG host_type,
                           LONG host_id);
  // A user-defined object has just written the host's row, its one change to the table.
  void AfterSave(_Connection* connection, TextView table, LONG host_type, LONG host_id, LONG row_id);

 private:
  using Host = std::pair<LONG, LONG>;
  struct Table {
    const tsql::Session* session = nullptr;
    std::shared_ptr<const tsql::Fate> fate;
    // The count of the session's changes to the table that the memo expects.
    std::uint64_t changes = 0;
    int questions = 0;
    // By host type and id; -1 for a host with several rows, which is asked of the database.
    std::map<Host, LONG> rows;
    // The host types whose rows have all been read.
    std::map<LONG, bool> complete;
  };

  // The table's entry, begun anew unless it holds; null outside a transaction.
  Table* Join(_Connection* connection, TextView table);

  std::map<CString, Table, base::LessNoCase> tables_;
};
