// CComFlgService: how change notices reach the view, now or later.

#include <algorithm>

#include "module/moduleui/views/service_view.h"
#include "platform/ui/waiting/wait_cursor.h"

HRESULT CComFlgService::Refresh(const CLSID& clsid, ObjectChange change, const Variant& id) {
  return com::Guarded([&] {
    const REFRESH_DATA notice{clsid, change, id};
    if (!refresh_active_ || !view_ || !view_->IsWindowVisible()) return QueueRefresh(notice);
    FlushRefreshes();
    const CWaitCursor wait;
    view_->OnRefresh(notice);
  });
}

void CComFlgService::QueueRefresh(const REFRESH_DATA& notice) {
  // A row that is gone must not be looked for, or the filter would be blamed for hiding it.
  if (notice.change == ObjectChange::kDeleted) {
    std::erase_if(pending_refreshes_, [&](const REFRESH_DATA& other) {
      return other.clsid == notice.clsid && other.id == notice.id && other.change != ObjectChange::kRefresh;
    });
  }
  const auto queued = [&](ObjectChange change) {
    return std::ranges::find_if(pending_refreshes_, [&](const REFRESH_DATA& other) {
      return other.clsid == notice.clsid && other.change == change;
    });
  };
  const auto same = queued(notice.change);
  if (same == pending_refreshes_.end()) return pending_refreshes_.push_back(notice);
  // One notice cannot stand for two rows. It stays, for a view that waits for its kind of change, and the
  // whole list is read after it.
  if (same->id != notice.id && queued(ObjectChange::kRefresh) == pending_refreshes_.end())
    pending_refreshes_.push_back({notice.clsid});
}

void CComFlgService::FlushRefreshes() {
  if (!view_ || pending_refreshes_.empty()) return;
  const CWaitCursor wait;
  for (const REFRESH_DATA& notice : std::exchange(pending_refreshes_, {})) view_->OnRefresh(notice);
}

HRESULT CComFlgService::SetRefreshActive(bool active) {
  return com::Guarded([&] {
    const bool was_active = std::exchange(refresh_active_, active);
    if (active && !was_active) FlushRefreshes();
  });
}
