#include "platform/ui/application.h"

#include <QtWidgets>
#include <clocale>

#include "platform/ui/message_box.h"
#include "platform/ui/qt/bridge.h"
#include "platform/ui/qt/message_dialog.h"
#include "platform/ui/qt/missing_texts.h"
#include "platform/ui/qt/theme.h"
#include "platform/ui/qt/widgets.h"
#include "platform/ui/qt/window_state.h"

namespace ui {
namespace {

bool command_states_invalid = false;

std::function<void(HWND, const CString&)>& HelpHandler() {
  static std::function<void(HWND, const CString&)> handler;
  return handler;
}

// A set DISPLAY proves nothing: the server may be gone or may refuse us.
bool CanConnectToX() {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) return false;
  QLibrary xcb("xcb", 1);
  const auto connect = reinterpret_cast<void* (*)(const char*, int*)>(xcb.resolve("xcb_connect"));
  const auto has_error = reinterpret_cast<int (*)(void*)>(xcb.resolve("xcb_connection_has_error"));
  const auto disconnect = reinterpret_cast<void (*)(void*)>(xcb.resolve("xcb_disconnect"));
  if (!connect || !has_error || !disconnect) return false;
  void* connection = connect(nullptr, nullptr);
  const bool connected = has_error(connection) == 0;
  disconnect(connection);
  return connected;
}

bool CanConnectToWayland() {
  const QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
  const QDir plugins(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms");
  return !display.isEmpty() && QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).exists(display) &&
         !plugins.entryList({"*wayland*"}).isEmpty();
}

bool WantsKey(QWidget& widget, const QKeyEvent& press, const Key& key) {
  const bool uses_enter = qobject_cast<QLineEdit*>(&widget) || qobject_cast<QPlainTextEdit*>(&widget) ||
                          qobject_cast<QAbstractButton*>(&widget);
  if (uses_enter && key == Key{VK_RETURN}) return true;
  QKeyEvent question(QEvent::ShortcutOverride, press.key(), press.modifiers(), press.text());
  question.ignore();
  QCoreApplication::sendEvent(&widget, &question);
  return question.isAccepted();
}

bool PreTranslate(QWidget& widget, const QKeyEvent& press) {
  const Key key = FromQt(press.keyCombination());
  // A drop-down closes on Enter before the press arrives. Asked about that key, it would choose its row
  // again.
  if (!widget.isVisible()) return false;
  if (key.code == 0 || QApplication::activePopupWidget() || WantsKey(widget, press, key)) return false;
  bool handled = true;
  RunShowingErrors(nullptr, [&] {
    CWnd* window = WindowOf(&widget);
    while (window && !window->PreTranslateMessage(key)) window = window->GetParent();
    handled = window != nullptr;
  });
  return handled;
}

class Toolkit : public QApplication {
 public:
  using QApplication::QApplication;

  // Unlike an event filter, this sees a key once, not again at each parent that it travels to.
  bool notify(QObject* receiver, QEvent* event) override {
    const QEvent::Type type = event->type();
    const bool is_input = type == QEvent::KeyPress || type == QEvent::MouseButtonRelease ||
                          type == QEvent::FocusIn || type == QEvent::WindowActivate;
    const bool pre_translated =
        type == QEvent::KeyPress && receiver->isWidgetType() &&
        PreTranslate(*static_cast<QWidget*>(receiver), *static_cast<QKeyEvent*>(event));
    const bool handled = pre_translated || QApplication::notify(receiver, event);
    if (is_input) InvalidateCommandStates();
    return handled;
  }
};

}  // namespace

struct Application::Impl {
  int argc = 1;
  char program[8] = "kalvero";
  char* argv[2] = {program, nullptr};
  Toolkit toolkit{argc, argv};
  QTranslator translator;
  MissingTexts missing_texts;
  MessageHandler messages{RunMessageDialog};
};

Application::Application(TextView name) {
  // The toolkit adopts the environment's locale, which would change how the C library writes numbers.
  const std::string numeric_locale = std::setlocale(LC_NUMERIC, nullptr);
  impl_ = std::make_unique<Impl>();
  std::setlocale(LC_NUMERIC, numeric_locale.c_str());

  QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
  if (impl_->translator.load(QLocale(), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&impl_->translator);
    QApplication::installTranslator(&impl_->missing_texts);
  }
  QApplication::setApplicationName(ToQt(name));
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setWindowIcon(ToQt(Icon::kApplication));
  InstallTheme();
}

Application::~Application() {
  QToolTip::hideText();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  impl_.reset();
  command_states_invalid = false;
  HelpHandler() = nullptr;
}

bool IsDisplayAvailable() {
  const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
  if (platform == "xcb") return CanConnectToX();
  if (platform == "wayland") return CanConnectToWayland();
  const bool needs_server = platform.isEmpty() || platform.contains("xcb") || platform.contains("wayland");
  return !needs_server || CanConnectToX() || CanConnectToWayland();
}

bool HasWindows() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

void InvalidateCommandStates() {
  if (command_states_invalid || !HasWindows()) return;
  command_states_invalid = true;
  QTimer::singleShot(0, qApp, [] {
    if (!IsOnlyPainting()) UpdateVisibleWindows();
    command_states_invalid = false;
  });
}

void SetHelpHandler(std::function<void(HWND, const CString&)> handler) { HelpHandler() = std::move(handler); }

bool IsHelpAvailable() { return HelpHandler() != nullptr; }

void ShowHelp(HWND owner, const CString& topic) {
  if (IsHelpAvailable()) HelpHandler()(owner, topic);
}

}  // namespace ui
