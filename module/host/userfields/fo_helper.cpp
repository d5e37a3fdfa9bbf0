#include "module/host/userfields/fo_helper.h"

#include <boost/make_shared.hpp>

#include "module/api/userobjects/class_ids.h"
#include "module/host/sql/ado_komenda.h"
#include "module/host/userfields/flg_object_fo.h"
#include "module/host/userfields/fo_validation.h"
#include "module/host/userfields/fo_value_rows.h"
#include "platform/ado/transaction_memo.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"

namespace {

com::Ptr<IFoObject> CreateComponent() {
  void* object = nullptr;
  const HRESULT hr = CoCreateInstance(CLSID_FoObject, nullptr, IFoObject::kIid, &object);
  if (hr == E_NOINTERFACE) return nullptr;
  com::Check(hr);
  return com::Ptr<IFoObject>::Adopt(object);
}

}  // namespace

CFactoryObjectWithDef::CFactoryObjectWithDef(CComFlgObjectFO& host, LONG definition_id)
    : host_(host), definition_id_(definition_id), component_(CreateComponent()) {}

CFactoryObjectWithDef::~CFactoryObjectWithDef() {
  if (component_) com::Ignore(component_->SetMainItem(nullptr));
}

LONG CFactoryObjectWithDef::GetPositionsHostType() { return host_.GetObjectType(); }

LONG CFactoryObjectWithDef::GetPositionsHostId() { return host_.GetObjectId(); }

com::Ptr<IFlgItem> CFactoryObjectWithDef::Item() const { return com::Demand<IFlgItem>(component_); }

void CFactoryObjectWithDef::PrepareForHost() {
  auto definition = boost::make_shared<CFactoryObjectDefinition>(DefinitionKind::kAttached);
  definition->Load(host_.factory(), definition_id_);
  definition_ = definition;
  com::Require(component_, E_POINTER);
  com::Check(component_->SetMainItem(&host_));
  if (const auto owner = com::Query<IFoDefinitionOwner>(component_))
    owner->GetDefinitionOwner().SetDefinition(definition_);
  com::Check(com::Demand<IFoDefinitionBinding>(component_)->SetDefinitionId(definition_id_));
}

void CFactoryObjectWithDef::FindRowId(LONG host_id, LONG host_type) {
  if (const std::optional<LONG> known = ValueRows::Instance().Find(
          host_.GetConnection(), definition_->value_table(), definition_->key_column(), host_type, host_id)) {
    value_row_id_ = *known;
    return;
  }
  CAdoKomenda command(host_.GetConnection());
  const Variant id = command.Wykonaj(
      SqlText(L"select ? = %ls from %ls where fo_ObiektGlownyId = %ld and fo_ObiektGlownyTyp = %ld",
              definition_->key_column(), definition_->value_table(), host_id, host_type));
  value_row_id_ = id.vt() == VT_I4 ? id.ToLong() : 0;
}

void CFactoryObjectWithDef::ReadRow(bool duplicate) {
  const com::Ptr<IFlgItem> item = Item();
  if (value_row_id_ <= 0) {
    com::Check(item->New(host_.factory(), Variant::Null()));
  } else if (duplicate) {
    com::Check(item->Duplicate(host_.factory(), value_row_id_));
  } else {
    com::Check(item->Fetch(host_.factory(), value_row_id_));
  }
}

void CFactoryObjectWithDef::InitNewRow() {
  PrepareForHost();
  value_row_id_ = 0;
  ReadRow(false);
}

void CFactoryObjectWithDef::FetchRow(LONG host_id, LONG host_type) {
  PrepareForHost();
  FindRowId(host_id, host_type);
  ReadRow(false);
}

void CFactoryObjectWithDef::DuplicateRow(LONG source_id, LONG host_type) {
  PrepareForHost();
  FindRowId(source_id, host_type);
  ReadRow(true);
}

void CFactoryObjectWithDef::LockRow() { com::Check(Item()->LockItem()); }

void CFactoryObjectWithDef::UnlockRow() { com::Check(Item()->UnlockItem()); }

void CFactoryObjectWithDef::ValidateRow() {
  const HRESULT hr = Item()->Validate();
  if (SUCCEEDED(hr)) return;
  const com::ErrorInfoKeeper keeper;
  CString column;
  if (SUCCEEDED(component_->GetErrorColumn(&column)) && !column.empty()) {
    if (const FoFieldPtr field = definition_->FindFieldByColumn(column))
      AddFieldError(host_, *field, hr, RefusalText(*field, hr, Obiekt_PodajRecordset(component_)));
  }
  com::Raise(hr);
}

