// The steps of a user-defined object and how it takes its fields through them.

#include "app/components/userobjects/user_object.h"

#include <boost/make_shared.hpp>

#include "app/components/userobjects/host_transaction_undo.h"
#include "app/components/userobjects/positions.h"
#include "module/api/userobjects/class_ids.h"
#include "module/api/userobjects/errors.h"
#include "module/host/userfields/fo_validation.h"
#include "platform/tessaran/messages.h"
#include "platform/tessaran/sql.h"

namespace app {
namespace {

constexpr FlgObjectClass kClass{.clsid = CLSID_FoObject};

}  // namespace

FoObject::FoObject() : Extends(kClass) {}

FoObject::~FoObject() {
  if (undo_) undo_->Dismiss();
}

IFlgItem* FoObject::main_item() const { return main_item_.Lock(); }

template <class Step>
void FoObject::ForEachField(Step step) const {
  if (!definition_) return;
  definition_->ForEachField([&](const FoFieldPtr& field) { step(*field); });
}

const FoFieldPtr& FoObject::FieldByName(TextView name) const {
  com::Require(definition_, E_UNEXPECTED);
  for (const FoTabPtr& tab : definition_->tabs()) {
    for (const FoFieldPtr& field : tab->fields()) {
      if (field->GetNazwa() == name) return field;
    }
  }
  throw _com_error(kErrUserFieldNotFound, CDrvSmartMessage(kErrUserFieldNotFound).Format());
}

HRESULT FoObject::SetDefinitionId(LONG definition_id) {
  return com::Guarded([&] {
    definition_id_ = definition_id;
    if (!definition_ || definition_->id() != definition_id) {
      auto definition = boost::make_shared<CFactoryObjectDefinition>(DefinitionKind::kAttached);
      definition->Load(CRtInstance::GetDataFactory(), definition_id);
      definition_ = definition;
    }
    BindDefinition();
  });
}

void FoObject::BindDefinition() {
  table_ = definition_->value_table();
  key_column_ = definition_->key_column();
  data_info_ = {{kMainPart, 0, 0, L"FO", table_, key_column_}};
  positions_.clear();
  com::Check(SetDataInfo(data_info_));
}

std::optional<CString> FoObject::MissingColumn() {
  const _RecordsetPtr row = GetRecordset();
  for (const FoFieldPtr& field : definition_->data_fields()) {
    const CString column = field->GetKolumna().value_or(L"");
    if (!column.empty() && row->FindField(column) < 0) return column;
  }
  return std::nullopt;
}

HRESULT FoObject::InitNew(const Variant& parameter) {
  com::Require(definition_, E_UNEXPECTED);
  if (const auto values = parameter.Query<_Recordset>()) {
    ForEachField([&](IFactoryObjectField& field) { field.ReadParamValue(*this, values); });
  }
  ForEachField([this](IFactoryObjectField& field) { field.ObjectHook1(*this); });
  return S_OK;
}

HRESULT FoObject::PostFetch(const Variant&) {
  com::Require(definition_, E_UNEXPECTED);
  ForEachField([this](IFactoryObjectField& field) { field.ObjectHook2(*this); });
  return S_OK;
}

// The copy reads its source through an object of its own, which must know the same definition and host.
HRESULT FoObject::BeforeDuplicate(IFlgItem* source) {
  com::Require(definition_, E_UNEXPECTED);
  auto& owner = com::Demand<IFoDefinitionOwner>(source)->GetDefinitionOwner();
  owner.SetDefinition(definition_);
  com::Check(com::Demand<IFoObject>(source)->SetMainItem(main_item()));
  return com::Demand<IFoDefinitionBinding>(source)->SetDefinitionId(definition_id_);
}

HRESULT FoObject::PostDuplicate(const Variant&) {
  ForEachField([this](IFactoryObjectField& field) { field.ObjectHook1(*this); });
  return S_OK;
}

HRESULT FoObject::UnlockItem() {
  if (IsNew()) return S_OK;
  return CComFlgObject::UnlockItem();
}

HRESULT FoObject::OnValidate() {
  error_column_.clear();
  if (const auto missing = MissingColumn()) {
    error_column_ = *missing;
    return com::Fail(kErrDefinitionColumnMissing,
                     CDrvSmartMessage(kErrDefinitionColumnMissing).Format(*missing, table_));
  }
  for (const FoFieldPtr& field : definition_->data_fields()) ValidateField(*field);
  return first_error();
}

void FoObject::ValidateField(IFactoryObjectField& field) {
  CString column;
  CString message;
  HRESULT hr = com::Guarded([&] { field.Validate(*this, &column); });
  if (SUCCEEDED(hr)) {
    hr = field.CheckValue(GetFieldValue(field.GetKolumna().value_or(L"")));
    message = RefusalText(field, hr, GetRecordset());
    if (FAILED(hr)) AddFieldError(*this, field, hr, message);
  }
  if (FAILED(hr) && error_column_.empty()) error_column_ = field.GetKolumna().value_or(L"");
  if (FAILED(hr) && SUCCEEDED(first_error()))
    AddErrorEx({}, nullptr, 0, message.empty() ? com::ErrorText(hr) : message, hr);
}

// Inside the host's transaction the object's own state must not outlive a rollback of it.
HRESULT FoObject::Update() {
  if (const HRESULT owed = com::Guarded([this] { ComputeOwedFields(); }); FAILED(owed)) return owed;
  if (undo_) undo_->Dismiss();
  undo_ = nullptr;
  const com::Ptr<IFlgItem> host = main_item();
  if (!uses_transaction() && host) {
    std::vector<_RecordsetPtr> position_rows;
    for (const auto& [field, positions] : positions_) {
      if (positions->rows() && positions->rows()->IsOpen()) position_rows.emplace_back(positions->rows());
    }
    const HRESULT made =
        com::Guarded([&] { undo_ = com::Make<HostTransactionUndo>(*this, host, std::move(position_rows)); });
    if (FAILED(made)) return made;
  }
  const HRESULT hr = CComFlgObject::Update();
  if (FAILED(hr) && undo_) {
    undo_->Dismiss();
    undo_ = nullptr;
  }
  return hr;
}

HRESULT FoObject::AfterUpdate() {
  const HRESULT hr = com::Guarded([this] {
    SavePositions();
    ForEachField([this](IFactoryObjectField& field) { field.ObjectHook3(*this); });
  });
  return FAILED(hr) ? hr : CComFlgObject::AfterUpdate();
}

HRESULT FoObject::BeforeDelete() {
  const HRESULT hr = com::Guarded([this] {
    ForEachField([this](IFactoryObjectField& field) { field.ObjectHook4(*this); });
    DeletePositions();
  });
  return FAILED(hr) ? hr : CComFlgObject::BeforeDelete();
}

FoPositions& FoObject::PositionsOf(const FoFieldPtr& grid) {
  com::Ptr<FoPositions>& positions = positions_[grid.get()];
  if (!positions) positions = com::Make<FoPositions>(*this, grid);
  return *positions;
}

bool FoObject::HasUnsavedPositions() const {
  for (const auto& [field, positions] : positions_) {
    if (positions->HasUnsavedRows()) return true;
  }
  return false;
}

void FoObject::SavePositions() {
  for (const auto& [field, positions] : positions_)
    positions->Save(GetPositionsHostId(), GetPositionsHostType());
}

void FoObject::DeletePositions() {
  if (!definition_) return;
  for (const FoFieldPtr& grid : definition_->position_grids())
    PositionsOf(grid).DeleteAll(GetPositionsHostId(), GetPositionsHostType());
}

LONG FoObject::GetPositionsHostType() {
  if (host_type_) return *host_type_;
  LONG type = 0;
  if (const com::Ptr<IFlgItem> host = main_item()) com::Check(host->GetObjectType(&type));
  return type;
}

LONG FoObject::GetPositionsHostId() {
  if (host_id_) return *host_id_;
  Variant id;
  if (const auto host = com::Query<IFlgData>(main_item())) com::Check(host->GetCtx(&id));
  return id.vt() == VT_I4 ? id.ToLong() : 0;
}

}  // namespace app
