#include "module/registries/windows/kartoteki_wlasne_view.h"

#include "module/api/class_ids.h"
#include "module/api/object_types.h"
#include "module/api/rights.h"
#include "module/api/source_kinds.h"
#include "module/host/helpers/permissions.h"
#include "module/host/lists/flag_columns.h"
#include "module/host/locks/object_lock.h"
#include "module/registries/windows/registry_list.h"
#include "module/resources/registry_windows.h"
#include "platform/tessaran/sql.h"

namespace {

constexpr TextView kTitle = L"Kartoteki powiązane";
// By which a host tells this view from the others.
constexpr LONG kViewValue = 2;

ui::Menu ObjectMenu() {
  return {RegistryMenuItem(kCmdDodajZwykla),
          RegistryMenuItem(kCmdDodajFiltrowana),
          {kCmdEdit, L"&Popraw\tAlt+Enter", ui::Icon::kEdit},
          RegistryMenuItem(kCmdDelete),
          {},
          RegistryMenuItem(kCmdShow)};
}

ui::Menu OperationsMenu() {
  return {SetFlagMenuItem(),
          RemoveFlagMenuItem(),
          {},
          RegistryMenuItem(kCmdElementyKartoteki),
          {},
          RegistryMenuItem(kCmdZablokujKartoteke),
          RegistryMenuItem(kCmdOdblokujKartoteke),
          {},
          PrintListMenuItem()};
}

ui::Menu ContextMenu() {
  ui::Menu menu = ObjectMenu();
  menu.emplace_back();
  for (ui::MenuItem& item : OperationsMenu()) menu.push_back(std::move(item));
  return menu;
}

}  // namespace

CKartotekiWlasneSvcTitle::CKartotekiWlasneSvcTitle()
    : CFlgTitleWnd(kDialogKartotekiTitle, kTitle,
                   {{.id = kCmdAdd,
                     .text = L"Dodaj",
                     .icon = ui::Icon::kAdd,
                     .items = AddRegistryMenu(),
                     .tip = L"Dodaj kartotekę zwykłą (Insert) albo filtrowaną"},
                    {.id = kCmdEdit,
                     .text = L"Popraw",
                     .icon = ui::Icon::kEdit,
                     .tip = L"Popraw bieżącą kartotekę (Alt+Enter)"},
                    {.id = kCmdShow,
                     .text = L"Pokaż",
                     .icon = ui::Icon::kShow,
                     .tip = L"Pokaż bieżącą kartotekę bez możliwości zmian (F3)"},
                    {.id = kCmdElementyKartoteki,
                     .text = L"Elementy kartoteki",
                     .icon = ui::Icon::kList,
                     .tip = L"Elementy bieżącej kartoteki i ich numery analityk (Enter)"}}) {}

CKartotekiWlasneSvcFilter::CKartotekiWlasneSvcFilter(CUtFlagSupport& flags)
    : CFlgFilterDlg(kDialogKartotekiFilter),
      kind_(kControlKartotekiTyp,
            {{L"(wszystkie)"},
             {L"stała", kRegistryFixed, RegistryKindCondition(kRegistryFixed)},
             {L"filtrowana", kRegistryFiltered, RegistryKindCondition(kRegistryFiltered)},
             {L"zwykła", kRegistryOwn, RegistryKindCondition(kRegistryOwn)}}),
      flag_(kControlKartotekiFlaga, flags) {
  AddPart(L"Typ kartoteki:", kind_);
  AddPart(L", z flagą:", flag_);
}

CKartotekiWlasneSvcView::CKartotekiWlasneSvcView(CComFlgService& service)
    : CFlgGridView(service),
      flags_(instance(), kFlagGroupKartoteki, kObjectKartoteka, CLSID_CoKartotekaStala) {
  ConfigureList();
  SetTitlePane(title_);
  SetFilterPane(filter_);
  SetHelpTopic(L"Kartoteki_powiazane");
  AddServiceAccelerators({{{.code = VK_RETURN, .alt = true}, kCmdEdit},
                          {{VK_RETURN}, kCmdElementyKartoteki},
                          {{VK_INSERT}, kCmdDodajZwykla}});
  SetFlagSupport(flags_);
  // A registry has no printout of its own.
  SetPrintsList();

  // A fixed registry cannot be added, so the plain "add" of a tool or of Ctrl+N adds an own one.
  OnCommandRange(kCmdAdd, kCmdAdd, [this](UINT) { SendCommand(kCmdDodajZwykla); });
  OnRowCommand(kCmdOdblokujKartoteke, [this](const Variant& id) { SetBlocked(id.ToLong(), false); });
  OnRowCommand(kCmdZablokujKartoteke, [this](const Variant& id) { SetBlocked(id.ToLong(), true); });
  OnRowCommand(kCmdElementyKartoteki,
               [this](const Variant&) { ShowCurrentRegistryElements(instance(), container(), *this); });
  RegisterCommandRights();
}

