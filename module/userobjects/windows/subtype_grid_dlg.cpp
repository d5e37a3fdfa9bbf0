#include "module/userobjects/windows/subtype_grid_dlg.h"

#include "module/host/userfields/fo_definition.h"
#include "module/resources/fo_dialogs.h"
#include "module/userobjects/fields/dynamic_calc.h"
#include "module/userobjects/fields/lookup_fields.h"
#include "module/userobjects/windows/object_page.h"
#include "module/userobjects/windows/position_dlg.h"
#include "module/userobjects/windows/record_choice.h"
#include "platform/base/text.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/service_commands.h"
#include "platform/tessaran/sql.h"

namespace {

// A grid shows at least so many rows' height, or the field's rows if it has more.
constexpr int kLeastLines = 8;

// The types whose values a cell shows as they are.
bool ShowsInCell(FoFieldType type) {
  switch (type) {
    case FoFieldType::kText:
    case FoFieldType::kInteger:
    case FoFieldType::kAmount:
    case FoFieldType::kDate:
    case FoFieldType::kCheck:
      return true;
    default:
      return false;
  }
}

// A choice or a look-up shows the text that it names.
CellType CellOf(FoFieldType type) {
  if (!ShowsInCell(type)) return CellType::kChoice;
  switch (type) {
    case FoFieldType::kAmount:
      return CellType::kAmount;
    case FoFieldType::kCheck:
      return CellType::kCheck;
    default:
      return CellType::kAuto;
  }
}

// What a cell of the type needs at least, in the grid's units; a text takes what is left.
LONG WidthOf(FoFieldType type) {
  switch (type) {
    case FoFieldType::kAmount:
      return 60;
    case FoFieldType::kDate:
      return 50;
    case FoFieldType::kCheck:
      return 24;
    case FoFieldType::kInteger:
      return 40;
    default:
      return 80;
  }
}

// The grid's own part of its context menu.
ui::Menu PositionsMenu(bool in_place) {
  if (in_place) {
    return {{kCmdAdd, L"&Dodaj wiersz\tInsert", ui::Icon::kAdd},
            {kCmdDelete, L"&Usuń wiersz\tDelete", ui::Icon::kDelete}};
  }
  return {{kCmdAdd, L"&Dodaj\tInsert", ui::Icon::kAdd},
          {kCmdEdit, L"&Popraw\tEnter", ui::Icon::kEdit, false, true, true},
          {kCmdDelete, L"&Usuń\tDelete", ui::Icon::kDelete}};
}

}  // namespace

// The cells' rules go to the dialog's CFactoryObjectSubtypeGrid.
class CFactoryObjectFieldSubtypeGridDlg::PositionsGrid final : public CEditGrid {
 public:
  explicit PositionsGrid(CFactoryObjectFieldSubtypeGridDlg& dialog) : dialog_(dialog) {}

  // The rows are typed in place: Enter in the grid does not save the host with a row only just added.
  bool EntersCells() const override { return dialog_.in_place_; }

 protected:
  bool OnLookUpCell(LONG row, LONG column) override {
    return dialog_.LookUpCell(row, config().columns.at(column).Name());
  }

  bool OnValidateCell(LONG row, LONG column, Variant& value) override {
    // A typed text is kept without the spaces around it.
    if (value.vt() == VT_BSTR) value = base::Trim(value.ToText());
    const Variant key = GetIdFromRow(row);
    const CString name = config().columns.at(column).Name();
    const auto result = dialog_.logic().ValidateCell(key, name, value);
    if (result != CFactoryObjectSubtypeGrid::CellResult::kTaken) return false;
    // The position may have computed more of its row: the grid reads it again once the cell is stored.
    dialog_.Post([this, key] { dialog_.Reread(key); });
    return true;
  }

 private:
  CFactoryObjectFieldSubtypeGridDlg& dialog_;
};

