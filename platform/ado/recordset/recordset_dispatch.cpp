#include "platform/ado/collection.h"
#include "platform/ado/execution.h"
#include "platform/ado/recordset/recordset.h"

namespace ado {
namespace {

class Fields final : public Collection {
 public:
  explicit Fields(_Recordset* recordset) : recordset_(recordset) {}

  const com::MemberTable& Members() const override {
    static const com::MemberTable table(Collection::Members(), {com::Method(L"Append", &Fields::Append)});
    return table;
  }

 private:
  LONG Count() override { return recordset_->GetFieldCount(); }
  Variant ItemAt(LONG index) override { return recordset_->GetField(index); }
  Variant ItemNamed(TextView name) override { return recordset_->GetField(name); }

  void Append(TextView name, DataTypeEnum type, std::optional<LONG> size, std::optional<LONG> attributes) {
    recordset_->AppendField(name, type, size.value_or(0), attributes.value_or(adFldIsNullable));
  }

  _RecordsetPtr recordset_;
};

constexpr auto kOpen = [](Recordset& self, std::optional<CString> sql,
                          std::optional<_ConnectionPtr> connection, std::optional<CursorTypeEnum> cursor,
                          std::optional<LockTypeEnum> lock, std::optional<LONG> options) {
  if (!sql && self.GetFieldCount() > 0) return self.OpenFabricated();
  self.Open(sql ? BatchText(*sql, CommandTypeIn(options)) : self.GetSource(),
            connection.value_or(self.GetActiveConnection()), cursor.value_or(adOpenStatic),
            lock.value_or(adLockReadOnly));
};

constexpr auto kFind = [](Recordset& self, TextView criteria, std::optional<LONG> skip,
                          std::optional<SearchDirectionEnum> direction) {
  self.Find(criteria, skip.value_or(0), direction.value_or(adSearchForward));
};

}  // namespace

const com::MemberTable& Recordset::Members() const {
  static const com::MemberTable table{
      com::Get(L"Fields", [](Recordset& self) { return com::Make<Fields>(&self); }).AsDefault(),
      com::Method(L"Open", kOpen),
      com::Get(L"State", [](Recordset& self) { return self.IsOpen() ? adStateOpen : adStateClosed; }),
      com::Method(L"Close", &Recordset::Close),
      com::Method(L"Requery", &Recordset::Requery),
      com::Method(L"NextRecordset", &Recordset::NextRecordset),
      com::Method(L"Clone", &Recordset::Clone),
      // Wherever a script asks for the cursor, the rows are a snapshot on the client.
      com::Put(L"CursorLocation", [](Recordset&, LONG) {}),
      com::Get(L"Source", &Recordset::GetSource),
      com::Get(L"ActiveConnection", &Recordset::GetActiveConnection),
      com::Put(L"ActiveConnection", &Recordset::PutRefActiveConnection),

      com::Get(L"RecordCount", &Recordset::GetRecordCount),
      com::Get(L"BOF", &Recordset::IsBOF),
      com::Get(L"EOF", &Recordset::IsEOF),
      com::Method(L"MoveFirst", &Recordset::MoveFirst),
      com::Method(L"MoveLast", &Recordset::MoveLast),
      com::Method(L"MoveNext", &Recordset::MoveNext),
      com::Method(L"MovePrevious", &Recordset::MovePrevious),
      com::Method(L"Move", &Recordset::Move),
      com::Get(L"AbsolutePosition", &Recordset::GetAbsolutePosition),
      com::Put(L"AbsolutePosition", &Recordset::PutAbsolutePosition),
      com::Get(L"Bookmark", &Recordset::GetBookmark),
      com::Put(L"Bookmark", &Recordset::PutBookmark),

      com::Method(L"Find", kFind),
      com::Get(L"Filter", &Recordset::GetFilter),
      com::Put(L"Filter", &Recordset::PutFilter),
      com::Get(L"Sort", &Recordset::GetSort),
      com::Put(L"Sort", &Recordset::PutSort),

      com::Method(L"AddNew", &Recordset::AddNew),
      com::Method(L"Update", &Recordset::Update),
      com::Method(L"CancelUpdate", &Recordset::CancelUpdate),
      com::Method(L"Delete", &Recordset::Delete),
      com::Method(L"UpdateBatch", &Recordset::UpdateBatch),
      com::Method(L"CancelBatch", &Recordset::CancelBatch),
      com::Get(L"EditMode", &Recordset::GetEditMode),
      com::Get(L"Status", &Recordset::GetStatus),
  };
  return table;
}

}  // namespace ado
