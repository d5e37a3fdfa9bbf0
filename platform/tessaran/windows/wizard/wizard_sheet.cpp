#include "platform/tessaran/windows/wizard/wizard_sheet.h"

#include <QtWidgets>

#include "platform/ui/application.h"
#include "platform/ui/controls/buttons.h"
#include "platform/ui/qt/bridge.h"
#include "platform/ui/qt/widgets.h"

namespace {

constexpr int kStripWidth = 150;

// Where the pages stand, one at a time.
class PageStack : public CWnd {
 public:
  PageStack() { Attach(new QStackedWidget); }

  // The page's window becomes the one shown. The focus goes to its first input, or else to `button`, so that
  // Enter does not press a link of the page.
  void Show(CWnd& page, CWnd& button) {
    auto& stack = *static_cast<QStackedWidget*>(widget());
    if (stack.indexOf(page.widget()) < 0) stack.addWidget(page.widget());
    stack.setCurrentWidget(page.widget());
    page.widget()->show();
    ui::RebuildTabOrder(*widget()->window());
    QWidget* first = ui::FirstTabStop(*page.widget());
    const auto* pressed = qobject_cast<QAbstractButton*>(first);
    if (first && !(pressed && !pressed->isCheckable())) {
      first->setFocus(Qt::TabFocusReason);
    } else if (button.IsWindowVisible() && button.IsWindowEnabled()) {
      button.SetFocus();
    }
  }

  bool PassesChildrenToParent() const override { return true; }
};

// The picture on the left of every page: a band of the program's colour that follows the sheet's height.
class Strip : public QWidget {
 public:
  Strip() { setFixedWidth(kStripWidth); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QLinearGradient band(0, 0, width() * 0.6, height());
    band.setColorAt(0, ui::color::kAccent.lighter(115));
    band.setColorAt(1, ui::color::kAccent.darker(160));
    painter.fillRect(rect(), band);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int ring = 0; ring < 3; ++ring) {
      painter.setBrush(QColor(255, 255, 255, 18 + 8 * ring));
      const double radius = width() * (1.1 - 0.3 * ring);
      painter.drawEllipse(QPointF(width() * 0.15, height() * 0.85), radius, radius);
    }
  }
};

class StripWindow : public CWnd {
 public:
  StripWindow() { Attach(new Strip); }
};

PageStack& StackOf(const CWizardSheet& sheet) { return sheet.Get<PageStack>(kIdWizardPages); }

}  // namespace

CWizardSheet::CWizardSheet(UINT template_id, TextView caption, CWnd* owner)
    : CFlgDialog(template_id, owner), caption_(caption) {
  SetAsksBeforeDiscarding(false);
  OnCommand(kIdWizardNext, [this] { Next(); });
  OnCommand(kIdWizardBack, [this] { Back(); });
  OnCommand(kIdWizardFinish, [this] { Finish(); });
}

CWizardSheet::~CWizardSheet() { DestroyWindow(); }

void CWizardSheet::AddPage(CWizardPage& page) {
  com::Require(!IsWindow(), E_UNEXPECTED);
  page.sheet_ = this;
  pages_.push_back(&page);
}

CWizardPage* CWizardSheet::GetActivePage() const { return active_ < 0 ? nullptr : pages_[active_]; }

int CWizardSheet::GetPageIndex(const CWizardPage& page) const {
  const auto found = std::ranges::find(pages_, &page);
  return found == pages_.end() ? -1 : static_cast<int>(found - pages_.begin());
}

int CWizardSheet::FindPage(UINT template_id) const {
  const auto found = std::ranges::find(pages_, template_id, &CWizardPage::template_id);
  return found == pages_.end() ? -1 : static_cast<int>(found - pages_.begin());
}

ui::DialogTemplate CWizardSheet::Template() const {
  std::vector<ui::Item> buttons = {
      ui::Stretch(), ui::Button(kIdWizardBack, L"< &Wstecz"), ui::Button(kIdWizardNext, L"&Dalej>"),
      ui::Button(kIdWizardFinish, L"&Zakończ").Hidden(), ui::Button(IDCANCEL, L"Anuluj")};
  if (ui::IsHelpAvailable()) buttons.push_back(ui::Button(ID_HELP, L"Pomoc"));
  return {.caption = caption_,
          .body = ui::Custom<PageStack>(kIdWizardPages).Grow(),
          .buttons = std::move(buttons),
          .size = {1040, 600}};
}

ui::Item CWizardSheet::Compose(const ui::DialogTemplate& source) const {
  return ui::Row({ui::Custom<StripWindow>(kIdWizardStrip), CFlgDialog::Compose(source).Grow()}).Spacing(0);
}

void CWizardSheet::OnInitDialog() {
  CFlgDialog::OnInitDialog();
  com::Require(!pages_.empty(), E_UNEXPECTED);
  Show(0);
}

bool CWizardSheet::SetActivePage(int index) {
  com::Require(index >= 0 && index < GetPageCount(), E_INVALIDARG);
  if (index == active_) return true;
  if (CWizardPage* shown = GetActivePage(); shown && !shown->OnKillActive()) return false;
  Show(index);
  return true;
}

void CWizardSheet::Show(int index) {
  CWizardPage& page = *pages_[index];
  if (!page.IsWindow()) page.Create(StackOf(*this));
  active_ = index;
  SetWindowText(page.Template().caption);
  page.OnSetActive();
  const bool finishes = Button(kIdWizardFinish).IsWindowVisible();
  StackOf(*this).Show(page, Button(finishes ? kIdWizardFinish : kIdWizardNext));
}

void CWizardSheet::SetWizardButtons(ULONG flags) {
  if (!IsWindow()) return;
  const bool finishes = (flags & (kFinish | kDisabledFinish)) != 0;
  Button(kIdWizardBack).EnableWindow((flags & kBack) != 0);
  Button(kIdWizardNext).ShowWindow(!finishes);
  Button(kIdWizardNext).EnableWindow((flags & kNext) != 0);
  Button(kIdWizardFinish).ShowWindow(finishes);
  Button(kIdWizardFinish).EnableWindow((flags & kFinish) != 0);
  Get<CButton>(finishes ? kIdWizardFinish : kIdWizardNext).SetDefault();
}

void CWizardSheet::Next() {
  if (CWizardPage* page = GetActivePage(); page && Button(kIdWizardNext).IsWindowEnabled())
    Follow(page->OnWizardNext(), 1);
}

void CWizardSheet::Back() {
  if (CWizardPage* page = GetActivePage(); page && Button(kIdWizardBack).IsWindowEnabled())
    Follow(page->OnWizardBack(), -1);
}

void CWizardSheet::Follow(LONG target, int step) {
  if (target == CWizardPage::kStayOnPage || !IsWindow()) return;
  const int index = target == CWizardPage::kNeighbourPage ? active_ + step : FindPage(target);
  if (index < 0 || index >= GetPageCount()) throw _com_error(E_INVALIDARG, L"Kreator nie ma takiej strony.");
  SetActivePage(index);
}

void CWizardSheet::Finish() {
  CWizardPage* page = GetActivePage();
  if (page && Button(kIdWizardFinish).IsWindowEnabled() && page->OnWizardFinish()) EndDialog(kFinished);
}

void CWizardSheet::OnCancel() {
  if (Button(IDCANCEL).IsWindowEnabled()) EndDialog(IDCANCEL);
}

bool CWizardSheet::CanCloseUnasked() { return Button(IDCANCEL).IsWindowEnabled(); }

void CWizardSheet::PumpMessages() { ui::TakeInputOfModalWindow(); }
