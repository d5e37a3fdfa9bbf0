#include "platform/tessaran/windows/grid/base_cnt.h"

#include <algorithm>

#include "platform/tessaran/instance.h"
#include "platform/tessaran/reporting/tip_msg_box.h"
#include "platform/tessaran/windows/grid/data/list_query.h"
#include "platform/tessaran/windows/grid/grid_report.h"
#include "platform/tessaran/windows/grid/view/view.h"
#include "platform/ui/application.h"
#include "platform/ui/waiting/wait_cursor.h"

CBaseCnt::CBaseCnt() {
  AttachGrid(std::make_unique<CBaseGrid>());
  RegisterCommands();
  RegisterColumnCommands();
}

CBaseCnt::~CBaseCnt() { DestroyWindow(); }

void CBaseCnt::AttachGrid(std::unique_ptr<CBaseGrid> grid) {
  grid_ = std::move(grid);
  grid_->container_ = this;
}

grid::View* CBaseCnt::view() const { return grid::View::Of(*this); }

_ConnectionPtr CBaseCnt::GetConnection() const { return SelectConnection(GetInstanceOrDefault(instance_)); }

void CBaseCnt::SetConfig(const CDrvListInfo& list, std::span<const CDrvColInfo> columns,
                         std::span<const CDrvTableInfo> tables, IFlgInstance* instance, TextView name) {
  com::Require(!IsWindow(), E_UNEXPECTED);
  config_ = {
      .list = list, .columns = {columns.begin(), columns.end()}, .tables = {tables.begin(), tables.end()}};
  instance_ = instance;
  name_ = name;
  Prepare();
}

// Completes the configuration once it and the supplied recordset are both known, in either order.
void CBaseCnt::Prepare() {
  if (config_.columns.empty() && supplied_)
    config_.columns = CMapCustGridCfg::GenerateDefaultColumnsInfo(supplied_);
  com::Require(config_.columns.size() <= kMaxGridColumns, E_INVALIDARG);
  if (config_.layout.columns.size() != config_.columns.size()) config_.layout = config_.DefaultLayout();
  grid_->BindColumns();
}

void CBaseCnt::ApplyConfiguration(const CBaseCustGridCfg& config, bool reload) {
  config_ = config;
  Prepare();
  if (!view()) return;
  const bool complete = grid_->Rebind();
  if (reload || !complete) RefreshGrid();
}

void CBaseCnt::ReplaceMainRecordset(_Recordset* recordset) {
  if (view()) view()->CancelEdit();
  supplied_ = recordset;
  Prepare();
  if (view() && !supplied_) grid_->Clear();
  RefreshGrid();
}

void CBaseCnt::Init(CWnd& parent, UINT slot_id) {
  com::Require(!IsWindow(), E_UNEXPECTED);
  Prepare();
  LoadLayout();
  grid::View::Create(*this);
  parent.PlaceChild(slot_id, *this);
  grid_->Clear();
  RefreshGrid();
  if (select_text_) view()->PinSearch(*select_text_);
}

void CBaseCnt::OnDestroy() {
  if (view()) view()->CancelEdit();
  SaveLayout();
  CWnd::OnDestroy();
}

std::optional<CString> CBaseCnt::TryLoad(TextView filter_sql) {
  const CWaitCursor wait;
  const HRESULT hr = com::Guarded([&] {
    const CString own = condition_hook_ ? condition_hook_(user_condition_) : user_condition_;
    grid_->Load(grid::JoinConditions(own, filter_sql));
  });
  return FAILED(hr) ? std::optional(com::ErrorText(hr)) : std::nullopt;
}

bool CBaseCnt::RefreshGrid() {
  if (!view()) return true;
  const std::optional<CString> failure = TryLoad(filter_sql_);
  CString message = L"Nie udało się odczytać listy.";
  if (failure && !filter_sql_.empty() && !TryLoad({})) {
    message = L"Filtr własny jest niepoprawny i został wyłączony.";
    filter_name_.clear();
    filter_sql_.clear();
  } else if (failure) {
    // Rows that were read under other conditions would pass for the answer to these.
    grid_->Clear();
  }
  ShowState();
  if (failure) TipMsgBox(this, message, L"Błąd", MB_ICONERROR, *failure);
  return !failure;
}

void CBaseCnt::ShowState() {
  if (view()) view()->ShowState();
}

void CBaseCnt::SetTitle(TextView title) {
  title_ = title;
  ShowState();
}

void CBaseCnt::SetSubTitle(TextView subtitle) {
  subtitle_ = subtitle;
  ShowState();
}

void CBaseCnt::SetSummaryGrid(bool show) {
  summary_ = show;
  ShowState();
}

bool CBaseCnt::PrintGrid(TextView title) {
  com::Require(view(), E_UNEXPECTED);
  // What the user sees is what he prints, an unfinished edit included.
  if (!view()->CommitEdit()) return false;
  return ui::PrintReport(this, GridReport(*this, title));
}

void CBaseCnt::ShowSelectDlg(TextView text) {
  select_text_ = text;
  if (view()) view()->PinSearch(text);
}

void CBaseCnt::SetFocus() {
  if (view()) view()->Focus();
}

std::vector<LONG> CBaseCnt::GetSelectedRowIDs() const {
  std::vector<LONG> ids;
  for (const LONG row : grid_->GetSelectedRows()) ids.push_back(grid_->GetIdFromRow(row).ToLong());
  return ids;
}

std::vector<Variant> CBaseCnt::GetValuesFromID(const Variant& id, std::span<const CString> columns) const {
  const LONG row = grid_->GetRowFromId(id);
  com::Require(row > 0, adErrNoCurrentRecord);
  std::vector<Variant> values;
  for (const CString& column : columns) values.push_back(grid_->GetValueFromRow(row, column));
  return values;
}

Variant CBaseCnt::GetValueFromCurrentRow(TextView column) const {
  return grid_->GetValueFromRow(grid_->GetCurrentRow(), column);
}

void CBaseCnt::SetCurrentRowFromView(LONG row) {
  if (row > 0) grid_->current_row_ = row;
  NotifySelectionChanged();
}

// The list of observers is copied, since one may detach itself.

void CBaseCnt::NotifyRowsChanged() {
  if (summary_) ShowState();
  for (CGridEvents* observer : std::vector(observers_)) observer->OnGridRowsChanged();
  NotifySelectionChanged();
}

void CBaseCnt::NotifySelectionChanged() {
  ui::InvalidateCommandStates();
  for (CGridEvents* observer : std::vector(observers_)) observer->OnGridSelectionChanged();
  OnRowMoved();
}

void CBaseCnt::SettleRow() {
  if (!view()) return;
  if (Variant id; preview_) view()->ShowPreview(grid_->GetID(id) ? preview_(id) : CString());
  for (CGridEvents* observer : std::vector(observers_)) observer->OnGridRowSettled();
}
