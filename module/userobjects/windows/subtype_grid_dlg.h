#pragma once

#include <map>
#include <memory>

#include "module/userobjects/windows/cell_texts.h"
#include "module/userobjects/windows/field_base_dlg.h"
#include "module/userobjects/windows/subtype_grid.h"
#include "platform/tessaran/windows/grid/edit_cnt.h"

// A grid of positions on a tab: its positions in a grid whose cells are typed into. The grid of positions
// adds, changes and removes a whole position in its form, by its buttons, Insert, Enter and Delete; the
// editable grid of positions has no form: Insert adds an empty row in place, with the cursor in its first
// column, and Delete removes the current one; a row added and left empty is gone when the tab is saved. The
// rules are CFactoryObjectSubtypeGrid's; on a read-only tab, or for a read-only field, the grid can only be
// browsed. A choice or a look-up shows the text of the row that it names. F2 or a double click in a look-up's
// cell opens the window of its kind, in a choice's cell its list, and turns a check over, as Space does; the
// cell takes what is chosen as a typed value.
//
// The position that the cursor rests on is the grid's chosen one: the fields that compute from it follow it.
class CFactoryObjectFieldSubtypeGridDlg : public CFactoryObjectFieldBaseDlg, private CGridEvents {
 public:
  // `in_place` for the editable grid of positions.
  explicit CFactoryObjectFieldSubtypeGridDlg(bool in_place = false);
  ~CFactoryObjectFieldSubtypeGridDlg() override;

  VARTYPE GetValueType() const override { return VT_EMPTY; }
  void SetElement(IFactoryObjectField* field) override;
  void SetObject(IUnknown* object) override;
  void LoadValue() override;
  void SaveValue() override;
  LONG ReloadValue() override;
  bool PreTranslateMessage(const ui::Key& key) override;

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
  void OnAppendRow();
  void OnDeleteRow();
  // The rows added in place in which nothing was typed are no positions: they go before the tab is saved.
  void DropBlankRows();
  bool IsEditable() const;
  // Runs a command of the user; a failure is shown and goes no further.
  void RunCommand(const std::function<void()>& command);
  bool RunForm(IFoObject& position);
  void ShowRows();
  // Reads the rows again, with the texts of the ids that they hold, and stays on the position of that key.
  void Reread(const std::optional<Variant>& key = std::nullopt);
  // The texts of the choice and look-up columns for the ids in the rows.
  void UpdateCellTexts();
  // F2 or a double click in a cell of a look-up, a choice or a check. Answers whether the cell was one.
  // Failures are raised.
  bool LookUpCell(LONG row, TextView column);
  static bool IsChosenInPlace(const IFactoryObjectField& cell_field);
  // What the user chooses for the cell; nothing when the user gives up.
  std::optional<Variant> ChooseCellValue(IFactoryObjectField& cell_field, LONG row, TextView column);
  void UpdateButtons();
  // CGridEvents
  void OnGridRowSettled() override;

  std::unique_ptr<CFactoryObjectSubtypeGrid> logic_;
  CEditCnt container_;
  bool in_place_;
  // By the index of the column in the grid's table.
  std::map<std::size_t, std::unique_ptr<CFieldCellTexts>> cell_texts_;
  bool set_up_ = false;
  // The keys of the rows added in place since the tab was loaded.
  std::vector<Variant> appended_;
};
