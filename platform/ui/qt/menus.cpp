#include "platform/ui/qt/menus.h"

#include <QtWidgets>

#include "platform/ui/message_box.h"
#include "platform/ui/modal_seam.h"
#include "platform/ui/qt/bridge.h"
#include "platform/ui/qt/widgets.h"

namespace ui {
namespace {

void Fill(QMenu& popup, const Menu& menu) {
  for (const MenuItem& item : menu) {
    if (item.IsSeparator()) {
      popup.addSeparator();
      continue;
    }
    QAction* action = nullptr;
    if (item.items.empty()) {
      action = popup.addAction(ToQt(item.text));
      action->setData(item.id);
    } else {
      QMenu* submenu = popup.addMenu(ToQt(item.text));
      Fill(*submenu, item.items);
      action = submenu->menuAction();
    }
    if (!item.checked) action->setIcon(ToQt(item.icon));
    action->setCheckable(item.checked);
    action->setChecked(item.checked);
    action->setEnabled(item.enabled);
    if (item.is_default) popup.setDefaultAction(action);
  }
}

}  // namespace

ModalSeam& TheModalSeam() {
  static ModalSeam seam;
  return seam;
}

void PostCommand(CWnd& window, UINT id) {
  window.Post([&window, id] { window.SendCommand(id); });
}

void BindMenu(QMenu& popup, const Menu& menu, CWnd& window) {
  QObject::connect(&popup, &QMenu::aboutToShow, [&popup, menu, &window] {
    popup.clear();
    qDeleteAll(popup.findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
    RunShowingErrors(&window, [&] { Fill(popup, UpdateMenu(menu, window)); });
  });
  QObject::connect(&popup, &QMenu::triggered,
                   [&window](const QAction* action) { PostCommand(window, action->data().toUInt()); });
}

void FillMenuBar(QMenuBar& bar, const Menu& menu, CWnd& window) {
  bar.clear();
  qDeleteAll(bar.findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
  for (const MenuItem& item : menu) {
    if (!item.items.empty()) {
      BindMenu(*bar.addMenu(ToQt(item.text)), item.items, window);
    } else if (item.id != 0) {
      bar.addAction(ToQt(item.text), [&window, id = item.id] { PostCommand(window, id); })->setData(item.id);
    }
  }
}

}  // namespace ui

UINT CWnd::TrackPopupMenu(const ui::Menu& menu, std::optional<ui::Point> position) {
  if (!IsWindow() || menu.empty()) return 0;
  // A button's menu drops down below it; that of any other window opens in its corner.
  const QPoint corner(0, qobject_cast<QAbstractButton*>(widget()) ? widget()->height() : 0);
  const QPoint at = position ? QPoint(position->x, position->y) : widget()->mapToGlobal(corner);
  if (const auto run_menu = ui::TheModalSeam().run_menu) return run_menu(menu, {at.x(), at.y()});

  const ui::ArrowCursor arrow;
  const QPointer<QMenu> popup = new QMenu(widget());
  ui::Fill(*popup, menu);
  const QAction* chosen = popup->exec(at);
  const UINT id = popup && chosen ? chosen->data().toUInt() : 0;
  delete popup;
  return id;
}

void CWnd::RunPopupMenu(const ui::Menu& menu, CCmdTarget& target, std::optional<ui::Point> position) {
  if (const UINT id = TrackPopupMenu(ui::UpdateMenu(menu, target), position)) target.SendCommand(id);
}
