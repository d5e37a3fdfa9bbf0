#pragma once

#include "module/moduleui/panes/filter_combo.h"
#include "module/moduleui/panes/grid_info.h"
#include "platform/tessaran/windows/dialog/flg_dialog.h"

// The pane of filters above a list, with the list's menu at its left and the row-information line at its
// right. A change of a control asks the parent for a refresh (kMsgPaneChanged).
//
// A pane of combo boxes only adds its parts. One with other controls also overrides the virtual members
// below, and calls them for the parts.
class CFlgFilterDlg : public CFlgDialog {
 public:
  static constexpr UINT kMenuButtonId = 2000;
  static constexpr UINT kRowInfoId = 2001;

  explicit CFlgFilterDlg(UINT template_id);

  // From the constructor, in the order on the screen and in the saved state. The part must outlive the
  // window.
  void AddPart(TextView label, FilterCombo& part);

  // The filter controls alone; the base puts its parts in a row.
  ui::DialogTemplate Template() const override;
  virtual CString GetCondition() const;
  // The stream is null when nothing is saved.
  virtual void LoadState(IStream* stream, LONG version);
  // False when there is nothing to save.
  virtual bool SaveState(IStream* stream) const;
  // Gives the filters their defaults, shows them and has the list read again.
  void RestoreDefaults();

  // The labels and what is chosen, as one line.
  CString GetWindowText() const override;
  CGridInfoImpl& grid_info() { return grid_info_; }
  bool OnContextMenu(std::optional<ui::Point> position) override;

 protected:
  virtual void ResetFilters();
  void OnLoadData(CFlgDataExchange& dx) override;
  // Overrides must call these.
  void SubclassControls() override;
  void OnModified() override;

  ui::Item Compose(const ui::DialogTemplate& source) const override;

 private:
  struct Part {
    CString label;
    FilterCombo* combo;
  };

  bool IsInServiceView() const;
  ui::Menu BuildMenu() const;
  void OnMenuCommand(UINT command);

  std::vector<Part> parts_;
  CGridInfoImpl grid_info_{*this, kRowInfoId};
};
