#include "platform/tessaran/windows/grid/view/model.h"

#include <QFont>

#include "platform/base/scope_exit.h"
#include "platform/tessaran/windows/grid/edit_cnt.h"
#include "platform/ui/qt/bridge.h"

namespace grid {
namespace {

using Kind = CellFormat::Kind;

QVariant ColorData(std::optional<GridColor> color) {
  return color && *color != kDefaultGridColor ? QColor(QRgb{*color}) : QVariant();
}

QVariant BoldFont() {
  QFont font;
  font.setBold(true);
  return font;
}

}  // namespace

LONG Model::ColumnOf(int section) const {
  return section >= 0 && section < std::ssize(columns_) ? columns_[section] : kNoColumn;
}

int Model::SectionOf(LONG column) const {
  const auto found = std::ranges::find(columns_, column);
  return found == columns_.end() ? -1 : static_cast<int>(found - columns_.begin());
}

void Model::Reset(const std::function<void()>& change) {
  beginResetModel();
  const base::ScopeExit end([&] { endResetModel(); });
  change();
  columns_ = container_.GetConfig().VisibleColumns();
}

void Model::Insert(int row, const std::function<void()>& change) {
  beginInsertRows({}, row, row);
  const base::ScopeExit end([&] { endInsertRows(); });
  change();
}

void Model::Remove(int row, const std::function<void()>& change) {
  beginRemoveRows({}, row, row);
  const base::ScopeExit end([&] { endRemoveRows(); });
  change();
}

int Model::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : grid().GetRecordCountFromRecordset();
}

int Model::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

Qt::ItemFlags Model::flags(const QModelIndex& index) const {
  if (!index.isValid()) return {};
  const auto* editing = dynamic_cast<const CEditGrid*>(&grid());
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
  flags.setFlag(Qt::ItemIsUserCheckable, index.column() == 0 && grid().HasRowChecks());
  return flags.setFlag(Qt::ItemIsEditable, editing && editing->CanEditColumn(ColumnOf(index.column())));
}

bool Model::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::CheckStateRole || !flags(index).testFlag(Qt::ItemIsUserCheckable)) return false;
  grid().SetRowChecked(index.row() + 1, value.toInt() == Qt::Checked);
  return true;
}

QVariant Model::data(const QModelIndex& index, int role) const {
  // A value that cannot be read, as in a row that the recordset's owner has just deleted, is a blank cell.
  QVariant data;
  if (index.isValid())
    com::Ignore(com::Guarded([&] { data = CellData(index.row() + 1, index.column(), role); }));
  return data;
}

QVariant Model::CellData(LONG row, int section, int role) const {
  const LONG column = ColumnOf(section);
  const CellFormat& format = FormatOf(section);
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return ui::ToQt(grid().GetCellText(row, column));
    case Qt::CheckStateRole:
      if (section == 0 && grid().HasRowChecks())
        return grid().IsRowChecked(row) ? Qt::Checked : Qt::Unchecked;
      if (format.kind() != Kind::kCheck) return {};
      return grid().GetCellValue(row, column).BoolOr(false) ? Qt::Checked : Qt::Unchecked;
    case Qt::DecorationRole:
      return format.kind() == Kind::kFlag ? ColorData(format.FlagColor(grid().GetCellValue(row, column)))
                                          : QVariant();
    case Qt::TextAlignmentRole:
      return AlignmentOf(section).toInt();
    case Qt::FontRole:
      return IsBold(row - 1) ? BoldFont() : QVariant();
    case Qt::ForegroundRole:
      return grid().GetRowStyle(row).dimmed ? ui::color::kMutedText : ColorData(InfoOf(section).text_color);
    case Qt::BackgroundRole:
      return ColorData(InfoOf(section).back_color);
    case kIndentRole:
      return InfoOf(section).indented && container_.GetConfig().InOwnOrder() ? grid().GetRowStyle(row).indent
                                                                             : 0;
    default:
      return {};
  }
}

bool Model::IsBold(int row) const {
  bool bold = false;
  com::Ignore(com::Guarded([&] { bold = grid().GetRowStyle(row + 1).bold; }));
  return bold;
}

bool Model::IsBold(int row, const CBaseGrid::RowStyles& styles) const {
  bool bold = false;
  com::Ignore(com::Guarded([&] { bold = styles(row + 1).bold; }));
  return bold;
}

Qt::Alignment Model::AlignmentOf(int section) const {
  const CellFormat& format = FormatOf(section);
  if (format.kind() == Kind::kCheck || format.kind() == Kind::kFlag) return Qt::AlignCenter;
  return Qt::AlignVCenter | (format.IsNumeric() ? Qt::AlignRight : Qt::AlignLeft);
}

QVariant Model::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || ColumnOf(section) == kNoColumn) return {};
  const CDrvColInfo& info = InfoOf(section);
  switch (role) {
    case Qt::DisplayRole:
      return ui::ToQt(info.short_caption.empty() ? info.caption : info.short_caption);
    case Qt::ToolTipRole:
      return ui::ToQt(info.caption).toHtmlEscaped();
    case Qt::TextAlignmentRole:
      return AlignmentOf(section).toInt();
    default:
      return {};
  }
}

}  // namespace grid
