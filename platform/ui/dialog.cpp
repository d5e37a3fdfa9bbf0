#include "platform/ui/dialog.h"

#include <QtWidgets>

#include "platform/base/scope_exit.h"
#include "platform/ui/application.h"
#include "platform/ui/controls/buttons.h"
#include "platform/ui/modal_seam.h"
#include "platform/ui/qt/bridge.h"
#include "platform/ui/qt/menus.h"
#include "platform/ui/qt/widgets.h"
#include "platform/ui/qt/window_state.h"

namespace {

constexpr int kLeastWidth = 380;

// Leaves closing to its CDialog.
class Popup : public QDialog {
 public:
  // Esc and the close box come here.
  void reject() override {
    if (auto* dialog = dynamic_cast<CDialog*>(ui::WindowOf(this))) {
      ui::RunShowingErrors(dialog, [dialog] {
        if (dialog->CanCloseUnasked()) dialog->OnCmdMsg(IDCANCEL, nullptr);
      });
    }
  }
};

std::vector<ui::Item> WithHelp(std::vector<ui::Item> buttons) {
  if (ui::IsHelpAvailable()) buttons.push_back(ui::Button(ID_HELP, L"Pomoc"));
  return buttons;
}

}  // namespace

std::vector<ui::Item> ui::OkCancelButtons() {
  return WithHelp({Button(IDOK, L"OK"), Button(IDCANCEL, L"Anuluj")});
}

std::vector<ui::Item> ui::CloseButtons() { return WithHelp({Button(IDCANCEL, L"Zamknij")}); }

std::vector<ui::Item> ui::EditButtons(bool read_only) {
  return read_only ? CloseButtons() : OkCancelButtons();
}

CDialog::CDialog(UINT template_id, CWnd* owner) : template_id_(template_id), owner_(owner) {
  OnCommand(IDOK, [this] { OnOK(); });
  OnCommand(IDCANCEL, [this] { OnCancel(); });
  OnCommand(ID_HELP, [this] { OnHelp(); });
}

int CDialog::DoModal() {
  ui::RequireWindows();
  const base::ScopeExit destroy([this] { DestroyWindow(); });
  if (!ui::RunShowingErrors(owner_, [this] { CreatePopup(); })) return IDCANCEL;
  return RunModalLoop(owner_);
}

void CDialog::CreatePopup() {
  ui::RequireWindows();
  Attach(new Popup);
  popup_ = true;
  result_.reset();
  const ui::DialogTemplate source = Template();
  SetWindowText(source.caption);
  Initialize(source);
  if (!widget()->testAttribute(Qt::WA_Resized)) {
    const int width = std::max({source.size.width, widget()->sizeHint().width(), kLeastWidth});
    const int height =
        widget()->hasHeightForWidth() ? widget()->heightForWidth(width) : widget()->sizeHint().height();
    SetSize({width, std::max(source.size.height, height)});
  }
  if (widget()->focusWidget()) return;
  SetFocus();
  // With nothing to fill in, Enter should close the dialog, not press whichever button comes first.
  CWnd* closing = GetDlgItem(IDOK) ? GetDlgItem(IDOK) : GetDlgItem(IDCANCEL);
  if (closing && IsReadOnly() && dynamic_cast<CButton*>(GetFocusedChild())) closing->SetFocus();
}

void CDialog::Create(CWnd& parent) {
  com::Require(parent.IsWindow(), E_INVALIDARG);
  Attach(new QWidget(parent.widget()));
  widget()->hide();
  popup_ = false;
  SetDlgCtrlID(template_id_);
  Initialize(Template());
}

void CDialog::Initialize(const ui::DialogTemplate& source) {
  base::ScopeExit half_made([this] { DestroyWindow(); });
  ui::BuildLayout(*this, *widget(), Compose(source));
  if (auto* ok = dynamic_cast<CButton*>(GetDlgItem(IDOK))) ok->SetDefault();
  OnInitDialog();
  half_made.Dismiss();
}

ui::Item CDialog::Compose(const ui::DialogTemplate& source) const {
  const bool fills = source.body.kind == ui::Item::Kind::kCard || source.body.grow > 0;
  std::vector<ui::Item> parts = {fills ? source.body.Grow() : ui::Column({source.body}).Grow()};
  if (!source.buttons.empty()) {
    std::vector<ui::Item> buttons = source.buttons;
    const bool placed = std::ranges::any_of(buttons, [](const ui::Item& item) { return item.grow > 0; });
    if (!placed) buttons.insert(buttons.begin(), ui::Stretch());
    parts.push_back(ui::Row(std::move(buttons)));
  }
  return ui::Column(std::move(parts)).Spacing(14).Margins(source.margins.width, source.margins.height);
}

int CDialog::RunModalLoop(CWnd* owner) {
  com::Require(IsWindow() && popup_ && !loop_, E_UNEXPECTED);
  if (result_) return *std::exchange(result_, std::nullopt);

  // A child of its owner only while it runs, so that either may outlive the other.
  const QPointer<QWidget> popup = widget();
  const QPointer<QWidget> focus = popup->focusWidget();
  popup->setParent(ui::OwnerWindow(owner ? owner->widget() : nullptr), popup->windowFlags());
  popup->setWindowModality(Qt::ApplicationModal);
  QEventLoop loop;
  QObject::connect(popup, &QObject::destroyed, &loop, &QEventLoop::quit);
  loop_ = &loop;
  const base::ScopeExit leave([&] {
    if (popup) popup->hide();
    if (popup) popup->setParent(nullptr, popup->windowFlags());
    loop_ = nullptr;
    result_.reset();
  });

  const ui::ArrowCursor arrow;
  if (focus) focus->setFocus(Qt::TabFocusReason);
  popup->show();
  if (popup && !result_) {
    const auto run_dialog = ui::TheModalSeam().run_dialog;
    run_dialog ? run_dialog(*this) : static_cast<void>(loop.exec(QEventLoop::DialogExec));
  }
  return result_.value_or(IDCANCEL);
}

void CDialog::EndDialog(int result) {
  if (!popup_) return;
  result_ = result;
  if (!loop_) return;
  loop_->quit();
  // Inside OnShowWindow the widget is still being shown; RunModalLoop hides it then.
  if (IsWindow() && widget()->testAttribute(Qt::WA_Mapped)) widget()->hide();
}

void CDialog::SetMenu(const ui::Menu& menu) {
  if (!IsWindow()) return;
  QLayout* layout = widget()->layout();
  if (!layout->menuBar()) layout->setMenuBar(new QMenuBar(widget()));
  ui::FillMenuBar(*static_cast<QMenuBar*>(layout->menuBar()), menu, *this);
}

bool CDialog::PreTranslateMessage(const ui::Key& key) {
  if (CWnd::PreTranslateMessage(key)) return true;
  return key == ui::Key{VK_F1} && !help_topic_.empty() && SendCommand(ID_HELP);
}

void CDialog::OnOK() { popup_ ? EndDialog(IDOK) : PassToParent(IDOK); }

void CDialog::OnCancel() { popup_ ? EndDialog(IDCANCEL) : PassToParent(IDCANCEL); }

void CDialog::OnHelp() {
  popup_ || !help_topic_.empty() ? ui::ShowHelp(this, help_topic_) : PassToParent(ID_HELP);
}

// Only to a dialog: a view routes unknown commands to its panes, and would send this one back.
void CDialog::PassToParent(UINT command) {
  if (auto* parent = dynamic_cast<CDialog*>(GetParent())) parent->CCmdTarget::OnCmdMsg(command, nullptr);
}
