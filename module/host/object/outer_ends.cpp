#include "module/host/object/outer_ends.h"

#include <algorithm>
#include <vector>

#include "module/host/object/flg_object.h"

struct OuterEnds::Place::List {
  struct Entry {
    // Null once the object has left.
    Place* place = nullptr;
    com::Ptr<CComFlgObject> kept;
  };

  void Tell(tsql::Fate end);

  const tsql::Session* session;
  std::shared_ptr<const tsql::Fate> fate;
  std::vector<Entry> entries;
};

namespace {

// The lists whose work may still be pending; the session owns them through what it is to call.
std::vector<std::weak_ptr<OuterEnds::Place::List>>& OpenLists() {
  static std::vector<std::weak_ptr<OuterEnds::Place::List>> lists;
  return lists;
}

}  // namespace

// An object told may let go of others in the list, or join a list of other work; none joins this one.
void OuterEnds::Place::List::Tell(tsql::Fate end) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry entry = std::exchange(entries[i], {});
    if (!entry.place) continue;
    entry.place->list_.reset();
    entry.place->owner_->HearOuterEnd(fate.get(), end == tsql::Fate::kCommitted);
  }
  entries.clear();
}

bool OuterEnds::Place::IsIn(const tsql::Fate* fate) const {
  const std::shared_ptr<List> list = list_.lock();
  return list && list->fate.get() == fate;
}

void OuterEnds::Place::Leave() {
  const std::shared_ptr<List> list = std::exchange(list_, {}).lock();
  if (!list || index_ >= list->entries.size()) return;
  // Let go last: it may be the object's last reference.
  const List::Entry left = std::exchange(list->entries[index_], {});
}

void OuterEnds::Join(tsql::Session& session, std::shared_ptr<const tsql::Fate> fate, CComFlgObject* object,
                     bool keep, Place& place) {
  place.Leave();
  auto& open = OpenLists();
  std::erase_if(open, [](const std::weak_ptr<Place::List>& list) { return list.expired(); });
  std::shared_ptr<Place::List> list;
  for (const std::weak_ptr<Place::List>& candidate : open) {
    std::shared_ptr<Place::List> held = candidate.lock();
    if (held && held->session == &session && held->fate == fate) list = std::move(held);
  }
  const bool is_new = !list;
  if (is_new) list = std::make_shared<Place::List>(&session, fate);
  place.owner_ = object;
  place.list_ = list;
  place.index_ = list->entries.size();
  list->entries.push_back({&place, keep ? object : nullptr});
  if (!is_new) return;
  open.push_back(list);
  // Outside a transaction the list is told at once.
  session.WhenSettled([list](tsql::Fate end) { list->Tell(end); });
}
