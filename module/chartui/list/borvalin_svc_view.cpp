#include "module/chartui/list/borvalin_svc_view.h"

#include <utility>

#include "module/api/class_ids.h"
#include "module/api/object_types.h"
#include "module/api/rights.h"
#include "module/chartui/informer/informator_dlg.h"
#include "module/chartui/list/chart_commands.h"
#include "module/chartui/list/chart_menus.h"
#include "module/resources/chart_window.h"
#include "platform/base/scope_exit.h"
#include "platform/tessaran/windows/grid/data/list_query.h"

CBorvalinSvcFilter::CBorvalinSvcFilter(CUtFlagSupport& flags)
    : CFlgFilterDlg(kDialogBorvalinFilter), filters_(flags) {
  for (const auto& [label, combo] : filters_.Parts()) AddPart(label, combo);
}

CBorvalinSvcView::CBorvalinSvcView(CComFlgService& service)
    : CFlgGridView(service),
      flags_(instance(), kFlagGroupKonta, kObjectKonto, CLSID_CoKonto),
      title_(kDialogBorvalinTitle, L"Plan kont", ChartTitleLinks()) {
  ConfigureChartGrid(container(), instance(), L"SerwisBorvalin", true);
  container().SetViewAppendMenu(ChartContextMenu(), kCmdEdit);
  for (const LONG placement : {kNewSynthetic, kNewOnSameLevel, kNewOnNextLevel}) {
    SetEntry(placement, CLSID_CoKonto);
  }
  SetTitlePane(title_);
  SetFilterPane(filter_);
  SetFlagSupport(flags_);
  SetPrintsList();
  AddServiceAccelerators(AccountAccelerators());
  SetHelpTopic(L"Plan_kont");
  RegisterCommands();
  RegisterCommandStates();
  RegisterCommandRights();
  ReadYear();
  year_just_read_ = true;
}

void CBorvalinSvcView::RegisterCommands() {
  OnRowCommand(kCmdLinkRegistries, [this](const Variant& id) {
    RunReporting([&] { LinkRegistries(instance(), year_id(), id.ToLong(), &service()); });
  });
  OnRowCommand(kCmdUnlinkRegistries, [this](const Variant& id) {
    RunReporting([&] { UnlinkRegistries(instance(), year_id(), id.ToLong(), this); });
  });
  OnRowCommand(kCmdAccountInformer,
               [this](const Variant& id) { CInformatorDlg(instance(), id.ToLong(), this, true).DoModal(); });

  const auto on_year_command = [this](UINT command, const CLSID& clsid, LONG right) {
    OnCommand(command, [=, this] {
      RunReporting([&] { EditYearObject(instance(), clsid, right, year_id(), &service()); });
    });
    OnUpdateCommand(command, [this](CCmdUI& state) { state.Enable(year_.has_value()); });
  };
  on_year_command(kCmdYearParameters, CLSID_CoKontaSpecjalne, kRightYearParameters);
  on_year_command(kCmdClassification, CLSID_CoKontaSyntetyczne, kRightClassification);

  OnCommand(kCmdCarryClosingBalance, [this] { RunReporting([this] { CarryClosingBalance(instance()); }); });
  OnUpdateCommand(kCmdCarryClosingBalance, [this](CCmdUI& state) { state.Enable(IsYearOpen()); });
}

void CBorvalinSvcView::RegisterCommandStates() {
  OnUpdateCommandRange(kCmdAddSynthetic, kCmdAddOnNextLevel, [this](CCmdUI& state) {
    state.Enable(IsYearOpen() && CanPlaceAccount(state.id() - kCmdAdd, container()));
  });
  const auto changes_row = [this](CCmdUI& state) { state.Enable(IsYearOpen() && CurrentId()); };
  OnUpdateCommandRange(kCmdDelete, LastOfRange(kCmdDelete), changes_row);
  OnUpdateCommand(kCmdLinkRegistries, changes_row);
  OnUpdateCommand(kCmdUnlinkRegistries, changes_row);
  // An account cannot be copied.
  OnUpdateCommandRange(kCmdAddFromSelected, LastOfRange(kCmdAddFromSelected),
                       [](CCmdUI& state) { state.Enable(false); });
}

