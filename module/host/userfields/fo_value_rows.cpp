#include "module/host/userfields/fo_value_rows.h"

#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"

ValueRows& ValueRows::Instance() {
  static ValueRows rows;
  return rows;
}

ValueRows::Table* ValueRows::Join(_Connection* connection, TextView table) {
  tsql::Session& session = connection->GetSession();
  std::shared_ptr<const tsql::Fate> fate = session.WatchFate();
  if (session.TransactionCount() == 0 || *fate != tsql::Fate::kPending) return nullptr;
  Table& entry = tables_[CString(table)];
  if (entry.session != &session || entry.fate != fate || session.ChangesTo(table) != entry.changes) {
    entry = {.session = &session, .fate = std::move(fate), .changes = session.ChangesTo(table)};
  }
  return &entry;
}

std::optional<LONG> ValueRows::Find(_Connection* connection, TextView table, TextView key_column,
                                    LONG host_type, LONG host_id) {
  Table* entry = Join(connection, table);
  if (!entry) return std::nullopt;
  if (!entry->complete[host_type]) {
    // A single host is not worth reading the rows of all.
    if (++entry->questions < 2) return std::nullopt;
    std::map<Host, int> seen;
    const _RecordsetPtr rows =
        Select(connection, L"SELECT %ls, fo_ObiektGlownyId FROM %ls WHERE fo_ObiektGlownyTyp = %ld",
               key_column, table, host_type);
    for (_Recordset& row : CRsRange(rows)) {
      const Host host{host_type, row.GetValue(1).LongOr(0)};
      if (++seen[host] == 1) entry->rows[host] = row.GetValue(0).LongOr(0);
    }
    for (const auto& [host, count] : seen) {
      if (count > 1) entry->rows[host] = -1;
    }
    entry->complete[host_type] = true;
  }
  const auto found = entry->rows.find({host_type, host_id});
  if (found == entry->rows.end()) return 0;
  if (found->second < 0) return std::nullopt;
  return found->second;
}

void ValueRows::AfterSave(_Connection* connection, TextView table, LONG host_type, LONG host_id,
                          LONG row_id) {
  const auto found = tables_.find(table);
  if (found == tables_.end()) return;
  Table& entry = found->second;
  ++entry.changes;
  if (!Join(connection, table) || !entry.complete[host_type]) return;
  auto& row = entry.rows[{host_type, host_id}];
  // A host of several rows stays with the database.
  if (row >= 0) row = row_id;
}
