#include "module/host/userfields/fo_definition.h"

#include "module/api/userobjects/class_ids.h"
#include "module/api/userobjects/errors.h"
#include "module/host/userfields/fo_field_row.h"
#include "platform/ado/transaction_memo.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/interfaces/instance.h"
#include "platform/tessaran/messages.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"

// What a definition object's rows say of its tabs and fields: the hosts that an operation saves one after
// another each build their fields from them. Read once, unless a field is a grid, which reads its layouts
// from its row itself, or the rows lack a column.
struct FoKeptField {
  LONG type;
  FoFieldValues values;
  // Set up by the row once, for the fields of the hosts to share what they take from it; null for a type
  // that makes no field.
  FoFieldPtr prototype;
};
struct FoKeptTab {
  CString name;
  std::vector<FoKeptField> fields;
};

namespace {

constexpr LONG kTabsPart = 1;
constexpr LONG kFieldsPart = 2;

bool IsPositionGrid(const IFactoryObjectField& field) {
  return field.GetTyp() == FoFieldType::kPositionGrid || field.GetTyp() == FoFieldType::kEditPositionGrid;
}

// A definition object and, once read, what its rows say, what it says of itself, and the maker of fields,
// which keeps nothing of its own.
struct KeptDefinition {
  com::Ptr<IFlgDataSet> object;
  bool read = false;
  std::optional<std::vector<FoKeptTab>> tabs;
  FoDefinitionProperties properties;
  com::Ptr<IFoFieldCreator> creator;
};

bool IsGridType(LONG type) {
  return type >= static_cast<LONG>(FoFieldType::kListGrid) &&
         type <= static_cast<LONG>(FoFieldType::kEditPositionGrid);
}

// The field rows of the tab, in the order that its fields take.
void ShowTabFields(_Recordset& tab_row, _Recordset* field_rows) {
  field_rows->PutFilter(SqlText(L"fop_IdZakladki = %ld", tab_row.GetValue(L"foz_Id").ToLong()));
  field_rows->PutSort(L"fop_Kolejnosc ASC");
}

std::optional<std::vector<FoKeptTab>> KeepTabs(IFlgDataSet& definition_object) {
  _RecordsetPtr tab_rows;
  _RecordsetPtr field_rows;
  com::Check(definition_object.GetRecordset(kTabsPart, &tab_rows));
  com::Check(definition_object.GetRecordset(kFieldsPart, &field_rows));
  std::vector<FoKeptTab> tabs;
  for (_Recordset& tab_row : CRsRange(tab_rows)) {
    FoKeptTab& tab = tabs.emplace_back(FoKeptTab{.name = ReadFieldRowText(tab_row, L"foz_Nazwa")});
    const CRsFilterGuard filter(field_rows);
    ShowTabFields(tab_row, field_rows);
    const FoFieldRowColumns columns(*field_rows);
    if (!columns.complete()) return std::nullopt;
    for (_Recordset& row : CRsRange(field_rows)) {
      const LONG type = row.GetValue(L"fop_Typ").LongOr(-1);
      if (IsGridType(type)) return std::nullopt;
      tab.fields.push_back({type, ReadFieldValues(row, columns), nullptr});
    }
  }
  return tabs;
}

// The definition object of that id, read once for as long as a transaction or a held snapshot keeps the
// definitions as they were. Its recordsets are only read, and each reader leaves their filter as it found it.
std::shared_ptr<KeptDefinition> FetchDefinitionObject(IFlgDataFactory* factory, LONG id) {
  static ado::TransactionMemo<LONG, std::shared_ptr<KeptDefinition>> memo(
      {L"fo_ObiektDefinicja", L"fo_Zakladka", L"fo_Pole"});
  return memo.Get(ActiveConnection(factory), id, [&] {
    // A definition object that is no data object cannot read the definition: a failure, not a missing part.
    const auto definition_object = com::Query<IFlgItem>(com::Create<IUnknown>(CLSID_FoDefinition));
    if (!definition_object) {
      throw _com_error(E_FAIL,
                       L"Składnik definicji obiektów nie jest obiektem danych: definicji nie można "
                       L"wczytać.");
    }
    com::Check(definition_object->Fetch(factory, id));
    return std::make_shared<KeptDefinition>(
        KeptDefinition{.object = com::Demand<IFlgDataSet>(definition_object)});
  });
}

}  // namespace

template <class T>
void CFactoryObjectCollection<T>::Load(_Recordset* rows) {
  elements_.clear();
  for (_Recordset& row : CRsRange(rows)) {
    if (T element = CreateElement(row)) elements_.push_back(std::move(element));
  }
}

template class CFactoryObjectCollection<FoFieldPtr>;
template class CFactoryObjectCollection<FoTabPtr>;

void CFactoryObjectTabPage::LoadTab(_Recordset& tab_row, _Recordset* field_rows) {
  name_ = ReadFieldRowText(tab_row, L"foz_Nazwa");
  const CRsFilterGuard filter(field_rows);
  ShowTabFields(tab_row, field_rows);
  columns_.emplace(*field_rows);
  Load(field_rows);
}

