#include "module/moduleui/dialogs/property_dlg_templ.h"

#include <algorithm>

namespace {

// OK, Cancel and the other answers of a dialog.
constexpr UINT kLastStandardButton = 9;

bool IsPageCommand(UINT id) {
  return id > kLastStandardButton && id != ID_HELP && id != kSheetButton && id != kSheetCommand;
}

}  // namespace

ui::DialogTemplate SheetTemplate(TextView caption, ui::Size size, std::vector<ui::Item> buttons) {
  return {.caption = CString(caption),
          .body = ui::Slot(kSheetTabStrip).Grow(),
          .buttons = std::move(buttons),
          .size = size};
}

template <class D, class P>
void CFlgPropertyDlgTempl<D, P>::SetUpTab(int initial_page) {
  tab_.SetActivePage(initial_page);
  tab_.SetSelectionHandler({.may_change = [this](int current) { return OnSelChanging(current); },
                            .changed = [this](int from, int to) { OnSelChange(from, to); }});
  this->AddCtrlNoDisable(kSheetButton);
  this->AddCtrlNoDisable(kSheetTabStrip);
}

template <class D, class P>
void CFlgPropertyDlgTempl<D, P>::OnInitDialog() {
  D::OnInitDialog();
  tab_.Init(*this, kSheetTabStrip);
}

template <class D, class P>
void CFlgPropertyDlgTempl<D, P>::Adopt(P& page) {
  page.SetErrorList(&this->errors());
  page.SetReadOnly(this->IsReadOnly());
}

template <class D, class P>
int CFlgPropertyDlgTempl<D, P>::AddPage(P& page) {
  Adopt(page);
  return tab_.AddPage(page);
}

template <class D, class P>
int CFlgPropertyDlgTempl<D, P>::AddPageAt(P& page, int index) {
  Adopt(page);
  return tab_.AddPageAt(index, page);
}

template <class D, class P>
void CFlgPropertyDlgTempl<D, P>::SetReadOnly(bool read_only) {
  D::SetReadOnly(read_only);
  for (int i = 0; P* page = GetPage(i); ++i) page->SetReadOnly(read_only);
}

template <class D, class P>
void CFlgPropertyDlgTempl<D, P>::OnRefreshDlg() {
  for (int i = 0; P* page = GetPage(i); ++i) {
    if (page->IsWindow()) page->OnRefreshDlg();
  }
}

template <class D, class P>
void CFlgPropertyDlgTempl<D, P>::ApplyPages() {
  for (int i = 0; P* page = GetPage(i); ++i) {
    if (page->IsWindow()) page->ApplyPage();
  }
}

template <class D, class P>
void CFlgPropertyDlgTempl<D, P>::ShowErrors() {
  // A copy, because showing a page loads it, which may add records.
  const CObjErrorInfoArray records = this->errors();
  for (const FLG_OBJECT_ERROR_INFO& record : records) SendErrorMsgToCtrl(record);

  const auto first = std::ranges::find_if(records, [](const auto& record) { return record.control_id > 0; });
  if (first == records.end()) return;
  if (first->field_key.vt() != VT_I4)
    return IndicateErrorControl(first->page, first->holder, first->control_id);
  if (const int index = first->field_key.ToLong(); index >= 0) {
    const int old_index = tab_.GetCurSel();
    tab_.SetActivePage(index);
    OnSelChange(old_index, tab_.GetCurSel());
  }
  IndicateErrorControl(0, first->holder, first->control_id);
}

template <class D, class P>
void CFlgPropertyDlgTempl<D, P>::SendErrorMsgToCtrl(const FLG_OBJECT_ERROR_INFO& record) {
  SelectErrorPage(record.page, record.holder);
  D::SendErrorMsgToCtrl(record);
}

template <class D, class P>
void CFlgPropertyDlgTempl<D, P>::IndicateErrorControl(LONG page, HWND holder, LONG control_id) {
  SelectErrorPage(page, holder);
  D::IndicateErrorControl(page, holder, control_id);
}

template <class D, class P>
void CFlgPropertyDlgTempl<D, P>::SelectErrorPage(LONG page, HWND holder) {
  const auto id = static_cast<UINT>(page);
  const CWnd* window = holder;
  if (id != 0 && id != this->template_id()) {
    for (int i = tab_.GetPageCount() - 1; i >= 0; --i) {
      if (GetPage(i)->template_id() != id) continue;
      tab_.SetActivePage(i);
      return;
    }
    window = this->GetDescendantWindow(id);
  }
  // A pane somewhere inside a page.
  while (window && window->GetParent() != this) window = window->GetParent();
  if (const int index = tab_.GetPageIndex(window); index != CTabCtrl::kNone) tab_.SetActivePage(index);
}

template <class D, class P>
bool CFlgPropertyDlgTempl<D, P>::OnCmdMsg(UINT id, CCmdUI* update) {
  CFlgDialog* page = IsPageCommand(id) ? tab_.GetActivePage() : nullptr;
  return (page && page->IsWindow() && page->OnCmdMsg(id, update)) || D::OnCmdMsg(id, update);
}

template <class D, class P>
bool CFlgPropertyDlgTempl<D, P>::PreTranslateMessage(const ui::Key& key) {
  return tab_.HandleKeyMessage(key) || D::PreTranslateMessage(key);
}

template class CFlgPropertyDlgTempl<CFlgDialog, CFlgPropertyPage>;
template class CFlgPropertyDlgTempl<CFlgObjectDlg, CFlgObjectPropertyPage>;
