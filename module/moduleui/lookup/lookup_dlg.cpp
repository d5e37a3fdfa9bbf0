#include "module/moduleui/lookup/lookup_dlg.h"

#include <algorithm>

#include "module/host/reporting/show_messages.h"
#include "platform/base/scope_exit.h"
#include "platform/tessaran/reporting/tip_msg_box.h"
#include "platform/ui/waiting/wait_cursor.h"

namespace {

// How the show hook knows the buttons. A dialog that stays open has the last two.
constexpr LONG kButtonCancel = 3;
constexpr LONG kButtonOk = 4;
constexpr LONG kButtonChoose = 5;
constexpr LONG kButtonClose = 6;
// The id that it gets when there is no current row.
constexpr LONG kNoRow = -1;

}  // namespace

CFlgLookupDlg::CFlgLookupDlg(UINT template_id, CWnd* owner, CComFlgLookup& lookup, UINT grid_id)
    : CFlgDialog(template_id, owner),
      CErpSingleGridHelper(&container_),
      lookup_(lookup),
      grid_id_(grid_id),
      search_text_(lookup.search_text()) {
  lookup_.set_window(this);
  // What the user changes here only chooses what to show.
  SetAsksBeforeDiscarding(false);
  container_.SetViewAppendMenu({}, IDOK);
}

CFlgLookupDlg::~CFlgLookupDlg() {
  ReleaseGridScriptObjects();
  lookup_.set_window(nullptr);
}

void CFlgLookupDlg::SetFlagSupport(CUtFlagSupport& flags) {
  flags_ = &flags;
  RouteFlagCommands(*this, container_, flags);
}

void CFlgLookupDlg::OnRowCommand(UINT command, std::function<void(const Variant&)> run) {
  ::OnRowCommand(*this, container_, command, std::move(run));
}

bool CFlgLookupDlg::HasRight(LONG right) const {
  return SUCCEEDED(lookup_.GetInstance()->CheckPermission(right, nullptr));
}

bool CFlgLookupDlg::OnCmdMsg(UINT id, CCmdUI* update) {
  const auto right = command_rights_.find(id);
  if (update && right != command_rights_.end() && !HasRight(right->second)) update->Refuse();
  return CFlgDialog::OnCmdMsg(id, update);
}

bool CFlgLookupDlg::PreTranslateMessage(const ui::Key& key) {
  return CFlgDialog::PreTranslateMessage(key) ||
         (flags_ && ui::TranslateAccelerator(FlagAccelerators(), key, *this));
}

int CFlgLookupDlg::DoModal() {
  const base::ScopeExit destroy([this] { DestroyWindow(); });
  return RunModal(owner());
}

int CFlgLookupDlg::RunModal(CWnd* owner) {
  if (owner && owner->GetTopLevelParent() == this) return kNotRun;
  if (IsWindow()) {
    RunPendingRefreshes();
    container_.ShowSelectDlg(search_text_);
  } else if (!ui::RunShowingErrors(owner, [this] { CreatePopup(); })) {
    return IDCANCEL;
  }
  container_.SetFocus();

  if (!CRtInstance::IsModalLock()) CRtInstance::SetModalLock(true, this);
  const base::ScopeExit release_lock([this] {
    if (CRtInstance::IsModalLock() && CRtInstance::GetModalHWND() == this)
      CRtInstance::SetModalLock(false, nullptr);
  });
  return RunModalLoop(owner);
}

void CFlgLookupDlg::OnInitDialog() {
  CFlgDialog::OnInitDialog();
  if (lookup_.HasObserver()) {
    Get(IDOK).SetWindowText(L"Wybierz");
    Get(IDCANCEL).SetWindowText(L"Zamknij");
  }
  IFlgTv2Events* hook = lookup_.show_hook();
  if (hook && !HookAllows(hook->OknoListyZdarzenia_PoZaladowaniuInterfejsu())) EndDialog(IDCANCEL);
}

void CFlgLookupDlg::SubclassControls() {
  if (flags_) flags_->WypelnijListeFlag(container_);
  container_.ShowSelectDlg(search_text_);
  container_.Init(*this, grid_id_);
  pending_refreshes_.clear();
}

void CFlgLookupDlg::OnShowWindow(bool shown) {
  IFlgTv2Events* hook = lookup_.show_hook();
  if (!hook) return;
  HookAllows(shown ? hook->OknoListyZdarzenia_PoPokazaniuInterfejsu()
                   : hook->OknoListyZdarzenia_PoUkryciuInterfejsu());
}

bool CFlgLookupDlg::HookAllows(HRESULT answer) {
  if (FAILED(answer)) com::Ignore(ShowObjectMessages(lookup_.GetInstance(), this, answer));
  return SUCCEEDED(answer) && answer != S_FALSE;
}

bool CFlgLookupDlg::HookAllowsButton(LONG button) {
  IFlgTv2Events* hook = lookup_.show_hook();
  if (!hook) return true;
  Variant id;
  const LONG row_id = container_.GridByRef().GetID(id) ? id.ToLong() : kNoRow;
  return HookAllows(hook->OknoListyZdarzenia_PoKliknieciuPrzycisku(button, row_id));
}

void CFlgLookupDlg::OnOK() {
  const bool stays_open = lookup_.HasObserver();
  if (!HookAllowsButton(stays_open ? kButtonChoose : kButtonOk) || !Apply()) return;
  if (TakeSelection() && !stays_open) EndDialog(IDOK);
}

void CFlgLookupDlg::OnCancel() {
  if (HookAllowsButton(lookup_.HasObserver() ? kButtonClose : kButtonCancel)) CFlgDialog::OnCancel();
}

bool CFlgLookupDlg::TakeSelection() {
  if (container_.GridByRef().GetCurrentRow() == 0) {
    TipMsgBox(&container_, L"Proszę wybrać pozycję z listy.", L"Błąd", MB_ICONHAND);
    return false;
  }
  lookup_.AddRow(container_.GridByRef().GetRecordset());
  return true;
}

void CFlgLookupDlg::OnRefresh(const REFRESH_DATA& notice) {
  const bool queued = std::ranges::any_of(pending_refreshes_, [&](const REFRESH_DATA& other) {
    return other.clsid == notice.clsid && other.change == notice.change;
  });
  if (!queued) pending_refreshes_.push_back(notice);
  if (lookup_.IsRefreshActive() && IsWindowVisible()) RunPendingRefreshes();
}

void CFlgLookupDlg::RunPendingRefreshes() {
  const CWaitCursor wait;
  for (const REFRESH_DATA& notice : std::exchange(pending_refreshes_, {})) Refresh(notice);
}

void CFlgLookupDlg::Refresh(const REFRESH_DATA& notice) {
  // The flag commands report through the class that their rows belong to.
  const bool concerns_list = notice.clsid == CLSID_NULL ||
                             std::ranges::count(object_types_, notice.clsid) > 0 ||
                             (flags_ && notice.clsid == flags_->object_class());
  if (concerns_list) container_.RefreshGrid();
}
