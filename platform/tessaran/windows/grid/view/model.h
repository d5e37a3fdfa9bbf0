#pragma once

#include <QAbstractTableModel>

#include "platform/tessaran/windows/grid/base_cnt.h"

namespace grid {

// The visible columns of a grid as a table model. It keeps nothing for a row or a cell.
class Model : public QAbstractTableModel {
 public:
  // The levels by which a cell's text is indented.
  static constexpr int kIndentRole = Qt::UserRole;

  explicit Model(const CBaseCnt& container) : container_(container) {}

  // The index in the column table of what a section shows; kNoColumn outside the model.
  LONG ColumnOf(int section) const;
  // -1 for a column that is not visible.
  int SectionOf(LONG column) const;
  const CDrvColInfo& InfoOf(int section) const {
    return container_.GetConfig().columns.at(ColumnOf(section));
  }
  const CellFormat& FormatOf(int section) const { return grid().GetCellFormat(ColumnOf(section)); }

  void Reset(const std::function<void()>& change);
  void Insert(int row, const std::function<void()>& change);
  void Remove(int row, const std::function<void()>& change);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Ticks a row's own check box.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // Whether the row, counted from 0, is drawn in bold; one whose style cannot be read is not.
  bool IsBold(int row) const;
  // The same, for one of many rows that are asked in turn.
  bool IsBold(int row, const CBaseGrid::RowStyles& styles) const;

 private:
  CBaseGrid& grid() const { return container_.GridByRef(); }
  QVariant CellData(LONG row, int section, int role) const;
  Qt::Alignment AlignmentOf(int section) const;

  const CBaseCnt& container_;
  std::vector<LONG> columns_;
};

}  // namespace grid
