#include "module/moduleui/views/service_view.h"

#include "module/moduleui/grids/grid_helper.h"
#include "platform/tessaran/interfaces/frame.h"
#include "platform/tessaran/sql.h"
#include "platform/ui/application.h"

CFlgServiceView::CFlgServiceView(CComFlgService& service)
    : service_(service),
      frame_(service.parent()),
      instance_(service.GetInstance()),
      assoc_svc_(instance_, frame_, service.GetServiceGuid()) {
  RegisterFunctionCommands();
  OnMessage(kMsgPaneChanged, [this](const ui::MessageArgs& args) {
    const bool from_pane = args.window && (args.window == filter_pane_ || args.window == title_pane_);
    if (args.value == 1 && from_pane) Refresh();
    return S_OK;
  });
}

void CFlgServiceView::Create(CWnd& parent, UINT slot_id) {
  CreatePanel(
      ui::Column({ui::Slot(kTitlePaneId), ui::Slot(kFilterPaneId), ui::Slot(kWorkAreaId).Grow()}).Spacing(0));
  parent.PlaceChild(slot_id, *this);
  LoadLayout();
  CreatePanes();
  CreateWorkArea();
  SetAccelerators(BuildStandardAccelerators());
  created_ = true;
}

void CFlgServiceView::CreatePanes() {
  const auto place = [this](UINT slot_id, CFlgDialog& pane) {
    pane.Create(*this);
    PlaceChild(slot_id, pane);
    AddCommandTarget(pane);
  };
  if (title_pane_ && !com::Query<IFlgUntitledService>(&service_)) {
    title_pane_->SetAssocSvc(&assoc_svc_);
    place(kTitlePaneId, *title_pane_);
  }
  if (filter_pane_) place(kFilterPaneId, *filter_pane_);
}

void CFlgServiceView::OnDestroy() {
  // A layout is a convenience: it never keeps a window from closing.
  if (std::exchange(created_, false)) com::Ignore(com::Guarded([this] { SaveLayout(); }));
}

void CFlgServiceView::PostNcDestroy() { service_.OnViewDestroyed(); }

void CFlgServiceView::SetFocus() {
  CWnd* work_area = GetDlgItem(kWorkAreaId);
  work_area ? work_area->SetFocus() : CWnd::SetFocus();
}

void CFlgServiceView::SetHelpTopic(TextView topic) {
  OnCommand(ID_HELP, [this, topic = CString(topic)] { ui::ShowHelp(this, topic); });
  AddServiceAccelerators({{{VK_F1}, ID_HELP}});
}

void CFlgServiceView::SetCondition(TextView condition) {
  condition_ = condition;
  Refresh();
}

void CFlgServiceView::OnRefresh(const REFRESH_DATA& notice) {
  if (notice.clsid == IFlgSelectedIds::kIid && IsLimitedToIds()) Refresh();
}

bool CFlgServiceView::IsLimitedToIds() const {
  const auto service = com::Query<IFlgLimitedService>(&service_);
  bool limited = false;
  return service && SUCCEEDED(service->IsLimitedToIds(&limited)) && limited;
}

CString CFlgServiceView::LimitConditionToIds(const CString& condition, TextView key_column) const {
  const auto selection = com::Query<IFlgSelectedIds>(instance_);
  std::vector<LONG> ids;
  if (selection && IsLimitedToIds()) com::Check(selection->GetSelectedIds(&ids));
  if (ids.empty()) return condition;
  return condition.empty() ? SqlText(L"%s IN (%s)", key_column, SqlIdList(ids))
                           : SqlText(L"(%s) AND %s IN (%s)", condition, key_column, SqlIdList(ids));
}

// Commands and keys.

bool CFlgServiceView::OnCmdMsg(UINT id, CCmdUI* update) {
  // Also where no update handler answers, and the command is enabled because it has a handler.
  if (update && IsRefused(id)) update->Refuse();
  return Route(id, update);
}

