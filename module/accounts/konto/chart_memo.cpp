#include "module/accounts/konto/chart_memo.h"

namespace {

constexpr TextView kChart = L"pk_Borvalin";

// Numbers compare without regard to case.
std::pair<LONG, CString> KeyOf(LONG year_id, TextView number) { return {year_id, base::Upper(number)}; }

}  // namespace

ChartMemo& ChartMemo::Instance() {
  static ChartMemo memo;
  return memo;
}

// The memo takes in the rows that accounts write, which a rollback to a savepoint taken since would undo
// unseen: it holds only for the work of the savepoint that it started in.
bool ChartMemo::Holds(_Connection* connection) {
  tsql::Session& session = connection->GetSession();
  return &session == session_ && session.WatchFate() == fate_ && *fate_ == tsql::Fate::kPending &&
         session.ChangesTo(kChart) == changes_;
}

void ChartMemo::Join(_Connection* connection) {
  if (Holds(connection)) return;
  tsql::Session& session = connection->GetSession();
  entries_.clear();
  session_ = &session;
  fate_ = session.WatchFate();
  changes_ = session.ChangesTo(kChart);
}

std::optional<ParentAccount> ChartMemo::FindParent(_Connection* connection, LONG year_id, TextView number) {
  if (!Holds(connection)) return std::nullopt;
  const auto found = entries_.find(KeyOf(year_id, number));
  return found == entries_.end() ? std::nullopt : found->second.parent;
}

std::optional<CString> ChartMemo::FindNumber(_Connection* connection, LONG account_id) {
  if (!Holds(connection)) return std::nullopt;
  for (const auto& [key, entry] : entries_) {
    if (entry.parent && entry.parent->id == account_id) return entry.parent->number;
  }
  return std::nullopt;
}

void ChartMemo::KeepParent(_Connection* connection, LONG year_id, const ParentAccount& parent) {
  if (*connection->GetSession().WatchFate() != tsql::Fate::kPending) return;
  Join(connection);
  entries_[KeyOf(year_id, parent.number)].parent = parent;
}

std::optional<ChartMemo::Width> ChartMemo::FindWidth(_Connection* connection, LONG year_id,
                                                     TextView parent_number) {
  if (!Holds(connection)) return std::nullopt;
  const auto found = entries_.find(KeyOf(year_id, parent_number));
  return found == entries_.end() ? std::nullopt : found->second.width;
}

void ChartMemo::KeepWidth(_Connection* connection, LONG year_id, TextView parent_number, Width width) {
  if (*connection->GetSession().WatchFate() != tsql::Fate::kPending) return;
  Join(connection);
  entries_[KeyOf(year_id, parent_number)].width = width;
}

void ChartMemo::AfterSave(_Connection* connection, LONG year_id, TextView parent_number,
                          std::size_t analytic_length, bool is_new) {
  // The row must be the session's one change to the chart since the memo last held.
  ++changes_;
  if (!Holds(connection)) return;
  // A changed account may have had another number; what it was as a parent is best read again.
  if (!is_new) return entries_.clear();
  if (parent_number.empty()) return;
  const auto parent = entries_.find(KeyOf(year_id, parent_number));
  // The first sub-account sets the width of all others; a later one has been padded to it.
  if (parent != entries_.end() && parent->second.width && !*parent->second.width) {
    parent->second.width = Width(analytic_length);
  }
}
