#include "platform/ado/recordset/recordset.h"

namespace ado {

std::vector<com::Ptr<Recordset>> Recordset::HeardClones() {
  std::vector<com::Ptr<Recordset>> heard;
  if (!IsOpen()) return heard;
  for (RowStore::Observer* observer : rows_->observers()) {
    Recordset* clone = observer == this ? this : dynamic_cast<Recordset*>(observer);
    if (clone && clone->HasSinks()) heard.emplace_back(clone);
  }
  return heard;
}

void Recordset::AnnounceField(RowId row, LONG index) {
  for (const auto& clone : HeardClones()) {
    // A field shows the current row, so it would tell a clone that stands elsewhere nothing.
    if (!clone->IsOpen() || !clone->cursor_->HasCurrent() || clone->cursor_->current() != row) continue;
    const FieldPtr field = clone->GetField(index);
    for (const auto& sink : clone->Sinks()) com::Ignore(sink->FieldChangeComplete(field, clone));
  }
}

void Recordset::AnnounceRecord(EventReasonEnum reason) {
  // Mostly nobody listens, and the rows have no other recordset.
  if (!HasSinks() && rows_ && rows_->observers().size() == 1) return;
  for (const auto& clone : HeardClones()) {
    for (const auto& sink : clone->Sinks()) com::Ignore(sink->RecordChangeComplete(reason, clone));
  }
}

void Recordset::AnnounceRecordset(EventReasonEnum reason) {
  for (const auto& sink : Sinks()) com::Ignore(sink->RecordsetChangeComplete(reason, this));
}

void Recordset::AnnounceMove() {
  if (!HasSinks()) return;
  for (const auto& sink : Sinks()) com::Ignore(sink->MoveComplete(this));
}

}  // namespace ado