void CFactoryObjectTabPage::LoadKept(const FoKeptTab& tab) {
  name_ = tab.name;
  elements_.clear();
  elements_.reserve(tab.fields.size());
  for (const FoKeptField& kept : tab.fields) {
    if (!kept.prototype) continue;
    FoFieldPtr field;
    com::Check(creator_->CreateField(kept.type, &field));
    com::Require(field, E_UNEXPECTED);
    field->SetOwner(&owner_);
    ApplyFieldRowLike(*field, *kept.prototype, FoFieldRow(kept.values));
    elements_.push_back(std::move(field));
  }
}

FoFieldPtr CFactoryObjectTabPage::CreateElement(_Recordset& row) {
  return MakeField(row.GetValue(L"fop_Typ").LongOr(-1), FoFieldRow(row, *columns_));
}

FoFieldPtr CFactoryObjectTabPage::MakeField(LONG type, const FoFieldRow& row) {
  FoFieldPtr field;
  com::Check(creator_->CreateField(type, &field));
  if (!field) return field;
  field->SetOwner(&owner_);
  ApplyFieldRow(*field, row);
  return field;
}

void CFactoryObjectDefinition::Load(IFlgDataFactory* factory, LONG id) {
  RequireNoCycle(id);
  id_ = id;
  const std::shared_ptr<KeptDefinition> kept = FetchDefinitionObject(factory, id);
  // Kept only whole: whatever fails on the way leaves the rows to be read by each load.
  if (!std::exchange(kept->read, true)) {
    std::optional<std::vector<FoKeptTab>> tabs = KeepTabs(*kept->object);
    if (tabs) {
      kept->properties = ReadProperties(*kept->object);
      kept->creator = com::Create<IFoFieldCreator>(CLSID_FoFieldCreator);
      for (FoKeptTab& tab : *tabs) {
        for (FoKeptField& field : tab.fields) {
          com::Check(kept->creator->CreateField(field.type, &field.prototype));
          if (field.prototype) ApplyFieldRow(*field.prototype, FoFieldRow(field.values));
        }
      }
    }
    kept->tabs = std::move(tabs);
  }
  if (!kept->tabs) return InitFromComponent(*kept->object);

  properties_ = kept->properties;
  com::Check(kept->object->GetRecordset(kTabsPart, &tab_rows_));
  com::Check(kept->object->GetRecordset(kFieldsPart, &field_rows_));
  creator_ = kept->creator;
  elements_.clear();
  for (const FoKeptTab& tab : *kept->tabs) {
    auto page = boost::shared_ptr<CFactoryObjectTabPage>(new CFactoryObjectTabPage(*this, *creator_));
    page->LoadKept(tab);
    elements_.push_back(std::move(page));
  }
  IndexFields();
}

void CFactoryObjectDefinition::RequireNoCycle(LONG id) const {
  for (const CFactoryObjectDefinition* above = parent_; above; above = above->parent_) {
    if (above->id_ != id) continue;
    throw _com_error(kErrDefinitionCycle, CDrvSmartMessage(kErrDefinitionCycle).Format(std::to_wstring(id)));
  }
}

FoDefinitionProperties CFactoryObjectDefinition::ReadProperties(IFlgDataSet& definition_object) {
  FoDefinitionProperties read;
  const auto properties = com::Query<IFoDefinitionProperties>(&definition_object);
  if (!properties) return read;
  com::Check(properties->GetName(&read.name));
  com::Check(properties->GetValueTable(&read.value_table));
  com::Check(properties->GetKeyColumn(&read.key_column));
  com::Check(properties->GetIdentifier(&read.identifier));
  com::Check(properties->GetMessageSource(&read.message_source));
  com::Check(properties->GetNumberingKind(&read.numbering_kind));
  com::Check(properties->GetNumberingFormat(&read.numbering_format));
  com::Check(properties->GetSkipIfEmpty(&read.skip_if_empty));
  return read;
}

void CFactoryObjectDefinition::InitFromComponent(IFlgDataSet& definition_object) {
  properties_ = ReadProperties(definition_object);
  com::Check(definition_object.GetRecordset(kTabsPart, &tab_rows_));
  com::Check(definition_object.GetRecordset(kFieldsPart, &field_rows_));
  creator_ = com::Create<IFoFieldCreator>(CLSID_FoFieldCreator);
  CFactoryObjectCollection::Load(tab_rows_);
  IndexFields();
}

void CFactoryObjectDefinition::IndexFields() {
  data_fields_.clear();
  position_grids_.clear();
  notifiers_.clear();
  std::size_t count = 0;
  for (const FoTabPtr& tab : tabs()) count += tab->fields().size();
  data_fields_.reserve(count);
  notifiers_.reserve(count);
  ForEachField([this](const FoFieldPtr& field) {
    if (field->GetKolumna()) data_fields_.push_back(field);
    if (IsPositionGrid(*field)) position_grids_.push_back(field);
    if (auto* notifier = field->GetChangeNotifier()) notifiers_.push_back({field, notifier});
  });
  ForEachField([](const FoFieldPtr& field) {
    if (auto* calc = field->GetDynamicSqlCalc()) calc->CollectSqlParameters();
  });
}

