#include "module/moduleui/views/grid_view.h"

#include "platform/tessaran/windows/grid/data/list_query.h"

CFlgGridView::CFlgGridView(CComFlgService& service)
    : CFlgServiceView(service),
      CFlgGridViewCommOpHelper(instance(), &service, &container_),
      CErpSingleGridHelper(&container_) {
  container_.AttachObserver(this);
  container_.SetConditionHook([this](const CString& own) { return CompleteCondition(own); });
  if (service.module_id() > 0) SetGridsModuleId(service.module_id());
  if (const LONG seconds = CRtInstance::GetGridRefreshInfoTime(); seconds >= 0)
    container_.SetSettleDelay(std::chrono::seconds(seconds));
  RegisterObjectCommands();
  RegisterListCommands();
}

CFlgGridView::~CFlgGridView() {
  ReleaseGridScriptObjects();
  container_.DetachObserver(this);
}

void CFlgGridView::RegisterObjectCommands() {
  using Operation = std::function<HRESULT(const Variant& id, UINT command)>;
  const auto on_row = [this](UINT first, Operation run) {
    OnCommandRange(first, LastOfRange(first), [this, run](UINT command) {
      if (const std::optional<Variant> id = CurrentId()) com::Ignore(run(*id, command));
    });
    OnUpdateCommandRange(first, LastOfRange(first),
                         [this](CCmdUI& state) { container_.OnUpdateSvcCmds(state, true); });
  };
  OnCommandRange(kCmdAdd, LastOfRange(kCmdAdd),
                 [this](UINT command) { com::Ignore(ExecNew(command, nullptr)); });
  on_row(kCmdEdit, std::bind_front(&CFlgGridView::ExecEdit, this));
  on_row(kCmdDelete, std::bind_front(&CFlgGridView::ExecDelete, this));
  on_row(kCmdPrint, std::bind_front(&CFlgGridView::ExecPrint, this));
  on_row(kCmdShow, std::bind_front(&CFlgGridView::ExecShow, this));
  on_row(kCmdAddFromSelected,
         [this](const Variant& id, UINT command) { return ExecFromSelected(id, command, nullptr); });
}

void CFlgGridView::RegisterListCommands() {
  const auto pass_on = [this](UINT command, UINT of_container) {
    OnCommand(command, [this, of_container] { container_.SendCommand(of_container); });
    OnUpdateCommand(command, [this, of_container](CCmdUI& state) {
      state.Enable(container_.IsCommandEnabled(of_container));
    });
  };
  pass_on(kCmdSelectAll, kCmdGridSelectAll);
  pass_on(kCmdFind, kCmdGridFind);
  pass_on(kCmdFilter, kCmdGridFilter);
  pass_on(kCmdRefresh, kCmdGridRefresh);
  OnUpdateCommandRange(kCmdSetFlag, kCmdRemoveFlag, [](CCmdUI& state) { state.Enable(false); });
  OnMessage(kMsgRereadRow, [this](const ui::MessageArgs& args) { return RereadRow(args.value); });
}

void CFlgGridView::SetFlagSupport(CUtFlagSupport& flags) {
  flags_ = &flags;
  RouteFlagCommands(*this, container_, flags);
  AddServiceAccelerators(FlagAccelerators());
}

ui::MenuItem PrintListMenuItem() { return {kCmdPrint, L"&Drukuj listę\tCtrl+P", ui::Icon::kPrint}; }

void CFlgGridView::SetPrintsList() {
  OnCommandRange(kCmdPrint, LastOfRange(kCmdPrint), [this](UINT) { PrintList(); });
  OnUpdateCommandRange(kCmdPrint, LastOfRange(kCmdPrint),
                       [this](CCmdUI& state) { container_.OnUpdateSvcCmds(state, false); });
}

void CFlgGridView::PrintList() {
  const HRESULT hr = com::Guarded([this] { container_.PrintGrid(); });
  if (FAILED(hr)) com::Ignore(ReportObjectMessage(hr));
}

void CFlgGridView::OnRowCommand(UINT command, std::function<void(const Variant&)> run) {
  ::OnRowCommand(*this, container_, command, std::move(run));
}

std::optional<Variant> CFlgGridView::CurrentId() const {
  Variant id;
  return container_.GridByRef().GetID(id) ? std::optional(id) : std::nullopt;
}

void CFlgGridView::CreateWorkArea() {
  if (flags_) flags_->WypelnijListeFlag(container_);
  container_.SetTitle(GetTitleText());
  container_.SetUseTimer(!service().IsEmbedded());
  container_.SetStandardFilterWnd(GetFilterPane());
  TakeFilter();
  container_.Init(*this, kWorkAreaId);
  AddCommandTarget(container_);
}

CString CFlgGridView::GetGridCondition() {
  return GetFilterPane() ? GetFilterPane()->GetCondition() : CString();
}

CString CFlgGridView::CompleteCondition(const CString& own) const {
  return grid::JoinConditions(LimitConditionToIds(own, GetKeyColumn()), GetCondition());
}

void CFlgGridView::TakeFilter() {
  container_.SetUserCondition(GetGridCondition());
  if (GetFilterPane()) container_.SetSubTitle(GetFilterPane()->GetWindowText());
}

void CFlgGridView::Refresh() {
  if (!container_.IsWindow()) return;
  TakeFilter();
  container_.RefreshGrid();
}

void CFlgGridView::OnUpdateView() { ShowRowInformation(); }

void CFlgGridView::OnRefresh(const REFRESH_DATA& notice) {
  CFlgServiceView::OnRefresh(notice);
  // A flag that is gone has left the rows, and perhaps the filter.
  if (flags_ && flags_->KonfigurujGrid(GetFilterPane(), container_, notice)) Refresh();
  AfterChange(notice);
}

void CFlgGridView::SetContextMenu(LONG /*subview*/, ui::Menu menu, UINT default_command) {
  container_.SetViewAppendMenu(std::move(menu), default_command);
}

bool CFlgGridView::PreTranslateMessage(const ui::Key& key) {
  return container_.PreTranslateMessage(key) || CFlgServiceView::PreTranslateMessage(key);
}

void CFlgGridView::OnGridSelectionChanged() { ShowRowInformation(); }

void CFlgGridView::ShowRowInformation() {
  if (!GetFilterPane() || !container_.IsWindow()) return;
  const CBaseGrid& grid = container_.GridByRef();
  GetFilterPane()->grid_info().SetPosition({.row_count = grid.GetRecordCountFromRecordset(),
                                            .current_row = grid.GetCurrentRow(),
                                            .selected_count = grid.GetSelectedCount(),
                                            .can_select_all = container_.GetConfig().list.multi_select});
}

LONG CFlgGridView::RereadRow(LONG row) {
  const Variant id = container_.GridByRef().GetIdFromRow(row);
  if (id.IsNullOrEmpty()) return E_FAIL;
  container_.GridByRef().PostEdit(id);
  return S_OK;
}
