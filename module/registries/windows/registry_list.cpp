#include "module/registries/windows/registry_list.h"

#include "module/api/class_ids.h"
#include "module/api/rights.h"
#include "module/api/source_kinds.h"
#include "module/host/helpers/permissions.h"
#include "module/registries/windows/kartoteka_elementy_dlg.h"
#include "module/resources/registry_windows.h"
#include "platform/tessaran/sql.h"
#include "platform/tessaran/windows/grid/base_cnt.h"

namespace {

constexpr LONG kSourceTable = 1;

}  // namespace

CDrvListInfo RegistryListInfo() {
  return {.title = L"Kartoteki własne",
          .sort_column = L"kw_Nazwa",
          .empty_text = L"Brak kartotek spełniających warunki filtra.",
          .row_style = [](const RowValues& row) {
            return RowStyle{.dimmed = row(L"kw_Zablokowana").BoolOr(false)};
          }};
}

std::vector<CDrvColInfo> RegistryColumns() {
  return {
      {.expression = L"kw_Zablokowana",
       .caption = L"Kartoteka zablokowana",
       .short_caption = L"Zablokowana",
       .width = 20,
       .cell = CellType::kCheck,
       .choices = dolv_lpszStatusBoolNieTak},
      {.expression = L"CASE WHEN KW.kw_Typ=2 AND KW.kw_Wbudowana=1 THEN 0 ELSE KW.kw_Typ END",
       .alias = L"Typ",
       .caption = L"Typ kartoteki",
       .short_caption = L"Typ",
       .width = 50,
       .cell = CellType::kChoice,
       .choices = L"0\tstała\n1\tzwykła\n2\tfiltrowana"},
      {.expression = L"kw_Wbudowana", .caption = L"Wbudowana", .use = ColumnUse::kData},
      {.expression = L"kw_Nazwa",
       .caption = L"Nazwa kartoteki powiązanej",
       .short_caption = L"Nazwa",
       .width = 120,
       .stretch = true},
      {.expression = L"kw_IdZrodla", .caption = L"Kartoteka źródłowa", .use = ColumnUse::kData},
      {.expression = L"kw_Nazwa",
       .alias = L"kw_NazwaZ",
       .table = kSourceTable,
       .caption = L"Kartoteka źródłowa",
       .width = 120},
      {.expression = L"kw_DlugoscAnalityki", .caption = L"Długość analityki", .width = 50},
  };
}

std::vector<CDrvTableInfo> RegistryTables() {
  return {
      // Application 19 has no orders.
      {.alias = L"KW",
       .table = L"pk_Kartoteka",
       .key_column = L"kw_Id",
       .condition =
           L" (KW.kw_Id not in ( 10 ) AND ( SELECT ss_apid FROM pd_Sesja WHERE ss_spid = @@spid ) = 19"
           L" OR ( SELECT ss_apid FROM pd_Sesja WHERE ss_spid = @@spid ) <> 19) "},
      {.number = kSourceTable,
       .alias = L"KWZ",
       .table = L"pk_Kartoteka",
       .key_column = L"kw_Id",
       .parent_column = L"kw_IdZrodla"},
  };
}

LONG CurrentRegistryKind(const CBaseCnt& list) { return list.GetValueFromCurrentRow(L"Typ").ToLong(); }

CString RegistryKindCondition(LONG kind) {
  if (kind == kRegistryFixed) return L"KW.kw_Wbudowana=1";
  return SqlText(kind == kRegistryOwn ? L"KW.kw_Typ=%ld" : L"KW.kw_Typ=%ld AND KW.kw_Wbudowana=0", kind);
}

const CLSID& RegistryClass(LONG kind) {
  if (kind == kRegistryOwn) return CLSID_CoKartotekaWlasna;
  return kind == kRegistryFiltered ? CLSID_CoKartotekaFiltrowana : CLSID_CoKartotekaStala;
}

ui::MenuItem RegistryMenuItem(UINT command) {
  const ui::Menu items{
      {kCmdDodajZwykla, L"&Dodaj kartotekę zwykłą\tInsert", ui::Icon::kAdd},
      {kCmdDodajFiltrowana, L"Dodaj kartotekę &filtrowaną", ui::Icon::kFilter},
      {kCmdEdit, L"&Popraw", ui::Icon::kEdit},
      {kCmdDelete, L"&Usuń\tDelete", ui::Icon::kDelete},
      {kCmdShow, L"Po&każ\tF3", ui::Icon::kShow},
      {kCmdElementyKartoteki, L"&Elementy kartoteki\tEnter", ui::Icon::kList},
      {kCmdZablokujKartoteke, L"&Zablokuj kartotekę", ui::Icon::kLock},
      {kCmdOdblokujKartoteke, L"&Odblokuj kartotekę", ui::Icon::kUnlock},
  };
  const ui::MenuItem* item = ui::FindMenuItem(items, command);
  com::Require(item, E_INVALIDARG);
  return *item;
}

ui::Menu AddRegistryMenu() {
  return {RegistryMenuItem(kCmdDodajZwykla), RegistryMenuItem(kCmdDodajFiltrowana)};
}

bool ShowCurrentRegistryElements(IFlgInstance* instance, const CBaseCnt& list, CWnd& owner) {
  if (FAILED(SprawdzUprawnienie(instance, kRightRegistryElements, &owner))) return false;
  Variant id;
  if (!list.GridByRef().GetID(id)) return false;
  CKartotekaElementyDlg dialog(
      instance, id.ToLong(), list.GetValueFromCurrentRow(L"kw_IdZrodla").LongOr(0), CurrentRegistryKind(list),
      list.GetValueFromCurrentRow(L"kw_Nazwa").TextOr(L""), CKartotekaElementyDlg::kShowAll, &owner);
  dialog.DoModal();
  return dialog.changed();
}
