#pragma once

#include <optional>
#include <span>
#include <unordered_set>

#include "platform/tessaran/windows/grid/data/cell_format.h"
#include "platform/tessaran/windows/grid/data/row_list.h"
#include "platform/tessaran/windows/grid/grid_config.h"

class CBaseCnt;

namespace grid {
class View;

enum class Search { kFirst, kNext, kPrevious };
}  // namespace grid

// The rows of a container, its current row and its selection. Rows are counted from 1, and 0 is no row. A
// row's id is the value of the main table's key column. Failures are raised.
class CBaseGrid {
 public:
  // Asks many rows their style, as a column that fits its cells does. The columns that the style reads are
  // looked up once for all rows, not for each row, which GetRowStyle does for the one row it is asked.
  class RowStyles {
   public:
    explicit RowStyles(const CBaseGrid& grid);
    // The same, where the caller has read every row's cell of the column `column` of the column table, as
    // fitting it does: a style that reads that column gets `read[row - 1]` rather than reading the cell
    // again. Nothing there is a cell that could not be read, which is read again. `read` must outlive this.
    RowStyles(const CBaseGrid& grid, LONG column, std::span<const std::optional<Variant>> read);
    RowStyles(const RowStyles&) = delete;
    RowStyles& operator=(const RowStyles&) = delete;
    RowStyle operator()(LONG row) const;

   private:
    Variant Value(TextView column) const;

    const CBaseGrid& grid_;
    const RowValues values_;
    const LONG read_field_ = grid::kNoField;
    const std::span<const std::optional<Variant>> read_;
    // The row being asked.
    mutable LONG row_ = 0;
    // The fields of the names asked so far, kNoField for one that the list did not read.
    mutable std::vector<std::pair<CString, LONG>> fields_;
  };

  CBaseGrid() = default;
  CBaseGrid(const CBaseGrid&) = delete;
  CBaseGrid& operator=(const CBaseGrid&) = delete;
  virtual ~CBaseGrid() = default;

  CBaseCnt& GetContainer() const { return *container_; }
  LONG GetRecordCountFromRecordset() const { return rows_.size(); }
  // Stands on the current row; null before the list is read. It is the supplied recordset if there is one,
  // else a copy for the caller with the rows as shown. To read a few values, GetValueFromRow is cheaper.
  _RecordsetPtr GetRecordset() const;

  // A list that has rows has a current one, which stays readable after the window is gone.
  LONG GetCurrentRow() const { return current_row_; }
  // Selects the row alone and scrolls to it. A number outside the list gives its first or last row.
  void SetCurrentRow(LONG row);
  // The same, with the cursor in that column, an index of the column table.
  void SetCurrentCell(LONG row, LONG column);
  // The name of the column that the cursor is in; empty without a current cell.
  CString GetCurrentFieldName() const;

  // False without a current row.
  bool GetID(Variant& id) const;
  // Empty when there is no such row.
  Variant GetIdFromRow(LONG row) const;
  LONG GetRowFromId(const Variant& id) const { return rows_.FindId(id); }
  bool MoveToID(const Variant& id);

  // `column` is a name, or the position of a field from 0. A described column that was not read with the list
  // is read now. Raises adErrNoCurrentRecord or adErrItemNotFound.
  Variant GetValueFromRow(LONG row, const Variant& column) const;
  // Only over a supplied recordset.
  void SetValueToRow(LONG row, TextView column, const Variant& value);

  // In the order in which they were selected. With nothing selected the current row counts as selected.
  std::vector<LONG> GetSelectedRows() const;
  LONG GetSelectedCount() const;
  // The last of them becomes current.
  void SelectRows(std::span<const LONG> rows);
  void SelectAllRows();

  // Bring one row up to date and put it at its sorted place, without reading the list again. They answer
  // false when the current filter hides the row. An added row becomes current; otherwise the cursor stays
  // with its row, or goes to the next one when that row leaves the list.
  bool PostAdd(const Variant& id);
  bool PostEdit(const Variant& id);
  bool PostDel(const Variant& id);

  // Moves to the row that has the text in a select column, else to the first that begins with it there, else
  // to the first that contains it in a find column. kNext and kPrevious go round all rows that contain it.
  bool FindText(TextView text, grid::Search search = grid::Search::kFirst);

  // What a cell shows. Here `column` is an index of the column table.
  const CellFormat& GetCellFormat(LONG column) const { return columns_.at(column).format; }
  Variant GetCellValue(LONG row, LONG column) const;
  CString GetCellText(LONG row, LONG column) const;
  RowStyle GetRowStyle(LONG row) const;
  base::Money CalculateColumn(LONG column) const;

  // Whether each row has a check box of its own before its first column, which the user ticks (see
  // CChoiceGrid), and the state of a row's box.
  virtual bool HasRowChecks() const { return false; }
  virtual bool IsRowChecked(LONG /*row*/) const { return false; }
  virtual void SetRowChecked(LONG /*row*/, bool /*checked*/) {}

 protected:
  const CBaseCustGridCfg& config() const;
  const grid::RowList& rows() const { return rows_; }
  LONG FieldOf(LONG column) const { return columns_.at(column).field; }
  // Paints the rows anew, as after a change that only they show.
  void RepaintRows() const;

 private:
  friend class CBaseCnt;

  struct Column {
    LONG field;
    CellFormat format;
  };

  // Null while the container has no window.
  grid::View* view() const;
  // Reads the list anew and keeps the cursor and the selection with their rows.
  void Load(TextView condition);
  void Clear() { Show({}); }
  void Show(grid::RowList rows);
  std::unordered_set<CString> SelectedIds() const;
  // Takes up a change of the descriptors or of the layout. Answers whether all visible columns were read.
  bool Rebind();
  void BindColumns();
  grid::RowOrder Order(const grid::RowList& rows) const;
  std::optional<grid::RowList::Values> ReadRow(const Variant& id) const;
  // Answers the row's number, 0 when it is not in the list any more.
  LONG Reread(const Variant& id);
  LONG InsertRow(grid::RowList::Values values);
  void RemoveRow(LONG row);

  std::vector<LONG> ColumnsNamed(std::span<const CString> names) const;
  std::vector<LONG> FindColumns() const;
  std::vector<LONG> SelectColumns() const;
  std::vector<LONG> TextColumns() const;
  // What a row's style reads of a column, whose field is looked up beforehand.
  Variant StyleValue(LONG row, LONG field, TextView column) const;
  LONG FindRow(std::span<const LONG> columns, LONG after, LONG step,
               const std::function<bool(TextView)>& matches) const;

  CBaseCnt* container_ = nullptr;
  grid::RowList rows_;
  // One for each descriptor.
  std::vector<Column> columns_;
  // The one that the rows were read under.
  CString condition_;
  LONG current_row_ = 0;
};
