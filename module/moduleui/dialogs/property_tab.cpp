#include "module/moduleui/dialogs/property_tab.h"

#include <algorithm>

#include "module/moduleui/dialogs/property_page.h"
#include "platform/base/scope_exit.h"

namespace {

CString TabText(const CFlgDialog& page) {
  const CString caption = page.GetCaption();
  return caption.empty() ? page.Template().caption : caption;
}

bool Agrees(CFlgDialog* page, bool (PropertyPageHooks::*question)()) {
  auto* hooks = dynamic_cast<PropertyPageHooks*>(page);
  return !hooks || !page->IsWindow() || (hooks->*question)();
}

}  // namespace

void CFlgPropertyTab::Init(CWnd& sheet, UINT slot_id) {
  active_ = nullptr;
  Create();
  sheet.PlaceChild(slot_id, *this);
  for (int i = 0; i < GetPageCount(); ++i) InsertTab(i, TabText(*pages_[i]));
  if (remembered_ <= 0 || !SetActivePage(remembered_)) SetActivePage(0);
}

CFlgDialog* CFlgPropertyTab::GetPage(int index) const {
  return index >= 0 && index < GetPageCount() ? pages_[index] : nullptr;
}

int CFlgPropertyTab::GetPageIndex(const CWnd* page) const {
  const auto found = std::ranges::find(pages_, page);
  return found == pages_.end() ? kNone : static_cast<int>(found - pages_.begin());
}

int CFlgPropertyTab::AddPageAt(int index, CFlgDialog& page) {
  index = std::clamp(index, 0, GetPageCount());
  pages_.insert(pages_.begin() + index, &page);
  if (!IsWindow()) return index;
  InsertTab(index, TabText(page));
  if (GetPageCount() == 1) SetActivePage(0);
  return index;
}

void CFlgPropertyTab::RemovePage(int index) {
  const CFlgDialog* page = GetPage(index);
  if (!page) return;
  pages_.erase(pages_.begin() + index);
  DeleteTab(index);
  if (page != active_) return;
  Show(nullptr);
  // The nearest page that agrees to be shown.
  for (int i = index; i < GetPageCount() && !active_; ++i) SetActivePage(i);
  for (int i = index - 1; i >= 0 && !active_; --i) SetActivePage(i);
}

void CFlgPropertyTab::RemovePageAndSelect(int index, int preferred) {
  if (!GetPage(index)) return;
  RemovePage(index);
  SetActivePage(preferred >= 0 && preferred < index ? preferred : std::max(index - 1, 0));
}

int CFlgPropertyTab::GetCurSel() const { return IsWindow() ? GetPageIndex(active_) : remembered_; }

bool CFlgPropertyTab::SetActivePage(int index) {
  if (!IsWindow()) {
    remembered_ = index;
    return true;
  }
  CFlgDialog* page = GetPage(index);
  if (!page) return false;
  return page == active_ || (Agrees(active_, &PropertyPageHooks::OnKillActivePage) && Activate(*page));
}

bool CFlgPropertyTab::Activate(CFlgDialog& page) {
  CFlgDialog* const former = active_;
  // The former page has been told that it is being left, so it is told that it stays after all.
  base::ScopeExit go_back([&] {
    if (active_ == &page) Show(GetPageIndex(former) == kNone ? nullptr : former);
    if (active_ != former) return;
    const com::ErrorInfoKeeper keeper;
    ui::RunShowingErrors(this, [former] { Agrees(former, &PropertyPageHooks::OnSetActivePage); });
  });

  CWnd& sheet = *GetParent();
  if (!page.IsWindow()) page.Create(sheet);
  if (!page.IsWindow() || !page.CanCreatePage(sheet) || GetPageIndex(&page) == kNone) return false;
  Show(&page);
  if (!Agrees(&page, &PropertyPageHooks::OnSetActivePage)) return false;
  go_back.Dismiss();
  return active_ == &page;
}

void CFlgPropertyTab::Show(CFlgDialog* page) {
  active_ = page;
  ShowPage(page);
  if (page) SelectTab(GetPageIndex(page));
}

bool CFlgPropertyTab::SelectForUser(int index) {
  const int old_index = GetCurSel();
  if (index == old_index || (handler_.may_change && !handler_.may_change(old_index))) return false;
  if (!SetActivePage(index)) return false;
  if (handler_.changed) handler_.changed(old_index, GetCurSel());
  return true;
}

bool CFlgPropertyTab::HandleKeyMessage(const ui::Key& key) {
  const int count = GetPageCount();
  if (!IsWindow() || count == 0) return false;

  if (key.ctrl && !key.alt && (key.code == VK_TAB || key.code == VK_NEXT || key.code == VK_PRIOR)) {
    const bool back = key.code == VK_PRIOR || (key.code == VK_TAB && key.shift);
    const int current = GetCurSel();
    const bool changed = SelectForUser(back ? (current > 0 ? current : count) - 1 : (current + 1) % count);
    return changed || key.code == VK_TAB;
  }

  if (!key.alt || key.ctrl || key.code < '1' || key.code > '9') return false;
  const int index = static_cast<int>(key.code - '1');
  if (index >= count) return false;
  SelectForUser(index);
  return true;
}
