#include "module/moduleui/dialogs/object_property_dlg.h"

#include <algorithm>

#include "module/host/userfields/flg_object_fo.h"
#include "module/moduleui/dialogs/form_file.h"
#include "module/moduleui/dialogs/tabs/tab_sets.h"
#include "module/moduleui/dialogs/user_tab_pages.h"
#include "platform/com/activation/classes.h"

void CFlgObjectPropertyDlg::OnInitDialog() {
  if (object() && !object()->tabs()) tabs_ = std::make_unique<CFlgObjectPropertyOkno>(*object(), *this);
  CFlgPropertyDlgTempl::OnInitDialog();
  if (tabs_) CFlgObjectPropertyConfig(*this, *object()).Load();
  LoadUserTabs(object());
}

void CFlgObjectPropertyDlg::OnDestroy() {
  CFlgPropertyDlgTempl::OnDestroy();
  if (const auto tabs = std::move(tabs_)) tabs->Close();
}

void CFlgObjectPropertyDlg::SaveAllControls() {
  SaveData();
  ApplyPages();
}

void CFlgObjectPropertyDlg::LoadUserTabs(CComFlgObject* object) {
  auto* host = dynamic_cast<CComFlgObjectFO*>(object);
  if (!IsWindow() || !host || !CRtInstance::IsERP()) return;
  for (const auto& page : CreateUserTabs(*host)) {
    user_tabs_.push_back(page);
    AddPage(*page);
    // Made at once, so that the check of the object finds every field's window to show its error at.
    if (!page->IsWindow()) page->Create(*this);
  }
}

CFlgObjectPropertyDlg::UserTabs CFlgObjectPropertyDlg::CreateUserTabs(CComFlgObjectFO& host) {
  UserTabs pages;
  const CFoHelper* helper = host.GetFoHelper();
  if (!helper) return pages;
  const auto creator = com::Create<IFoTabPages>(CLSID_FoTabPages);
  for (const auto& attached : helper->definitions()) {
    if (!attached->definition() || !attached->component()) continue;
    for (const FoTabPtr& user_tab : attached->definition()->tabs()) {
      std::shared_ptr<CFlgObjectPropertyPage> page;
      const auto index = static_cast<LONG>(tab().GetPageCount() + std::ssize(pages));
      com::Check(creator->CreatePage(attached->component(), *user_tab, index, &page));
      pages.push_back(std::move(page));
    }
  }
  return pages;
}

// By identity, because a script may have added its own tabs behind them.
void CFlgObjectPropertyDlg::RemoveUserTabs(int count) {
  if (count > GetUserTabCount()) return;
  for (; count > 0; --count) {
    tab().RemovePageAndSelect(tab().GetPageIndex(user_tabs_.back().get()), tab().GetCurSel());
    user_tabs_.back()->DestroyWindow();
    user_tabs_.pop_back();
  }
}

bool CFlgObjectPropertyDlg::IsUserTab(int index) const {
  return std::ranges::any_of(user_tabs_, [&](const auto& page) { return page.get() == GetPage(index); });
}

void CFlgObjectPropertyDlg::OnSelChange(int old_index, int new_index) {
  if (IsUserTab(old_index) == IsUserTab(new_index)) return;
  IsUserTab(new_index) ? OnEnterUserTabs() : OnLeaveUserTabs();
}
