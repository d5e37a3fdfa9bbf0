#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/ado/ado.h"
#include "platform/tsql/session.h"

namespace ado {

// Keeps answers that were read inside a transaction, or in a held snapshot, for as long as they hold: while
// the transaction is open and none of its work has been rolled back, no other process writes the company's
// tables (and a snapshot does not see what they write), and the session's own changes to the tables that an
// answer comes from make it stale. Otherwise every answer is read anew. Only for answers from the tables of
// the database's own file: a shared table changes at any time. One memo serves every session; it is not for
// several threads.
template <class Key, class Answer>
class TransactionMemo {
 public:
  // The tables that the answers are read from.
  explicit TransactionMemo(std::vector<CString> tables) : tables_(std::move(tables)) {}

  template <class Read>
  Answer Get(_Connection* connection, const Key& key, const Read& read) {
    tsql::Session& session = connection->GetSession();
    std::shared_ptr<const tsql::Fate> fate = session.WatchFate();
    if (*fate != tsql::Fate::kPending) return read();
    const auto known = entries_.find(key);
    if (known != entries_.end() && Holds(known->second, session)) return known->second.answer;
    Answer answer = read();
    if (entries_.size() >= kMaxEntries)
      std::erase_if(entries_, [](const auto& entry) { return !Pending(entry.second); });
    entries_.insert_or_assign(key, Entry{&session, std::move(fate), ChangesIn(session), answer});
    return answer;
  }

 private:
  static constexpr std::size_t kMaxEntries = 256;

  struct Entry {
    const tsql::Session* session;
    std::shared_ptr<const tsql::Fate> fate;
    std::vector<std::uint64_t> changes;
    Answer answer;
  };

  static bool Pending(const Entry& entry) { return *entry.fate == tsql::Fate::kPending; }

  bool Holds(const Entry& entry, const tsql::Session& session) const {
    if (entry.session != &session || !Pending(entry)) return false;
    for (std::size_t table = 0; table < tables_.size(); ++table) {
      if (entry.changes[table] != session.ChangesTo(tables_[table])) return false;
    }
    return true;
  }

  std::vector<std::uint64_t> ChangesIn(const tsql::Session& session) const {
    std::vector<std::uint64_t> changes;
    changes.reserve(tables_.size());
    for (const CString& table : tables_) changes.push_back(session.ChangesTo(table));
    return changes;
  }

  const std::vector<CString> tables_;
  std::map<Key, Entry> entries_;
};

}  // namespace ado