CFactoryObjectFieldSubtypeGridDlg::CFactoryObjectFieldSubtypeGridDlg(bool in_place)
    : container_(std::make_unique<PositionsGrid>(*this)), in_place_(in_place) {
  if (in_place_) {
    OnCommand(kCmdAdd, [this] { RunCommand([this] { OnAppendRow(); }); });
    OnCommand(kCmdDelete, [this] { RunCommand([this] { OnDeleteRow(); }); });
  } else {
    const auto add = [this] { RunCommand([this] { OnAdd(); }); };
    const auto edit = [this] { RunCommand([this] { OnEdit(); }); };
    const auto remove = [this] { RunCommand([this] { OnDelete(); }); };
    OnControl(kControlFoAddPosition, ui::Event::kClicked, add);
    OnControl(kControlFoEditPosition, ui::Event::kClicked, edit);
    OnControl(kControlFoDeletePosition, ui::Event::kClicked, remove);
    OnCommand(kCmdAdd, add);
    OnCommand(kCmdEdit, edit);
    OnCommand(kCmdDelete, remove);
  }
  OnUpdateCommand(kCmdAdd, [this](CCmdUI& state) { state.Enable(IsEditable()); });
  for (const UINT command : {kCmdEdit, kCmdDelete}) {
    OnUpdateCommand(command,
                    [this](CCmdUI& state) { state.Enable(IsEditable() && ChosenKey().has_value()); });
  }
  SetAccelerators({{{VK_INSERT}, kCmdAdd}, {{VK_DELETE}, kCmdDelete}});
}

CFactoryObjectFieldSubtypeGridDlg::~CFactoryObjectFieldSubtypeGridDlg() {
  container_.DetachObserver(this);
  DestroyWindow();
}

IFactoryObjectFieldSubtypeGrid& CFactoryObjectFieldSubtypeGridDlg::grid_field() const {
  return dynamic_cast<IFactoryObjectFieldSubtypeGrid&>(field());
}

void CFactoryObjectFieldSubtypeGridDlg::SetElement(IFactoryObjectField* field) {
  CFactoryObjectFieldBaseDlg::SetElement(field);
  logic_ = std::make_unique<CFactoryObjectSubtypeGrid>(grid_field());
  logic_->SetFormRunner([this](IFoObject& position) { return RunForm(position); });
  if (bound_) logic_->AttachHost(bound_);
}

void CFactoryObjectFieldSubtypeGridDlg::SetObject(IUnknown* object) {
  CFactoryObjectFieldBaseDlg::SetObject(object);
  if (logic_) logic_->AttachHost(object);
}

ui::Item CFactoryObjectFieldSubtypeGridDlg::ValueItem() const {
  const int lines = std::max(kLeastLines, static_cast<int>(field().GetWiersze()));
  if (in_place_) return ui::Slot(kControlFoValue).Grow().Height(lines);
  return ui::Column(
             {ui::Slot(kControlFoValue).Grow().Height(lines),
              ui::Row({ui::Button(kControlFoAddPosition, L"&Dodaj", ui::Icon::kAdd),
                       ui::Button(kControlFoEditPosition, L"&Popraw", ui::Icon::kEdit),
                       ui::Button(kControlFoDeletePosition, L"&Usuń", ui::Icon::kDelete), ui::Stretch()})})
      .Grow();
}

