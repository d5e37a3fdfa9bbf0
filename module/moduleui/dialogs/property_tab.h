#pragma once

#include <functional>
#include <vector>

#include "platform/tessaran/windows/dialog/flg_dialog.h"
#include "platform/ui/controls/tab_strip.h"

// The tab strip of a property dialog. It keeps the list of pages, which it does not own, creates each page's
// window when it is first selected, and asks the pages that are PropertyPageHooks before a change. What
// creating a page raises is passed on, and the selection stays.
class CFlgPropertyTab : public CTabCtrl {
 public:
  // Takes part in the changes that the user makes, by mouse or by keyboard.
  struct SelectionHandler {
    std::function<bool(int current)> may_change;
    std::function<void(int old_index, int new_index)> changed;
  };

  // Creates the strip in a slot of `sheet` and shows the remembered page, or else the first.
  void Init(CWnd& sheet, UINT slot_id);
  void SetSelectionHandler(SelectionHandler handler) { handler_ = std::move(handler); }

  int GetPageCount() const { return static_cast<int>(pages_.size()); }
  // Null outside the list.
  CFlgDialog* GetPage(int index) const;
  // kNone for a page that is not in the list.
  int GetPageIndex(const CWnd* page) const;

  // Both answer the page's index. An index beyond the end appends.
  int AddPage(CFlgDialog& page) { return AddPageAt(GetPageCount(), page); }
  int AddPageAt(int index, CFlgDialog& page);
  // A shown page gives way to the next one, or the last one to the one before it. Its window is only hidden.
  void RemovePage(int index);
  // Then selects `preferred` if that lay before the removed page, else the page just before it.
  void RemovePageAndSelect(int index, int preferred);

  // Before Init, the remembered index.
  int GetCurSel() const;
  CFlgDialog* GetActivePage() const { return GetPage(GetCurSel()); }
  // Before Init it only remembers the index. Answers whether the page is the selected one afterwards.
  bool SetActivePage(int index);
  // Shows no page, without asking the one that was shown.
  void ClearSelection() { Show(nullptr); }

  // Ctrl+Tab, Ctrl+PgDn and their opposites, and Alt with a digit. Answers whether the key is used up.
  bool HandleKeyMessage(const ui::Key& key);

 protected:
  void OnSelectTab(int index) override { SelectForUser(index); }

 private:
  bool SelectForUser(int index);
  bool Activate(CFlgDialog& page);
  void Show(CFlgDialog* page);

  std::vector<CFlgDialog*> pages_;
  // Not an index, because the hooks of a page may add and remove others.
  CFlgDialog* active_ = nullptr;
  int remembered_ = kNone;
  SelectionHandler handler_;
};
