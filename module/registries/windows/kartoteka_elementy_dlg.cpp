#include "module/registries/windows/kartoteka_elementy_dlg.h"

#include <set>

#include "module/api/source_kinds.h"
#include "module/chartdata/registries/element_query.h"
#include "module/chartdata/registries/new_element.h"
#include "module/chartdata/source_kinds.h"
#include "module/host/reporting/show_messages.h"
#include "module/registries/numbering/element_numbers.h"
#include "module/registries/windows/dialogs.h"
#include "module/resources/registry_windows.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"
#include "platform/ui/controls/buttons.h"

namespace {

constexpr wchar_t kNumbered[] = L"Len(LTrim(E.Analityka))>0";
constexpr wchar_t kUnnumbered[] = L"E.Analityka IS NULL OR LTrim(E.Analityka)=''";

ui::Menu NumberingMenu() {
  return {{kCmdNumerujZaznaczone, L"Nadaj numery &zaznaczonym", ui::Icon::kTag},
          {kCmdNumerujWszystkie, L"Nadaj numery &wszystkim bez numeru"}};
}

ui::Menu ContextMenu() {
  ui::Menu menu{
      {kCmdAdd, L"&Dodaj\tInsert", ui::Icon::kAdd},      {kCmdEdit, L"&Popraw\tEnter", ui::Icon::kEdit},
      {kCmdDelete, L"&Usuń\tDelete", ui::Icon::kDelete}, {},
      {kCmdShow, L"Po&każ\tF3", ui::Icon::kShow},        {}};
  for (ui::MenuItem& item : NumberingMenu()) menu.push_back(std::move(item));
  return menu;
}

}  // namespace

CKartotekaElementyDlg::CKartotekaElementyDlg(IFlgInstance* instance, LONG registry_id, LONG source_kind,
                                             LONG kind, TextView name, LONG shown, CWnd* parent)
    : CFlgDialog(kDialogKartotekaElementy, parent),
      instance_(instance),
      registry_id_(registry_id),
      source_kind_(kind == kRegistryOwn ? kSourceOwnElements : source_kind),
      name_(name),
      shown_(kControlElementyPokazuj, {{L"(wszystkie)"},
                                       {L"bez numeru analityki", kShowUnnumbered, kUnnumbered},
                                       {L"z numerem analityki", kShowNumbered, kNumbered}}) {
  SetFlxProfileSection(L"CKartotekaElementyDlg");
  SetHelpTopic(L"Kartoteki_powiazane");
  shown_.Select(shown);
  shown_.Watch(*this, [this] {
    list_.SetUserCondition(shown_.BuildCondition());
    list_.RefreshGrid();
  });
  RegisterCommands();
}

void CKartotekaElementyDlg::RegisterCommands() {
  SetAccelerators({{{VK_INSERT}, kCmdAdd}, {{VK_DELETE}, kCmdDelete}, {{VK_F3}, kCmdShow}});
  OnCommand(kCmdAdd, [this] { Add(); });
  OnRowCommand(kCmdEdit, &CKartotekaElementyDlg::Edit);
  OnRowCommand(kCmdShow, &CKartotekaElementyDlg::Show);
  OnRowCommand(kCmdDelete, &CKartotekaElementyDlg::Delete);
  OnCommand(kCmdNumerujWszystkie, [this] { NumberElements(false); });
  OnCommand(kCmdNumerujZaznaczone, [this] { NumberElements(true); });
  OnUpdateCommand(kCmdNumerujZaznaczone, [this](CCmdUI& state) { list_.OnUpdateSvcCmds(state, true); });
}

void CKartotekaElementyDlg::OnRowCommand(UINT command, void (CKartotekaElementyDlg::*run)(const Variant&)) {
  OnCommand(command, [this, run] {
    if (Variant id; list_.GridByRef().GetID(id)) (this->*run)(id);
  });
  OnUpdateCommand(command, [this](CCmdUI& state) { list_.OnUpdateSvcCmds(state, true); });
}

ui::DialogTemplate CKartotekaElementyDlg::Template() const {
  const ui::Item strip =
      ui::Row({ui::Field(L"&Elementy:", ui::ComboLink(kControlElementyPokazuj)), ui::Stretch(),
               ui::Link(kCmdAdd, L"Dodaj", ui::Icon::kAdd).Tip(L"Dodaj element (Insert)"),
               ui::Link(kCmdEdit, L"Popraw", ui::Icon::kEdit).Tip(L"Popraw element (Enter)"),
               ui::Link(kCmdDelete, L"Usuń", ui::Icon::kDelete).Tip(L"Usuń element (Delete)"),
               ui::Link(kControlElementyNumeruj, L"Nadaj numery", ui::Icon::kTag)
                   .Tip(L"Konta powstają tylko dla elementów z numerem analityki")});
  std::vector<ui::Item> buttons = ui::CloseButtons();
  buttons.insert(buttons.begin(),
                 {ui::Label(L"", kControlElementyLiczba).WithFont(ui::Font::kMuted), ui::Stretch()});
  return {.caption = base::Format(L"Elementy kartoteki „%ls”", name_),
          .body = ui::Column({strip, ui::Slot(kControlElementyGrid).Grow().Height(12)}),
          .buttons = std::move(buttons),
          .size = {760, 520}};
}

