#include "app/components/userobjects/positions.h"

#include "platform/tessaran/instance.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"

namespace app {

FoPositions::FoPositions(FoObject& holder, FoFieldPtr grid) : holder_(&holder), grid_(std::move(grid)) {}

FoObject& FoPositions::holder() const {
  const com::Ptr<FoObject> holder = holder_.Lock();
  com::Require(holder, CO_E_OBJNOTCONNECTED);
  return *holder;
}

FoDefinitionPtr FoPositions::definition() const {
  auto& subtype = dynamic_cast<IFactoryObjectFieldSubtypeGrid&>(*grid_);
  return FoDefinitionPtr(grid_, &subtype.GetSubtypeDefinition());
}

com::Ptr<FoObject> FoPositions::MakePosition() {
  FoObject& main = holder();
  const auto position = com::Make<FoObject>();
  position->SetPositionOf(&main);
  position->SetDefinition(definition());
  com::Check(position->SetMainItem(main.main_item()));
  com::Check(position->SetDefinitionId(definition()->id()));
  return position;
}

std::vector<com::Ptr<FoObject>> FoPositions::LivingPositions() const {
  std::vector<com::Ptr<FoObject>> living(taken_);
  for (const auto& [key, position] : fetched_) living.push_back(position);
  return living;
}

void FoPositions::FollowHolderChange(const std::set<CString>& fields) {
  if (!rows_ || !rows_->IsOpen() || fields.empty()) return;
  const FoDefinitionPtr positions = definition();
  for (_Recordset& row : CRsRange(rows_->Clone())) {
    com::Ptr<IFoObject> object;
    com::Check(GetPosition(row.GetValue(positions->key_column()).ToLong(), &object));
    const _RecordsetPtr own = dynamic_cast<FoObject&>(*object).GetRecordset();
    for (LONG index = 0; index < row.GetFieldCount(); ++index) {
      const CString name = row.GetField(index)->GetName();
      if (own->GetValue(name) != row.GetValue(index)) own->PutValue(name, row.GetValue(index));
    }
    for (const CString& field : fields) positions->NotifyFieldChanged(object, L"OBIEKT_GLOWNY." + field);
    // Only what was computed anew is written, so that an untouched position is not saved again.
    for (LONG index = 0; index < row.GetFieldCount(); ++index) {
      const Variant value = own->GetValue(row.GetField(index)->GetName());
      if (value != row.GetValue(index)) row.PutValue(index, value);
    }
  }
}

bool FoPositions::HasUnsavedRows() const {
  if (!rows_ || !rows_->IsOpen()) return false;
  const _RecordsetPtr pending = rows_->Clone();
  pending->PutFilter(LONG{adFilterPendingRecords});
  return pending->GetRecordCount() > 0;
}

void FoPositions::Save(LONG host_id, LONG host_type) {
  if (!rows_ || !rows_->IsOpen()) return;
  const FoDefinitionPtr positions = definition();
  for (_Recordset& row : CRsRange(rows_->Clone())) {
    if (row.GetValue(positions->key_column()).LongOr(0) <= 0)
      row.PutValue(positions->key_column(), NewIdFor(holder().factory(), positions->value_table()));
    // Rows that name the host already stay as they are, so that only changed ones are written.
    if (row.GetValue(L"fo_ObiektGlownyId") != Variant(host_id)) row.PutValue(L"fo_ObiektGlownyId", host_id);
    if (row.GetValue(L"fo_ObiektGlownyTyp") != Variant(host_type))
      row.PutValue(L"fo_ObiektGlownyTyp", host_type);
  }
  rows_->UpdateBatch();
  taken_.clear();
}

void FoPositions::DeleteAll(LONG host_id, LONG host_type) {
  Execute(holder().GetConnection(),
          L"DELETE FROM %ls WHERE fo_ObiektGlownyTyp = %ld AND fo_ObiektGlownyId = %ld",
          definition()->value_table(), host_type, host_id);
  fetched_.clear();
  taken_.clear();
}

HRESULT FoPositions::GetPosition(LONG key, com::Ptr<IFoObject>* position) {
  if (!position) return E_POINTER;
  return com::Guarded([&] {
    // A new position is not stored yet: its row is known by its temporary key.
    const FoDefinitionPtr positions = definition();
    for (const com::Ptr<FoObject>& taken : taken_) {
      if (taken->GetRecordset()->GetValue(positions->key_column()).LongOr(0) == key)
        return com::Store(position, taken.get());
    }
    com::Ptr<FoObject>& kept = fetched_[key];
    if (!kept) {
      const auto made = MakePosition();
      com::Check(made->Fetch(holder().factory(), key));
      kept = made;
    }
    return com::Store(position, kept.get());
  });
}

HRESULT FoPositions::TakeOver(IFoObject* position) {
  return com::Guarded([&] {
    const auto taken = com::Demand<IFoDefinitionOwner>(position);
    for (const auto& known : taken_) com::Require(!com::SameObject(known, position), E_INVALIDARG);
    taken_.push_back(dynamic_cast<FoObject*>(&taken->GetDefinitionOwner()));
  });
}

HRESULT FoPositions::NewPosition(com::Ptr<IFoObject>* position) {
  if (!position) return E_POINTER;
  return com::Guarded([&] {
    const auto made = MakePosition();
    com::Check(made->New(holder().factory(), Variant::Null()));
    // Each new position of the grid keeps a key of its own until the positions are saved.
    made->GetRecordset()->PutValue(definition()->key_column(), --last_temporary_key_);
    *position = made.get();
  });
}

HRESULT FoPositions::SetRows(_Recordset* rows) {
  rows_ = rows;
  fetched_.clear();
  return S_OK;
}

}  // namespace app
