#include "platform/tessaran/sql.h"

#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "platform/tsql/session.h"

CString SqlOkStringW(TextView text) { return base::Replace(text, L"'", L"''"); }

CString SqlLikeString(TextView text) {
  CString pattern;
  for (const wchar_t c : text) {
    const bool wildcard = c == L'%' || c == L'_' || c == L'[';
    pattern += wildcard ? CString{L'[', c, L']'} : CString{c};
  }
  return SqlOkStringW(pattern);
}

CString SqlName(TextView name) { return L"[" + base::Replace(name, L"]", L"]]") + L"]"; }

CString VariantToSql(const Variant& value) {
  const Variant& target = value.Target();
  switch (target.vt()) {
    case VT_EMPTY:
      return {};
    case VT_NULL:
      return L"NULL";
    case VT_BOOL:
      return target.ToBool() ? L"1" : L"0";
    case VT_CY:
      return target.ToMoney().ToText();
    case VT_DATE:
      return L"'" + base::Replace(target.ToDate().ToText(), L"-", L"") + L"'";
    case VT_ARRAY_UI1:
      return L"0x" + base::ToHex(target.bytes());
    default:
      if (target.IsNumber()) return base::Replace(target.ToText(), L",", L".");
      return L"'" + SqlOkStringW(target.ToText()) + L"'";
  }
}

CString SqlIdList(std::span<const LONG> ids) {
  CString list;
  for (const LONG id : ids) list += (list.empty() ? L"" : L",") + std::to_wstring(id);
  return list.empty() ? L"NULL" : list;
}

HRESULT OpenRS(_Connection* connection, _RecordsetPtr& rs, TextView sql, CursorTypeEnum cursor,
               LockTypeEnum lock) {
  return com::Guarded([&] {
    com::Require(connection, E_POINTER);
    if (!rs) rs = ado::NewRecordset();
    if (rs->IsOpen()) rs->Close();
    rs->Open(sql, connection, cursor, lock);
  });
}

_RecordsetPtr OpenRSForScan(_Connection* connection, TextView sql) {
  com::Require(connection, E_POINTER);
  _RecordsetPtr rs = ado::NewRecordset();
  rs->Open(sql, connection);
  return rs;
}

HRESULT exeExistSql(_Connection* connection, TextView sql, bool& exists) {
  return com::Guarded([&] { exists = Exists(connection, sql); });
}

std::shared_ptr<void> HoldOwnOperation(_Connection* connection) {
  return connection ? connection->GetSession().HoldOwnOperation() : nullptr;
}

std::shared_ptr<void> HoldOwnOperationInCallersTransaction(_Connection* connection) {
  return connection ? connection->GetSession().HoldOwnOperationInCallersTransaction() : nullptr;
}

void AnswerWaiting(_Connection* connection) {
  com::Require(connection, E_POINTER);
  connection->GetSession().AnswerWaiting();
}

std::shared_ptr<void> HoldUsersWork(_Connection* connection) {
  return connection ? connection->GetSession().HoldUsersWork() : nullptr;
}

Transaction::Transaction(_Connection* connection) {
  com::Require(connection, E_POINTER);
  if (connection->InTransaction()) return;
  connection->BeginTrans();
  connection_ = connection;
}

Transaction::~Transaction() {
  if (!connection_) return;
  const com::ErrorInfoKeeper keeper;
  com::Ignore(com::Guarded([&] { connection_->RollbackTrans(); }));
}

void Transaction::Commit() {
  if (!connection_) return;
  connection_->CommitTrans();
  connection_ = nullptr;
}

StrayTransactionGuard::StrayTransactionGuard(_Connection* connection)
    : connection_(connection),
      was_open_(connection->InTransaction()),
      users_work_(connection->GetSession().HoldUsersWork()) {}

StrayTransactionGuard::~StrayTransactionGuard() {
  const com::ErrorInfoKeeper keeper;
  com::Ignore(com::Guarded([&] {
    if (IsLeftOpen()) connection_->RollbackTrans();
  }));
}
