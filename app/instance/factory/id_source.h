#pragma once

#include <map>
#include <optional>

#include "platform/ado/ado.h"
#include "platform/base/text.h"
#include "platform/tsql/session.h"

namespace app {

// Hands out the keys of new rows. The counter of each table is a row of the company and moves inside the
// caller's transaction, so no process holds ids that a rollback or a crash could give to another. A new id
// also lies above every key in the table, because other programs may insert rows with ids of their own
// choice. Inside a transaction the counter moves by blocks that grow as they are used up; the rest of a block
// is handed out without asking for as long as the transaction holds the write lock, nothing of it was rolled
// back, and the session has written the table no more often than it has taken ids of the block: a row of an
// id of its own choice ends the block.
class IdSource {
 public:
  explicit IdSource(_ConnectionPtr connection) : connection_(std::move(connection)) {}
  // It keeps a place in its own map.
  IdSource(const IdSource&) = delete;
  IdSource& operator=(const IdSource&) = delete;

  // The first of `count` consecutive ids. Failures are raised.
  LONG Reserve(TextView table, TextView key, LONG count);
  // For the table's primary key, or its first column when it has none.
  LONG Reserve(TextView table, LONG count);

 private:
  // Ids reserved in the open transaction and not yet handed out.
  struct Block {
    std::shared_ptr<const tsql::Fate> fate;
    // Of the table, when the block was reserved.
    std::uint64_t changes = 0;
    LONG first = 0;
    LONG next = 0;
    LONG end = 0;
    LONG size = 0;
  };

  using Blocks = std::map<CString, Block, base::LessNoCase>;

  // Most saves ask for the table asked for last, which is found without comparing regardless of case.
  Blocks::iterator FindBlock(TextView table);
  std::optional<LONG> TakeFromBlock(TextView table, LONG count);
  LONG ReserveInDatabase(TextView table, TextView key, LONG count);
  bool MoveCounter(TextView table, const Variant& from, LONG to);

  _ConnectionPtr connection_;
  std::map<CString, CString, base::LessNoCase> keys_;
  Blocks blocks_;
  Blocks::iterator last_block_ = blocks_.end();
};

}  // namespace app