void CFactoryObjectWithDef::SaveRow(LONG host_id, LONG host_type) {
  const _RecordsetPtr row = Obiekt_PodajRecordset(component_);
  com::Require(row, E_POINTER);
  const com::Ptr<IFlgItem> item = Item();
  ObjectState state = ObjectState::kNone;
  com::Check(item->GetItemState(&state));
  if (state == ObjectState::kRead) return;
  bool skip_if_empty = false;
  com::Check(component_->GetSkipIfEmpty(&skip_if_empty));
  if (state == ObjectState::kNew && skip_if_empty && definition_->IsValueRowEmpty(row)) return;
  com::Check(component_->SetMainObject(host_id, host_type));
  com::Check(item->SetUseTransaction(false));
  com::Check(item->Update());
  ValueRows::Instance().AfterSave(host_.GetConnection(), definition_->value_table(), host_type, host_id,
                                  row->GetValue(definition_->key_column()).LongOr(0));
}

void CFactoryObjectWithDef::DeleteRow(LONG host_id, LONG host_type) {
  // A host may be deleted by its id alone, without having been read.
  if (!definition_) PrepareForHost();
  FindRowId(host_id, host_type);
  if (value_row_id_ <= 0) return;
  const com::Ptr<IFlgItem> item = Item();
  com::Check(item->SetUseTransaction(false));
  com::Check(item->Delete(host_.factory(), value_row_id_));
}

void CFoHelper::LoadDefinitions() {
  // Saving many objects in one transaction reads the attachments once.
  static ado::TransactionMemo<std::pair<LONG, LONG>, std::vector<LONG>> memo(
      {L"fo_ZakladkaWlasnaPowiazanie"});
  const _ConnectionPtr connection = host_.GetConnection();
  const LONG type = host_.GetObjectType();
  const LONG type_ex = host_.GetObjectTypeEx();
  const std::vector<LONG> attached = memo.Get(connection, {type, type_ex}, [&] {
    std::vector<LONG> read;
    const _RecordsetPtr rows =
        Select(connection,
               L"select distinct fozp_IdDefinicji from fo_ZakladkaWlasnaPowiazanie "
               L"where fozp_ObiektTyp = %ld and fozp_ObiektTypEx = %ld order by fozp_IdDefinicji",
               type, type_ex);
    for (_Recordset& row : CRsRange(rows)) read.push_back(row.GetValue(0).ToLong());
    return read;
  });
  definitions_.clear();
  for (const LONG id : attached) definitions_.push_back(std::make_unique<CFactoryObjectWithDef>(host_, id));
}

template <class Step>
void CFoHelper::ForEachDefinition(Step step) {
  for (const auto& definition : definitions_) step(*definition);
}

void CFoHelper::InitNew() {
  LoadDefinitions();
  ForEachDefinition([](CFactoryObjectWithDef& definition) { definition.InitNewRow(); });
}

void CFoHelper::PostFetch(LONG id) {
  LoadDefinitions();
  const LONG type = host_.GetObjectType();
  ForEachDefinition([&](CFactoryObjectWithDef& definition) { definition.FetchRow(id, type); });
}

void CFoHelper::PostDuplicate(LONG source_id) {
  LoadDefinitions();
  const LONG type = host_.GetObjectType();
  ForEachDefinition([&](CFactoryObjectWithDef& definition) { definition.DuplicateRow(source_id, type); });
}

void CFoHelper::OnEdit() {
  ForEachDefinition([](CFactoryObjectWithDef& definition) { definition.LockRow(); });
}

void CFoHelper::OnEndEdit() {
  ForEachDefinition([](CFactoryObjectWithDef& definition) { definition.UnlockRow(); });
}

void CFoHelper::OnValidate() {
  ForEachDefinition([](CFactoryObjectWithDef& definition) { definition.ValidateRow(); });
}

void CFoHelper::AfterUpdate() {
  const LONG type = host_.GetObjectType();
  const LONG id = host_.GetRecordset()->GetValue(0).ChangeType(VT_I4).ToLong();
  ForEachDefinition([&](CFactoryObjectWithDef& definition) { definition.SaveRow(id, type); });
}

void CFoHelper::BeforeDelete() {
  if (definitions_.empty()) LoadDefinitions();
  const LONG type = host_.GetObjectType();
  const LONG id = host_.id().ToLong();
  ForEachDefinition([&](CFactoryObjectWithDef& definition) { definition.DeleteRow(id, type); });
}
