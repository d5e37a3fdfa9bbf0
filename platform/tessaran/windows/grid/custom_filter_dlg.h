#pragma once

#include "platform/tessaran/windows/dialog/flg_dialog.h"
#include "platform/tessaran/windows/grid/base_cnt.h"
#include "platform/tessaran/windows/grid/data/custom_filter.h"

namespace grid {

// Puts a custom filter together from a few lines of column, operator and value. The user writes no SQL.
class CustomFilterDlg : public CFlgDialog {
 public:
  static constexpr UINT kLines = 4;
  // Plus the number of the line, from 0. A value is typed into the edit or, for a column of choices, picked.
  static constexpr UINT kColumnId = 1010;
  static constexpr UINT kOperatorId = 1020;
  static constexpr UINT kValueId = 1030;
  static constexpr UINT kChoiceId = 1040;
  static constexpr UINT kClearId = 1001;

  explicit CustomFilterDlg(CBaseCnt& container);

  ui::DialogTemplate Template() const override;
  // After IDOK. Both are empty when no line is filled in.
  const std::vector<FilterCriterion>& criteria() const { return criteria_; }
  const CustomFilter& filter() const { return filter_; }

 protected:
  void SubclassControls() override;
  void OnLoadData(CFlgDataExchange& dx) override;
  void OnSaveData(CFlgDataExchange& dx) override;

 private:
  const CellFormat& FormatOf(LONG column) const;
  LONG ChosenColumn(UINT line) const;
  void ShowLine(UINT line, const FilterCriterion& criterion);
  // A line with the column's most usual operator and no value.
  FilterCriterion BlankLine(LONG column) const;
  std::optional<FilterCriterion> ReadLine(UINT line) const;

  CBaseCnt& container_;
  std::vector<LONG> columns_;
  std::vector<FilterCriterion> criteria_;
  CustomFilter filter_;
};

}  // namespace grid