FoTabPtr CFactoryObjectDefinition::CreateElement(_Recordset& row) {
  auto tab = boost::shared_ptr<CFactoryObjectTabPage>(new CFactoryObjectTabPage(*this, *creator_));
  tab->LoadTab(row, field_rows_);
  return tab;
}

void CFactoryObjectDefinition::ForEachField(const std::function<void(const FoFieldPtr&)>& action) const {
  for (const FoTabPtr& tab : tabs()) {
    for (const FoFieldPtr& field : tab->fields()) action(field);
  }
}

FoFieldPtr CFactoryObjectDefinition::FindFieldByName(TextView name) const {
  for (const FoTabPtr& tab : tabs()) {
    for (const FoFieldPtr& field : tab->fields()) {
      if (field->GetNazwa() == name) return field;
    }
  }
  return {};
}

FoFieldPtr CFactoryObjectDefinition::FindFieldByColumn(TextView column) const {
  for (const FoTabPtr& tab : tabs()) {
    for (const FoFieldPtr& field : tab->fields()) {
      if (field->GetKolumna() == column) return field;
    }
  }
  return {};
}

CString CFactoryObjectDefinition::BuildPositionSelectList(bool with_names) const {
  CString list = properties_.key_column;
  if (with_names) list += L" ID_POZYCJI";
  for (const FoFieldPtr& field : data_fields_) {
    if (!list.empty()) list += L", ";
    list += *field->GetKolumna();
    if (with_names) list += L' ' + SqlName(field->GetNazwa());
  }
  return list;
}

bool CFactoryObjectDefinition::IsValueRowEmpty(_Recordset* row) const {
  for (const FoFieldPtr& field : data_fields_) {
    const CString column = *field->GetKolumna();
    if (column.empty() || column == properties_.key_column) continue;
    if (!row->GetValue(column).IsNullOrEmpty()) return false;
  }
  return true;
}

void CFactoryObjectDefinition::NotifyDataFields(IFoObject* object, LONG events) const {
  const com::Ptr<IFoObject> kept = object;
  for (const FoFieldPtr& field : data_fields_) {
    if (auto* notifier = field->GetChangeNotifier()) notifier->OnEvent(kept, events);
  }
}

void CFactoryObjectDefinition::NotifyFieldsWithTexts(IFoObject* object, TextView table,
                                                     TextView column) const {
  const com::Ptr<IFoObject> kept = object;
  for (const Notifier& field : notifiers_) field.notifier->OnHostFieldChanged(kept, table, column);
  if (kept) com::Check(kept->NotifyHostColumnChanged(table, column));
}

void CFactoryObjectDefinition::NotifyFieldChanged(IFoObject* object, TextView field_name) const {
  const com::Ptr<IFoObject> kept = object;
  // A copy: a field that reacts may take the name's storage with it.
  const CString name(field_name);
  for (const Notifier& field : notifiers_) {
    if (field.field->GetNazwa() != name) field.notifier->OnFieldChanged(kept, name);
  }
  if (!kept || name.find(L"OBIEKT_GLOWNY") != CString::npos) return;
  com::Check(kept->ResetChangedFields());
  com::Check(kept->SetChangedFieldName(name));
  NotifyPositionGrids(kept);
}

void CFactoryObjectDefinition::NotifyPositionGrids(IFoObject* object) const {
  const com::Ptr<IFoObject> kept = object;
  std::vector<FoFieldPtr> affected;
  for (const FoFieldPtr& grid : position_grids_) {
    bool is_affected = false;
    com::Check(kept->IsPositionGridAffected(grid->GetNazwa(), &is_affected));
    if (is_affected) affected.push_back(grid);
  }
  for (const FoFieldPtr& grid : affected) {
    auto* window = dynamic_cast<IFieldDialogContext*>(grid.get());
    if (window) window->RefreshValue();
    if (auto* positions = dynamic_cast<IFactoryObjectFieldSubtypeGrid*>(grid.get()))
      positions->RefreshPositions(kept);
    if (window) window->RefreshValue();
  }
}

LONG FindDefinitionId(_Connection* connection, TextView identifier) {
  if (identifier.empty()) return kNoId;
  LONG id = kNoId;
  com::Ignore(com::Guarded([&] {
    const Variant found =
        SelectValue(connection, L"select fod_Id from fo_ObiektDefinicja where fod_Identyfikator = '%ls'",
                    SqlOkStringW(identifier));
    if (found.vt() == VT_I4) id = found.ToLong();
  }));
  return id;
}

bool RecordsetHasField(_Recordset* rs, TextView column) { return rs && rs->FindField(column) >= 0; }