bool CFlgServiceView::IsRefused(UINT id) const {
  const auto right = command_rights_.find(id);
  return right != command_rights_.end() && FAILED(instance_->CheckPermission(right->second, nullptr));
}

bool CFlgServiceView::Route(UINT id, CCmdUI* update) {
  if (CWnd::OnCmdMsg(id, update) || service_.OnCmdMsg(id, update)) return true;
  CCmdTarget* focused = GetFocusedChild();
  if (focused && focused->OnCmdMsg(id, update)) return true;
  for (CCmdTarget* target : command_targets_) {
    if (target != focused && target->OnCmdMsg(id, update)) return true;
  }
  return false;
}

void CFlgServiceView::AddServiceAccelerators(const ui::Accelerators& keys) {
  service_keys_.insert(service_keys_.end(), keys.begin(), keys.end());
}

ui::Accelerators CFlgServiceView::BuildStandardAccelerators() const {
  if (!standard_keys_.enabled) return {};
  ui::Accelerators keys = {
      {{VK_F3}, kCmdShow}, {{VK_DELETE}, kCmdDelete}, {{.code = 'P', .ctrl = true}, kCmdPrint}};
  // The larger editions leave Enter to the list's default command.
  const bool large_edition =
      com::Query<IFlgErpProduct>(instance_) || com::Query<IFlgEmbeddingProduct>(instance_);
  if (standard_keys_.enter_edits || !large_edition) keys.push_back({{VK_RETURN}, kCmdEdit});
  if (standard_keys_.add)
    keys.insert(keys.end(), {{{VK_INSERT}, kCmdAdd}, {{.code = 'N', .ctrl = true}, kCmdAdd}});
  return keys;
}

bool CFlgServiceView::PreTranslateMessage(const ui::Key& key) {
  return ui::TranslateAccelerator(extra_keys_, key, *this) ||
         ui::TranslateAccelerator(service_keys_, key, *this) || CWnd::PreTranslateMessage(key);
}

bool CFlgServiceView::OnContextMenu(std::optional<ui::Point> position) {
  const ui::Menu bar = service_.GetMenu();
  if (bar.empty()) return false;
  ui::Menu menu = bar.front().items;
  CWnd* target = this;
  if (const auto host = com::Query<IFlgContextMenuHost>(frame_)) {
    com::Check(host->ExtendContextMenu(&menu));
    target = GetTopLevelParent();
  }
  RunPopupMenu(menu, *target, position);
  return true;
}

// The saved layout: a version, and then what SaveLayoutData wrote.

ViewCfgKey CFlgServiceView::LayoutKey() const {
  return {.section = GetConfigName(), .user_id = CurrentUserId(instance_), .module_id = service_.module_id()};
}

void CFlgServiceView::LoadLayout() {
  const ViewCfg saved = LoadViewCfg(GetConnection(), LayoutKey());
  if (CErpGridHelper* grids = GetGridHelper()) grids->LoadCustomFiltersCfg(saved.filters);
  const HRESULT hr = com::Guarded([&] {
    const LONG version = com::ReadLong(saved.data);
    LoadLayoutData(saved.data, version);
  });
  if (FAILED(hr)) LoadLayoutData(nullptr, layout_version_);
}

void CFlgServiceView::SaveLayout() {
  com::Ignore(service_.SaveUserFilter());
  const ViewCfg layout{com::MakeMemoryStream(), com::MakeMemoryStream()};
  if (const CErpGridHelper* grids = GetGridHelper()) grids->SaveCustomFiltersCfg(layout.filters);
  com::WriteLong(layout.data, layout_version_);
  if (SaveLayoutData(layout.data)) SaveViewCfg(GetConnection(), LayoutKey(), layout);
}

void CFlgServiceView::LoadLayoutData(IStream* stream, LONG version) {
  if (filter_pane_) filter_pane_->LoadState(stream, version);
}

bool CFlgServiceView::SaveLayoutData(IStream* stream) {
  return filter_pane_ && filter_pane_->SaveState(stream);
}
