#include "platform/tessaran/windows/cells/cell_table.h"

#include <QtWidgets>

#include "platform/tessaran/windows/grid/base_cnt.h"
#include "platform/ui/application.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt/bridge.h"
#include "platform/ui/qt/widgets.h"

namespace {

constexpr int kCellPadding = 12;

// What every role of a cell reads from the source. Footer or not, the same columns.
class SourceModel : public QAbstractTableModel {
 public:
  SourceModel(const cells::Source& source, bool footer) : source_(source), footer_(footer) {}

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : (footer_ ? 1 : source_.RowCount());
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : source_.ColumnCount();
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return ui::ToQt(source_.Header(section));
  }
  QVariant data(const QModelIndex& index, int role) const override;
  void Reset() {
    beginResetModel();
    endResetModel();
  }
  void Changed() {
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  }
  // While the focus is elsewhere, as in the field for finding, the view does not show its current cell.
  bool marks_current = false;

 private:
  cells::Cell At(const QModelIndex& index) const {
    return footer_ ? source_.Footer(index.column()) : source_.CellAt(index.row(), index.column());
  }
  bool IsPending(const QModelIndex& index) const {
    return !footer_ && source_.Current() == cells::Position{index.row(), index.column()} &&
           source_.Pending().has_value();
  }

  const cells::Source& source_;
  bool footer_;
};

QVariant SourceModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (IsPending(index)) {
    switch (role) {
      case Qt::DisplayRole:
      case Qt::AccessibleTextRole:
        return ui::ToQt(*source_.Pending());
      case Qt::BackgroundRole:
        return QColor(Qt::white);
      case Qt::ForegroundRole:
        return ui::color::kText;
      case Qt::FontRole: {
        QFont font;
        font.setUnderline(true);
        return font;
      }
      default:
        break;
    }
  }
  const bool is_current = !footer_ && source_.Current() == cells::Position{index.row(), index.column()};
  if (marks_current && is_current && role == Qt::BackgroundRole) return ui::color::kAccentTint;
  const cells::Cell cell = At(index);
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
      if (cell.check && role == Qt::DisplayRole) return {};
      return ui::ToQt(cell.check ? (*cell.check ? L"Tak" : L"Nie") : cell.text);
    case Qt::CheckStateRole:
      if (!cell.check) return {};
      return *cell.check ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
      return QVariant::fromValue((cell.right_aligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case Qt::ForegroundRole:
      if (cell.alarming) return ui::color::kError;
      return cell.read_only && !footer_ ? ui::color::kMutedText : ui::color::kText;
    case Qt::FontRole: {
      if (!cell.bold && !footer_) return {};
      QFont font;
      font.setBold(true);
      return font;
    }
    default:
      return {};
  }
}

// Keys that type text reach keyPressEvent; the others were offered to the window before. A letter with Ctrl
// or Alt types nothing: it is a shortcut, or none.
class TableView : public QTableView {
 public:
  TableView(cells::Input& input, CWnd& window) : input_(input), window_(window) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const QString text = event->text();
    if (!text.isEmpty() && text.front().isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      ui::RunShowingErrors(&window_, [&] { input_.OnText(ui::FromQt(text)); });
      return;
    }
    event->ignore();
  }
  void mousePressEvent(QMouseEvent* event) override {
    setFocus();
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid()) {
      ui::RunShowingErrors(&window_, [&] { input_.OnClick({index.row(), index.column()}); });
    }
    event->accept();
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
  // The source moves the cursor; the view only follows.
  QModelIndex moveCursor(CursorAction, Qt::KeyboardModifiers) override { return currentIndex(); }

 private:
  cells::Input& input_;
  CWnd& window_;
};

}  // namespace

// All of them belong to the panel, which the window owns.
struct CCellTable::Widgets {
  QPointer<QWidget> panel;
  SourceModel* model = nullptr;
  SourceModel* footer_model = nullptr;
  TableView* table = nullptr;
  QTableView* footer = nullptr;
  // Under the table's vertical scroll bar, beside the footer.
  QWidget* beside_bar = nullptr;
  QWidget* find_bar = nullptr;
  QLineEdit* find_field = nullptr;
  QLabel* not_found = nullptr;
};

CCellTable::CCellTable(cells::Source& source, cells::Input& input) : source_(source), input_(input) {
  OnCommand(kCmdGridFind, [this] { ShowFind(); });
}

CCellTable::~CCellTable() { DestroyWindow(); }

