#pragma once

#include <memory>

#include "module/userobjects/windows/field_base_dlg.h"
#include "module/userobjects/windows/subtype_grid.h"
#include "platform/tessaran/windows/grid/edit_cnt.h"

// A grid of positions on a tab: its positions in a grid whose cells are typed into, and buttons that add,
// change and remove a whole position in its form. The rules are CFactoryObjectSubtypeGrid's; on a read-only
// tab the grid can only be browsed.
class CFactoryObjectFieldSubtypeGridDlg : public CFactoryObjectFieldBaseDlg {
 public:
  CFactoryObjectFieldSubtypeGridDlg();
  ~CFactoryObjectFieldSubtypeGridDlg() override;

  VARTYPE GetValueType() const override { return VT_EMPTY; }
  void SetElement(IFactoryObjectField* field) override;
  void SetObject(IUnknown* object) override;
  void LoadValue() override;
  void SaveValue() override;
  LONG ReloadValue() override;

  CFactoryObjectSubtypeGrid& logic() const { return *logic_; }

 protected:
  ui::Item ValueItem() const override;

 private:
  class PositionsGrid;

  IFactoryObjectFieldSubtypeGrid& grid_field() const;
  // The key of the chosen position; none when not exactly one is chosen.
  std::optional<Variant> ChosenKey() const;
  void OnAdd();
  void OnEdit();
  void OnDelete();
  // Runs a command of the user; a failure is shown and goes no further.
  void RunCommand(const std::function<void()>& command);
  bool RunForm(IFoObject& position);
  void ShowRows();
  void UpdateButtons();

  std::unique_ptr<CFactoryObjectSubtypeGrid> logic_;
  CEditCnt container_;
  bool set_up_ = false;
};
