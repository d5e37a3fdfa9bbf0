#include "platform/ui/qt/wrap_layout.h"

#include <QWidget>
#include <algorithm>

namespace ui {
namespace {

bool IsStretch(QLayoutItem* item) { return item->spacerItem() != nullptr; }

QSize Wanted(QLayoutItem* item) { return item->sizeHint().expandedTo(item->minimumSize()); }

}  // namespace

WrapLayout::WrapLayout(int spacing) : spacing_(spacing) {}

WrapLayout::~WrapLayout() {
  for (QLayoutItem* item : items_) delete item;
}

void WrapLayout::AddStretch() {
  addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

void WrapLayout::addItem(QLayoutItem* item) {
  items_.push_back(item);
  invalidate();
}

int WrapLayout::count() const { return static_cast<int>(items_.size()); }

QLayoutItem* WrapLayout::itemAt(int index) const {
  return index >= 0 && index < count() ? items_[static_cast<std::size_t>(index)] : nullptr;
}

QLayoutItem* WrapLayout::takeAt(int index) {
  if (index < 0 || index >= count()) return nullptr;
  QLayoutItem* item = items_[static_cast<std::size_t>(index)];
  items_.erase(items_.begin() + index);
  invalidate();
  return item;
}

int WrapLayout::heightForWidth(int width) const { return Arrange(QRect(0, 0, width, 0), false); }

// As narrow as the widest item, and as high as the lines that the width it has takes: so the window keeps
// room for them. Before it has a width, one line.
QSize WrapLayout::minimumSize() const {
  QSize least;
  for (QLayoutItem* item : items_) {
    if (!item->isEmpty()) least = least.expandedTo(Wanted(item));
  }
  least = least.grownBy(contentsMargins());
  if (lines_height_ > 0) least.setHeight(std::max(least.height(), lines_height_));
  return least;
}

QSize WrapLayout::sizeHint() const {
  int width = 0;
  for (QLayoutItem* item : items_) {
    if (!item->isEmpty()) width += (width > 0 ? spacing_ : 0) + Wanted(item).width();
  }
  const QMargins margins = contentsMargins();
  width += margins.left() + margins.right();
  return {width, heightForWidth(width)};
}

void WrapLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  const int height = Arrange(rect, true);
  if (height == std::exchange(lines_height_, height)) return;
  // The window around asks again how high it must be.
  if (QLayout* top = parentWidget() ? parentWidget()->layout() : nullptr) top->invalidate();
  if (parentWidget()) parentWidget()->updateGeometry();
}

int WrapLayout::Arrange(const QRect& rect, bool place) const {
  const QRect area = rect.marginsRemoved(contentsMargins());
  struct Line {
    std::vector<QLayoutItem*> items;
    // For each item, how many stretches stand before it.
    std::vector<int> stretches;
    int width = 0;
    int height = 0;
  };
  std::vector<Line> lines(1);
  int stretches = 0;
  for (QLayoutItem* item : items_) {
    if (IsStretch(item)) {
      ++stretches;
      continue;
    }
    if (item->isEmpty()) continue;
    const QSize wanted = Wanted(item);
    if (!lines.back().items.empty() && lines.back().width + spacing_ + wanted.width() > area.width())
      lines.emplace_back();
    Line& line = lines.back();
    line.width += (line.items.empty() ? 0 : spacing_) + wanted.width();
    line.height = std::max(line.height, wanted.height());
    line.items.push_back(item);
    line.stretches.push_back(std::exchange(stretches, 0));
  }

  int top = area.top();
  for (const Line& line : lines) {
    if (line.items.empty()) continue;
    if (top > area.top()) top += spacing_;
    if (place) {
      int stretch_count = 0;
      for (const int count : line.stretches) stretch_count += count;
      const int spare = std::max(0, area.width() - line.width);
      int left = area.left();
      int given = 0;
      int seen = 0;
      for (std::size_t index = 0; index < line.items.size(); ++index) {
        if (index > 0) left += spacing_;
        if (stretch_count > 0 && line.stretches[index] > 0) {
          seen += line.stretches[index];
          const int share = spare * seen / stretch_count - given;
          left += share;
          given += share;
        }
        const int width = std::min(Wanted(line.items[index]).width(), area.width());
        line.items[index]->setGeometry(QRect(left, top, width, line.height));
        left += width;
      }
    }
    top += line.height;
  }
  return top - area.top() + contentsMargins().top() + contentsMargins().bottom();
}

}  // namespace ui
