#pragma once

#include <iterator>

#include "platform/ado/ado.h"
#include "platform/com/stream.h"

// Walks a recordset from its first row, and leaves it at EOF:
//   for (_Recordset& row : CRsRange(rs)) total += row.GetValue(L"ko_Id").ToLong();
// A null recordset has no rows. The current row may be deleted on the way.
class CRsRange {
 public:
  class Iterator {
   public:
    explicit Iterator(_Recordset* rs) : rs_(rs) {}

    _Recordset& operator*() const { return *rs_; }
    void operator++() { rs_->MoveNext(); }
    bool operator==(std::default_sentinel_t) const { return !rs_ || rs_->IsEOF(); }

   private:
    _Recordset* rs_;
  };

  explicit CRsRange(_RecordsetPtr rs) : rs_(std::move(rs)) {}

  Iterator begin() const;
  std::default_sentinel_t end() const { return {}; }

 private:
  _RecordsetPtr rs_;
};

// The guards put something back when their scope ends. They leave a null recordset alone and never throw
// from their destructors.

// The position, by row number; BOF and EOF too.
class CRsPositionGuard {
 public:
  explicit CRsPositionGuard(_RecordsetPtr rs);
  CRsPositionGuard(const CRsPositionGuard&) = delete;
  CRsPositionGuard& operator=(const CRsPositionGuard&) = delete;
  ~CRsPositionGuard();

 private:
  void Restore() const;

  _RecordsetPtr rs_;
  LONG position_ = adPosUnknown;
};

// The current row, wherever it has moved to.
class CRecordsetBookmark {
 public:
  explicit CRecordsetBookmark(_RecordsetPtr rs);
  CRecordsetBookmark(const CRecordsetBookmark&) = delete;
  CRecordsetBookmark& operator=(const CRecordsetBookmark&) = delete;
  ~CRecordsetBookmark();

 private:
  _RecordsetPtr rs_;
  // Empty when there was no current row.
  Variant bookmark_;
};

// The filter. Putting it back moves to the first row.
class CRsFilterGuard {
 public:
  explicit CRsFilterGuard(_RecordsetPtr rs);
  CRsFilterGuard(const CRsFilterGuard&) = delete;
  CRsFilterGuard& operator=(const CRsFilterGuard&) = delete;
  ~CRsFilterGuard();

 private:
  _RecordsetPtr rs_;
  Variant filter_;
};

// A binary column of the current row as a stream at its start; NULL gives an empty stream.
com::Ptr<IStream> StreamFromRs(_Recordset* rs, TextView column);
// Puts the whole stream into the column.
void StreamToRs(IStream* stream, _Recordset* rs, TextView column);
