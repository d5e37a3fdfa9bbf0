#pragma once

#include <map>
#include <optional>

#include "module/accounts/konto/parent_account.h"
#include "platform/ado/ado.h"
#include "platform/tsql/session.h"

// What new accounts ask of the accounts above them, kept through a transaction in which accounts are saved
// one after another: a link, a copy of a year, a series of adds. It holds while the transaction is open, no
// savepoint has been taken or rolled back to since it started, and the session has written the chart only by
// saving accounts one by one through their objects, of which the memo is told. Outside a transaction or a
// held snapshot nothing is kept.
class ChartMemo {
 public:
  // The width of a parent's sub-account numbers; nothing while it has none.
  using Width = std::optional<std::size_t>;

  static ChartMemo& Instance();

  std::optional<ParentAccount> FindParent(_Connection* connection, LONG year_id, TextView number);
  void KeepParent(_Connection* connection, LONG year_id, const ParentAccount& parent);
  // The number of a parent that is kept, by its id.
  std::optional<CString> FindNumber(_Connection* connection, LONG account_id);
  std::optional<Width> FindWidth(_Connection* connection, LONG year_id, TextView parent_number);
  void KeepWidth(_Connection* connection, LONG year_id, TextView parent_number, Width width);

  // An account has just written its one row. The memo takes it in when it is the session's one change to the
  // chart since the memo last held; a row that failed to be written counts as a change too, and then, as
  // after any other change, the memo no longer holds. `parent_number` is empty for a synthetic account.
  void AfterSave(_Connection* connection, LONG year_id, TextView parent_number, std::size_t analytic_length,
                 bool is_new);

 private:
  struct Entry {
    std::optional<ParentAccount> parent;
    std::optional<Width> width;
  };
  using Key = std::pair<LONG, CString>;

  bool Holds(_Connection* connection);
  // Starts anew unless the memo holds.
  void Join(_Connection* connection);

  const tsql::Session* session_ = nullptr;
  std::shared_ptr<const tsql::Fate> fate_;
  // The count of the session's changes to the chart that the memo expects.
  std::uint64_t changes_ = 0;
  std::map<Key, Entry> entries_;
};