void CKartotekaElementyDlg::SubclassControls() {
  Get<CHyperLink>(kControlElementyNumeruj).SetMenu(NumberingMenu());
  ConfigureList();
  list_.AttachObserver(this);
  list_.Init(*this, kControlElementyGrid);
  list_.SetFocus();
}

void CKartotekaElementyDlg::OnLoadData(CFlgDataExchange& dx) { shown_.FillCombo(dx); }

void CKartotekaElementyDlg::ConfigureList() {
  const CString query = KP_ZapytanieListyElementow(DataFactoryOf(instance_), {.registry_id = registry_id_});
  const CDrvTableInfo tables[] = {{.alias = L"E", .table = L"(" + query + L")", .key_column = L"Id"}};
  const CDrvColInfo columns[] = {
      {.expression = L"Analityka", .caption = L"Numer analityki"},
      {.expression = L"Nazwa", .caption = L"Nazwa", .width = 160, .stretch = true}};
  list_.SetConfig({.title = name_,
                   .sort_column = L"Analityka",
                   .empty_text = L"Brak elementów. Nowy dodasz poleceniem „Dodaj” (Insert)."},
                  columns, tables, instance_, L"KartotekaElementy");
  list_.SetSelectParams({L"Nazwa"});
  list_.SetViewAppendMenu(ContextMenu(), kCmdEdit);
  list_.SetUserCondition(shown_.BuildCondition());
}

void CKartotekaElementyDlg::OnGridRowsChanged() {
  Get(kControlElementyLiczba)
      .SetWindowText(base::Format(L"Liczba elementów: %ld", list_.GridByRef().GetRecordCountFromRecordset()));
}

com::Ptr<IFlgItemView> CKartotekaElementyDlg::Fetch(const Variant& id) const {
  const IFlgDataFactoryPtr factory = DataFactoryOf(instance_);
  const com::Ptr<IFlgItem> element = KP_UtworzObiektElementu(factory, source_kind_);
  com::Check(element->Fetch(factory, id));
  return com::Demand<IFlgItemView>(element);
}

void CKartotekaElementyDlg::Add() {
  const std::optional<LONG> id = KP_TypZrodloIFiltryKartoteki(instance_, registry_id_);
  if (!id) return;
  changed_ = true;
  if (!list_.GridByRef().PostAdd(*id)) {
    PokazKomunikatOknu(instance_, this,
                       L"Element został dodany, ale nie spełnia warunków filtra, więc nie ma go na liście.");
  }
}

void CKartotekaElementyDlg::Edit(const Variant& id) {
  if (!com::Check(Fetch(id)->Edit(nullptr, instance_))) return;
  changed_ = true;
  list_.GridByRef().PostEdit(id);
}

void CKartotekaElementyDlg::Show(const Variant& id) { com::Check(Fetch(id)->Show(nullptr, instance_)); }

void CKartotekaElementyDlg::Delete(const Variant& id) {
  if (!com::Check(Fetch(id)->DeleteItem(nullptr, instance_))) return;
  changed_ = true;
  list_.GridByRef().PostDel(id);
}

void CKartotekaElementyDlg::NumberElements(bool selected_only) {
  const IFlgDataFactoryPtr factory = DataFactoryOf(instance_);
  const std::vector<LONG> rows = selected_only ? list_.GetSelectedRowIDs() : std::vector<LONG>();
  const std::set<LONG> selected(rows.begin(), rows.end());
  const CString query = KP_ZapytanieListyElementow(
      factory, {.registry_id = registry_id_, .numbers = NumberCondition::kWithoutNumber});
  std::vector<LONG> ids;
  for (_Recordset& element : CRsRange(Select(ActiveConnection(factory), query + L" ORDER BY Nazwa, Id"))) {
    const LONG id = element.GetValue(L"Id").ToLong();
    if (!selected_only || selected.contains(id)) ids.push_back(id);
  }
  if (ids.empty()) {
    return PokazKomunikatOknu(instance_, this,
                              selected_only ? L"Zaznaczone elementy mają już numery analityki."
                                            : L"Wszystkie elementy mają już numery analityki.");
  }
  const ui::Message question{
      .owner = this,
      .caption = L"Nadawanie numerów analityki",
      .text = base::Format(
          L"Liczba elementów bez numeru: %ld.\nCzy nadać im kolejne numery i założyć ich konta?", ids.size()),
      .style = MB_YESNO | MB_ICONQUESTION};
  if (ui::ShowMessage(question) != IDYES) return;

  GiveAnalyticNumbers(instance_, source_kind_ == kSourceOwnElements ? registry_id_ : source_kind_, ids);
  changed_ = true;
  list_.RefreshGrid();
}

int RunKartotekaElementyDlg(IFlgInstance* instance, LONG registry_id, LONG type, LONG source_kind,
                            TextView name, LONG shown, HWND parent) {
  return CKartotekaElementyDlg(instance, registry_id, source_kind, type, name, shown, parent).DoModal();
}
