#include "module/moduleui/panes/filter_pane.h"

#include "module/host/helpers/permissions.h"
#include "module/moduleui/views/service_view.h"
#include "platform/base/text.h"
#include "platform/ui/controls/buttons.h"

namespace {

// The program in which restoring the filters is no separate feature.
constexpr LONG kProgramWithListSettings = 2048;

}  // namespace

CFlgFilterDlg::CFlgFilterDlg(UINT template_id) : CFlgDialog(template_id) {}

void CFlgFilterDlg::AddPart(TextView label, FilterCombo& part) {
  parts_.push_back({CString(label), &part});
  part.Watch(*this);
}

ui::DialogTemplate CFlgFilterDlg::Template() const {
  std::vector<ui::Item> fields;
  for (const Part& part : parts_)
    fields.push_back(ui::Field(part.label, ui::ComboLink(part.combo->control_id())));
  return {.body = ui::Row(std::move(fields))};
}

bool CFlgFilterDlg::IsInServiceView() const { return dynamic_cast<CFlgServiceView*>(GetParent()) != nullptr; }

ui::Item CFlgFilterDlg::Compose(const ui::DialogTemplate& source) const {
  std::vector<ui::Item> row;
  if (IsInServiceView()) row.push_back(ui::Link(kMenuButtonId, L"Filtr: ", ui::Icon::kFilter));
  // The filters of a row wrap one by one in a narrow window.
  if (source.body.kind == ui::Item::Kind::kRow) {
    row.insert(row.end(), source.body.children.begin(), source.body.children.end());
  } else {
    row.push_back(source.body);
  }
  row.push_back(ui::Stretch());
  row.push_back(
      ui::Label({}, kRowInfoId).WithFont(ui::Font::kMuted).Tip(L"Bieżący wiersz / zaznaczone / wszystkie"));
  return CFlgDialog::Compose({.body = ui::Wrap(std::move(row)), .margins = {12, 4}});
}

void CFlgFilterDlg::SubclassControls() {
  if (!IsInServiceView()) return;
  auto& button = Get<CHyperLink>(kMenuButtonId);
  button.SetMenuSource([this] { return BuildMenu(); });
  button.OnMenuChoice([this](UINT command) { OnMenuCommand(command); });
}

void CFlgFilterDlg::OnLoadData(CFlgDataExchange& dx) {
  for (const Part& part : parts_) part.combo->FillCombo(dx);
}

CString CFlgFilterDlg::GetCondition() const {
  CString where;
  for (const Part& part : parts_) part.combo->DodajWarunek(where);
  return where;
}

void CFlgFilterDlg::LoadState(IStream* stream, LONG version) {
  for (const Part& part : parts_) part.combo->Load(stream, version);
}

bool CFlgFilterDlg::SaveState(IStream* stream) const {
  for (const Part& part : parts_) part.combo->Save(stream);
  return !parts_.empty();
}

void CFlgFilterDlg::ResetFilters() {
  for (const Part& part : parts_) part.combo->Reset();
}

void CFlgFilterDlg::RestoreDefaults() {
  ResetFilters();
  LoadData();
  SetModified();
}

void CFlgFilterDlg::OnModified() {
  if (CWnd* parent = GetParent()) parent->SendMessage(kMsgPaneChanged, {.value = 1, .window = this});
}

CString CFlgFilterDlg::GetWindowText() const {
  std::vector<CString> filters;
  for (const CWnd* control : GetChildren()) {
    const CString label = control->GetLabelText();
    if (!label.empty())
      filters.push_back(label + L": " + base::Split(control->GetWindowText(), L'\n').front());
  }
  return base::Join(filters, L" ");
}

bool CFlgFilterDlg::OnContextMenu(std::optional<ui::Point> position) {
  grid_info_.RunMenu(position);
  return true;
}

ui::Menu CFlgFilterDlg::BuildMenu() const {
  ui::Menu menu = {{kCmdRestoreFilters, L"&Przywróć domyślne ustawienia filtrów"},
                   {kCmdFind, L"&Znajdź\tF7", ui::Icon::kFind},
                   {kCmdFilter, L"&Filtruj\tF8", ui::Icon::kFilter},
                   {},
                   {kCmdRefresh, L"&Odśwież\tF5", ui::Icon::kRefresh}};
  if (grid_info_.position().can_select_all)
    menu.insert(menu.begin(), {{kCmdSelectAll, L"Zaznacz &wszystko\tCtrl+A"}, {}});
  for (ui::MenuItem& item : menu) {
    if (item.id != 0 && item.id != kCmdRestoreFilters) item.enabled = GetParent()->IsCommandEnabled(item.id);
  }
  return menu;
}

void CFlgFilterDlg::OnMenuCommand(UINT command) {
  if (command != kCmdRestoreFilters) {
    GetParent()->SendCommand(command);
    return;
  }
  const IFlgInstancePtr instance = CRtInstance::GetInstance();
  if (PodajKodProgramu(instance) == kProgramWithListSettings ||
      SUCCEEDED(SprawdzDostep(instance, kAccessListSettings, this)))
    RestoreDefaults();
}
