#include "app/instance/factory/object_writer.h"

#include "app/instance/factory/pending_rows.h"
#include "platform/tessaran/interfaces/instance.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"

namespace app {
namespace {

void Log(const ObjectParts& parts, ObjectChange operation) {
  com::Check(com::Demand<IFlgItem>(&parts.object())->LogOperation(static_cast<LONG>(operation)));
}

void Save(_Connection* connection, IdSource& ids, const ObjectParts& parts, ObjectChange operation) {
  const auto hooks = com::Demand<IFlgDataCallback>(&parts.object());
  const bool commits_here = !connection->InTransaction();
  Transaction transaction(connection);
  com::Check(hooks->AfterBeginTrans());
  com::Check(hooks->BeforeUpdate());

  const auto undo = com::Make<SaveUndo>(parts);
  PendingRows rows(parts, *undo);
  rows.ReplaceTemporaryIds(ids);
  rows.Write(connection);
  if (operation == ObjectChange::kInserted) com::Check(parts.object().SetCtx(rows.MainKey()));

  com::Check(hooks->AfterUpdate());
  com::Check(hooks->BeforeCommit());
  rows.PublishAsLoaded();
  Log(parts, operation);
  transaction.Commit();
  commits_here ? undo->Dismiss() : undo->AwaitEnd(connection);
}

// Each part's rows are named before any is deleted, because the conditions lead through the other parts.
std::vector<CString> ConditionsByKey(_Connection* connection, const ObjectParts& parts) {
  std::vector<CString> conditions;
  for (LONG part = 0; part < parts.size(); ++part) {
    const tagDataInfo& info = parts[part];
    CString condition = parts.Condition(part);
    if (info.lParentID != ObjectParts::kMain || parts.IsLinkedFromParent(part)) {
      std::vector<LONG> keys;
      for (_Recordset& row : CRsRange(Select(connection, L"SELECT %ls FROM %ls WHERE %ls", info.bstrKey,
                                             info.bstrTable, condition))) {
        keys.push_back(row.GetValue(0).ToLong());
      }
      condition = base::Format(L"%ls IN (%ls)", info.bstrKey, SqlIdList(keys));
    }
    conditions.push_back(std::move(condition));
  }
  return conditions;
}

void DeleteStoredRows(_Connection* connection, const ObjectParts& parts) {
  const std::vector<CString> conditions = ConditionsByKey(connection, parts);
  const std::vector<LONG> order = parts.InWritingOrder();
  for (auto part = order.rbegin(); part != order.rend(); ++part) {
    Execute(connection, L"DELETE FROM %ls WHERE %ls", parts[*part].bstrTable, conditions[*part]);
  }
}

}  // namespace

void InsertObject(_Connection* connection, IdSource& ids, const ObjectParts& parts) {
  Save(connection, ids, parts, ObjectChange::kInserted);
}

void UpdateObject(_Connection* connection, IdSource& ids, const ObjectParts& parts) {
  Save(connection, ids, parts, ObjectChange::kUpdated);
}

void DeleteObject(_Connection* connection, const ObjectParts& parts) {
  const auto hooks = com::Demand<IFlgDataCallback>(&parts.object());
  Transaction transaction(connection);
  // The hooks must not tidy up after an object that someone else has deleted: its number may be in use again.
  if (parts.size() > 0 && !Exists(connection, L"SELECT 1 FROM %ls WHERE %ls",
                                  parts[ObjectParts::kMain].bstrTable, parts.Condition(ObjectParts::kMain))) {
    throw ObjectNotFound();
  }
  com::Check(hooks->BeforeDelete());
  Log(parts, ObjectChange::kDeleted);
  DeleteStoredRows(connection, parts);
  com::Check(hooks->AfterDelete());
  transaction.Commit();
}

}  // namespace app
