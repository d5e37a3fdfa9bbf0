#include "platform/ui/waiting/interruptible_work.h"

#include <QtWidgets>

#include "platform/ui/application.h"
#include "platform/ui/modal_seam.h"
#include "platform/ui/qt/bridge.h"
#include "platform/ui/qt/widgets.h"

namespace ui {
namespace {

using namespace std::chrono_literals;

constexpr auto kPatience = 3s;
constexpr auto kTakeInputEvery = 50ms;

// The work that began first and has not ended; the later ones are part of it.
InterruptibleWork* outermost = nullptr;

}  // namespace

// The window: modal, so that the rest of the program waits, and with the one button.
class InterruptibleWork::View {
 public:
  explicit View(TextView text) {
    auto* dialog =
        new QDialog(OwnerWindow(nullptr), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog->setWindowTitle(QStringLiteral("Proszę czekać"));
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setMinimumWidth(440);
    // Only the button stops the work; Esc and the close box would seem to, and not do it.
    Watch(*dialog, [](QEvent& event) {
      const bool ignored =
          event.type() == QEvent::Close ||
          (event.type() == QEvent::KeyPress && static_cast<QKeyEvent&>(event).key() == Qt::Key_Escape);
      if (ignored) event.ignore();
      return ignored;
    });

    QLabel* title = MakePlainLabel(QStringLiteral("Trwa długa operacja"), false);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* bar = new QProgressBar;
    bar->setTextVisible(false);
    bar->setFixedHeight(8);
    bar->setMaximum(0);
    auto* button = new QPushButton(QStringLiteral("Przerwij"));
    button->setDefault(true);
    QObject::connect(button, &QPushButton::clicked, [this] { stop_requested_ = true; });

    auto* grid = new QGridLayout(dialog);
    grid->setContentsMargins(22, 20, 22, 20);
    grid->setSpacing(12);
    grid->addWidget(title, 0, 0, 1, 2);
    grid->addWidget(MakePlainLabel(ToQt(text), true), 1, 0, 1, 2);
    grid->addWidget(bar, 2, 0, 1, 2);
    grid->addWidget(button, 3, 1, Qt::AlignRight);
    window_.Attach(dialog);
    dialog->show();
    button->setFocus();
  }

  // Paints the windows and lets the user reach this one; timers and posted actions wait for the work.
  bool AskUser() {
    if (since_input_.isValid() && !since_input_.hasExpired(kTakeInputEvery.count())) return stop_requested_;
    TakeInputOfModalWindow();
    since_input_.start();
    if (const auto& seam = TheModalSeam().run_interruptible) seam(window_);
    return stop_requested_;
  }

 private:
  CWnd window_;
  QElapsedTimer since_input_;
  bool stop_requested_ = false;
};

InterruptibleWork::InterruptibleWork(TextView text) : text_(text) {
  if (!outermost) outermost = this;
}

InterruptibleWork::~InterruptibleWork() {
  if (outermost == this) outermost = nullptr;
}

bool InterruptibleWork::StopRequested() { return outermost && outermost->AskUser(); }

bool InterruptibleWork::AskUser() {
  if (!view_) {
    // A seam stands in for the user, who has waited long enough.
    const bool waited =
        TheModalSeam().run_interruptible || std::chrono::steady_clock::now() - start_ >= kPatience;
    if (!waited || !HasWindows()) return false;
    view_ = std::make_unique<View>(text_);
  }
  return view_->AskUser();
}

}  // namespace ui
