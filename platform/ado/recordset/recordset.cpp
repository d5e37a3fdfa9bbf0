#include "platform/ado/recordset/recordset.h"

#include "platform/ado/data_types.h"
#include "platform/ado/errors.h"
#include "platform/ado/recordset/field.h"
#include "platform/tsql/session.h"

namespace ado {
namespace {

template <class... Args>
std::shared_ptr<RowStore> NewRowStore(Args&&... args) {
  return std::allocate_shared<RowStore>(SpareAllocator<RowStore>(), std::forward<Args>(args)...);
}

}  // namespace

_RecordsetPtr NewRecordset() { return com::Make<Recordset>(); }

_RecordsetPtr RecordsetOver(tsql::Result result) {
  const auto recordset = com::Make<Recordset>();
  recordset->Load({}, {std::move(result)});
  return recordset;
}

Recordset::~Recordset() { Detach(); }

void Recordset::Load(Source source, std::vector<tsql::Result> results) {
  source_ = std::move(source);
  TakeResults(results);
}

void Recordset::Open(TextView sql, _Connection* connection, CursorTypeEnum, LockTypeEnum lock) {
  if (IsOpen()) Refuse(adErrObjectOpen);
  if (!connection) Refuse(adErrInvalidConnection);
  tsql::Session& session = connection->GetSession();
  std::vector<tsql::Result> results = session.Execute(sql);
  // Set in place, which copies the text once.
  source_.text.Assign(sql);
  if (source_.rerun) source_.rerun = nullptr;
  if (source_.connection != connection) source_.connection = connection;
  source_.lock = lock;
  TakeResults(results);
  session.Recycle(std::move(results));
}

void Recordset::AppendField(TextView name, DataTypeEnum type, LONG size, LONG attributes) {
  if (IsOpen()) Refuse(adErrObjectOpen);
  appended_.push_back({.name = CString(name),
                       .type = ServerTypeOf(type, size),
                       .nullable = (attributes & (adFldIsNullable | adFldMayBeNull)) != 0,
                       .key = (attributes & adFldKeyColumn) != 0});
}

void Recordset::OpenFabricated() {
  if (IsOpen()) Refuse(adErrObjectOpen);
  if (appended_.empty()) Refuse(adErrIllegalOperation);
  source_ = {.lock = adLockBatchOptimistic};
  Attach(NewRowStore(std::make_shared<const Columns>(std::exchange(appended_, {})), nullptr));
}

void Recordset::Close() {
  if (!IsOpen()) Refuse(adErrObjectClosed);
  Detach();
  filter_ = adFilterNone;
  sort_.clear();
  further_results_.clear();
  AnnounceRecordset(adRsnClose);
}

void Recordset::Requery() {
  if (!IsOpen()) Refuse(adErrObjectClosed);
  if (!source_.connection) Refuse(adErrInvalidConnection);
  if (WritesAtOnce()) Update();
  std::vector<tsql::Result> results =
      source_.rerun ? source_.rerun() : source_.connection->GetSession().Execute(source_.text);
  TakeResults(results);
  if (IsOpen()) {
    cursor_->SetFilter(FilterTest(filter_));
    cursor_->SetSort(SortOrder(sort_, *rows_));
  }
  AnnounceRecordset(adRsnRequery);
}

_RecordsetPtr Recordset::NextRecordset() {
  if (further_results_.empty()) return nullptr;
  const auto next = com::Make<Recordset>();
  next->Load(source_, std::exchange(further_results_, {}));
  return next;
}

_RecordsetPtr Recordset::Clone() {
  if (!IsOpen()) Refuse(adErrObjectClosed);
  return OpenOver(rows_, source_);
}

// The text is copied once, in place: a new object's rows and those of every save are copies.
_RecordsetPtr Recordset::Copy() {
  const auto copy = com::Make<Recordset>();
  copy->source_.text.Assign(source_.text);
  copy->source_.lock = adLockBatchOptimistic;
  copy->Attach(NewRowStore(GetRows()));
  return copy;
}

LONG Recordset::GetFieldCount() {
  return static_cast<LONG>(IsOpen() ? rows_->columns().size() : appended_.size());
}

FieldPtr Recordset::GetField(LONG index) {
  if (index < 0 || index >= std::ssize(GetRows().columns())) Refuse(adErrItemNotFound);
  return MakeField(this, index);
}

Variant Recordset::GetValue(TextView name) { return GetValue(GetRows().ColumnIndex(name)); }

Variant Recordset::GetValue(LONG index) {
  // A walk reads every field of every row: the usual case is checked here, without a frame of its own, and
  // the others by ValueOfCurrentRow.
  if (cursor_ && cursor_->HasCurrent()) {
    const RowId row = cursor_->current();
    if (const tsql::Rows* rows = rows_->PlainRows(row, index)) return rows->At(row, index);
  }
  return ValueOfCurrentRow(index);
}

Variant Recordset::ValueOfCurrentRow(LONG index) {
  // It refuses where there are no rows, before they are asked.
  const RowId row = ReadableRow();
  return rows_->Value(row, index);
}

Variant Recordset::GetOriginalValue(LONG index) {
  const RowId row = CurrentRow();
  return rows_->OriginalValue(row, index);
}

RowStore& Recordset::GetRows() {
  if (!IsOpen()) Refuse(adErrObjectClosed);
  return *rows_;
}

void Recordset::RowChanged(RowId row) {
  cursor_->RowChanged(row);
  if (edit_ && edit_->row == row && !rows_->Exists(row)) EndEdit();
}

void Recordset::RowsChanged() {
  edit_.reset();
  cursor_->RowsChanged();
}

void Recordset::Attach(std::shared_ptr<RowStore> rows) {
  rows_ = std::move(rows);
  cursor_.emplace(*rows_);
  rows_->Attach(this);
}

void Recordset::Detach() {
  if (!IsOpen()) return;
  rows_->Detach(this);
  edit_.reset();
  cursor_.reset();
  rows_.reset();
}

void Recordset::TakeResults(std::vector<tsql::Result>& results) {
  Detach();
  further_results_.clear();
  if (results.empty()) return;
  tsql::Result& first = results.front();
  if (first.rows) Attach(NewRowStore(std::move(first.columns), std::move(first.rows)));
  if (results.size() > 1) {
    further_results_.insert(further_results_.end(), std::make_move_iterator(results.begin() + 1),
                            std::make_move_iterator(results.end()));
  }
  results.clear();
}

// The source is copied once, in place: its text lives in the recordset, so a move would copy it again.
_RecordsetPtr Recordset::OpenOver(std::shared_ptr<RowStore> rows, const Source& source) {
  const auto opened = com::Make<Recordset>();
  opened->source_ = source;
  opened->Attach(std::move(rows));
  return opened;
}

}  // namespace ado
