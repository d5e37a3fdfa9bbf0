#pragma once

#include <span>

#include "platform/ado/ado.h"
#include "platform/base/format.h"

// The one way to run a query. A template takes numbers with %ld and texts with %ls. A text that is a
// value goes in through SqlOkStringW, SqlLikeString or VariantToSql, never as it stands. Without further
// arguments the template is sent unchanged, per cent signs and all. Failures are raised.

// Makes a text safe between the apostrophes of a literal, also in a recordset's Find and Filter.
CString SqlOkStringW(TextView text);
inline CString SqlOkString(TextView text) { return SqlOkStringW(text); }
// As SqlOkStringW, and the text's %, _ and [ match only themselves in a LIKE pattern.
CString SqlLikeString(TextView text);
// A name in brackets.
CString SqlName(TextView name);
// The literal of a value: NULL for Null, an empty text for Empty.
CString VariantToSql(const Variant& value);
// "1,2,3" for an IN list; "NULL", which matches nothing, when there are no ids.
CString SqlIdList(std::span<const LONG> ids);

template <class... Args>
CString SqlText(TextView sql, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return CString(sql);
  } else {
    return base::Format(sql, args...);
  }
}

// Opens `sql` into `rs`, which is made when it is null. Statements without rows run through it too.
HRESULT OpenRS(_Connection* connection, _RecordsetPtr& rs, TextView sql, CursorTypeEnum cursor = adOpenStatic,
               LockTypeEnum lock = adLockReadOnly);
// A read-only recordset on its first row.
_RecordsetPtr OpenRSForScan(_Connection* connection, TextView sql);
// Whether the query yields a row.
HRESULT exeExistSql(_Connection* connection, TextView sql, bool& exists);

template <class... Args>
_RecordsetPtr Select(_Connection* connection, TextView sql, const Args&... args) {
  return OpenRSForScan(connection, SqlText(sql, args...));
}

// The first column of the first row; Null when there is no row.
template <class... Args>
Variant SelectValue(_Connection* connection, TextView sql, const Args&... args) {
  const _RecordsetPtr rs = Select(connection, sql, args...);
  return rs->IsEOF() ? Variant::Null() : rs->GetValue(0);
}

template <class... Args>
bool Exists(_Connection* connection, TextView sql, const Args&... args) {
  return !Select(connection, sql, args...)->IsEOF();
}

// Answers the number of rows affected.
template <class... Args>
LONG Execute(_Connection* connection, TextView sql, const Args&... args) {
  com::Require(connection, E_POINTER);
  return connection->ExecuteNoRecords(SqlText(sql, args...));
}

// Makes what is done on the connection, for as long as the answer is held, the program's own operation,
// in which the statements whose answers the program does not read may go to the server together: see
// tsql::Session::HoldOwnOperation.
std::shared_ptr<void> HoldOwnOperation(_Connection* connection);
// The same for an operation that runs in its caller's transaction, which answers before it returns what
// waits: see tsql::Session::HoldOwnOperationInCallersTransaction.
std::shared_ptr<void> HoldOwnOperationInCallersTransaction(_Connection* connection);
// Sends now what waits on the connection for its answer; its failure is raised here.
void AnswerWaiting(_Connection* connection);
// Makes what runs on the connection, for as long as the answer is held, a user's SQL, which nothing of the
// program's own operation goes with: what waits for its answer is answered first, and its failure raised
// here, not from the user's SQL (tsql::Session::HoldUsersWork).
std::shared_ptr<void> HoldUsersWork(_Connection* connection);

// Rolls back unless committed. Inside a transaction that is already open it does nothing: the outcome
// is then up to whoever opened that one.
class Transaction {
 public:
  explicit Transaction(_Connection* connection);
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  ~Transaction();

  void Commit();

 private:
  // Null when the transaction is not this guard's, or has ended.
  _ConnectionPtr connection_;
};

// Watches over a user's script or SQL on a shared connection, and rolls back a transaction that it has begun
// and left open: that one would take in all that is saved afterwards, and never be committed. Meanwhile the
// program's own operation that runs it sends nothing of it later (tsql::Session::HoldUsersWork).
class StrayTransactionGuard {
 public:
  explicit StrayTransactionGuard(_Connection* connection);
  StrayTransactionGuard(const StrayTransactionGuard&) = delete;
  StrayTransactionGuard& operator=(const StrayTransactionGuard&) = delete;
  ~StrayTransactionGuard();

  bool IsLeftOpen() const { return !was_open_ && connection_->InTransaction(); }
  // The transaction that was open at the start is gone.
  bool IsOuterEnded() const { return was_open_ && !connection_->InTransaction(); }

 private:
  _ConnectionPtr connection_;
  bool was_open_;
  std::shared_ptr<void> users_work_;
};
