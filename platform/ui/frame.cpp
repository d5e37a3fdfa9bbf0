#include "platform/ui/frame.h"

#include <QtWidgets>

#include "platform/ui/qt/bridge.h"
#include "platform/ui/qt/menus.h"
#include "platform/ui/qt/widgets.h"
#include "platform/ui/qt/window_state.h"

namespace {

class MainWindow : public QMainWindow {
 public:
  MainWindow() {
    setContextMenuPolicy(Qt::NoContextMenu);
    setCentralWidget(new QWidget);
    addToolBar(tools);
    tools->setMovable(false);
    tools->setIconSize({20, 20});
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tools->hide();
    statusBar()->setSizeGripEnabled(false);
    statusBar()->setContentsMargins(8, 0, 8, 0);
    statusBar()->addWidget(left_status, 1);
    statusBar()->addPermanentWidget(right_status);
    // A long text must not widen the window.
    left_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ui::SetTextColor(*statusBar(), ui::color::kMutedText);
  }

  QToolBar* const tools = new QToolBar;
  QLabel* const left_status = ui::MakePlainLabel({}, false);
  QLabel* const right_status = ui::MakePlainLabel({}, false);
};

// The commands of a tool's menu.
constexpr char kMenuCommands[] = "kalvero_menu_commands";

MainWindow& MainWindowOf(const CFrameWnd& frame) { return *static_cast<MainWindow*>(frame.widget()); }

CString TipOf(const ui::MenuItem& tool) {
  const std::size_t tab = tool.text.find(L'\t');
  const CString caption = ui::PlainCaption(tool.text);
  return tab == CString::npos ? caption : caption + L" (" + tool.text.substr(tab + 1) + L")";
}

void AddTool(QToolBar& bar, const ui::MenuItem& tool, CWnd& frame) {
  QAction* action = bar.addAction(ui::ToQt(tool.icon), ui::ToQt(ui::PlainCaption(tool.text)));
  action->setToolTip(ui::ToQt(TipOf(tool)));
  auto* button = static_cast<QToolButton*>(bar.widgetForAction(action));
  button->setFocusPolicy(Qt::NoFocus);
  if (tool.items.empty()) {
    action->setData(tool.id);
    QObject::connect(action, &QAction::triggered, [&frame, id = tool.id] { ui::PostCommand(frame, id); });
    return;
  }
  // Such a tool takes clicks while any of its commands would.
  QVariantList commands;
  for (const ui::MenuItem& item : tool.items) {
    if (!item.IsSeparator()) commands.append(item.id);
  }
  action->setProperty(kMenuCommands, commands);
  action->setData(tool.id);
  auto* menu = new QMenu(button);
  ui::BindMenu(*menu, tool.items, frame);
  button->setMenu(menu);
  button->setPopupMode(QToolButton::InstantPopup);
}

}  // namespace

void CFrameWnd::Create(TextView title, const ui::Item& layout, ui::Size size) {
  ui::RequireWindows();
  auto* window = new MainWindow;
  Attach(window);
  ui::BuildLayout(*this, *window->centralWidget(), layout);
  ui::Watch(*window, [this](QEvent& event) {
    if (event.type() != QEvent::Close) return false;
    event.ignore();
    Post([this] { Close(); });
    return true;
  });
  ui::KeepOnScreenWhilePlaced(*window);
  SetWindowText(title);
  SetSize(size);
}

void CFrameWnd::Run() {
  if (!IsWindow()) return;
  QEventLoop loop;
  QObject::connect(widget(), &QObject::destroyed, &loop, &QEventLoop::quit);
  ShowWindow(true);
  if (IsWindow()) loop.exec();
}

void CFrameWnd::Close() {
  if (OnClose()) DestroyWindow();
}

void CFrameWnd::SetMenu(const ui::Menu& menu) {
  if (IsWindow()) ui::FillMenuBar(*MainWindowOf(*this).menuBar(), menu, *this);
}

void CFrameWnd::SetToolBar(const ui::Menu& tools) {
  if (!IsWindow()) return;
  QToolBar& bar = *MainWindowOf(*this).tools;
  qDeleteAll(bar.actions());
  for (const ui::MenuItem& tool : tools) {
    tool.IsSeparator() ? static_cast<void>(bar.addSeparator()) : AddTool(bar, tool, *this);
  }
  bar.setVisible(!tools.empty());
  OnUpdateCommandStates();
}

void CFrameWnd::SetStatusText(TextView left, TextView right) {
  if (!IsWindow()) return;
  MainWindowOf(*this).left_status->setText(ui::ToQt(left));
  MainWindowOf(*this).right_status->setText(ui::ToQt(right));
}

void CFrameWnd::OnUpdateCommandStates() {
  CWnd::OnUpdateCommandStates();
  for (QAction* action : MainWindowOf(*this).tools->actions()) {
    if (const QVariantList commands = action->property(kMenuCommands).toList(); !commands.isEmpty()) {
      action->setEnabled(
          std::ranges::any_of(commands, [&](const QVariant& id) { return IsCommandUsable(id.toUInt()); }));
      continue;
    }
    if (!action->data().isValid()) continue;
    CCmdUI state(action->data().toUInt());
    state.DoUpdate(*this);
    action->setEnabled(state.usable());
    action->setCheckable(state.checked().has_value());
    action->setChecked(state.checked().value_or(false));
  }
}
