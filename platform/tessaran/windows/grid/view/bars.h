#pragma once

#include <QFrame>

#include "platform/tessaran/windows/grid/base_cnt.h"

class QLabel;
class QLineEdit;
class QToolButton;

// The strips above and below a table.
namespace grid {

// Finds rows as the user types. The arrow keys still move through the table.
class SearchBar : public QFrame {
 public:
  SearchBar(CBaseCnt& container, QWidget& table);

  // Begins a search with the first character typed.
  void Start(const QString& text);
  // Opens with the last text or, when the user is in the field already, goes to the next match.
  void OpenOrContinue();
  // From now on it stays open, and Enter runs the default command.
  void Pin(const QString& text);
  bool IsPinned() const { return pinned_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Open();
  void Run(Search search);
  // What the bar does for a key of its field; nothing for one that is not its own.
  std::function<void()> ActionFor(QKeyEvent& key);

  CBaseCnt& container_;
  QWidget& table_;
  QLineEdit* field_;
  QLabel* not_found_;
  QToolButton* close_;
  bool pinned_ = false;
};

// Says that a custom filter hides rows, and which.
class FilterBar : public QFrame {
 public:
  explicit FilterBar(CBaseCnt& container);

  void ShowState();

 private:
  CBaseCnt& container_;
  QLabel* text_;
};

}  // namespace grid
