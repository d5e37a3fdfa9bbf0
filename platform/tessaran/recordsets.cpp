#include "platform/tessaran/recordsets.h"

namespace {

// For destructors: a failure is dropped, and one that is on its way to the caller keeps its description.
template <class Action>
void Quietly(Action action) {
  const com::ErrorInfoKeeper keeper;
  com::Ignore(com::Guarded(action));
}

}  // namespace

CRsRange::Iterator CRsRange::begin() const {
  if (rs_) rs_->MoveFirst();
  return Iterator(rs_);
}

CRsPositionGuard::CRsPositionGuard(_RecordsetPtr rs) : rs_(std::move(rs)) {
  if (rs_) position_ = rs_->GetAbsolutePosition();
}

CRsPositionGuard::~CRsPositionGuard() {
  if (rs_) Quietly([this] { Restore(); });
}

void CRsPositionGuard::Restore() const {
  if (position_ == adPosUnknown || rs_->GetRecordCount() == 0) return;
  if (position_ == adPosBOF) {
    rs_->MoveFirst();
    rs_->MovePrevious();
  } else if (position_ == adPosEOF) {
    rs_->MoveLast();
    rs_->MoveNext();
  } else {
    rs_->PutAbsolutePosition(position_);
  }
}

CRecordsetBookmark::CRecordsetBookmark(_RecordsetPtr rs) : rs_(std::move(rs)) {
  if (rs_ && rs_->GetAbsolutePosition() > 0) bookmark_ = rs_->GetBookmark();
}

CRecordsetBookmark::~CRecordsetBookmark() {
  if (!bookmark_.IsEmpty()) Quietly([this] { rs_->PutBookmark(bookmark_); });
}

CRsFilterGuard::CRsFilterGuard(_RecordsetPtr rs) : rs_(std::move(rs)) {
  if (rs_) filter_ = rs_->GetFilter();
}

CRsFilterGuard::~CRsFilterGuard() {
  if (rs_) Quietly([this] { rs_->PutFilter(filter_); });
}

com::Ptr<IStream> StreamFromRs(_Recordset* rs, TextView column) {
  com::Require(rs, E_POINTER);
  const Variant value = rs->GetValue(column);
  return com::MakeMemoryStream(value.IsNullOrEmpty() ? Bytes() : value.bytes());
}

void StreamToRs(IStream* stream, _Recordset* rs, TextView column) {
  com::Require(stream && rs, E_POINTER);
  rs->PutValue(column, com::StreamContents(stream));
}
