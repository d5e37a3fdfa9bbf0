#pragma once

#include "platform/ui/window.h"

// A strip of tabs over a framed area that shows one page. It neither owns nor creates pages: a derived class
// does so in OnSelectTab. Put it into its dialog with Create and PlaceChild.
class CTabCtrl : public CWnd {
 public:
  static constexpr int kNone = -1;

  void Create();

  // None of these calls OnSelectTab. The first tab inserted is selected, and deleting the selected tab
  // selects a neighbour.
  void InsertTab(int index, TextView text);
  void DeleteTab(int index);
  void SelectTab(int index);
  int GetTabCount() const;
  CString GetTabText(int index) const;
  int GetSelectedTab() const;

  // Shows a created window in the page area, or with null none, and hides the one shown before. The page
  // becomes a child of the strip's parent, under its own id. If the focus was on the old page it moves to the
  // new one.
  void ShowPage(CWnd* page);

  // Pages are looked up, and send their events, as siblings of the strip.
  bool PassesChildrenToParent() const override { return true; }

 protected:
  // The user picked a tab. The strip still shows the old one: call SelectTab to agree, as the base does.
  virtual void OnSelectTab(int index) { SelectTab(index); }
};
