#include "module/host/locks/unseen_objects.h"

#include <algorithm>

UnseenObjects& UnseenObjects::Instance() {
  static UnseenObjects objects;
  return objects;
}

void UnseenObjects::Inserted(_Connection* connection, LONG type, LONG id, LONG extra) {
  tsql::Session& session = connection->GetSession();
  if (session.TransactionCount() == 0) return;
  std::shared_ptr<const tsql::Fate> fate = session.WatchFate();
  if (&session != session_) works_.clear();
  session_ = &session;
  std::erase_if(works_, [](const Work& work) { return *work.fate != tsql::Fate::kPending; });
  auto work = std::ranges::find(works_, fate, &Work::fate);
  if (work == works_.end()) work = works_.insert(works_.end(), {std::move(fate), {}});
  const Key key{type, id, extra};
  // Inserted again in other work, it is unseen for as long as this work is pending.
  Forget(key, &*work);
  std::vector<Key>& keys = work->keys;
  // An operation inserts objects of one type with rising ids, which go at the end.
  if (keys.empty() || keys.back() < key) return keys.push_back(key);
  const auto place = std::ranges::lower_bound(keys, key);
  if (place == keys.end() || *place != key) keys.insert(place, key);
}

void UnseenObjects::Forget(const Key& key, const Work* kept) {
  for (Work& work : works_) {
    if (&work == kept) continue;
    const auto place = std::ranges::lower_bound(work.keys, key);
    if (place != work.keys.end() && *place == key) work.keys.erase(place);
  }
}

void UnseenObjects::Locked(LONG type, LONG id, LONG extra) { Forget({type, id, extra}); }

bool UnseenObjects::IsUnseen(_Connection* connection, LONG type, LONG id, LONG extra) const {
  if (works_.empty()) return false;
  const tsql::Session& session = connection->GetSession();
  if (&session != session_ || session.TransactionCount() == 0) return false;
  const Key key{type, id, extra};
  return std::ranges::any_of(works_, [&](const Work& work) {
    return *work.fate == tsql::Fate::kPending && std::ranges::binary_search(work.keys, key);
  });
}

void UnseenObjects::Hold(LONG type, LONG id, LONG extra) { ++held_[{type, id, extra}]; }

void UnseenObjects::Release(LONG type, LONG id, LONG extra) {
  const Key key{type, id, extra};
  if (int* const count = held_.Find(key); count && --*count == 0) held_.Erase(key);
}

bool UnseenObjects::IsHeld(LONG type, LONG id, LONG extra) const {
  return held_.Find({type, id, extra}) != nullptr;
}
