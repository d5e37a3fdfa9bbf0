#pragma once

#include "platform/ui/window.h"

class QStandardItemModel;

namespace ui {

struct ListItem {
  CString text;
  LONG data = 0;
  Icon icon = Icon::kNone;
  // Draws the icon in this colour, 0xRRGGBB.
  std::optional<ULONG> color;
};

}  // namespace ui

// Items that each carry a number, of which at most one is selected. Reports Event::kChanged. Read-only mode
// disables it.
class CItemList : public CWnd {
 public:
  static constexpr int kNone = -1;

  // Answers the item's index. The selection stays as it is.
  int AddItem(const ui::ListItem& item);
  void ResetContent();
  int GetCount() const;
  // An index outside the list raises E_INVALIDARG.
  CString GetItemText(int index) const;
  LONG GetItemData(int index) const;

  virtual int GetCurSel() const = 0;
  // An index outside the list selects nothing.
  virtual void SetCurSel(int index) = 0;
  std::optional<LONG> GetSelectedData() const;
  // Selects the first item with this number. When there is none it selects nothing and answers false.
  bool SelectData(LONG data);

  // The text of the selected item.
  CString GetWindowText() const override;

 protected:
  void ApplyState(bool enabled, bool read_only) override;
  virtual QStandardItemModel& model() const = 0;
};

class CComboBox : public CItemList {
 public:
  enum class Look { kField, kLink };

  explicit CComboBox(Look look = Look::kField);

  int GetCurSel() const override;
  void SetCurSel(int index) override;

 protected:
  QStandardItemModel& model() const override;

 private:
  // The selection that the parent knows of: picking it again is no change.
  int reported_ = kNone;
};

// Also reports Event::kChosen for a double click.
class CListBox : public CItemList {
 public:
  enum class Look { kField, kSideBar };

  explicit CListBox(Look look = Look::kField);

  int GetCurSel() const override;
  void SetCurSel(int index) override;

 protected:
  QStandardItemModel& model() const override;

 private:
  bool selecting_ = false;
};