// Those of the registries' classes for their operations, and the list's own.
void CKartotekiWlasneSvcView::RegisterCommandRights() {
  for (const UINT command : {kCmdAdd, kCmdDodajZwykla, kCmdDodajFiltrowana})
    SetCommandRight(command, kRightAddRegistry);
  SetCommandRight(kCmdEdit, kRightEditRegistry);
  SetCommandRight(kCmdDelete, kRightDeleteRegistry);
  SetCommandRight(kCmdShow, kRightShow);
  SetCommandRight(kCmdZablokujKartoteke, kRightBlockRegistry);
  SetCommandRight(kCmdOdblokujKartoteke, kRightBlockRegistry);
  SetCommandRight(kCmdElementyKartoteki, kRightRegistryElements);
}

void CKartotekiWlasneSvcView::ConfigureList() {
  std::vector<CDrvColInfo> columns = RegistryColumns();
  std::vector<CDrvTableInfo> tables = RegistryTables();
  AddFlagColumns(columns, tables, kFlagGroupKartoteki);
  container().SetConfig(RegistryListInfo(), columns, tables, instance(), L"SerwisKartotekiWlasne");
  container().SetViewAppendMenu(ContextMenu(), kCmdElementyKartoteki);
  container().SetSelectParams({L"kw_Nazwa"});
  for (const LONG kind : {kRegistryFixed, kRegistryOwn, kRegistryFiltered})
    SetEntry(kind, RegistryClass(kind));
  SetObjectTypes({CLSID_CoKartotekaWlasna, CLSID_CoKartotekaFiltrowana});
}

ui::Menu CKartotekiWlasneSvcView::MainMenu() {
  return {{.text = L"&Kartoteka", .items = ObjectMenu()}, {.text = L"&Operacje", .items = OperationsMenu()}};
}

CString CKartotekiWlasneSvcView::GetTitleText() const { return CString(kTitle); }

LONG CKartotekiWlasneSvcView::GetViewValue() const { return kViewValue; }

HRESULT CKartotekiWlasneSvcView::ExecEdit(const Variant& id, UINT) {
  const LONG kind = CurrentRegistryKind(container());
  const HRESULT hr = CFlgGridView::ExecEdit(id, kCmdEdit + kind);
  // Other rows name a fixed registry as their source.
  if (hr == S_OK && kind == kRegistryFixed) container().RefreshGrid();
  return hr;
}

HRESULT CKartotekiWlasneSvcView::ExecDelete(const Variant& id, UINT) {
  return CFlgGridView::ExecDelete(id, kCmdDelete + CurrentRegistryKind(container()));
}

HRESULT CKartotekiWlasneSvcView::ExecShow(const Variant& id, UINT) {
  return CFlgGridView::ExecShow(id, kCmdShow + CurrentRegistryKind(container()));
}

void CKartotekiWlasneSvcView::SetBlocked(LONG id, bool blocked) {
  if (FAILED(SprawdzUprawnienie(instance(), kRightBlockRegistry, this))) return;
  const HRESULT hr = com::Guarded([&] {
    CFlgObjectLock lock(kErrObjectLocked);
    com::Check(LockObject(lock, DataFactoryOf(instance()), kObjectKartoteka, id));
    Execute(GetConnection(), L"UPDATE pk_Kartoteka SET kw_Zablokowana=%ls WHERE kw_Id=%ld",
            blocked ? L"1" : L"0", id);
    return lock.Unlock();
  });
  if (FAILED(hr)) return com::Ignore(ReportObjectMessage(hr));
  container().RefreshGrid();
  ReportFormattedMessage(blocked ? L"Kartoteka została zablokowana." : L"Kartoteka została odblokowana.");
}
