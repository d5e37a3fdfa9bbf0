#include "module/moduleui/dialogs/tabs/custom_grid_page.h"

#include <algorithm>

#include "module/api/class_ids.h"
#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/reporting/error_info.h"
#include "platform/tessaran/sql.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/waiting/wait_cursor.h"

namespace {

constexpr TextView kFilterMarker = L"{filtr}";
constexpr TextView kNoCondition = L"1 = 1 AND 0 = 0";

// Null when the host has no such component or it cannot start.
com::Ptr<IFlgGridFilters> StartNamedFilters(const GridTab& tab) {
  com::Ptr<IFlgGridFilters> filters;
  const HRESULT hr = com::Guarded([&] {
    filters = com::Create<IFlgGridFilters>(CLSID_GridTabFilter);
    const IFlgDataFactoryPtr factory = CRtInstance::GetDataFactory();
    if (FAILED(filters->Init(factory))) com::Check(filters->Init(factory));
    return filters->SetList(tab.caption, 0, tab.name, L"Zakładka");
  });
  return SUCCEEDED(hr) ? filters : nullptr;
}

}  // namespace

CCustomGridBase::CCustomGridBase(GridTab tab) : tab_(std::move(tab)) {
  const IFlgInstancePtr instance = CRtInstance::GetInstance();
  if (com::Query<IFlgSessionInfo>(instance.get())) user_id_ = CurrentUserId(instance);
  container_.SetUseTimer(false);
}

ui::DialogTemplate CCustomGridBase::GridTemplate() const {
  return {.caption = tab_.caption,
          .body = ui::Column({ui::Notice(kCustomGridProblem, ui::Severity::kError),
                              ui::Row({ui::Field(L"&Filtr:", ui::ComboLink(kCustomGridFilter).Hidden())}),
                              ui::Slot(kCustomGridSlot).Grow()})
                      .Grow()};
}

ViewCfgKey CCustomGridBase::FiltersKey() const {
  return {.section = L"Zakladka." + tab_.caption, .user_id = user_id_.value()};
}

void CCustomGridBase::BuildGrid(CFlgDialog& page, CErpGridHelper& helper) {
  if (user_id_) helper.LoadCustomFiltersCfg(LoadViewCfg(CRtInstance::GetConnection(), FiltersKey()).filters);

  if (const HRESULT hr = com::Guarded([this] { OpenQuery(kNoCondition); }); FAILED(hr)) {
    const CGetErrorInfo error(hr);
    page.Get(kCustomGridProblem).SetWindowText(L"Nie udało się wykonać zapytania. " + error.Description());
    return;
  }
  container_.SetConfig({.title = tab_.caption}, {}, {}, CRtInstance::GetInstance(), tab_.caption);
  if (std::ranges::any_of(container_.GetConfig().columns, &CDrvColInfo::summed))
    container_.SetSummaryGrid(true);
  OfferNamedFilters(page);
  container_.Init(page, kCustomGridSlot);
}

void CCustomGridBase::OpenQuery(TextView condition) {
  const CWaitCursor wait;
  const CString sql = base::Replace(tab_.sql, kFilterMarker, L"(" + CString(condition) + L")");
  _RecordsetPtr rows;
  com::Check(OpenRS(CRtInstance::GetConnection(), rows, sql));
  if (!rows->IsOpen()) throw _com_error(E_INVALIDARG, L"Zapytanie nie zwraca wierszy.");
  container_.SetSourceSql(sql);
  container_.ReplaceMainRecordset(rows);
}

void CCustomGridBase::OfferNamedFilters(CFlgDialog& page) {
  named_filters_ = StartNamedFilters(tab_);
  _RecordsetPtr filters;
  if (!named_filters_ || FAILED(named_filters_->GetFilters(&filters))) return;
  if (filters->IsEOF() || tab_.sql.find(kFilterMarker) == CString::npos) return;

  auto& choice = page.Get<CComboBox>(kCustomGridFilter);
  choice.AddItem({L"(brak)", kNoId});
  for (_Recordset& filter : CRsRange(filters)) {
    choice.AddItem({filter.GetValue(L"grf_Nazwa").ToText(), filter.GetValue(L"grf_Id").ToLong()});
  }
  choice.SelectData(applied_filter_);
  choice.ShowWindow(true);
}

void CCustomGridBase::ApplyNamedFilter(CFlgDialog& page) {
  auto& choice = page.Get<CComboBox>(kCustomGridFilter);
  // After a failure the box names the filter that the rows were read with.
  const base::ScopeExit show_applied([&] { choice.SelectData(applied_filter_); });
  const LONG id = choice.GetSelectedData().value_or(kNoId);
  CString condition(kNoCondition);
  if (id != kNoId) com::Check(named_filters_->GetCondition(id, &condition));
  OpenQuery(condition);
  applied_filter_ = id;
}

void CCustomGridBase::SaveFilters(const CErpGridHelper& helper) const {
  if (!user_id_) return;
  const ViewCfg config{.filters = com::MakeMemoryStream()};
  helper.SaveCustomFiltersCfg(config.filters);
  SaveViewCfg(CRtInstance::GetConnection(), FiltersKey(), config);
}