// The columns are the position definition's fields that a cell can show, in their order; the key is read
// with every row.
void CFactoryObjectFieldSubtypeGridDlg::LoadValue() {
  if (set_up_) return ShowRows();
  const _RecordsetPtr rows = grid_field().GetRecordset();
  if (!rows) return;
  const CFactoryObjectDefinition& positions = grid_field().GetSubtypeDefinition();
  std::vector<CDrvColInfo> columns{{.expression = positions.key_column(), .use = ColumnUse::kData}};
  for (const FoFieldPtr& position_field : positions.data_fields()) {
    const std::optional<CString> column = position_field->GetKolumna();
    if (!column || position_field->GetWidocznoscModul() == 2) continue;
    const CString& caption = position_field->GetNazwaGrid().empty() ? position_field->GetNazwaOkno()
                                                                    : position_field->GetNazwaGrid();
    std::unique_ptr<CFieldCellTexts> texts = CFieldCellTexts::For(*position_field);
    if (!texts && !ShowsInCell(position_field->GetTyp())) continue;
    if (texts) cell_texts_.emplace(columns.size(), std::move(texts));
    columns.push_back({.expression = *column,
                       .caption = caption,
                       .width = WidthOf(position_field->GetTyp()),
                       .stretch = position_field->GetTyp() == FoFieldType::kText,
                       .cell = CellOf(position_field->GetTyp()),
                       .summed = position_field->GetTyp() == FoFieldType::kAmount,
                       .editable = !position_field->GetTylkoDoOdczytu()});
  }
  const CFactoryObjectDefinition* owner = field().GetOwner();
  const CString name = CFactoryObjectPageBase::FormatGridConfigKey(
      bound_ && owner ? owner->identifier() : CString(), grid_field().GetGridCfg());
  container_.SetMainRecordset(rows);
  container_.SetSummaryGrid(grid_field().GetPodsumowanie());
  container_.SetConfig({.title = field().GetNazwaOkno(), .multi_select = false}, columns,
                       std::vector<CDrvTableInfo>{{.key_column = positions.key_column()}},
                       CRtInstance::GetInstanceNoAssert(), name);
  container_.SetViewAppendMenu(PositionsMenu(in_place_), in_place_ ? 0 : kCmdEdit);
  UpdateCellTexts();
  container_.Init(*this, kControlFoValue);
  container_.AttachObserver(this);
  set_up_ = true;
  UpdateButtons();
}

void CFactoryObjectFieldSubtypeGridDlg::SaveValue() {
  container_.CommitEdit();
  if (in_place_ && IsEditable()) DropBlankRows();
}

void CFactoryObjectFieldSubtypeGridDlg::DropBlankRows() {
  const std::vector<Variant> appended = std::exchange(appended_, {});
  const CBaseGrid& grid = container_.GridByRef();
  bool dropped = false;
  for (const Variant& key : appended) {
    const LONG row = grid.GetRowFromId(key);
    if (row <= 0) continue;
    const bool blank = std::ranges::none_of(container_.GetConfig().columns, [&](const CDrvColInfo& column) {
      if (!column.editable) return false;
      const Variant value = grid.GetValueFromRow(row, Variant(column.Name()));
      return !value.IsNullOrEmpty() && !(value.vt() == VT_BSTR && value.ToText().empty());
    });
    if (blank) dropped = logic_->DeleteRow(key) || dropped;
  }
  if (dropped) ShowRows();
}

LONG CFactoryObjectFieldSubtypeGridDlg::ReloadValue() {
  if (set_up_ && !logic_->in_validation()) ShowRows();
  return 0;
}

void CFactoryObjectFieldSubtypeGridDlg::ShowRows() {
  if (!container_.IsWindow()) return;
  UpdateCellTexts();
  container_.ReplaceMainRecordset(grid_field().GetRecordset());
  UpdateButtons();
}

bool CFactoryObjectFieldSubtypeGridDlg::IsEditable() const {
  return !IsReadOnly() && !field().GetTylkoDoOdczytu();
}

void CFactoryObjectFieldSubtypeGridDlg::Reread(const std::optional<Variant>& key) {
  if (!container_.IsWindow()) return;
  UpdateCellTexts();
  container_.RefreshGrid();
  if (key) container_.GridByRef().MoveToID(*key);
}

void CFactoryObjectFieldSubtypeGridDlg::UpdateCellTexts() {
  const _RecordsetPtr rows = grid_field().GetRecordset();
  if (!rows || cell_texts_.empty()) return;
  std::vector<CDrvColInfo>& columns = container_.GetConfig().columns;
  // The field's own steps find their rows by key, but the grid reads the current one.
  const CRecordsetBookmark current(rows);
  for (const auto& [index, texts] : cell_texts_) {
    std::vector<Variant> values;
    for (_Recordset& row : CRsRange(rows)) values.push_back(row.GetValue(columns.at(index).Name()));
    columns.at(index).choices = texts->ChoicesFor(values);
  }
}

