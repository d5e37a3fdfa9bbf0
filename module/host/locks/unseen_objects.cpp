#include "module/host/locks/unseen_objects.h"

UnseenObjects& UnseenObjects::Instance() {
  static UnseenObjects objects;
  return objects;
}

void UnseenObjects::Inserted(_Connection* connection, LONG type, LONG id, LONG extra) {
  tsql::Session& session = connection->GetSession();
  if (session.TransactionCount() == 0) return;
  std::shared_ptr<const tsql::Fate> fate = session.WatchFate();
  if (&session != session_ || (!inserted_.empty() && *inserted_.begin()->second != tsql::Fate::kPending)) {
    std::erase_if(inserted_, [](const auto& entry) { return *entry.second != tsql::Fate::kPending; });
    if (&session != session_) inserted_.clear();
    session_ = &session;
  }
  // An operation inserts objects of one type with rising ids: the hint saves a walk down the whole list.
  inserted_.insert_or_assign(inserted_.end(), {type, id, extra}, std::move(fate));
}

void UnseenObjects::Locked(LONG type, LONG id, LONG extra) { inserted_.erase({type, id, extra}); }

bool UnseenObjects::IsUnseen(_Connection* connection, LONG type, LONG id, LONG extra) const {
  if (inserted_.empty()) return false;
  const tsql::Session& session = connection->GetSession();
  if (&session != session_ || session.TransactionCount() == 0) return false;
  const auto found = inserted_.find({type, id, extra});
  return found != inserted_.end() && *found->second == tsql::Fate::kPending;
}

void UnseenObjects::Hold(LONG type, LONG id, LONG extra) { ++held_[{type, id, extra}]; }

void UnseenObjects::Release(LONG type, LONG id, LONG extra) {
  const auto found = held_.find({type, id, extra});
  if (found != held_.end() && --found->second == 0) held_.erase(found);
}

bool UnseenObjects::IsHeld(LONG type, LONG id, LONG extra) const { return held_.contains({type, id, extra}); }
