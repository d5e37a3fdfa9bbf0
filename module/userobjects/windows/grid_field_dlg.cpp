#include "module/userobjects/windows/grid_field_dlg.h"

#include "module/host/userfields/fo_definition.h"
#include "module/resources/fo_dialogs.h"
#include "module/userobjects/windows/object_page.h"
#include "platform/tessaran/instance.h"

namespace {

// A grid shows at least so many rows' height, or the field's rows if it has more.
constexpr int kLeastLines = 6;

CellType CellOf(DataTypeEnum type) {
  switch (type) {
    case adCurrency:
      return CellType::kAmount;
    case adDate:
    case adDBTimeStamp:
      return CellType::kDateTime;
    case adBoolean:
      return CellType::kCheck;
    default:
      return CellType::kAuto;
  }
}

bool IsText(DataTypeEnum type) { return type == adVarChar || type == adVarWChar || type == adLongVarChar; }

}  // namespace

CFactoryObjectFieldGridDlg::CFactoryObjectFieldGridDlg(bool editable) : editable_(editable) {}

CFactoryObjectFieldGridDlg::~CFactoryObjectFieldGridDlg() {
  container_.DetachObserver(this);
  DestroyWindow();
}

IFactoryObjectFieldGrid& CFactoryObjectFieldGridDlg::grid_field() const {
  return dynamic_cast<IFactoryObjectFieldGrid&>(field());
}

ui::Item CFactoryObjectFieldGridDlg::ValueItem() const {
  const int lines = std::max(kLeastLines, static_cast<int>(field().GetWiersze()));
  return ui::Slot(kControlFoValue).Grow().Height(lines);
}

std::vector<CDrvColInfo> CFactoryObjectFieldGridDlg::Columns(_Recordset& rows) const {
  std::vector<CDrvColInfo> columns;
  for (LONG index = 0; index < rows.GetFieldCount(); ++index) {
    const FieldPtr column = rows.GetField(index);
    const DataTypeEnum type = column->GetType();
    columns.push_back({.expression = column->GetName(),
                       .caption = column->GetName(),
                       .width = IsText(type) ? 80 : 50,
                       .stretch = IsText(type),
                       .cell = CellOf(type),
                       .summed = type == adCurrency,
                       .editable = editable_});
  }
  return columns;
}

void CFactoryObjectFieldGridDlg::LoadValue() {
  if (set_up_) return ShowRows();
  if (!grid_field().GetRecordset()) grid_field().OpenRows(Host());
  const _RecordsetPtr rows = grid_field().GetRecordset();
  if (!rows) return;
  const CFactoryObjectDefinition* owner = field().GetOwner();
  const CString name = CFactoryObjectPageBase::FormatGridConfigKey(
      bound_ && owner ? owner->identifier() : CString(), grid_field().GetGridCfg());
  container_.SetMainRecordset(rows);
  container_.SetSummaryGrid(grid_field().GetPodsumowanie());
  container_.SetConfig({.title = field().GetNazwaOkno(), .multi_select = false}, Columns(*rows), {},
                       CRtInstance::GetInstanceNoAssert(), name);
  container_.Init(*this, kControlFoValue);
  container_.AttachObserver(this);
  container_.SetReadOnly(!editable_ || IsReadOnly() || field().GetTylkoDoOdczytu());
  set_up_ = true;
}

void CFactoryObjectFieldGridDlg::SaveValue() {
  if (set_up_) container_.CommitEdit();
}

LONG CFactoryObjectFieldGridDlg::ReloadValue() {
  if (set_up_) ShowRows();
  return 0;
}

LONG CFactoryObjectFieldGridDlg::RefreshChoices() {
  if (!set_up_ || editable_) return 0;
  grid_field().OpenRows(Host());
  ShowRows();
  return 0;
}

void CFactoryObjectFieldGridDlg::ShowRows() {
  if (container_.IsWindow()) container_.ReplaceMainRecordset(grid_field().GetRecordset());
}

void CFactoryObjectFieldGridDlg::OnGridRowSettled() {
  const LONG row = container_.GridByRef().GetCurrentRow();
  if (row == settled_row_) return;
  settled_row_ = row;
  try {
    if (const CFactoryObjectDefinition* owner = field().GetOwner()) {
      owner->NotifyDataFields(Host(), kFieldEventPositionChosen);
    }
  } catch (const _com_error& error) {
    ShowFailure(error);
  }
}
