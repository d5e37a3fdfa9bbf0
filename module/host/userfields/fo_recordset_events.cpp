#include "module/host/userfields/fo_recordset_events.h"

void CFactoryObjRecordsetEvents::FinalConstruct() {
  if (com::Query<IConnectionPointContainer>(rs_)) connection_.emplace(rs_, RecordsetEvents::kIid, this);
}

void CFactoryObjRecordsetEvents::Disconnect() {
  const com::Ptr<CFactoryObjRecordsetEvents> keep_alive = this;
  enabled_ = false;
  helper_ = nullptr;
  connection_.reset();
  rs_ = nullptr;
}

HRESULT CFactoryObjRecordsetEvents::FieldChangeComplete(Field* field, _Recordset* /*rs*/) {
  if (!enabled_ || !helper_ || !field) return S_OK;
  com::Ignore(com::Guarded([&] {
    const CString column = field->GetName();
    for (const auto& definition : helper_->definitions()) {
      if (definition->definition())
        definition->definition()->NotifyFieldsWithTexts(definition->component(), table_, column);
    }
  }));
  return S_OK;
}
