#include "module/startwizard/sheet/flg_wizard_dlg.h"

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/tessaran/messages.h"
#include "platform/ui/application.h"
#include "platform/ui/controls/buttons.h"
#include "platform/ui/controls/lists.h"

namespace {

constexpr UINT kPageSlot = 100;

}  // namespace

// The sheet's own page around each page of the wizard: it follows the page's answers and tells the sheet
// when the page is entered.
class CWizardFrame : public CWizardPage {
 public:
  CWizardFrame(CFlgWizardDlg& sheet, CFlgWizardPage& page)
      : CWizardPage(page.template_id()), sheet_(sheet), page_(page) {}
  ~CWizardFrame() override { DestroyWindow(); }

  CFlgWizardPage& page() const { return page_; }

  ui::DialogTemplate Template() const override {
    return {.caption = sheet_.GetWindowText(), .body = ui::Slot(kPageSlot).Grow(), .margins = {0, 0}};
  }

  void OnSetActive() override { sheet_.Entered(*this); }
  bool OnKillActive() override { return page_.SavePage(); }
  LONG OnWizardNext() override {
    sheet_.backing_from_ = nullptr;
    return page_.CheckPage();
  }
  LONG OnWizardBack() override {
    sheet_.backing_from_ = &page_;
    return page_.ClearErrors();
  }
  bool OnWizardFinish() override { return sheet_.Execute(); }

 protected:
  void OnInitDialog() override {
    CWizardPage::OnInitDialog();
    page_.Create(*this);
    PlaceChild(kPageSlot, page_);
    if (!page_.OnPageCreated()) throw _com_error(E_FAIL, L"Nie można otworzyć strony kreatora.");
  }

  void OnDestroy() override {
    if (page_.IsWindow()) {
      page_.OnPageDestroying();
      page_.DestroyWindow();
    }
    CWizardPage::OnDestroy();
  }

 private:
  CFlgWizardDlg& sheet_;
  CFlgWizardPage& page_;
};

CFlgWizardDlg::CFlgWizardDlg(IUnknown* instance, UINT template_id, TextView caption, CWnd* parent,
                             int start_page)
    : CWizardSheet(template_id, caption, parent), instance_(instance), start_page_(start_page) {
  if (instance_) data_factory_ = com::Query<IFlgDataFactory>(instance_);
}

CFlgWizardDlg::~CFlgWizardDlg() { DestroyWindow(); }

void CFlgWizardDlg::AddPage(CFlgWizardPage& page) {
  com::Require(!IsWindow(), E_UNEXPECTED);
  pages_.push_back(&page);
  frames_.push_back(std::make_unique<CWizardFrame>(*this, page));
  CWizardSheet::AddPage(*frames_.back());
}

CFlgWizardPage* CFlgWizardDlg::GetPageAt(int index) const {
  return index >= 0 && index < GetPageCount() ? pages_[index] : nullptr;
}

CFlgWizardPage* CFlgWizardDlg::GetCurrentPage() const { return GetPageAt(GetActiveIndex()); }

CFlgWizardPage* CFlgWizardDlg::FindPageById(UINT template_id) const {
  const auto found = std::ranges::find(pages_, template_id, &CFlgWizardPage::template_id);
  return found == pages_.end() ? nullptr : *found;
}

int CFlgWizardDlg::IndexOf(const CFlgWizardPage& page) const {
  const auto found = std::ranges::find(pages_, &page);
  return found == pages_.end() ? -1 : static_cast<int>(found - pages_.begin());
}

bool CFlgWizardDlg::ShowPage(CFlgWizardPage& page) {
  backing_from_ = nullptr;
  const int index = IndexOf(page);
  com::Require(index >= 0, E_INVALIDARG);
  return SetActivePage(index);
}

std::vector<CFlgWizardPage*> CFlgWizardDlg::GetPath() const {
  std::vector<CFlgWizardPage*> path;
  for (const int index : path_) path.push_back(pages_[index]);
  return path;
}

// A page that is already on the path is gone back to: what lay after it is no longer the way taken. Nor is
// the page that Back left, wherever Back leads.
void CFlgWizardDlg::Entered(CWizardFrame& frame) {
  if (backing_from_ && !path_.empty() && pages_[path_.back()] == backing_from_) path_.pop_back();
  backing_from_ = nullptr;
  const int index = IndexOf(frame.page());
  if (const auto known = std::ranges::find(path_, index); known != path_.end()) {
    path_.erase(known + 1, path_.end());
  } else {
    path_.push_back(index);
  }
  UpdateButtons();
  frame.page().LoadPage();
  SelectCurrentTitle();
}

ui::DialogTemplate CFlgWizardDlg::Template() const {
  ui::DialogTemplate source = CWizardSheet::Template();
  std::vector<ui::Item> buttons = {ui::Stretch(), ui::Button(kIdWstecz, L"< &Wstecz"),
                                   ui::Button(kIdDalej, L"&Dalej >"), ui::Button(kIdWykonaj, L"W&ykonaj"),
                                   ui::Button(IDCANCEL, L"&Anuluj")};
  if (ui::IsHelpAvailable()) buttons.push_back(ui::Button(ID_HELP, L"Pomoc"));
  source.buttons = std::move(buttons);
  // The pages of a company's data are wide: the sheet takes what a laptop's screen offers.
  source.size = {1180, 640};
  return source;
}

// The titles stand where the other wizards have their picture.
ui::Item CFlgWizardDlg::Compose(const ui::DialogTemplate& source) const {
  return ui::Row({ui::SideBar(kIdTytuly).Width(16).Grow(1), CFlgDialog::Compose(source).Grow(6)}).Spacing(0);
}

