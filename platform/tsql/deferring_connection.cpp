#include "platform/tsql/deferring_connection.h"

#include "platform/base/scope_exit.h"

namespace tsql {

void DeferringConnection::HoldSnapshot(bool hold) {
  snapshot_holds_ += hold ? 1 : -1;
  if (snapshot_holds_ == 0) EndReading();
}

void DeferringConnection::JoinTransaction() {
  EndReading();
  if (transaction_ == Transaction::kPending) {
    BeginOnEngine();
    transaction_ = Transaction::kOpen;
  }
  RequireKept();
}

void DeferringConnection::RequireKept() const {
  if (transaction_ == Transaction::kLost || transaction_ == Transaction::kFailed ||
      (transaction_ == Transaction::kOpen && !StillOpen()))
    RaiseLost();
}

void DeferringConnection::Commit() {
  const bool open = transaction_ == Transaction::kOpen;
  {
    const base::ScopeExit end([this] {
      transaction_ = Transaction::kNone;
      Ended();
    });
    if (open) Reconnect();
    RequireKept();
  }
  if (open) CommitOnEngine();
}

void DeferringConnection::Rollback() {
  const bool open = transaction_ == Transaction::kOpen;
  transaction_ = Transaction::kNone;
  Ended();
  if (open) RollbackOnEngine();
}

void DeferringConnection::Save(int savepoint) {
  JoinTransaction();
  SaveOnEngine(savepoint);
}

void DeferringConnection::RollbackTo(int savepoint) {
  JoinTransaction();
  RollbackToOnEngine(savepoint);
}

}  // namespace tsql
