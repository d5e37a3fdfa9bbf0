#include "module/userobjects/windows/object_page.h"

#include "module/resources/fo_dialogs.h"
#include "module/userobjects/fields/lookup_fields.h"
#include "module/userobjects/windows/grid_field_dlg.h"
#include "module/userobjects/windows/link_field_dlg.h"
#include "module/userobjects/windows/number_field_dlg.h"
#include "module/userobjects/windows/simple_field_dlgs.h"
#include "module/userobjects/windows/subtype_grid_dlg.h"
#include "platform/base/format.h"

namespace {

// The margins of a tab and the gap between its columns, in dialog units.
FieldLayoutSpacing SpacingOf(const CFactoryObjectTabPage& tab) {
  return tab.owner().kind() == DefinitionKind::kAttached ? FieldLayoutSpacing::ForAttached()
                                                         : FieldLayoutSpacing{};
}

// How much more of the spare height a row of a grid takes than a row of other fields.
constexpr int kGridWeight = 1000;

bool IsGrid(const IFactoryObjectField& field) {
  return dynamic_cast<const IFactoryObjectFieldGrid*>(&field) != nullptr;
}

// A grid needs the width of the page to show its columns.
bool TakesWholeRow(const IFactoryObjectField& field) { return field.GetSzeroka() || IsGrid(field); }

// The places of the field dialogs: a row of two halves, or one across the page. The grids share the height
// that the other fields leave, so that they show as many rows as the page has room for.
ui::Item FieldRows(const std::vector<IFactoryObjectField*>& fields, FieldLayoutSpacing spacing) {
  std::vector<bool> wide;
  for (const IFactoryObjectField* field : fields) wide.push_back(TakesWholeRow(*field));
  const bool has_grid =
      std::ranges::any_of(fields, [](const IFactoryObjectField* field) { return IsGrid(*field); });
  const ui::Size margin = ui::DialogUnitsToPixels({spacing.margin, spacing.margin});
  const ui::Size gap = ui::DialogUnitsToPixels({spacing.gap, spacing.gap});
  std::vector<ui::Item> rows;
  for (const FieldRow& row : ArrangeFieldRows(wide)) {
    std::vector<ui::Item> halves;
    for (const std::size_t index : row.fields) {
      halves.push_back(ui::Slot(static_cast<UINT>(kControlFoFirstField + index)).Grow());
    }
    // A lone left half keeps its width.
    if (!row.wide && halves.size() == 1) halves.push_back(ui::Stretch().Grow());
    // The slots of any row would share the spare height too, as places of windows do.
    const bool grows = row.wide && IsGrid(*fields.at(row.fields.front()));
    rows.push_back(grows ? ui::Row(std::move(halves)).Spacing(gap.width).Grow(kGridWeight)
                         : ui::Row(std::move(halves)).Spacing(gap.width));
  }
  if (!has_grid) rows.push_back(ui::Stretch());
  return ui::Scroll(ui::Column(std::move(rows)).Spacing(gap.height / 2).Margins(margin.width, margin.height));
}

}  // namespace

CFactoryObjectPageBase::CFactoryObjectPageBase(CComFlgObject* object, UINT template_id)
    : CFlgObjectPropertyPage(nullptr, template_id) {
  if (object) Bound::SetObject(static_cast<IFlgItem*>(object));
}

CFactoryObjectPageBase::~CFactoryObjectPageBase() {
  DestroyWindow();
  panels_.clear();
}

CFactoryObjectCustomPage::CFactoryObjectCustomPage(IUnknown* object)
    : CFactoryObjectPageBase(nullptr, kPageFoTab) {
  Bound::SetObject(object);
}

CString CFactoryObjectPageBase::GetCaption() const { return element_ ? element_->name() : CString(); }

ui::DialogTemplate CFactoryObjectPageBase::Template() const {
  const std::vector<IFactoryObjectField*> fields = ShownFields();
  return {.caption = GetCaption(),
          .body = element_ ? FieldRows(fields, SpacingOf(*element_)) : ui::Stretch(),
          .margins = {0, 0}};
}

std::vector<IFactoryObjectField*> CFactoryObjectPageBase::ShownFields() const {
  std::vector<IFactoryObjectField*> shown;
  if (!element_) return shown;
  for (const FoFieldPtr& field : element_->fields()) {
    if (field->GetWidocznoscZakladka() && CreateFieldPanel(*field)) shown.push_back(field.get());
  }
  return shown;
}

void CFactoryObjectPageBase::OnInitDialog() {
  try {
    for (IFactoryObjectField* field : ShownFields()) AddFieldPanel(*field);
  } catch (const _com_error&) {
    // The fields after the one that failed get no dialog; the page shows the others.
  }
  CFlgObjectPropertyPage::OnInitDialog();
}

void CFactoryObjectPageBase::AddFieldPanel(IFactoryObjectField& field) {
  boost::shared_ptr<CFactoryObjectFieldBaseDlg> panel = CreateFieldPanel(field);
  if (!panel) return;
  panel->SetElement(&field);
  panel->SetObject(bound_);
  panel->SetReadOnly(IsReadOnly());
  panel->SetErrorList(&errors());
  panel->CreateInPage(*this, static_cast<LONG>(panels_.size()));
  panels_.push_back(std::move(panel));
}

