#pragma once

#include <algorithm>
#include <optional>

#include "platform/ado/events.h"
#include "platform/ado/recordset/cursor.h"
#include "platform/ado/spare_blocks.h"
#include "platform/com/connection_point.h"
#include "platform/com/member_table.h"

namespace ado {

// The text of a query, kept in place where it is no longer than most look-ups.
class SourceText {
 public:
  SourceText() = default;
  SourceText(TextView text) { Assign(text); }
  SourceText(const SourceText& other) { Assign(other); }
  SourceText& operator=(const SourceText& other) {
    if (this != &other) Assign(other);
    return *this;
  }
  void Assign(TextView text) {
    size_ = text.size();
    if (size_ <= kOwnChars) {
      // As bytes: the C library's wmemcpy takes longer over a text of this length.
      std::copy_n(text.data(), size_, own_);
    } else {
      long_.assign(text);
    }
  }
  operator TextView() const { return size_ <= kOwnChars ? TextView(own_, size_) : TextView(long_); }

 private:
  // Enough for a look-up, while a recordset stays small enough for the allocator's quickest sizes.
  static constexpr std::size_t kOwnChars = 100;
  std::size_t size_ = 0;
  // Only the first size_ are set.
  wchar_t own_[kOwnChars];
  CString long_;
};

class Recordset final
    : public com::EventSource<RecordsetEvents, com::Dispatched<com::Implements<_Recordset>>>,
      public RowStore::Observer {
 public:
  // Where a recordset's rows come from.
  struct Source {
    SourceText text;
    // Runs the statement again, when that takes more than sending `text`.
    std::function<std::vector<tsql::Result>()> rerun;
    _ConnectionPtr connection;
    LockTypeEnum lock = adLockReadOnly;
  };

  // Provided, so that making one does not first zero all of it.
  Recordset() {}
  ~Recordset() override;

  // A client's look-ups make and drop one recordset after another.
  static void* operator new(std::size_t) { return SpareBlocks<sizeof(Recordset)>::Take(); }
  static void operator delete(void* block) noexcept { SpareBlocks<sizeof(Recordset)>::Give(block); }

  // Shows the first of `results` and keeps the others for NextRecordset.
  void Load(Source source, std::vector<tsql::Result> results);
  // For fields.
  Variant GetOriginalValue(LONG index);
  bool IsUpdatable(LONG index);

  void Open(TextView sql, _Connection* connection, CursorTypeEnum cursor, LockTypeEnum lock) override;
  void AppendField(TextView name, DataTypeEnum type, LONG size, LONG attributes) override;
  void OpenFabricated() override;
  bool IsOpen() override { return rows_ != nullptr; }
  void Close() override;
  void Requery() override;
  _RecordsetPtr NextRecordset() override;
  _RecordsetPtr Clone() override;
  _RecordsetPtr Copy() override;
  CString GetSource() override { return CString(source_.text); }
  _ConnectionPtr GetActiveConnection() override { return source_.connection; }
  void PutRefActiveConnection(_Connection* connection) override { source_.connection = connection; }

  LONG GetFieldCount() override;
  LONG FindField(TextView name) override { return GetRows().FindColumn(name); }
  FieldPtr GetField(TextView name) override { return GetField(GetRows().ColumnIndex(name)); }
  FieldPtr GetField(LONG index) override;
  Variant GetValue(TextView name) override;
  Variant GetValue(LONG index) override;
  void PutValue(TextView name, const Variant& value) override;
  void PutValue(LONG index, const Variant& value) override;

  LONG GetRecordCount() override { return OpenCursor().count(); }
  bool IsBOF() override { return OpenCursor().IsBeforeFirst(); }
  bool IsEOF() override { return OpenCursor().IsAfterLast(); }
  void MoveFirst() override;
  void MoveLast() override;
  void MoveNext() override { Move(1); }
  void MovePrevious() override { Move(-1); }
  void Move(LONG rows) override;
  LONG GetAbsolutePosition() override;
  void PutAbsolutePosition(LONG position) override;
  Variant GetBookmark() override;
  void PutBookmark(const Variant& bookmark) override;

  RowStore& GetRows() override;
  RowId RowAt(LONG position) override;
  LONG PositionOf(RowId row) override;

  void Find(TextView criteria, LONG skip, SearchDirectionEnum direction) override;
  Variant GetFilter() override { return filter_; }
  void PutFilter(const Variant& filter) override;
  CString GetSort() override { return sort_; }
  void PutSort(TextView sort) override;

  void AddNew() override;
  void Update() override;
  void CancelUpdate() override;
  void Delete() override;
  void UpdateBatch() override;
  void CancelBatch() override;
  EditModeEnum GetEditMode() override;
  RecordStatusEnum GetStatus() override;

  const com::MemberTable& Members() const override;

 private:
  // The edit of the current row, with what it takes to cancel it.
  struct Edit {
    EditModeEnum mode;
    RowId row;
    RowStore::RowEdit before;
    // For a new row, the row that was current until then.
    std::optional<RowId> left_row;
  };

  void RowChanged(RowId row) override;
  // An edit ends only where its row is gone.
  void ValueChanged(RowId row) override { cursor_->ValueChanged(row); }
  void RowsChanged() override;

  void Attach(std::shared_ptr<RowStore> rows);
  void Detach();
  // Takes them out of `results`, which it leaves empty.
  void TakeResults(std::vector<tsql::Result>& results);
  static _RecordsetPtr OpenOver(std::shared_ptr<RowStore> rows, const Source& source);

  // Inline, as a walk asks for it at every row.
  Cursor& OpenCursor() {
    if (!cursor_) Refuse(adErrObjectClosed);
    return *cursor_;
  }
  // As GetValue, out of line: it refuses where there is no current row to read.
  [[gnu::noinline]] Variant ValueOfCurrentRow(LONG index);
  // The current row, even a deleted one.
  RowId CurrentRow();
  RowId ReadableRow();
  void MoveTo(std::int64_t index);
  void MoveToRow(RowId row);
  RowTest FilterTest(const Variant& filter);

  // The two halves of PutValue, which answer the row that they put the value in: into the current row that
  // is being edited, and the rest, which starts an edit where none is going on.
  RowId PutValueOfEdit(LONG index, const Variant& value);
  [[gnu::noinline]] RowId PutValueStartingEdit(LONG index, const Variant& value);

  void RequireUpdatable();
  void EndEdit();
  bool WritesAtOnce() const { return source_.lock != adLockBatchOptimistic; }
  void Write(std::span<const RowId> rows);

  // This recordset and its clones, as far as a sink listens to them.
  std::vector<com::Ptr<Recordset>> HeardClones();
  void AnnounceField(RowId row, LONG index);
  void AnnounceRecord(EventReasonEnum reason);
  void AnnounceRecordset(EventReasonEnum reason);
  void AnnounceMove();

  Source source_;
  // Both are set while the recordset is open.
  std::shared_ptr<RowStore> rows_;
  std::optional<Cursor> cursor_;
  std::optional<Edit> edit_;
  Variant filter_ = adFilterNone;
  CString sort_;
  std::vector<tsql::Result> further_results_;
  // The columns appended for the next OpenFabricated.
  Columns appended_;
};

}  // namespace ado