// What is chosen goes into the cell as a typed value does, which the script host may refuse.
bool CFactoryObjectFieldSubtypeGridDlg::LookUpCell(LONG row, TextView column) {
  if (!IsEditable()) return false;
  IFactoryObjectField* cell_field = logic_->FieldOf(column);
  if (!cell_field || cell_field->GetTylkoDoOdczytu() || !IsChosenInPlace(*cell_field)) return false;
  const Variant key = container_.GridByRef().GetIdFromRow(row);
  if (key.IsNullOrEmpty()) return false;
  try {
    const std::optional<Variant> chosen = ChooseCellValue(*cell_field, row, column);
    if (chosen &&
        logic_->ValidateCell(key, column, *chosen) == CFactoryObjectSubtypeGrid::CellResult::kTaken) {
      container_.NotifyParent(ui::Event::kChanged);
    }
  } catch (const _com_error&) {
    Reread(key);
    throw;
  }
  Reread(key);
  return true;
}

bool CFactoryObjectFieldSubtypeGridDlg::IsChosenInPlace(const IFactoryObjectField& cell_field) {
  return FindLookupKind(cell_field.GetTyp()) || cell_field.GetTyp() == FoFieldType::kCheck ||
         dynamic_cast<const IFactoryObjectFieldSelect*>(&cell_field);
}

std::optional<Variant> CFactoryObjectFieldSubtypeGridDlg::ChooseCellValue(IFactoryObjectField& cell_field,
                                                                          LONG row, TextView column) {
  if (const LookupKind* kind = FindLookupKind(cell_field.GetTyp()))
    return ChooseRecord(*kind, PodajSqlListy(cell_field, nullptr));
  const CBaseGrid& grid = container_.GridByRef();
  const Variant current = grid.GetValueFromRow(row, Variant(column));
  if (cell_field.GetTyp() == FoFieldType::kCheck) return Variant(!current.BoolOr(false));
  // A choice offers what its condition lets the position choose.
  const com::Ptr<IFoObject> position = logic_->PositionOf(grid.GetIdFromRow(row));
  std::vector<LONG> ids;
  ui::Menu menu;
  for (_Recordset& choice :
       CRsRange(Select(CRtInstance::GetConnection(), PodajSqlListy(cell_field, position)))) {
    ids.push_back(choice.GetValue(0).ToLong());
    menu.push_back({.id = static_cast<UINT>(ids.size()),
                    .text = choice.GetValue(1).TextOr(L""),
                    .checked = !current.IsNullOrEmpty() && current.ToLong() == ids.back()});
  }
  const UINT chosen = container_.TrackCellMenu(menu);
  if (chosen == 0 || chosen > ids.size()) return std::nullopt;
  return Variant(ids[chosen - 1]);
}

// Space turns a check over, as a click on a check box does.
bool CFactoryObjectFieldSubtypeGridDlg::PreTranslateMessage(const ui::Key& key) {
  if (key == ui::Key{.code = VK_SPACE} && set_up_ && container_.HasFocus()) {
    const CBaseGrid& grid = container_.GridByRef();
    const CString column = grid.GetCurrentFieldName();
    const IFactoryObjectField* cell_field = column.empty() ? nullptr : logic_->FieldOf(column);
    if (cell_field && cell_field->GetTyp() == FoFieldType::kCheck) {
      RunCommand([&] { LookUpCell(grid.GetCurrentRow(), column); });
      return true;
    }
  }
  return CFactoryObjectFieldBaseDlg::PreTranslateMessage(key);
}

void CFactoryObjectFieldSubtypeGridDlg::UpdateButtons() {
  const bool editable = IsEditable();
  container_.SetReadOnly(!editable);
  if (in_place_) return;
  const bool has_rows = container_.GridByRef().GetRecordCountFromRecordset() > 0;
  Get(kControlFoAddPosition).EnableWindow(editable);
  Get(kControlFoEditPosition).EnableWindow(editable && has_rows);
  Get(kControlFoDeletePosition).EnableWindow(editable && has_rows);
}

std::optional<Variant> CFactoryObjectFieldSubtypeGridDlg::ChosenKey() const {
  const std::vector<LONG> rows = container_.GridByRef().GetSelectedRows();
  if (rows.size() != 1) return std::nullopt;
  const Variant key = container_.GridByRef().GetIdFromRow(rows.front());
  return key.IsNullOrEmpty() ? std::nullopt : std::optional<Variant>(key);
}

