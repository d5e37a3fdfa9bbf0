// CComFlgService: loading the window's description and handing it out.

#include "module/moduleui/views/service_view.h"
#include "platform/base/scope_exit.h"
#include "platform/tessaran/sql.h"

namespace {

template <class Record>
const Record* RecordAt(const std::vector<Record>& records, LONG index) {
  com::Require(index >= 0 && index < std::ssize(records), E_FAIL);
  return &records[index];
}

template <class Record>
LONG CountOf(const std::vector<Record>& records) {
  return static_cast<LONG>(records.size());
}

}  // namespace

HRESULT CComFlgService::EnsureLoaded() {
  if (description_loaded_) return S_OK;
  // Without a host the rows can still be read later.
  if (module_id_ != 0 && !host()) return E_UNEXPECTED;
  description_loaded_ = true;
  return com::Guarded([this] {
    const base::ScopeExit hand_over([this] { HandDescriptionToView(); });
    if (module_id_ != 0) return LoadDescription();
    LoadStaticDescription();
    return S_OK;
  });
}

// Every step runs; the first failure is the answer.
HRESULT CComFlgService::LoadDescription() {
  std::optional<com::ErrorInfo> failure;
  const auto step = [&](HRESULT hr) {
    if (FAILED(hr) && !failure) failure = com::ErrorInfo{hr, com::ErrorText(hr)};
  };
  const _ConnectionPtr connection = GetConnectionSelect();
  UINT next_command = kCmdFirstFunction;
  step(description_.LoadMenuFunctions(connection, module_id_));
  step(description_.LoadTools(connection, module_id_));
  step(description_.LoadFilters(connection, module_id_));
  step(LoadUserFilter());
  step(description_.LoadAssocServices(connection, module_id_));
  step(description_.LoadContextMenus(connection, module_id_, next_command));
  step(description_.LoadShortcuts(connection, module_id_, next_command));
  step(com::Guarded([this] { LoadTitles(); }));
  return failure ? com::Fail(failure->code, failure->description) : S_OK;
}

void CComFlgService::LoadTitles() {
  const _RecordsetPtr row = Select(
      GetConnectionSelect(),
      L"SELECT uim_Tytul, uim_Podtytul, uim_SchematKolorow FROM ui_Modul WHERE uim_Id=%ld", module_id_);
  if (row->IsEOF()) return;
  description_.title = row->GetValue(L"uim_Tytul").ToText();
  description_.subtitle = row->GetValue(L"uim_Podtytul").ToText();
  color_scheme_ = HostHasColorScheme() ? kColorSchemeNone : row->GetValue(L"uim_SchematKolorow").ToLong();
}

void CComFlgService::LoadStaticDescription() {
  ui::Menu menu = GetMenu();
  AppendReportMenu(menu);
  AppendParamMenu(menu);
  description_.ImportMenuFunctions(menu);
  description_.ImportStaticTools(GetToolTable());
  color_scheme_ = kColorSchemeNone;
}

// Runs once both the view and the description exist, whichever came first.
void CComFlgService::HandDescriptionToView() {
  if (!view_ || !description_loaded_) return;
  if (module_id_ == 0) description_.title = view_->GetTitleText();
  for (auto subview = description_.context_menus.rbegin(); subview != description_.context_menus.rend();
       ++subview)
    view_->SetContextMenu(subview->IdPodwidoku, description_.BuildContextMenu(*subview),
                          subview->IdKomendyDomyslnej);
  view_->SetExtraAccelerators(description_.BuildAcceleratorTable(!view_->EnterEdits()));
  if (!filter_condition_.empty() && view_->GetCondition() != filter_condition_)
    view_->SetCondition(filter_condition_);
}

template <class Out, class Read>
HRESULT CComFlgService::Describe(Out* out, Read read) {
  if (!out) return E_INVALIDARG;
  return com::Guarded([&] {
    com::Check(EnsureLoaded());
    *out = read();
  });
}

HRESULT CComFlgService::GetColorScheme(LONG* scheme) {
  return Describe(scheme, [this] { return color_scheme_; });
}

HRESULT CComFlgService::GetTitle(CString* title) {
  return Describe(title, [this] { return description_.title; });
}

HRESULT CComFlgService::GetSubtitle(CString* subtitle) {
  return Describe(subtitle, [this] { return description_.subtitle; });
}

HRESULT CComFlgService::GetText3(CString* text) {
  return Describe(text, [] { return CString(); });
}

HRESULT CComFlgService::GetFunctionCount(LONG* count) {
  return Describe(count, [this] { return CountOf(description_.functions); });
}

HRESULT CComFlgService::GetFunction(LONG index, const tagErpFunctionData** function) {
  return Describe(function, [&] { return RecordAt(description_.functions, index); });
}

HRESULT CComFlgService::GetToolCount(LONG* count) {
  return Describe(count, [this] { return CountOf(description_.tools); });
}

HRESULT CComFlgService::GetTool(LONG index, const tagErpToolData** tool) {
  return Describe(tool, [&] { return RecordAt(description_.tools, index); });
}

HRESULT CComFlgService::GetAssocSvcCount(LONG* count) {
  return Describe(count, [this] { return CountOf(description_.associated); });
}

HRESULT CComFlgService::GetAssocSvc(LONG index, const tagErpAssocSvcData** module) {
  return Describe(module, [&] { return RecordAt(description_.associated, index); });
}

HRESULT CComFlgService::GetFilterCount(LONG* count) {
  return Describe(count, [this] { return CountOf(description_.filters); });
}

HRESULT CComFlgService::GetFilter(LONG index, const tagErpSvcFilterData** filter) {
  return Describe(filter, [&] { return RecordAt(description_.filters, index); });
}