void CFlgWizardDlg::OnInitDialog() {
  FillTitleList();
  // The list only shows where the user is; the buttons lead.
  OnControl(kIdTytuly, ui::Event::kChanged, [this] { SelectCurrentTitle(); });
  CFlgDialog::OnInitDialog();
  com::Require(!pages_.empty(), E_UNEXPECTED);
  SetActivePage(start_page_ >= 0 && start_page_ < GetPageCount() ? start_page_ : 0);
}

// Pages that share a title share its entry; a page without one is listed under its number.
void CFlgWizardDlg::FillTitleList() {
  auto& list = Get<CListBox>(kIdTytuly);
  list.ResetContent();
  std::vector<CString> titles;
  for (const CFlgWizardPage* page : pages_) {
    CString title = page->GetTitle();
    if (title.empty()) title = std::to_wstring(titles.size() + 1);
    if (std::ranges::find(titles, title) != titles.end()) continue;
    const CString subtitle = base::Trim(page->GetSubtitle());
    list.AddItem({.text = subtitle.empty() ? base::Trim(title) : base::Trim(title) + L"\n" + subtitle,
                  .data = static_cast<LONG>(titles.size())});
    titles.push_back(title);
  }
}

void CFlgWizardDlg::SelectCurrentTitle() {
  const CFlgWizardPage* page = GetCurrentPage();
  if (!page || !IsWindow()) return;
  auto& list = Get<CListBox>(kIdTytuly);
  std::vector<CString> titles;
  for (const CFlgWizardPage* each : pages_) {
    CString title = each->GetTitle();
    if (title.empty()) title = std::to_wstring(titles.size() + 1);
    if (std::ranges::find(titles, title) == titles.end()) titles.push_back(title);
    if (each == page) break;
  }
  CString title = page->GetTitle();
  if (title.empty()) title = std::to_wstring(titles.size());
  const auto found = std::ranges::find(titles, title);
  list.SetCurSel(static_cast<int>(found - titles.begin()));
}

void CFlgWizardDlg::UpdateButtons() {
  const int index = GetActiveIndex();
  if (GetPageCount() < 2) return SetButtons(kSinglePage);
  if (index == 0) return SetButtons(kFirstPage);
  SetButtons(index + 1 < GetPageCount() ? kMiddlePage : kLastPage);
}

void CFlgWizardDlg::SetButtons(int mode) {
  struct Buttons {
    int mode;
    bool back, next, finish;
    UINT default_button;
  };
  static constexpr Buttons kModes[] = {
      {kFirstPage, false, true, false, kIdDalej},    {kMiddlePage, true, true, false, kIdDalej},
      {kLastPage, true, false, true, kIdWykonaj},    {kBackOnly, true, false, false, kIdWstecz},
      {kSinglePage, false, false, true, kIdWykonaj},
  };
  const auto found = std::ranges::find(kModes, mode, &Buttons::mode);
  if (found == std::end(kModes) || !IsWindow()) return;
  for (const UINT id : {kIdWstecz, kIdDalej, kIdWykonaj}) Button(id).ShowWindow(true);
  Button(kIdWstecz).EnableWindow(found->back);
  Button(kIdDalej).EnableWindow(found->next);
  Button(kIdWykonaj).EnableWindow(found->finish);
  Get<CButton>(found->default_button).SetDefault();
}

void CFlgWizardDlg::EnableButton(UINT id, bool enable) {
  if (IsWindow()) Button(id).EnableWindow(enable);
}

void CFlgWizardDlg::SetFinishText(TextView text) { Button(kIdWykonaj).SetWindowText(text); }

bool CFlgWizardDlg::Execute() {
  backing_from_ = nullptr;
  if (done_) {
    WriteReport();
    return true;
  }
  CFlgWizardPage* page = GetCurrentPage();
  if (!page || !page->SavePage()) return false;
  if (page != pages_.back()) {
    ShowPage(*pages_.back());
    SetButtons(kLastPage);
    return false;
  }
  SaveData();
  if (FirstInvalidPage()) return false;
  OnBeforeApply();
  if (!BeforeUpdate()) return false;
  if (FAILED(OnUpdate())) {
    ShowErrors();
    return false;
  }
  done_ = true;
  if (close_after_apply_) return true;
  SetFinishText(L"Zamknij");
  SetButtons(kSinglePage);
  EnableCancel(false);
  return false;
}

// Only the pages of the way taken count: those of a branch that the user left hold nothing that is saved.
CFlgWizardPage* CFlgWizardDlg::FirstInvalidPage() {
  for (CFlgWizardPage* page : GetPath()) {
    if (!page->IsWindow() || page->CanLeavePage()) continue;
    // Shown, its faults are marked where the user sees them.
    if (!close_after_apply_ && ShowPage(*page)) page->CanLeavePage();
    return page;
  }
  return nullptr;
}

void CFlgWizardDlg::OnCancel() {
  if (!Button(IDCANCEL).IsWindowEnabled()) return;
  const int answer = ui::ShowMessage({.owner = this,
                                      .caption = GetWindowText(),
                                      .text = GetCancelQuestion(),
                                      .style = MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2});
  if (answer != IDNO) EndDialog(IDCANCEL);
}

// Esc and the close box ask as Cancel does.
bool CFlgWizardDlg::CanCloseUnasked() {
  OnCancel();
  return false;
}

HRESULT CFlgWizardDlg::Run() {
  try {
    if (!IsWindow()) CreatePopup();
    return RunModalLoop(owner()) == kIdWykonaj ? S_OK : E_FAIL;
  } catch (const _com_error&) {
    return E_FAIL;
  } catch (const std::exception&) {
    return E_FAIL;
  }
}