// A field that cannot be read says so and keeps the others from nothing.
void CFactoryObjectPageBase::OnLoadData(CFlgDataExchange& dx) {
  CFlgObjectPropertyPage::OnLoadData(dx);
  for (const auto& panel : panels_) panel->LoadValueShowingFailure();
  try {
    Notify(Notice::kLoaded);
  } catch (const _com_error&) {
    // The script host's failure is its own; the page is loaded.
  }
}

// Every field is saved, whatever another's failure: what failed is shown at its field and keeps the sheet
// open.
void CFactoryObjectPageBase::OnSaveData(CFlgDataExchange& dx) {
  CFlgObjectPropertyPage::OnSaveData(dx);
  for (const auto& panel : panels_) {
    try {
      panel->SaveValue();
    } catch (const _com_error& error) {
      AddErrorRecord(errors(), {.control_id = static_cast<LONG>(panel->GetValueCtrlId()),
                                .message = error.ErrorMessage(),
                                .holder = panel.get()});
    }
  }
}

bool CFactoryObjectPageBase::OnSetActivePage() {
  try {
    Notify(Notice::kActivated);
    for (const auto& panel : panels_) panel->NotifyFieldChanged();
  } catch (const _com_error& error) {
    ui::ShowMessage({.owner = this, .caption = L"Błąd", .text = error.ErrorMessage(), .style = MB_ICONERROR});
  }
  return true;
}

bool CFactoryObjectPageBase::OnKillActivePage() {
  try {
    Notify(Notice::kDeactivated);
  } catch (const _com_error& error) {
    ui::ShowMessage({.owner = this, .caption = L"Błąd", .text = error.ErrorMessage(), .style = MB_ICONERROR});
  }
  return true;
}

void CFactoryObjectPageBase::Notify(Notice notice) {
  const auto events = com::Query<IFoScriptEvents>(bound_);
  if (!events) return;
  switch (notice) {
    case Notice::kActivated:
      com::Check(events->PageActivated(page_index_));
      break;
    case Notice::kDeactivated:
      com::Check(events->PageDeactivated(page_index_));
      break;
    case Notice::kLoaded:
      com::Check(events->PageLoaded(page_index_));
      break;
  }
}

CString CFactoryObjectPageBase::FormatGridConfigKey(TextView definition, TextView grid) {
  return base::Format(L"FO.Grid.%ls.%ls", CString(definition), CString(grid));
}

boost::shared_ptr<CFactoryObjectFieldBaseDlg> CFactoryObjectPageBase::CreateFieldPanel(
    const IFactoryObjectField& field) {
  using Panel = boost::shared_ptr<CFactoryObjectFieldBaseDlg>;
  switch (field.GetTyp()) {
    case FoFieldType::kText:
      return Panel(new CFactoryObjectFieldEditDlg());
    case FoFieldType::kInteger:
    case FoFieldType::kAmount:
      return Panel(new CFactoryObjectFieldCurrencyDlg());
    case FoFieldType::kDate:
      return Panel(new CFactoryObjectFieldDateDlg());
    case FoFieldType::kChoice:
      return Panel(new CFactoryObjectFieldSelectDlg());
    case FoFieldType::kLabel:
    case FoFieldType::kEmpty:
      return Panel(new CFactoryObjectFieldLabelDlg());
    case FoFieldType::kCheck:
      return Panel(new CFactoryObjectFieldCheckDlg());
    case FoFieldType::kNumber:
      return Panel(new CFactoryObjectFieldNumberDlg());
    case FoFieldType::kLink: {
      const auto* link = dynamic_cast<const IFactoryObjectFieldLink*>(&field);
      if (link && link->GetLinkJakoPrzycisk()) return Panel(new CFactoryObjectFieldButtonDlg());
      return Panel(new CFactoryObjectFieldLinkDlg());
    }
    case FoFieldType::kContractor:
    case FoFieldType::kGoods:
    case FoFieldType::kAccount:
    case FoFieldType::kEmployee:
    case FoFieldType::kDocument:
      return Panel(new CFactoryObjectFieldInstynktDlg(LookupKindOf(field.GetTyp())));
    case FoFieldType::kListGrid:
      return Panel(new CFactoryObjectFieldGridDlg(false));
    case FoFieldType::kEditGrid:
      return Panel(new CFactoryObjectFieldGridDlg(true));
    case FoFieldType::kPositionGrid:
      return Panel(new CFactoryObjectFieldSubtypeGridDlg(false));
    case FoFieldType::kEditPositionGrid:
      return Panel(new CFactoryObjectFieldSubtypeGridDlg(true));
    case FoFieldType::kDictionary:
      return Panel(new CFactoryObjectFieldSlownikDlg());
    case FoFieldType::kStaff:
      return Panel(new CFactoryObjectFieldPersonelDlg());
    default:
      return {};
  }
}