void CFactoryObjectFieldSubtypeGridDlg::RunCommand(const std::function<void()>& command) {
  try {
    if (!IsEditable()) return;
    command();
  } catch (const _com_error& error) {
    ui::ShowMessage({.owner = this, .caption = L"Błąd", .text = error.ErrorMessage(), .style = MB_ICONERROR});
  }
  ShowRows();
}

bool CFactoryObjectFieldSubtypeGridDlg::RunForm(IFoObject& position) {
  CFoPositionDlg form(position, grid_field().GetSubtypeDefinition(), field().GetNazwaOkno(),
                      GetTopLevelParent());
  return form.DoModal() == IDOK;
}

void CFactoryObjectFieldSubtypeGridDlg::OnAdd() {
  const com::Ptr<IFoObject> position = logic_->NewPosition();
  if (!position || !RunForm(*position) || !logic_->AddPosition(position)) return;
  // The grid shows the new row before the cursor goes to it: while the positions were computed, the grid
  // did not show them anew. The focus goes back to the grid, so that the next Enter opens the new position
  // rather than the button another one.
  ShowRows();
  container_.GridByRef().SetCurrentRow(logic_->rows()->GetRecordCount());
  container_.SetFocus();
}

void CFactoryObjectFieldSubtypeGridDlg::OnEdit() {
  const std::optional<Variant> key = ChosenKey();
  if (!key) return;
  const com::Ptr<IFoObject> position = logic_->PositionOf(*key);
  if (!position) return;
  if (RunForm(*position)) {
    logic_->StoreEditedPosition(*key, position);
  } else {
    logic_->RevertPosition(*key, position);
  }
}

void CFactoryObjectFieldSubtypeGridDlg::OnDelete() {
  if (const std::optional<Variant> key = ChosenKey()) logic_->DeletePosition(*key);
}

// A row added in place is a position as one typed into the row after the last would make: the script hears of
// its first column, empty, and may refuse it.
void CFactoryObjectFieldSubtypeGridDlg::OnAppendRow() {
  const std::vector<CDrvColInfo>& columns = container_.GetConfig().columns;
  const auto first = std::ranges::find_if(columns, [](const CDrvColInfo& column) { return column.editable; });
  if (first == columns.end()) return;
  if (logic_->ValidateCell(std::nullopt, first->Name(), Variant::Null()) !=
      CFactoryObjectSubtypeGrid::CellResult::kTaken) {
    return;
  }
  ShowRows();
  const LONG added = logic_->rows()->GetRecordCount();
  CBaseGrid& grid = container_.GridByRef();
  appended_.push_back(grid.GetIdFromRow(added));
  // The cursor goes to the first column, wherever it was in the row before.
  grid.SetCurrentCell(added, first - columns.begin());
}

void CFactoryObjectFieldSubtypeGridDlg::OnDeleteRow() {
  const CBaseGrid& grid = container_.GridByRef();
  const Variant key = grid.GetIdFromRow(grid.GetCurrentRow());
  if (!key.IsNullOrEmpty()) logic_->DeleteRow(key);
}

// The chosen position counts from 1 in the order of the positions, whatever order the grid shows them in.
void CFactoryObjectFieldSubtypeGridDlg::OnGridRowSettled() {
  try {
    const CBaseGrid& grid = container_.GridByRef();
    const Variant key = grid.GetCurrentRow() > 0 ? grid.GetIdFromRow(grid.GetCurrentRow()) : Variant();
    const LONG chosen = key.IsNullOrEmpty() ? 0 : logic_->RowOf(key);
    if (chosen == grid_field().GetSelectedPosition()) return;
    grid_field().SetSelectedPosition(chosen);
    if (const CFactoryObjectDefinition* owner = field().GetOwner()) {
      owner->NotifyDataFields(Host(), kFieldEventPositionChosen);
    }
  } catch (const _com_error& error) {
    ShowFailure(error);
  }
}
