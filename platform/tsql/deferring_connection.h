#pragma once

#include "platform/tsql/engine.h"

namespace tsql {

// The base of an engine's connection whose transaction begins on the engine only at its first statement
// that needs one, so that a transaction that sends nothing costs nothing and takes no lock; and whose reads
// outside a transaction share one snapshot while one is held. The engine says how each step is sent.
class DeferringConnection : public Connection {
 public:
  void HoldSnapshot(bool hold) final;
  void Begin() override { transaction_ = Transaction::kPending; }
  void Commit() final;
  void Rollback() final;
  void Save(int savepoint) final;
  void RollbackTo(int savepoint) final;

 protected:
  // A pending transaction has sent nothing to the engine yet; a lost one was open when the engine gave it up,
  // which took all of it back, and only ends; so does a failed one, which the engine had to roll back for a
  // failure that it could not undo alone.
  enum class Transaction { kNone, kPending, kOpen, kLost, kFailed };

  // Ends the snapshot of reads, then begins a pending transaction on the engine; raises for a lost one.
  void JoinTransaction();
  void EndReading() {
    if (std::exchange(reading_, false)) EndSnapshot();
  }

  virtual void BeginOnEngine() = 0;
  // Whether an open transaction is still open on the engine.
  virtual bool StillOpen() const { return true; }
  [[noreturn]] virtual void RaiseLost() const = 0;
  // Before the commit of an open transaction, reaches the engine anew where it went away.
  virtual void Reconnect() {}
  // A commit that fails has rolled back.
  virtual void CommitOnEngine() = 0;
  virtual void RollbackOnEngine() = 0;
  // What follows the end of any transaction, before the commit is sent.
  virtual void Ended() {}
  virtual void SaveOnEngine(int savepoint) = 0;
  virtual void RollbackToOnEngine(int savepoint) = 0;
  // Ends the snapshot of reads that is open.
  virtual void EndSnapshot() = 0;

  Transaction transaction_ = Transaction::kNone;
  // How many hold the snapshot of reads outside a transaction, and whether one is open.
  int snapshot_holds_ = 0;
  bool reading_ = false;

 private:
  void RequireKept() const;
};

}  // namespace tsql