void CCellTable::Create(CWnd& parent, UINT slot_id) {
  com::Require(ui::HasWindows() && !IsWindow(), E_UNEXPECTED);
  auto* panel = new QWidget;
  widgets_ = std::make_unique<Widgets>();
  widgets_->panel = panel;
  widgets_->model = new SourceModel(source_, false);
  widgets_->footer_model = new SourceModel(source_, true);
  widgets_->model->setParent(panel);
  widgets_->footer_model->setParent(panel);
  widgets_->table = new TableView(input_, *this);
  widgets_->footer = new QTableView;
  widgets_->footer->setObjectName("footer");
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(1, 1, 1, 1);
  column->setSpacing(0);
  QTableView& table = *widgets_->table;
  QTableView& footer = *widgets_->footer;
  column->addWidget(MakeFindBar(*widgets_));
  QObject::connect(widgets_->find_field, &QLineEdit::textEdited, panel, [this] { Find(false); });
  // Enter belongs to the field, and would otherwise go on to the window's default button.
  ui::Watch(
      *widgets_->find_field,
      [this](QEvent& event) {
        if (event.type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent&>(event).key();
        const bool next = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (next) Find(true);
        return next;
      },
      panel);
  column->addWidget(&table, 1);
  auto* footer_row = new QHBoxLayout;
  footer_row->setContentsMargins(0, 0, 0, 0);
  footer_row->setSpacing(0);
  footer_row->addWidget(widgets_->footer, 1);
  widgets_->beside_bar = new QWidget;
  widgets_->beside_bar->setFixedWidth(0);
  footer_row->addWidget(widgets_->beside_bar);
  column->addLayout(footer_row);
  table.setModel(widgets_->model);
  footer.setModel(widgets_->footer_model);
  table.setSelectionMode(QAbstractItemView::NoSelection);
  table.setEditTriggers(QAbstractItemView::NoEditTriggers);
  table.setTabKeyNavigation(false);
  table.setWordWrap(false);
  table.verticalHeader()->hide();
  table.verticalHeader()->setDefaultSectionSize(table.fontMetrics().height() + 8);
  footer.horizontalHeader()->hide();
  footer.verticalHeader()->hide();
  footer.setFocusPolicy(Qt::NoFocus);
  footer.setSelectionMode(QAbstractItemView::NoSelection);
  footer.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  footer.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  footer.setFixedHeight(table.verticalHeader()->defaultSectionSize() + 4);
  footer.verticalHeader()->setDefaultSectionSize(table.verticalHeader()->defaultSectionSize());
  footer.setStyleSheet("QTableView { background: palette(window); }");
  const int digit = table.fontMetrics().horizontalAdvance(QLatin1Char('0'));
  for (int section = 0; section < source_.ColumnCount(); ++section) {
    const int width = source_.Width(section);
    table.setColumnHidden(section, width == 0);
    footer.setColumnHidden(section, width == 0);
    const int header = table.fontMetrics().horizontalAdvance(ui::ToQt(source_.Header(section)));
    table.setColumnWidth(section, std::max(width * digit, header) + kCellPadding);
  }
  table.horizontalHeader()->setStretchLastSection(false);
  // The widest column takes the room that is left; in less room than the columns want the table scrolls
  // sideways, so that no column is cut. The footer keeps to the table's columns and follows its scrolling.
  int widest = 0;
  for (int section = 1; section < source_.ColumnCount(); ++section) {
    if (source_.Width(section) > source_.Width(widest)) widest = section;
  }
  const int least = table.columnWidth(widest);
  ui::Watch(
      *table.viewport(),
      [&table, widest, least](QEvent& event) {
        if (event.type() != QEvent::Resize) return false;
        int others = 0;
        for (int section = 0; section < table.model()->columnCount(); ++section) {
          if (section != widest && !table.isColumnHidden(section)) others += table.columnWidth(section);
        }
        table.setColumnWidth(widest, std::max(least, table.viewport()->width() - others));
        return false;
      },
      panel);
  const auto scroll = [&footer, &table] {
    footer.horizontalScrollBar()->setValue(table.horizontalScrollBar()->value());
  };
  const auto follow = [&footer, &table, scroll] {
    for (int section = 0; section < table.model()->columnCount(); ++section)
      footer.setColumnWidth(section, table.columnWidth(section));
    scroll();
  };
  QObject::connect(table.horizontalHeader(), &QHeaderView::sectionResized, &footer, follow);
  QObject::connect(table.horizontalHeader(), &QHeaderView::geometriesChanged, &footer, follow);
  QObject::connect(table.horizontalScrollBar(), &QScrollBar::valueChanged, &footer, scroll);
  // Beside the table's scroll bar the footer leaves as much room, so that both scroll as far.
  QScrollBar& side_bar = *table.verticalScrollBar();
  ui::Watch(
      side_bar,
      [&side_bar, &beside_bar = *widgets_->beside_bar](QEvent& event) {
        if (event.type() == QEvent::Show || event.type() == QEvent::Hide || event.type() == QEvent::Resize)
          beside_bar.setFixedWidth(side_bar.isVisible() ? side_bar.width() : 0);
        return false;
      },
      panel);
  panel->setFocusProxy(&table);
  panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  Attach(panel);
  parent.PlaceChild(slot_id, *this);
  ShowCells();
}

bool CCellTable::HasWidgets() const { return widgets_ && widgets_->panel; }

QWidget* CCellTable::MakeFindBar(Widgets& widgets) {
  widgets.find_bar = new QWidget;
  auto* row = new QHBoxLayout(widgets.find_bar);
  row->setContentsMargins(4, 4, 4, 6);
  QLabel* label = ui::MakePlainLabel(QStringLiteral("&Znajdź:"), false);
  widgets.find_field = new QLineEdit;
  label->setBuddy(widgets.find_field);
  widgets.find_field->setAccessibleName(QStringLiteral("Znajdź"));
  widgets.not_found = ui::MakePlainLabel(QStringLiteral("Nie znaleziono"), false);
  ui::SetTextColor(*widgets.not_found, ui::color::kError);
  widgets.not_found->hide();
  row->addWidget(label);
  row->addWidget(widgets.find_field, 1);
  row->addWidget(widgets.not_found);
  widgets.find_bar->hide();
  return widgets.find_bar;
}

bool CCellTable::IsFinding() const { return HasWidgets() && widgets_->find_field->hasFocus(); }

void CCellTable::ShowFind() {
  if (!HasWidgets()) return;
  widgets_->find_bar->show();
  widgets_->model->marks_current = true;
  widgets_->find_field->setFocus();
  widgets_->find_field->selectAll();
}

void CCellTable::Find(bool from_next) {
  const QString text = widgets_->find_field->text();
  bool found = true;
  if (!text.isEmpty())
    ui::RunShowingErrors(this, [&] { found = input_.OnFind(ui::FromQt(text), from_next); });
  widgets_->not_found->setVisible(!found);
  ShowCells();
}

void CCellTable::CloseFind() {
  widgets_->find_bar->hide();
  widgets_->not_found->hide();
  widgets_->model->marks_current = false;
  widgets_->table->setFocus();
  ShowCells();
}

void CCellTable::ShowRows() {
  if (!HasWidgets()) return;
  widgets_->model->Reset();
  ShowCells();
}

void CCellTable::ShowCells() {
  if (!HasWidgets()) return;
  widgets_->model->Changed();
  widgets_->footer_model->Changed();
  const cells::Position current = source_.Current();
  const QModelIndex index = widgets_->model->index(current.row, current.column);
  if (!index.isValid()) return;
  widgets_->table->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
  widgets_->table->scrollTo(index);
  widgets_->table->viewport()->update();
}

void CCellTable::SetAccessibleName(TextView name) {
  if (HasWidgets()) widgets_->table->setAccessibleName(ui::ToQt(name));
}

bool CCellTable::PreTranslateMessage(const ui::Key& key) {
  // The field keeps its editing keys.
  if (IsFinding()) {
    if (key == ui::Key{VK_ESCAPE}) {
      CloseFind();
      return true;
    }
    if (key == ui::Key{VK_F7}) Find(true);
    return key == ui::Key{VK_F7};
  }
  const bool typing =
      !key.ctrl && !key.alt &&
      (key.code == VK_SPACE || (key.code >= '0' && key.code <= '9') || (key.code >= 'A' && key.code <= 'Z'));
  if (typing || !HasWidgets()) return false;
  if (key == ui::Key{.code = 'V', .ctrl = true}) {
    const QString pasted = QGuiApplication::clipboard()->text().simplified();
    if (!pasted.isEmpty()) input_.OnText(ui::FromQt(pasted));
    return true;
  }
  return input_.OnKey(key) || CWnd::PreTranslateMessage(key);
}

void CCellTable::SetFocus() {
  if (HasWidgets()) widgets_->table->setFocus();
}
