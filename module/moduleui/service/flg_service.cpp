// CComFlgService: the life of its window.

#include "module/moduleui/service/flg_service.h"

#include <algorithm>

#include "module/host/reporting/report_error.h"
#include "module/host/reporting/show_messages.h"
#include "module/moduleui/views/service_view.h"
#include "platform/base/scope_exit.h"
#include "platform/com/activation/classes.h"

CComFlgService::CComFlgService(const ServiceClass& service_class) : class_(service_class) {}

CComFlgService::~CComFlgService() = default;

void CComFlgService::FinalRelease() {
  if (view_) view_->DestroyWindow();
}

HRESULT CComFlgService::InterfaceSupportsErrorInfo(const IID& iid) {
  return iid == IFlgService::kIid || iid == IFlgServiceView::kIid || iid == IFlgText::kIid ? S_OK : S_FALSE;
}

HRESULT CComFlgService::Init(IUnknown* site, const Variant& parameter) {
  if (!site) return E_INVALIDARG;
  site_ = site;
  parameter_ = parameter;
  return S_OK;
}

HRESULT CComFlgService::IsSameService(const CLSID& clsid, const Variant& parameter) {
  return clsid == class_.clsid && parameter == parameter_ ? S_OK : S_FALSE;
}

HRESULT CComFlgService::GetScriptObject(com::Ptr<IDispatch>* object) {
  if (!object) return E_INVALIDARG;
  *object = nullptr;
  return com::Guarded([&] {
    *object = ScriptObject();
    return *object ? S_OK : S_FALSE;
  });
}

HRESULT CComFlgService::IsProgramModule(bool* program) {
  return com::Store(program, program_module_, E_INVALIDARG);
}

HWND CComFlgService::window() const { return view_ && view_->IsWindow() ? view_.get() : nullptr; }

HRESULT CComFlgService::GetWindow(HWND* window) { return com::Store(window, this->window(), E_INVALIDARG); }

HRESULT CComFlgService::Load(IFlgWnd* parent, IUnknown* instance) {
  return LoadView(parent, instance, kWorkAreaId, false);
}

HRESULT CComFlgService::LoadEmbedded(IFlgWnd* parent, IUnknown* instance, UINT slot_id) {
  return LoadView(parent, instance, slot_id, true);
}

HRESULT CComFlgService::LoadView(IFlgWnd* parent, IUnknown* instance, UINT slot_id, bool embedded) {
  if (!parent || !instance) return E_INVALIDARG;
  if (view_) return E_UNEXPECTED;
  return com::Guarded([&] {
    // The host does not unload what failed to load, so nothing of it may be kept.
    base::ScopeExit undo([this] {
      if (view_) view_->DestroyWindow();
      OnViewDestroyed();
      parent_ = nullptr;
      instance_ = nullptr;
    });
    parent_ = parent;
    instance_ = instance;
    embedded_ = embedded;
    CheckRights();
    if (const HRESULT hr = BeforeView(); hr != S_OK) return hr;
    const HWND frame = WindowOf(parent);
    com::Require(frame, E_FAIL);

    // Before the view, so that its first reading already has the user's filter. The window is of use even
    // without its stored menus.
    if (module_id_ != 0) {
      if (const HRESULT hr = EnsureLoaded(); FAILED(hr))
        com::Ignore(ShowObjectMessages(GetInstance(), frame, hr));
    }
    view_ = CreateView();
    com::Require(view_, E_OUTOFMEMORY);
    HandDescriptionToView();
    view_->Create(*frame, slot_id);
    notices_.emplace(instance, [this](const CLSID& clsid, ObjectChange change, const Variant& id) {
      com::Ignore(Refresh(clsid, change, id));
    });
    undo.Dismiss();
    return S_OK;
  });
}

void CComFlgService::CheckRights() const {
  const IFlgInstancePtr instance = GetInstance();
  CString reason;
  HRESULT hr = S_OK;
  if (class_.right != kRightNone && !com::Query<IFlgAdministrator>(instance))
    hr = instance->CheckPermission(class_.right, &reason);
  if (SUCCEEDED(hr) && class_.access != kAccessNone) hr = instance->CheckAccess(class_.access, &reason);
  if (FAILED(hr)) com::Raise(ReportErrorText(class_.clsid, IFlgServiceView::kIid, hr, reason));
}

