#include "app/instance/factory/object_parts.h"

#include "platform/tessaran/messages.h"
#include "platform/tessaran/sql.h"

namespace app {

ObjectParts::ObjectParts(IFlgDataSetup* object) : object_(object) {
  com::Require(object, E_INVALIDARG);
  LONG count = 0;
  com::Check(object->GetDataInfoSize(&count));
  infos_.resize(count);
  for (LONG part = 0; part < count; ++part) com::Check(object->GetDataInfo(part, &infos_[part]));
}

const tagDataInfo& ObjectParts::operator[](LONG part) const {
  com::Require(part >= 0 && part < size(), E_INVALIDARG);
  return *infos_[part];
}

Variant ObjectParts::Context() const {
  Variant id;
  com::Check(object_->GetCtx(&id));
  return id;
}

bool ObjectParts::IsNew() const {
  Variant state;
  com::Check(object_->GetState(&state));
  return state == ObjectState::kNew;
}

_RecordsetPtr ObjectParts::Loaded(LONG part) const {
  bool read = false;
  com::Check(object_->IsDataRead(part, &read));
  _RecordsetPtr rs;
  if (!read) return rs;
  if (!data_) data_ = com::Demand<IFlgDataSet>(object_);
  com::Check(data_->GetRecordset(part, &rs));
  return rs;
}

std::vector<LONG> ObjectParts::InWritingOrder() const {
  std::vector<LONG> order;
  order.reserve(infos_.size());
  if (size() > 0) AppendInWritingOrder(kMain, order);
  return order;
}

void ObjectParts::AppendInWritingOrder(LONG part, std::vector<LONG>& order) const {
  // A child whose parent holds the link goes before the parent, the others after it.
  for (const bool before : {true, false}) {
    if (!before) order.push_back(part);
    for (LONG child = kMain + 1; child < size(); ++child) {
      const tagDataInfo& info = *infos_[child];
      if (info.lParentID == part && (info.eJoinMode == jmLeft) == before) AppendInWritingOrder(child, order);
    }
  }
}

CString ObjectParts::Condition(LONG part) const {
  const TextView extra = (*this)[part].bstrCondition;
  return extra.empty() ? LinkCondition(part) : base::Format(L"%ls AND (%ls)", LinkCondition(part), extra);
}

CString ObjectParts::LinkCondition(LONG part) const {
  const tagDataInfo& info = (*this)[part];
  const tagDataInfo& parent = (*this)[info.lParentID];
  if (IsLinkedFromParent(part)) {
    return base::Format(L"%ls IN (SELECT %ls FROM %ls WHERE %ls)", info.bstrKey, info.bstrForeignKey,
                        parent.bstrTable, Condition(info.lParentID));
  }
  if (info.lParentID != kMain) {
    return base::Format(L"%ls IN (SELECT %ls FROM %ls WHERE %ls)", info.bstrForeignKey, parent.bstrKey,
                        parent.bstrTable, Condition(info.lParentID));
  }
  const Variant id = Context();
  if (id.IsNullOrEmpty()) return L"1 = 0";
  return base::Format(L"%ls = %ls", part == kMain ? info.bstrKey : info.bstrForeignKey, VariantToSql(id));
}

_com_error ObjectNotFound() {
  return _com_error(kErrObjectNotFound, CDrvSmartMessage(kErrObjectNotFound).Format());
}

}  // namespace app
