// The windows of a data object.

#include "module/host/object/flg_object.h"
#include "module/host/object/services/print_template.h"
#include "module/host/reporting/report_error.h"
#include "module/host/reporting/show_messages.h"
#include "module/host/svc_app.h"
#include "platform/base/format.h"
#include "platform/base/scope_exit.h"
#include "platform/ui/window.h"

namespace {

// How a dialog ends when it asks to be run again.
constexpr int kDialogRetry = 4;

// Sets a pointer, and puts the former one back when the scope ends.
class CFlgPtrRestorer {
 public:
  CFlgPtrRestorer(com::Ptr<IFlgWnd>& target, IFlgWnd* value)
      : target_(target), former_(std::exchange(target, value)) {}
  CFlgPtrRestorer(const CFlgPtrRestorer&) = delete;
  CFlgPtrRestorer& operator=(const CFlgPtrRestorer&) = delete;
  ~CFlgPtrRestorer() { target_ = std::move(former_); }

 private:
  com::Ptr<IFlgWnd>& target_;
  com::Ptr<IFlgWnd> former_;
};

bool BackedOut(int dialog_result) { return dialog_result == 0 || dialog_result == IDCANCEL; }

}  // namespace

HRESULT CComFlgObject::Show(IFlgWnd* parent, IFlgInstance* instance) {
  if (!instance) return E_INVALIDARG;
  return com::Guarded([&] {
    const CFlgPtrRestorer restorer(parent_window_, parent);
    com::Check(CheckOperationRight(instance, ObjectOperation::kShow, &id()));
    com::Check(BeforeEdit(true));
    return BackedOut(Edit(WindowOf(parent))) ? S_FALSE : S_OK;
  });
}

HRESULT CComFlgObject::Edit(IFlgWnd* parent, IFlgInstance* instance) {
  return com::Guarded([&] {
    RequireProductProfile(instance, IFlgItemView::kIid);
    const CFlgPtrRestorer restorer(parent_window_, parent);
    const HRESULT editable = IsNew() ? S_OK : CanEdit();
    // Blocked data still open the dialog, which keeps the user from the blocked part.
    if (FAILED(editable) && editable != kErrChangeBlocked)
      return MapDbError(GetCLSID(), IFlgItem::kIid, editable);
    if (editable == S_FALSE) {
      com::Ignore(UnlockItem());
      return Show(parent, instance);
    }

    const bool lock_here = NeedsLock();
    if (lock_here) com::Check(LockItem());
    const base::ScopeExit unlock([&] {
      const com::ErrorInfoKeeper keeper;
      if (lock_here) com::Ignore(UnlockItem());
    });
    com::Check(BeforeEdit(false));
    return RunEditDialog(WindowOf(parent));
  });
}

HRESULT CComFlgObject::RunEditDialog(CWnd* parent) {
  try {
    const int result = Edit(parent);
    AfterEdit(result, parent);
    if (result == kDialogRetry) return kErrEditRetry;
    return result == IDOK ? S_OK : S_FALSE;
  } catch (const _com_error&) {
    return MapDbError(GetCLSID(), IFlgItem::kIid, com::CaughtError());
  } catch (...) {
    return ReportErrorText(GetCLSID(), IFlgItem::kIid, E_FAIL, L"Niezdefiniowany błąd");
  }
}

HRESULT CComFlgObject::DeleteItem(IFlgWnd* parent, IFlgInstance* instance) {
  if (!instance) return E_INVALIDARG;
  return com::Guarded([&] {
    const CFlgPtrRestorer restorer(parent_window_, parent);
    com::Check(CheckOperationRight(instance, ObjectOperation::kDelete, &id()));

    const bool lock_here = NeedsLock();
    if (!lock_.IsLocked()) com::Check(LockItem());
    bool deleted = false;
    const base::ScopeExit unlock([&] {
      if (lock_here) com::Ignore(UnlockItem());
      if (deleted) set_state(ObjectState::kNone);
    });
    if (ConfirmDelete(WindowOf(parent)) != IDYES) return S_FALSE;
    com::Check(Delete(factory(), Variant(id())));
    deleted = true;
    return S_OK;
  });
}

int CComFlgObject::ConfirmDelete(CWnd* parent) {
  if (!confirm_delete_) return IDYES;
  CString question = GetDeleteQuestion();
  if (question.empty()) {
    const CString name = GetDeleteName();
    question = name.empty() ? L"Czy na pewno usunąć wybraną pozycję?"
                            : base::Format(L"Czy na pewno usunąć %s?", name);
  }
  return CFlgSvcApp::DoMessageBox(question, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2, parent);
}

HRESULT CComFlgObject::Print(IFlgWnd* parent, IFlgInstance* instance) {
  return com::Guarded([&] {
    RequireProductProfile(instance, IFlgItemView::kIid);
    const CFlgPtrRestorer restorer(parent_window_, parent);
    com::Check(CheckOperationRight(instance, ObjectOperation::kPrint, nullptr));
    AddTrace(oePrinted);
    const int result = DoPrint(WindowOf(parent));
    if (result == IDOK) NotifyInstance(instance, ObjectChange::kPrinted);
    return BackedOut(result) ? S_FALSE : S_OK;
  });
}

std::optional<LONG> CComFlgObject::GetDefaultTemplate() {
  return GetDefaultPrintTemplate(factory(), class_.template_kind);
}

HWND CComFlgObject::GetOwnerPopup() const { return window_ ? window_->GetTopLevelParent() : nullptr; }

bool CComFlgObject::PreTranslateMessage(const ui::Key& key) {
  const HRESULT hr = StartTv2MenuCommandAcc(key);
  if (FAILED(hr)) com::Ignore(ShowObjectMessages(GetInstance(), GetOwnerPopup(), ReportScriptFailure(hr)));
  return hr != S_FALSE;
}
