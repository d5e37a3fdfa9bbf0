#include "module/accounts/konto/chart_memo.h"

#include <algorithm>

#include "module/chartdata/numbers/account_number.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"

namespace {

constexpr TextView kChart = L"pk_Borvalin";
constexpr TextView kPostings = L"dkr_Pozycja";

// Numbers compare without regard to case.
std::pair<LONG, CString> KeyOf(LONG year_id, TextView number) { return {year_id, base::Upper(number)}; }

// Calls `visit` with each number above `number`, upper-cased, shortest first: what it reads up to each of its
// dashes. Only that much is upper-cased, which mostly fits in a short text.
template <class Visit>
void ForEachNumberAbove(TextView number, const Visit& visit) {
  const std::size_t last = number.rfind(L'-');
  if (last == TextView::npos) return;
  const CString head = base::Upper(number.substr(0, last));
  for (std::size_t dash = head.find(L'-'); dash != CString::npos; dash = head.find(L'-', dash + 1)) {
    visit(TextView(head).substr(0, dash));
  }
  visit(TextView(head));
}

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

// A held snapshot does not keep other sessions from taking a number.
bool ChartMemo::HoldsInTransaction(_Connection* connection) {
  return connection->GetSession().TransactionCount() > 0 && Holds(connection);
}

void ChartMemo::Join(_Connection* connection) {
  if (Holds(connection)) return;
  tsql::Session& session = connection->GetSession();
  entries_.clear();
  parent_keys_.clear();
  numbers_.clear();
  number_questions_.clear();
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
  const auto key = parent_keys_.find(account_id);
  if (key == parent_keys_.end()) return std::nullopt;
  const auto found = entries_.find(key->second);
  // The entry may have been dropped or kept anew for another account since.
  if (found == entries_.end() || !found->second.parent || found->second.parent->id != account_id) {
    return std::nullopt;
  }
  return found->second.parent->number;
}

void ChartMemo::KeepParent(_Connection* connection, LONG year_id, const ParentAccount& parent) {
  if (*connection->GetSession().WatchFate() != tsql::Fate::kPending) return;
  Join(connection);
  const Key key = KeyOf(year_id, parent.number);
  entries_[key].parent = parent;
  parent_keys_.insert_or_assign(parent.id, key);
}

std::optional<ChartMemo::Width> ChartMemo::FindWidth(_Connection* connection, LONG year_id,
                                                     TextView parent_number) {
  if (!Holds(connection)) return std::nullopt;
  const Key key = KeyOf(year_id, parent_number);
  const auto found = entries_.find(key);
  if (found == entries_.end()) return std::nullopt;
  // Below an account that the transaction made are only the numbers that the session has saved since, which
  // one read gives, and with them the uniqueness of its sub-accounts' numbers.
  if (!found->second.width && found->second.made_at && HoldsInTransaction(connection)) {
    AskNumbers(connection, year_id, parent_number);
    const Numbers* numbers = NumbersAround(year_id, CString(parent_number) + L"-");
    if (numbers && !numbers->above.contains(key.second)) found->second.width = Width();
  }
  return found->second.width;
}

void ChartMemo::KeepWidth(_Connection* connection, LONG year_id, TextView parent_number, Width width) {
  if (*connection->GetSession().WatchFate() != tsql::Fate::kPending) return;
  Join(connection);
  entries_[KeyOf(year_id, parent_number)].width = width;
}

void ChartMemo::AskNumbers(_Connection* connection, LONG year_id, TextView parent_number) {
  tsql::Session& session = connection->GetSession();
  if (session.TransactionCount() == 0 || *session.WatchFate() != tsql::Fate::kPending) return;
  Join(connection);
  Numbers& numbers = numbers_[year_id];
  const CString parent = base::Upper(parent_number);
  if (numbers.complete.contains(L"") || numbers.complete.contains(parent)) return;
  CString sql = SqlText(L"SELECT ko_Nr, ko_Id FROM pk_Borvalin WHERE ko_IdRokuObrotowego=%ld", year_id);
  if (!parent.empty()) sql += L" AND " + SqlNumbersBelow(L"ko_Nr", parent_number);
  for (_Recordset& row : CRsRange(Select(connection, sql))) {
    Take(numbers, row.GetValue(0).TextOr(L""), row.GetValue(1).LongOr(0));
  }
  numbers.complete.insert(parent);
}

// Most numbers have their parents among those above already.
void ChartMemo::Take(Numbers& numbers, TextView number, LONG id) {
  numbers.taken.Assign(number, id);
  ForEachNumberAbove(number, [&](TextView above) {
    if (!numbers.above.contains(above)) numbers.above.emplace(above);
  });
}

std::optional<bool> ChartMemo::HasPostings(_Connection* connection, LONG year_id, TextView number) {
  if (!Holds(connection)) return std::nullopt;
  const auto found = entries_.find(KeyOf(year_id, number));
  if (found == entries_.end()) return std::nullopt;
  const Entry& entry = found->second;
  const std::uint64_t postings = connection->GetSession().ChangesTo(kPostings);
  if (entry.made_at != postings && entry.unposted_at != postings) return std::nullopt;
  return false;
}

void ChartMemo::KeepUnposted(_Connection* connection, LONG year_id, TextView number) {
  if (!Holds(connection)) return;
  const auto found = entries_.find(KeyOf(year_id, number));
  if (found != entries_.end() && found->second.parent)
    found->second.unposted_at = connection->GetSession().ChangesTo(kPostings);
}

// The database finds every number that equals one below a parent among those that begin with 'parent-',
// since both ignore case and trailing blanks; a number whose beginning is the parent's only in other ways is
// not answered.
const ChartMemo::Numbers* ChartMemo::NumbersAround(LONG year_id, TextView number) const {
  const auto year = numbers_.find(year_id);
  if (year == numbers_.end()) return nullptr;
  const Numbers& numbers = year->second;
  if (numbers.complete.contains(L"")) return &numbers;
  bool complete = false;
  ForEachNumberAbove(number,
                     [&](TextView above) { complete = complete || numbers.complete.contains(above); });
  return complete ? &numbers : nullptr;
}

std::optional<bool> ChartMemo::IsNumberTaken(_Connection* connection, LONG year_id, TextView parent_number,
                                             TextView number, LONG own_id) {
  tsql::Session& session = connection->GetSession();
  if (session.TransactionCount() == 0 || *session.WatchFate() != tsql::Fate::kPending) return std::nullopt;
  Join(connection);
  const Numbers* numbers = NumbersAround(year_id, number);
  // A single account under a parent is not worth reading all of its siblings for.
  if (!numbers && !parent_number.empty() && ++number_questions_[KeyOf(year_id, parent_number)] >= 2) {
    AskNumbers(connection, year_id, parent_number);
    numbers = NumbersAround(year_id, number);
  }
  if (!numbers) return std::nullopt;
  const std::optional<LONG> holder = numbers->taken.Find(number);
  return holder && *holder != own_id;
}

void ChartMemo::TakeInSave(LONG year_id, TextView number, LONG id, TextView stored_number) {
  const auto year = numbers_.find(year_id);
  if (year == numbers_.end()) return;
  if (!stored_number.empty()) year->second.taken.Release(stored_number, id);
  Take(year->second, number, id);
}

std::uint64_t ChartMemo::ChartChanges(_Connection* connection) {
  return connection->GetSession().ChangesTo(kChart);
}

void ChartMemo::AfterSave(_Connection* connection, std::uint64_t changes_before, LONG year_id,
                          TextView parent_number, TextView number, LONG id, TextView stored_number, bool leaf,
                          const std::function<ParentAccount()>& saved) {
  // The row, where one was written, must be the session's one change to the chart since the memo last held.
  // Counting a save that wrote none as a change would let the next change of another kind pass for it.
  const std::uint64_t now = ChartChanges(connection);
  if (changes_before != changes_ || now - changes_before > 1) {
    session_ = nullptr;
    return;
  }
  changes_ = now;
  if (!Holds(connection)) return;
  TakeInSave(year_id, number, id, stored_number);
  if (!stored_number.empty()) {
    // All is best read again when its number changed. Otherwise its sub-accounts stay as they were, and it
    // is to them what it has just written.
    const Key key = KeyOf(year_id, number);
    if (key != KeyOf(year_id, stored_number)) {
      entries_.clear();
      parent_keys_.clear();
      return;
    }
    const auto entry = entries_.find(key);
    if (entry == entries_.end() || !entry->second.parent) return;
    ParentAccount now = saved();
    if (now.id != id) return static_cast<void>(entries_.erase(entry));
    entry->second.parent = std::move(now);
    return;
  }
  // A synthetic account is where a series of adds puts the sub-accounts that follow.
  if (!leaf || parent_number.empty()) KeepNew(connection, year_id, number, id, saved);
  if (parent_number.empty()) return;
  const auto parent = entries_.find(KeyOf(year_id, parent_number));
  // The first sub-account sets the width of all others; a later one has been padded to it.
  if (parent != entries_.end() && parent->second.width && !*parent->second.width) {
    parent->second.width = Width(number.size() - parent_number.size() - 1);
  }
}

// Made in this transaction, the account is to its sub-accounts what it wrote, and has no postings yet. Below
// it are those numbers only that the session saves from now on, where the memo knows all around it.
void ChartMemo::KeepNew(_Connection* connection, LONG year_id, TextView number, LONG id,
                        const std::function<ParentAccount()>& saved) {
  ParentAccount now = saved();
  if (now.id != id || KeyOf(year_id, now.number) != KeyOf(year_id, number)) return;
  const Key key = KeyOf(year_id, number);
  Entry& entry = entries_[key];
  entry.parent = std::move(now);
  entry.made_at = connection->GetSession().ChangesTo(kPostings);
  parent_keys_.insert_or_assign(id, key);
  const Numbers* numbers = NumbersAround(year_id, CString(number) + L"-");
  if (numbers && !numbers->above.contains(key.second)) entry.width = Width();
}
