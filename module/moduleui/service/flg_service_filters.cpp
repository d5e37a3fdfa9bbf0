// CComFlgService: the module's row, and the predefined filter that the user chose.

#include <algorithm>

#include "module/host/sql/ado_komenda.h"
#include "module/moduleui/views/service_view.h"
#include "platform/tessaran/interfaces/frame.h"
#include "platform/tessaran/sql.h"

namespace {

// ui_Modul.uim_Program
constexpr LONG kProgramModule = 2;
// The host's own windows have no colour scheme.
constexpr LONG kModulesWithoutScheme[] = {0, 500000, 500001};

}  // namespace

HRESULT CComFlgService::SetModuleId(LONG id) {
  if (std::exchange(module_id_, id) != id) {
    com::Ignore(com::Guarded([this] {
      ReadColorScheme();
      CRtInstance::SetColorSchema(color_scheme_);
    }));
  }
  if (id < 1) return S_OK;
  com::Ignore(com::Guarded([&] {
    const CString sql = SqlText(L"select ? = uim_Program from ui_Modul where uim_Id = %ld", id);
    program_module_ = CAdoKomenda(GetConnection()).Wykonaj(sql) == Variant(kProgramModule);
  }));
  return S_OK;
}

HRESULT CComFlgService::GetModuleId(LONG* id) { return com::Store(id, module_id_, E_INVALIDARG); }

void CComFlgService::ReadColorScheme() {
  color_scheme_ = kColorSchemeNone;
  if (std::ranges::count(kModulesWithoutScheme, module_id_) > 0) return;
  const _RecordsetPtr row =
      Select(GetConnectionSelect(), L"SELECT uim_SchematKolorow FROM ui_Modul WHERE uim_Id=%ld", module_id_);
  if (row->IsEOF()) return;
  color_scheme_ = HostHasColorScheme() ? kColorSchemeOfHost : row->GetValue(0).ToLong();
}

bool CComFlgService::HostHasColorScheme() const {
  const auto frame = com::Query<IErpFrame>(parent_);
  bool own = false;
  return frame && SUCCEEDED(frame->HasOwnColorScheme(&own)) && own;
}

HRESULT CComFlgService::SetFilter(LONG id) {
  // First, because loading chooses a filter of its own.
  com::Ignore(EnsureLoaded());
  return com::Guarded([&] { return ApplyFilter(id); });
}

HRESULT CComFlgService::ApplyFilter(LONG id) {
  current_filter_ = id;
  const auto filter = std::ranges::find(description_.filters, id, &tagErpSvcFilterData::Id);
  if (id != 0 && filter == description_.filters.end()) return E_INVALIDARG;
  filter_condition_ = id == 0 ? CString() : filter->Sql;
  if (view_) view_->SetCondition(filter_condition_);
  return S_OK;
}

HRESULT CComFlgService::GetCurrentFilter(LONG* id) { return com::Store(id, current_filter_, E_INVALIDARG); }

HRESULT CComFlgService::IsFilterRequired(bool* required) {
  return com::Store(required, filter_required_, E_INVALIDARG);
}

HRESULT CComFlgService::LoadRequiredFilter() {
  const Variant required = SelectValue(
      GetConnectionSelect(), L"SELECT uim_FiltrWymagany FROM ui_Modul WHERE uim_Id=%ld", module_id_);
  if (required.vt() != VT_BOOL)
    return com::Fail(E_FAIL,
                     base::Format(L"Opis modułu o numerze %ld nie istnieje lub jest niepełny.", module_id_));
  filter_required_ = required.ToBool();
  return S_OK;
}

HRESULT CComFlgService::LoadUserFilter() {
  if (module_id_ < 1 || !host()) return S_FALSE;
  return com::Guarded([this] {
    com::Check(LoadRequiredFilter());
    const LONG user_id = CurrentUserId(host());
    if (user_id < 1) return S_FALSE;
    const LONG saved =
        SelectValue(GetConnectionSelect(),
                    L"SELECT uiu_FilterId FROM ui_FiltrModul WHERE uiu_UserId=%ld AND uiu_ServiceId=%ld",
                    user_id, module_id_)
            .LongOr(0);
    // A filter that has been deleted since must not get round a required one.
    if (saved > 0 && SUCCEEDED(ApplyFilter(saved))) return S_OK;
    if (filter_required_ && !description_.filters.empty())
      com::Ignore(ApplyFilter(description_.filters.front().Id));
    return S_OK;
  });
}

HRESULT CComFlgService::SaveUserFilter() {
  if (module_id_ < 1 || current_filter_ == kNoId || !host()) return S_FALSE;
  return com::Guarded([this] {
    const LONG user_id = CurrentUserId(host());
    if (user_id < 1) return S_FALSE;
    const _ConnectionPtr connection = GetConnectionSelect();
    const Variant row_id = SelectValue(
        connection, L"SELECT uiu_Id FROM ui_FiltrModul WHERE uiu_UserId=%ld AND uiu_ServiceId=%ld", user_id,
        module_id_);
    if (row_id.IsNull()) {
      ::Execute(connection,
                L"INSERT INTO ui_FiltrModul (uiu_UserId, uiu_ServiceId, uiu_FilterId) VALUES (%ld, %ld, %ld)",
                user_id, module_id_, current_filter_);
    } else {
      ::Execute(connection, L"UPDATE ui_FiltrModul SET uiu_FilterId=%ld WHERE uiu_Id=%ld", current_filter_,
                row_id.ToLong());
    }
    return S_OK;
  });
}
