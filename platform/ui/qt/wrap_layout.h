#pragma once

#include <QLayout>
#include <vector>

namespace ui {

// A row that goes on in the next line when its items do not fit, so that a strip of links or filters never
// makes its window wider than its longest item. Items keep their preferred widths and share the height of
// their line. A stretch takes the spare room of the line on which the item after it stands, so that what
// follows it keeps to the right, also when it has wrapped.
class WrapLayout : public QLayout {
 public:
  explicit WrapLayout(int spacing);
  ~WrapLayout() override;

  void AddStretch();

  void addItem(QLayoutItem* item) override;
  int count() const override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& rect) override;

 private:
  // Answers the height that the items take within `rect`, and places them there if asked.
  int Arrange(const QRect& rect, bool place) const;

  std::vector<QLayoutItem*> items_;
  int spacing_;
  // Of the lines at the latest width.
  int lines_height_ = 0;
};

}  // namespace ui
