#include "module/host/object/services/history_snapshot.h"

#include "platform/tessaran/instance.h"
#include "platform/tessaran/sql.h"

namespace {

// In the object's table. In the history each such column stands one place further left.
constexpr LONG kFirstKeptColumn = 3;

bool EqualsNewestVersion(_Recordset* row, _Recordset* history) {
  if (history->IsEOF()) return false;
  for (LONG column = kFirstKeptColumn; column < row->GetFieldCount(); ++column) {
    if (row->GetValue(column) != history->GetValue(column - 1)) return false;
  }
  return true;
}

}  // namespace

void WriteHistorySnapshot(IFlgDataFactory* factory, LONG id, const HistoryTables& tables) {
  _ConnectionPtr connection;
  com::Require(factory && SUCCEEDED(factory->GetActiveConnection(&connection)), E_FAIL);
  com::Require(connection && connection->IsOpen(), E_FAIL);

  const _RecordsetPtr row =
      Select(connection, L"SELECT * FROM %ls WHERE %ls=%d", tables.table, tables.key, id);
  _RecordsetPtr history;
  com::Check(OpenRS(connection, history,
                    SqlText(L"SELECT * FROM %ls WHERE %ls=%d ORDER BY %ls DESC", tables.history_table,
                            tables.history_key, id, tables.order_column),
                    adOpenStatic, adLockBatchOptimistic));
  com::Require(!row->IsEOF(), E_FAIL);
  if (EqualsNewestVersion(row, history)) return;

  const LONG version_id = NewIdFor(factory, tables.history_table);
  history->AddNew();
  history->PutValue(0, version_id);
  history->PutValue(1, row->GetValue(0));
  for (LONG column = kFirstKeptColumn; column < row->GetFieldCount(); ++column) {
    history->PutValue(column - 1, row->GetValue(column));
  }
  history->UpdateBatch();
}
