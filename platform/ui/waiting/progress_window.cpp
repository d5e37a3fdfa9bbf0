#include "platform/ui/waiting/progress_window.h"

#include <QtWidgets>

#include "platform/ui/application.h"
#include "platform/ui/qt/bridge.h"
#include "platform/ui/qt/widgets.h"

namespace ui {

class ProgressWindow::View {
 public:
  View() { since_start_.start(); }
  ~View() { delete dialog_; }

  // Brings the window up to date, unless that was done a moment ago or the work is still young.
  void Tick() {
    constexpr int kAppearAfterMs = 400;
    constexpr int kRepaintEveryMs = 50;
    if (dialog_ ? since_paint_.hasExpired(kRepaintEveryMs) : since_start_.hasExpired(kAppearAfterMs)) Paint();
  }

  void Paint() {
    if (!HasWindows()) return;
    if (!dialog_) Build();
    const bool counts = upper > lower;
    const qint64 total = qint64{upper} - lower;
    const qint64 done = counts ? std::clamp<qint64>(qint64{position} - lower, 0, total) : 0;
    title_label_->setText(title.isEmpty() ? QStringLiteral("Proszę czekać") : title);
    stage_label_->setText(stage);
    count_label_->setText(counts ? QLocale().toString(done) + " z " + QLocale().toString(total) : QString());
    bar_->setMaximum(counts ? kBarSteps : 0);
    bar_->setValue(counts ? static_cast<int>(done * kBarSteps / total) : 0);
    // Before the window is first laid out, the bar has no width yet.
    const int room = std::max(bar_->width(), dialog_->minimumWidth() - kMargin * 2);
    message_label_->setText(message_label_->fontMetrics().elidedText(message, Qt::ElideMiddle, room));
    message_label_->setVisible(!message.isEmpty());
    dialog_->show();
    PaintWindows();
    since_paint_.start();
  }

  // The window manager shows a window in its own time, and what is painted before that is lost.
  void PaintUntilSeen() {
    constexpr int kPatienceMs = 500;
    const QDeadlineTimer deadline(kPatienceMs);
    do {
      Paint();
    } while (dialog_ && !dialog_->windowHandle()->isExposed() && !deadline.hasExpired());
    Paint();
  }

  QString title;
  QString stage;
  QString message;
  LONG lower = 0;
  LONG upper = 0;
  LONG position = 0;

 private:
  static constexpr int kBarSteps = 1000;
  static constexpr int kMargin = 22;

  void Build() {
    // Neither modal nor focused: input waits anyway, and the focus would be lost when the dialog that started
    // the work closes right after it.
    dialog_ = new QDialog(OwnerWindow(nullptr), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                    Qt::WindowDoesNotAcceptFocus);
    dialog_->setAttribute(Qt::WA_ShowWithoutActivating);
    dialog_->setMinimumWidth(440);
    // The work cannot be stopped.
    Watch(*dialog_, [](QEvent& event) {
      const bool stops = event.type() == QEvent::Close || event.type() == QEvent::KeyPress;
      if (stops) event.ignore();
      return stops;
    });

    title_label_ = MakePlainLabel({}, false);
    QFont bold = title_label_->font();
    bold.setBold(true);
    title_label_->setFont(bold);
    stage_label_ = MakePlainLabel({}, false);
    count_label_ = MakePlainLabel({}, false);
    SetTextColor(*count_label_, color::kMutedText);
    bar_ = new QProgressBar;
    bar_->setTextVisible(false);
    bar_->setFixedHeight(8);
    message_label_ = MakePlainLabel({}, false);
    message_label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    SetTextColor(*message_label_, color::kMutedText);

    auto* grid = new QGridLayout(dialog_);
    grid->setContentsMargins(kMargin, 20, kMargin, 24);
    grid->setSpacing(12);
    grid->addWidget(title_label_, 0, 0, 1, 2);
    grid->addWidget(stage_label_, 1, 0);
    grid->addWidget(count_label_, 1, 1, Qt::AlignRight);
    grid->addWidget(bar_, 2, 0, 1, 2);
    grid->addWidget(message_label_, 3, 0, 1, 2);
  }

  QElapsedTimer since_start_;
  QElapsedTimer since_paint_;
  QPointer<QDialog> dialog_;
  QLabel* title_label_ = nullptr;
  QLabel* stage_label_ = nullptr;
  QLabel* count_label_ = nullptr;
  QProgressBar* bar_ = nullptr;
  QLabel* message_label_ = nullptr;
};

ProgressWindow::ProgressWindow() : view_(std::make_unique<View>()) {}
ProgressWindow::~ProgressWindow() = default;

void ProgressWindow::SetTitle(TextView title) {
  view_->title = ToQt(title);
  view_->Tick();
}

void ProgressWindow::BeginStage(TextView text, LONG lower, LONG upper) {
  view_->stage = ToQt(text);
  view_->lower = lower;
  view_->upper = upper;
  SetPosition(lower);
}

void ProgressWindow::SetPosition(LONG position) {
  view_->position = position;
  view_->Tick();
}

void ProgressWindow::EndStage() { SetPosition(view_->upper); }

void ProgressWindow::SetMessage(TextView text) {
  view_->message = ToQt(text);
  view_->Tick();
}

void ProgressWindow::Show() { view_->PaintUntilSeen(); }

}  // namespace ui
