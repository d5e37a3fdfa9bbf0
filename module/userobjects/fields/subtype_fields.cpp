#include "module/userobjects/fields/subtype_fields.h"

#include <algorithm>
#include <boost/make_shared.hpp>
#include <chrono>

#include "module/api/userobjects/errors.h"
#include "module/host/helpers/database_helpers.h"
#include "module/host/userfields/fo_helper.h"
#include "platform/base/date_time.h"
#include "platform/base/text.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/messages.h"
#include "platform/tessaran/sql.h"

namespace {

constexpr TextView kNoHost = L"1 = 0";

// A tick of milliseconds that never repeats in the process, so that two mirrors made at once get two names.
LONG UniqueTick() {
  static LONG last = 0;
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  const auto tick = static_cast<LONG>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
  last = std::max(tick, last + 1);
  return last;
}

}  // namespace

CString NewPositionsTableName(TextView table) {
  const base::DateParts time = base::DateTime::Now().Parts();
  return base::Format(L"##_%ls_tmp_%ld_%ld_%ld_%ld_%ld", table, PodajSpid(), UniqueTick(), LONG{time.hour},
                      LONG{time.minute}, LONG{time.second});
}

void DropPositionsTable(_Connection* connection, TextView name) {
  Execute(connection, L"if object_id('tempdb..%ls') is not null drop table %ls", name, name);
}

CFactoryObjectSubtypeFieldBase::~CFactoryObjectSubtypeFieldBase() {
  com::Ignore(com::Guarded([this] { DropMirror(); }));
}

void CFactoryObjectSubtypeFieldBase::SetPozycjaIdent(TextView identifier) {
  if (positions_ && positions_->identifier() == identifier) return;
  const LONG id = FindDefinitionId(CRtInstance::GetConnection(), identifier);
  if (id == kNoId) {
    throw _com_error(kErrPositionDefinitionMissing,
                     CDrvSmartMessage(kErrPositionDefinitionMissing).Format(identifier));
  }
  auto positions = boost::make_shared<CFactoryObjectDefinition>(DefinitionKind::kAttached, GetOwner());
  positions->Load(CRtInstance::GetDataFactory(), id);
  DropMirror();
  positions_ = positions;
  SetSql(base::Format(L"select * from %ls where {filtr}", positions_->value_table()));
  SetWarunekSql(kNoHost);
  temp_table_ = NewPositionsTableName(positions_->value_table());
}

CFactoryObjectDefinition& CFactoryObjectSubtypeFieldBase::GetSubtypeDefinition() {
  if (!positions_)
    positions_ = boost::make_shared<CFactoryObjectDefinition>(DefinitionKind::kAttached, GetOwner());
  return *positions_;
}

CString CFactoryObjectSubtypeFieldBase::RowsSql(IFoObject* /*object*/) {
  const CString& condition = GetWarunekSql();
  const CString rows = base::Replace(GetSql(), L"{filtr}", condition.empty() ? kNoHost : TextView(condition));
  // The positions come back in the order they were added, which their keys keep.
  if (!positions_ || positions_->key_column().empty()) return rows;
  return rows + L" order by " + positions_->key_column();
}

void CFactoryObjectSubtypeFieldBase::OpenRowsFor(CComFlgObject& host) {
  if (const auto owner = com::Query<IFoDefinitionOwner>(static_cast<IFlgItem*>(&host))) {
    CFatoryObjectDefOwner& holder = owner->GetDefinitionOwner();
    SetWarunekSql(base::Format(L"fo_ObiektGlownyTyp = %ld and fo_ObiektGlownyId = %ld",
                               holder.GetPositionsHostType(), holder.GetPositionsHostId()));
  }
  CFactoryObjectGridFieldBase::OpenRowsFor(host);
}

void CFactoryObjectSubtypeFieldBase::OpenRows(IFoObject* object) {
  if (GetSql().empty()) return;
  CFactoryObjectGridFieldBase::OpenRows(object);
  if (object) com::Check(object->SetFieldRows(GetNazwa(), GetRecordset()));
}

bool CFactoryObjectSubtypeFieldBase::MirrorExists() {
  return !temp_table_.empty() &&
         !SelectValue(CRtInstance::GetConnection(), L"select object_id('tempdb..%ls')", temp_table_).IsNull();
}

void CFactoryObjectSubtypeFieldBase::CopyIntoMirror() {
  if (!positions_ || temp_table_.empty()) return;
  const CString columns = positions_->BuildPositionSelectList(false);
  if (columns.empty()) return;
  const _ConnectionPtr connection = CRtInstance::GetConnection();
  Execute(connection, L"select %ls into %ls from %ls where 1 = 0; ", columns, temp_table_,
          positions_->value_table());
  const _RecordsetPtr rows = GetRecordset();
  if (!rows || !rows->IsOpen()) return;
  const _RecordsetPtr mirror = OpenGridRows(SqlText(L"select * from %ls", temp_table_));
  for (_Recordset& row : CRsRange(rows->Clone())) {
    mirror->AddNew();
    for (LONG index = 0; index < mirror->GetFieldCount(); ++index) {
      const CString name = mirror->GetField(index)->GetName();
      mirror->PutValue(index, row.GetValue(name));
    }
  }
  mirror->UpdateBatch();
}

void CFactoryObjectSubtypeFieldBase::DropMirror() {
  if (!temp_table_.empty()) DropPositionsTable(CRtInstance::GetConnection(), temp_table_);
}

void CFactoryObjectSubtypeFieldBase::RefreshPositions(IFoObject* object) {
  if (MirrorExists()) {
    DropMirror();
    CopyIntoMirror();
  }
  if (GetOwner()) GetOwner()->NotifyFieldChanged(object, GetNazwa());
}

// SQL reads the positions by the names of their fields, and their keys as ID_POZYCJI; the mirror keeps the
// table's columns, which its copy is made of.
CString CFactoryObjectSubtypeFieldBase::GetSqlValue(IFoObject* /*object*/) {
  if (!MirrorExists()) CopyIntoMirror();
  const CString columns = positions_ ? positions_->BuildPositionSelectList(true) : CString();
  return base::Format(L"(select %ls from %ls) %ls", columns, temp_table_, SqlName(GetNazwa()));
}
