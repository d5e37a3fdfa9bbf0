#include "platform/ui/controls/tab_strip.h"

#include <QtWidgets>

#include "platform/ui/message_box.h"
#include "platform/ui/qt/bridge.h"
#include "platform/ui/qt/widgets.h"

namespace {

class Tabs : public QVBoxLayout {
 public:
  explicit Tabs(QWidget* box) : QVBoxLayout(box) {
    bar->setDrawBase(false);
    bar->setExpanding(false);
    auto* line = new QWidget;
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    line->setPalette(QPalette(ui::color::kLine));
    auto* strip = new QHBoxLayout;
    strip->setContentsMargins(7, 2, 7, 0);
    strip->addWidget(bar);
    setContentsMargins(1, 1, 1, 1);
    setSpacing(0);
    addLayout(strip);
    addWidget(line);
    addLayout(pages, 1);
  }

  QTabBar* const bar = new QTabBar;
  QVBoxLayout* const pages = new QVBoxLayout;
  QPointer<QWidget> shown;
  // The tab that the program has agreed to; the bar runs ahead of it while the user picks.
  int selected = CTabCtrl::kNone;
  bool changing = false;
};

Tabs& TabsOf(const CTabCtrl& strip) { return *static_cast<Tabs*>(strip.widget()->layout()); }

// Changes the bar without its being taken for the user's doing.
void Change(const CTabCtrl& strip, const std::function<void(QTabBar&)>& change) {
  if (!strip.IsWindow()) return;
  Tabs& tabs = TabsOf(strip);
  const QScopedValueRollback quiet(tabs.changing, true);
  change(*tabs.bar);
  // A bar that is not yet shown does not tell its layout that it needs another size.
  tabs.bar->updateGeometry();
  tabs.selected = tabs.bar->currentIndex();
}

}  // namespace

void CTabCtrl::Create() {
  ui::RequireWindows();
  Attach(ui::MakeBox(Qt::white, ui::color::kLine));
  auto* tabs = new Tabs(widget());
  QObject::connect(tabs->bar, &QTabBar::currentChanged, [this, tabs](int index) {
    if (tabs->changing) return;
    SelectTab(tabs->selected);
    ui::RunShowingErrors(nullptr, [&] { OnSelectTab(index); });
  });
}

void CTabCtrl::InsertTab(int index, TextView text) {
  Change(*this, [&](QTabBar& bar) { bar.insertTab(index, ui::ToQt(text)); });
}

void CTabCtrl::DeleteTab(int index) {
  Change(*this, [index](QTabBar& bar) { bar.removeTab(index); });
}

void CTabCtrl::SelectTab(int index) {
  Change(*this, [index](QTabBar& bar) { bar.setCurrentIndex(index); });
}

int CTabCtrl::GetTabCount() const { return IsWindow() ? TabsOf(*this).bar->count() : 0; }

CString CTabCtrl::GetTabText(int index) const {
  return IsWindow() ? ui::FromQt(TabsOf(*this).bar->tabText(index)) : CString();
}

int CTabCtrl::GetSelectedTab() const { return IsWindow() ? TabsOf(*this).selected : kNone; }

void CTabCtrl::ShowPage(CWnd* page) {
  if (!IsWindow()) return;
  Tabs& tabs = TabsOf(*this);
  QWidget* next = page ? page->widget() : nullptr;
  const QPointer<QWidget> old = std::exchange(tabs.shown, next);
  if (old == next) return;
  const bool had_focus = old && old->isAncestorOf(widget()->window()->focusWidget());
  if (had_focus) tabs.bar->setFocus();
  if (old) old->hide();
  if (!next) return;
  if (tabs.pages->indexOf(next) < 0) tabs.pages->addWidget(next);
  next->show();
  ui::RebuildTabOrder(*widget()->window());
  if (had_focus) page->SetFocus();
}
