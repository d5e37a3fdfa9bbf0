// CWnd: text, size, state and focus.

#include <QtWidgets>
#include <cmath>

#include "platform/base/text.h"
#include "platform/ui/qt/bridge.h"
#include "platform/ui/qt/widgets.h"
#include "platform/ui/qt/window_state.h"
#include "platform/ui/window.h"

namespace {

QFont FontOf(ui::Font kind) {
  QFont font = QApplication::font();
  switch (kind) {
    case ui::Font::kBold:
      font.setBold(true);
      break;
    case ui::Font::kLarge:
      font.setBold(true);
      font.setPointSizeF(font.pointSizeF() * 1.2);
      break;
    case ui::Font::kTitle:
      font.setPointSizeF(font.pointSizeF() * 1.6);
      break;
    case ui::Font::kFixed:
      font.setFamily(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
      break;
    case ui::Font::kNormal:
    case ui::Font::kMuted:
      break;
  }
  return font;
}

}  // namespace

CString CWnd::GetWindowText() const { return IsWindow() ? ui::FromQt(widget()->windowTitle()) : CString(); }

void CWnd::SetWindowText(TextView text) {
  if (IsWindow()) widget()->setWindowTitle(ui::ToQt(text));
}

CString CWnd::GetLabelText() const {
  if (!state_->label) return {};
  CString text = base::Trim(ui::PlainCaption(state_->label->GetWindowText()));
  if (text.ends_with(L':')) text.pop_back();
  return text;
}

void CWnd::SetFont(ui::Font font) {
  if (!IsWindow()) return;
  widget()->setFont(FontOf(font));
  if (font == ui::Font::kMuted) ui::SetTextColor(*widget(), ui::color::kMutedText);
}

ui::Size CWnd::GetSize() const {
  return IsWindow() ? ui::Size{widget()->width(), widget()->height()} : ui::Size{};
}

namespace {

double PixelRatio(const QWidget& widget) { return widget.screen()->devicePixelRatio(); }

}  // namespace

ui::Size CWnd::GetSizeInPixels() const {
  if (!IsWindow()) return {};
  const double ratio = PixelRatio(*widget());
  return {static_cast<int>(std::lround(widget()->width() * ratio)),
          static_cast<int>(std::lround(widget()->height() * ratio))};
}

void CWnd::SetSizeInPixels(ui::Size size) {
  if (!IsWindow()) return;
  const double ratio = PixelRatio(*widget());
  SetSize({static_cast<int>(std::lround(size.width / ratio)),
           static_cast<int>(std::lround(size.height / ratio))});
}

ui::Size CWnd::GetScreenShare() const {
  if (!IsWindow()) return {};
  const QSize screen = widget()->screen()->availableSize();
  const auto share = [](int part, int whole) {
    return whole > 0 ? static_cast<int>(std::lround(double(part) * kScreenShareUnits / whole)) : 0;
  };
  return {share(widget()->width(), screen.width()), share(widget()->height(), screen.height())};
}

void CWnd::SetScreenShare(ui::Size share) {
  if (!IsWindow()) return;
  const QSize screen = widget()->screen()->availableSize();
  const auto part = [](int share, int whole) {
    return static_cast<int>(std::lround(double(share) * whole / kScreenShareUnits));
  };
  SetSize({part(share.width, screen.width()), part(share.height, screen.height())});
}

void CWnd::SetSize(ui::Size size) {
  if (!IsWindow()) return;
  // Leaves room for the window manager's frame and title.
  const QSize room = widget()->screen()->availableSize() - QSize(16, 48);
  if (widget()->layout()) widget()->layout()->activate();
  QSize wanted = QSize(size.width, size.height).boundedTo(room).expandedTo(widget()->minimumSizeHint());
  if (widget()->layout()) wanted = QLayout::closestAcceptableSize(widget(), wanted);
  widget()->resize(wanted);
  // A shown window that has grown past the bottom of the screen moves up.
  const QRect frame = widget()->frameGeometry();
  const int excess = frame.bottom() - widget()->screen()->availableGeometry().bottom();
  if (widget()->isVisible() && excess > 0) widget()->move(frame.topLeft() - QPoint(0, excess));
}

void CWnd::ShowWindow(bool show) {
  if (IsWindow()) widget()->setVisible(show);
  if (state_->label) state_->label->ShowWindow(show);
}

bool CWnd::IsWindowVisible() const { return IsWindow() && widget()->isVisible(); }

void CWnd::EnableWindow(bool enable) {
  state_->enabled = enable;
  if (IsWindow()) ApplyState(enable, state_->read_only);
  if (state_->label) state_->label->EnableWindow(enable);
}

bool CWnd::IsWindowEnabled() const { return state_->enabled; }

void CWnd::SetReadOnly(bool read_only) {
  state_->read_only = read_only;
  if (IsWindow()) ApplyState(state_->enabled, read_only);
}

bool CWnd::IsReadOnly() const { return state_->read_only; }

void CWnd::ApplyState(bool enabled, bool /*read_only*/) { widget()->setEnabled(enabled); }

void CWnd::SetFocus() {
  if (!IsWindow()) return;
  QWidget* target = widget()->focusProxy() ? widget() : ui::FirstTabStop(*widget());
  // For this reason an edit selects its text, so that typing replaces it.
  if (target) target->setFocus(Qt::TabFocusReason);
}

bool CWnd::HasFocus() const {
  const QWidget* focus = IsWindow() ? widget()->window()->focusWidget() : nullptr;
  return focus && (focus == widget() || widget()->isAncestorOf(focus));
}

CWnd* CWnd::GetFocusedChild() const {
  if (!HasFocus()) return nullptr;
  CWnd* child = ui::WindowOf(widget()->window()->focusWidget());
  while (child && child->GetParent() != this) child = child->GetParent();
  return child;
}
