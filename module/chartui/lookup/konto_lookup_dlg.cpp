#include "module/chartui/lookup/konto_lookup_dlg.h"

#include <algorithm>

#include "module/api/accounts/konto_lookup.h"
#include "module/api/class_ids.h"
#include "module/api/object_types.h"
#include "module/api/rights.h"
#include "module/chartui/fiscal_year.h"
#include "module/chartui/informer/informator_dlg.h"
#include "module/chartui/list/chart_commands.h"
#include "module/chartui/list/chart_menus.h"
#include "module/resources/chart_window.h"
#include "platform/tessaran/reporting/tip_msg_box.h"
#include "platform/tessaran/sql.h"
#include "platform/tessaran/windows/grid/data/list_query.h"
#include "platform/ui/controls/buttons.h"

CKontoLookupDlg::CKontoLookupDlg(CComFlgLookup& lookup, LONG kind, LONG year_id, TextView condition,
                                 CWnd* owner, bool for_script, bool allow_edit)
    : CFlgLookupDlg(kDialogKontoLookup, owner, lookup, kControlKontoLookupGrid),
      CFlgGridViewCommOpHelper(lookup.GetInstance(), &lookup, &container()),
      instance_(lookup.GetInstance()),
      kind_(kind),
      year_id_(year_id),
      condition_(condition),
      for_script_(for_script),
      allow_edit_(allow_edit),
      flags_(instance_, kFlagGroupKonta, kObjectKonto, CLSID_CoKonto) {
  ConfigureChartGrid(container(), instance_, L"KontoLookup", for_script);
  container().SetViewAppendMenu(AccountLookupContextMenu(), IDOK);
  for (const LONG placement : {kNewSynthetic, kNewOnSameLevel, kNewOnNextLevel}) {
    SetEntry(placement, CLSID_CoKonto);
  }
  CFlgLookupDlg::SetObjectTypes({CLSID_CoKonto});
  SetFlagSupport(flags_);
  SetAccelerators(AccountAccelerators());
  SetFlxProfileSection(L"KontoLookup");
  SetHelpTopic(L"Plan_kont");
  RegisterCommands();
  for (const ChartFilters::Part& part : filter_parts_) {
    part.combo.Watch(*this, [this] {
      TakeFilters();
      container().RefreshGrid();
    });
  }
}

void CKontoLookupDlg::RegisterCommands() {
  OnCommandRange(kCmdAddSynthetic, kCmdAddOnNextLevel, [this](UINT command) { AddAccount(command); });
  OnUpdateCommandRange(kCmdAddSynthetic, kCmdAddOnNextLevel, [this](CCmdUI& state) {
    state.Enable(year_open_ && CanPlaceAccount(state.id() - kCmdAdd, container()));
  });
  OnRowCommand(kCmdEdit, [this](const Variant& id) { com::Ignore(ExecEdit(id, kCmdEdit)); });
  OnRowCommand(kCmdShow, [this](const Variant& id) { com::Ignore(ExecShow(id, kCmdShow)); });
  OnRowCommand(kCmdAccountInformer, [this](const Variant& id) {
    CInformatorDlg(instance_, id.ToLong(), this, allow_edit_).DoModal();
  });
}

void CKontoLookupDlg::SetFilters(LONG level, LONG kind, LONG registry_accounts) {
  filters_.level.Select(level);
  filters_.kind.Select(kind);
  filters_.registry_accounts.Select(registry_accounts);
}

ui::DialogTemplate CKontoLookupDlg::Template() const {
  std::vector<ui::Item> filters;
  for (const auto& [label, combo] : filter_parts_) {
    filters.push_back(ui::Field(label, ui::ComboLink(combo.control_id())));
  }
  std::vector<ui::Item> buttons = ui::OkCancelButtons();
  buttons.front() = ui::Button(IDOK, L"Wybierz");
  buttons.insert(
      buttons.begin(),
      {ui::Link(kControlKontoLookupAdd, L"&Dodaj", ui::Icon::kAdd)
           .Tip(L"Dodaj konto syntetyczne (Insert) albo analitykę na tym samym (Shift+Insert) lub na "
                L"następnym poziomie (Ctrl+Insert)"),
       ui::Link(kCmdAccountInformer, L"&Informator", ui::Icon::kInfo)
           .Tip(L"Zapisy, obroty i saldo bieżącego konta (Ctrl+I)"),
       ui::Stretch()});
  return {.caption = for_script_ ? L"Wybór kont" : L"Wybór konta",
          .body = ui::Column({ui::Row(filters), ui::Slot(kControlKontoLookupGrid).Grow().Height(12)}),
          .buttons = buttons,
          .size = {1060, 600}};
}

void CKontoLookupDlg::SubclassControls() {
  year_open_ = WhyChartIsReadOnly(ReadFiscalYearInfo(ActiveConnection(instance_), year_id_)).empty();
  CButton& add = Get<CButton>(kControlKontoLookupAdd);
  add.SetMenu(AddAccountMenu());
  // Without the right the button looks disabled; Insert stays, and the refusal says why.
  add.EnableWindow(year_open_ && HasRight(kRightAddAccount));
  TakeFilters();
  CFlgLookupDlg::SubclassControls();
}

void CKontoLookupDlg::OnLoadData(CFlgDataExchange& dx) {
  for (const ChartFilters::Part& part : filter_parts_) part.combo.FillCombo(dx);
}

void CKontoLookupDlg::TakeFilters() {
  CString where = grid::JoinConditions(ChartOfYear(year_id_), condition_);
  for (const ChartFilters::Part& part : filter_parts_) part.combo.DodajWarunek(where);
  container().SetUserCondition(where);
}

HRESULT CKontoLookupDlg::BeforeNew(IFlgItem& object, UINT offset, Variant& parameter) {
  parameter = PrepareNewAccount(object, year_id_, offset, container());
  return S_OK;
}

void CKontoLookupDlg::AddAccount(UINT command) {
  Variant id;
  if (ExecNew(command, &id) == S_OK) AfterChange({CLSID_CoKonto, ObjectChange::kInserted, id});
}

bool CKontoLookupDlg::AreOnlyLeavesSelected() {
  const CBaseGrid& rows = container().GridByRef();
  return std::ranges::all_of(rows.GetSelectedRows(), [&](LONG row) {
    return rows.GetValueFromRow(row, L"ko_JestLisciem").BoolOr(false);
  });
}

void CKontoLookupDlg::OnOK() {
  if (kind_ != kLookupPostingAccount || AreOnlyLeavesSelected()) return CFlgLookupDlg::OnOK();
  TipMsgBox(this, L"To konto ma konta analityczne. Proszę wybrać konto ostatniego poziomu.", L"Wybór konta",
            MB_ICONWARNING);
}

// The rows are read one by one, because the grid's own recordset would be a copy of the whole chart.
bool CKontoLookupDlg::TakeSelection() {
  bool taken = false;
  for (const LONG id : container().GetSelectedRowIDs()) {
    const _RecordsetPtr row =
        Select(ActiveConnection(instance_), L"SELECT ko_Id, ko_Nr FROM pk_Borvalin WHERE ko_Id = %ld", id);
    if (row->IsEOF()) continue;
    lookup().AddRow(row);
    taken = true;
  }
  return taken;
}