HRESULT CComFlgService::Unload() {
  const bool had_view = view_ != nullptr;
  const HRESULT hr = com::Guarded([this] {
    if (view_) view_->DestroyWindow();
  });
  // The host's window may have taken the view with it; the references to the host go all the same.
  if (parent_) {
    parent_ = nullptr;
    instance_ = nullptr;
    site_ = nullptr;
  }
  return had_view ? hr : E_INVALIDARG;
}

void CComFlgService::OnViewDestroyed() {
  notices_.reset();
  pending_refreshes_.clear();
  view_.reset();
}

HRESULT CComFlgService::Activate() {
  if (!view_) return E_INVALIDARG;
  return com::Guarded([this] {
    CheckRights();
    FlushRefreshes();
    HandMenusToHost();
    view_->OnUpdateView();
  });
}

HRESULT CComFlgService::Deactivate() {
  return view_ ? com::Guarded([this] { return view_->OnDeactivate(); }) : E_INVALIDARG;
}

HRESULT CComFlgService::QueryViewState() {
  return view_ ? com::Guarded([this] { return view_->OnQueryState(); }) : S_OK;
}

HRESULT CComFlgService::NotifyView(LONG code, LONG first, LONG second) {
  return view_ ? com::Guarded([&] { return view_->OnNotifyView(code, first, second); }) : E_INVALIDARG;
}

HRESULT CComFlgService::GetText(LONG /*kind*/, CString* text) {
  if (!text || !view_) return E_INVALIDARG;
  return com::Guarded([&] { *text = view_->GetTitleText(); });
}

HRESULT CComFlgService::GetViewValue(LONG* value) {
  if (!value) return E_INVALIDARG;
  return view_ ? com::Guarded([&] { *value = view_->GetViewValue(); }) : E_FAIL;
}

HRESULT CComFlgService::GetViewTexts(CString* first, CString* second) {
  if (!first || !second) return E_INVALIDARG;
  return view_ ? com::Guarded([&] { std::tie(*first, *second) = view_->GetViewTexts(); }) : E_FAIL;
}

HRESULT CComFlgService::SetViewText(TextView text) {
  return view_ ? com::Guarded([&] { view_->SetViewText(text); }) : E_FAIL;
}

HRESULT CComFlgService::AddObject(const CLSID& clsid, const Variant& parameter) {
  HRESULT hr = S_OK;
  const HRESULT outcome = com::Guarded([&] {
    const auto item = com::Create<IFlgItem>(clsid);
    hr = item->New(DataFactoryOf(site_ ? site_ : instance_), parameter);
    if (hr == S_OK) hr = com::Demand<IFlgItemView>(item)->Edit(parent_, GetInstance());
    if (FAILED(hr)) {
      com::Ignore(ShowObjectMessages(GetInstance(), window(), hr, item));
    } else if (const auto log = com::Query<IFlgChangeLog>(host()); log && hr == S_OK) {
      com::Ignore(log->LogChange(L"Dodany element", clsid, parameter));
    }
  });
  if (const auto log = com::Query<IFlgExceptionLog>(host()); log && FAILED(outcome)) {
    const com::ErrorInfo* error = com::PeekErrorInfo(outcome);
    const IID iid = error ? error->iid : GUID_NULL;
    const CString description = com::ErrorText(outcome);
    const com::ErrorInfoKeeper keeper;
    com::Ignore(log->LogException(L"Wyjątek", outcome, iid, description));
  }
  return FAILED(outcome) ? outcome : hr;
}

HRESULT CComFlgService::QueryViewInfo(IFlgWnd* parent, IUnknown* instance, IErpCommandSink* sink) {
  if (view_) return E_UNEXPECTED;
  if (!sink) return E_INVALIDARG;
  return com::Guarded([&] {
    com::Check(CComFlgService::Load(parent, instance));
    com::Require(view_, E_UNEXPECTED);
    const base::ScopeExit unload([this] { return CComFlgService::Unload(); });
    ListCommands(*sink);
  });
}

void CComFlgService::ListCommands(IErpCommandSink& sink) {
  CString title;
  com::Check(sink.OnModule(SUCCEEDED(GetTitle(&title)) ? title : L"błąd w odczycie tytułu modułu"));
  // A derived view registers its commands after those of its bases, and is listed before them.
  std::vector<UINT> commands = view_->CommandIds();
  std::ranges::reverse(commands);
  std::set<UINT> known;
  for (const NamedCommand& command : GetNamedCommands()) known.insert(command.id);
  for (const UINT id : commands) {
    if (known.insert(id).second) com::Check(sink.OnCommand(id, {}));
  }
}