// Those of the account's class for its operations, and the chart's own.
void CBorvalinSvcView::RegisterCommandRights() {
  for (const UINT command : {kCmdAdd, kCmdAddSynthetic, kCmdAddOnSameLevel, kCmdAddOnNextLevel})
    SetCommandRight(command, kRightAddAccount);
  SetCommandRight(kCmdEdit, kRightEditAccount);
  SetCommandRight(kCmdDelete, kRightDeleteAccount);
  SetCommandRight(kCmdShow, kRightShow);
  SetCommandRight(kCmdLinkRegistries, kRightLinkRegistries);
  SetCommandRight(kCmdUnlinkRegistries, kRightUnlinkRegistries);
  SetCommandRight(kCmdYearParameters, kRightYearParameters);
  SetCommandRight(kCmdClassification, kRightClassification);
  SetCommandRight(kCmdCarryClosingBalance, kRightBOPrzeniesienie);
}

void CBorvalinSvcView::RunReporting(const std::function<void()>& step) {
  const HRESULT hr = com::Guarded(step);
  if (FAILED(hr)) com::Ignore(ReportObjectMessage(hr));
}

bool CBorvalinSvcView::ReadYear() {
  const LONG listed = year_id();
  year_ = ReadFiscalYearInfo(GetConnection(), CurrentFiscalYear(instance()));
  if (IsWindow()) ShowYear();
  return year_id() != listed;
}

void CBorvalinSvcView::ShowYear() {
  title_.SetSubtitle(year_ ? L"rok obrotowy " + year_->symbol : CString());
  filter_.SetNotice(WhyChartIsReadOnly(year_));
}

void CBorvalinSvcView::CreateWorkArea() {
  ShowYear();
  CFlgGridView::CreateWorkArea();
}

CString CBorvalinSvcView::GetGridCondition() {
  return grid::JoinConditions(ChartOfYear(year_id()), CFlgGridView::GetGridCondition());
}

void CBorvalinSvcView::Refresh() {
  ReadYear();
  CFlgGridView::Refresh();
}

void CBorvalinSvcView::OnUpdateView() {
  if (!std::exchange(year_just_read_, false) && ReadYear()) CFlgGridView::Refresh();
  CFlgGridView::OnUpdateView();
}

void CBorvalinSvcView::OnRefresh(const REFRESH_DATA& notice) {
  const bool about_year = notice.clsid == CLSID_NULL || notice.clsid == CLSID_RokObrotowy;
  if (about_year && ReadYear()) return CFlgGridView::Refresh();
  CFlgGridView::OnRefresh(notice);
}

HRESULT CBorvalinSvcView::BeforeNew(IFlgItem& object, UINT offset, Variant& parameter) {
  parameter = PrepareNewAccount(object, year_id(), offset, container());
  return S_OK;
}

HRESULT CBorvalinSvcView::ExecNew(UINT command, Variant* new_id) {
  const base::ScopeExit done([this, was = std::exchange(editing_, true)] { editing_ = was; });
  return CFlgGridView::ExecNew(command, new_id);
}

HRESULT CBorvalinSvcView::ExecEdit(const Variant& id, UINT command) {
  const base::ScopeExit done([this, was = std::exchange(editing_, true)] { editing_ = was; });
  return CFlgGridView::ExecEdit(id, command);
}

// Only the account that the user has just saved is worth a word about the filter: not its parent, which is
// saved with it, nor the accounts that other windows and scripts change.
void CBorvalinSvcView::AfterChange(const REFRESH_DATA& notice) {
  SetQuiet(!editing_ || (notice.change != ObjectChange::kInserted && CurrentId() != notice.id));
  CFlgGridView::AfterChange(notice);
}
