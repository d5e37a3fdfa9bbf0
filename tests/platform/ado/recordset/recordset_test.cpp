#include <set>
#include <thread>

#include "platform/ado/events.h"
#include "platform/ado/recordset/recordset.h"
#include "platform/ado/row_store.h"
#include "platform/base/encoding.h"
#include "platform/com/connection_point.h"
#include "tests/support/database/test_company.h"

namespace {

using test::RowsText;

void Add(_Recordset* rs, const std::vector<Variant>& values) {
  rs->AddNew();
  for (LONG column = 0; column < std::ssize(values); ++column) rs->PutValue(column, values[column]);
  rs->Update();
}

// The first column of the rows that the recordset shows, read without moving it.
std::string Ids(_Recordset* rs) {
  std::string ids;
  for (LONG position = 1; position <= rs->GetRecordCount(); ++position) {
    ids += std::to_string(rs->GetRows().Value(rs->RowAt(position), 0).ToLong());
  }
  return ids;
}

class RecordsetTest : public testing::Test {
 protected:
  RecordsetTest() {
    rs_->AppendField(L"#id", adInteger);
    rs_->AppendField(L"Nazwa", adVarChar, 10);
    rs_->AppendField(L"Kwota", adCurrency);
    rs_->AppendField(L"Flaga", adBoolean);
    rs_->AppendField(L"Data", adDBTimeStamp);
    rs_->OpenFabricated();
    Add(rs_, {1, L"Zysk", L"10,50", true, L"2024-03-01"});
    Add(rs_, {2, L"Łąka", 20, false, L"2024-01-15"});
    Add(rs_, {3, L"O'Neil", Variant::Null(), true});
    Add(rs_, {4, L"lato", 20, false});
    rs_->UpdateBatch();
    rs_->MoveFirst();
  }

  LONG Id() { return rs_->GetValue(0).ToLong(); }

  _RecordsetPtr rs_ = ado::NewRecordset();
};

TEST_F(RecordsetTest, MovesBetweenBofAndEof) {
  const FieldPtr name = rs_->GetField(L"NAZWA");
  rs_->Move(2);
  EXPECT_EQ(name->GetValue(), Variant(L"O'Neil"));
  EXPECT_EQ(rs_->GetAbsolutePosition(), 3);

  rs_->Move(9);
  EXPECT_EQ(rs_->GetAbsolutePosition(), adPosEOF);
  EXPECT_RAISES(name->GetValue(), adErrNoCurrentRecord);
  EXPECT_RAISES(rs_->MoveNext(), adErrNoCurrentRecord);
  rs_->MovePrevious();
  EXPECT_EQ(Id(), 4);

  rs_->Move(-4);
  EXPECT_TRUE(rs_->IsBOF() && !rs_->IsEOF());
  rs_->MoveNext();
  EXPECT_EQ(Id(), 1);
  EXPECT_RAISES(rs_->PutAbsolutePosition(5), adErrInvalidArgument);
  EXPECT_RAISES(rs_->GetValue(L"brak"), adErrItemNotFound);
  EXPECT_RAISES(rs_->GetValue(5), adErrItemNotFound);

  rs_->Close();
  EXPECT_RAISES(name->GetValue(), adErrObjectClosed);
}

// A thread keeps at most a few freed recordsets for its next ones, whichever thread made them. One that
// outlives the thread that made it goes back to the thread that drops it, and the blocks that the ended
// thread kept go back to the allocator.
TEST_F(RecordsetTest, OutlivesTheThreadThatMadeIt) {
  using Spares = ado::SpareBlocks<sizeof(ado::Recordset)>;
  constexpr int kMade = 3 * Spares::kKept + 2;
  const auto make = [&](std::vector<_RecordsetPtr>& made, int count) {
    for (int i = 0; i < count; ++i) made.push_back(rs_->Clone());
  };
  // Each block is of one recordset at a time, and a freed one is handed out only once.
  const auto expect_apart = [](const std::vector<_RecordsetPtr>& made) {
    std::set<const _Recordset*> blocks;
    for (const _RecordsetPtr& rs : made) {
      blocks.insert(rs.get());
      EXPECT_EQ(Ids(rs), "1234");
    }
    EXPECT_EQ(blocks.size(), made.size());
  };

  std::vector<_RecordsetPtr> made_there;
  int kept_there = -1;
  std::thread([&] {
    std::vector<_RecordsetPtr> dropped_there;
    make(dropped_there, kMade);
    dropped_there.clear();
    kept_there = Spares::Kept();
    make(made_there, kMade);
    // Kept when the thread ends.
    make(dropped_there, kMade);
    dropped_there.clear();
  }).join();
  EXPECT_EQ(kept_there, Spares::kKept);
  expect_apart(made_there);

  made_there.clear();
  EXPECT_EQ(Spares::Kept(), Spares::kKept);
  std::vector<_RecordsetPtr> made_here;
  make(made_here, kMade);
  EXPECT_EQ(Spares::Kept(), 0);
  expect_apart(made_here);
  made_here.clear();
  EXPECT_EQ(Spares::Kept(), Spares::kKept);
}

TEST_F(RecordsetTest, FiltersByCriteria) {
  const std::pair<TextView, std::string> cases[] = {
      {L"[#id] = 2", "2"},
      {L"#id>='3' ", "34"},
      {L"#id < 1.5", "1"},
      {L"nazwa='ŁĄKA  '", "2"},
      {L"Nazwa = 'O''Neil'", "3"},
      {L"Nazwa LIKE 'l%'", "4"},
      {L"Nazwa like '*a*'", "24"},
      {L"Nazwa > 'lz'", "123"},
      {L"Kwota = 10.5", "1"},
      {L"Kwota = NULL", "3"},
      {L"Kwota <> null", "124"},
      {L"Kwota <> 20", "1"},
      {L"Flaga = 1", "13"},
      {L"Flaga = -1", "13"},
      {L"Flaga = False", "24"},
      {L"Data < #2024-02-01#", "2"},
      {L"#id = 1 OR Flaga=0 and #id = 4", "14"},
      {L"(#id = 1 OR Flaga=0) AND Kwota = 20", "24"},
      {L"#id = 9", ""},
      {L"", "1234"},
  };
  for (const auto& [criteria, ids] : cases) {
    rs_->MoveLast();
    rs_->PutFilter(criteria);
    EXPECT_EQ(Ids(rs_), ids) << CString(criteria).c_str();
    EXPECT_EQ(rs_->GetAbsolutePosition(), ids.empty() ? adPosUnknown : 1);
    EXPECT_EQ(rs_->IsBOF() && rs_->IsEOF(), ids.empty());
  }
}

TEST_F(RecordsetTest, MalformedCriteriaChangeNothing) {
  rs_->PutFilter(L"#id > 2");
  for (const CString& criteria :
       std::vector<CString>{L"#id", L"#id =", L"#id = abc", L"Nazwa = 'a", L"(#id = 1", L"#id = 1 1",
                            L"#id < NULL", CString(100'000, L'(')}) {
    EXPECT_RAISES(rs_->PutFilter(criteria), adErrInvalidArgument);
  }
  EXPECT_RAISES(rs_->PutFilter(L"brak = 1"), adErrItemNotFound);
  EXPECT_RAISES(rs_->PutSort(L"Nazwa UP"), adErrInvalidArgument);
  EXPECT_EQ(rs_->GetFilter(), Variant(L"#id > 2"));
  EXPECT_EQ(Ids(rs_), "34");
}

TEST_F(RecordsetTest, FindsFromTheCurrentRow) {
  rs_->Find(L"Flaga = true");
  EXPECT_EQ(Id(), 1);
  rs_->Find(L"Flaga = true", 1);
  EXPECT_EQ(Id(), 3);
  rs_->Find(L"#id = 2");
  EXPECT_TRUE(rs_->IsEOF());
  rs_->Find(L"Kwota = 20", 0, adSearchBackward);
  EXPECT_EQ(Id(), 4);
  rs_->Find(L"#id = 9", 0, adSearchBackward);
  EXPECT_TRUE(rs_->IsBOF());
}

TEST_F(RecordsetTest, SortsInPolishOrderWithNullFirst) {
  const std::pair<TextView, std::string> cases[] = {
      {L"Nazwa", "4231"}, {L"Kwota ASC", "3124"}, {L"Kwota desc, [#id] DESC", "4213"},
      {L"Flaga", "2413"}, {L"", "1234"},
  };
  for (const auto& [sort, ids] : cases) {
    rs_->PutSort(sort);
    EXPECT_EQ(Ids(rs_), ids);
  }
}

TEST_F(RecordsetTest, ClonesShareRowsButNotTheirView) {
  rs_->PutSort(L"#id DESC");
  const _RecordsetPtr clone = rs_->Clone();
  clone->PutFilter(L"Flaga = 0");
  clone->PutBookmark(rs_->GetBookmark());
  EXPECT_EQ(clone->GetValue(0), Variant(4));

  Add(rs_, {5, L"nowy", 1, false});
  EXPECT_EQ(Id(), 5);
  rs_->MoveLast();
  rs_->PutValue(L"Flaga", false);
  EXPECT_EQ(Ids(clone), "1245");
  EXPECT_EQ(clone->GetAbsolutePosition(), 3);

  // The row that rs_ edits goes too, and with it the edit.
  rs_->PutValue(L"Nazwa", L"w edycji");
  for (clone->MoveFirst(); !clone->IsEOF(); clone->MoveNext()) clone->Delete();
  EXPECT_EQ(Ids(rs_), "3");
  EXPECT_RAISES(Id(), DB_E_DELETEDROW);
  EXPECT_RAISES(rs_->PutValue(L"Nazwa", L"usunięty"), DB_E_DELETEDROW);
  EXPECT_EQ(rs_->GetEditMode(), adEditDelete);
  rs_->MovePrevious();
  EXPECT_EQ(Id(), 3);
}

TEST_F(RecordsetTest, AWalkVisitsEveryRowThatItChangesOutOfTheFilter) {
  for (const bool explicit_update : {false, true}) {
    rs_->CancelBatch();
    rs_->PutFilter(L"#id < 10");
    for (; !rs_->IsEOF(); rs_->MoveNext()) {
      rs_->PutValue(0, Id() + 10);
      if (explicit_update) rs_->Update();
      EXPECT_GT(Id(), 10);
    }
    EXPECT_EQ(rs_->GetRecordCount(), 0);
    rs_->PutFilter(adFilterNone);
    EXPECT_EQ(Ids(rs_), "11121314");
  }
}

TEST_F(RecordsetTest, AnEditedRowTakesItsPlaceWhenTheEditEnds) {
  rs_->PutSort(L"#id");
  rs_->PutValue(0, 9);
  EXPECT_EQ(Ids(rs_), "9234");
  rs_->Update();
  EXPECT_EQ(Ids(rs_), "2349");
  EXPECT_EQ(rs_->GetAbsolutePosition(), 4);
}

TEST_F(RecordsetTest, ConvertsValuesAndRefusesThoseThatDoNotFit) {
  EXPECT_RAISES(rs_->PutValue(L"Nazwa", L"o wiele za długa"), DB_E_ERRORSOCCURRED);
  EXPECT_RAISES(rs_->PutValue(L"Kwota", L"abc"), DB_E_ERRORSOCCURRED);
  EXPECT_EQ(rs_->GetEditMode(), adEditNone);
  EXPECT_EQ(rs_->GetStatus(), adRecUnmodified);

  rs_->PutValue(L"Flaga", -1);
  rs_->PutValue(L"Nazwa", 12);
  rs_->PutValue(L"Data", Variant());
  EXPECT_EQ(rs_->GetValue(L"Flaga"), Variant(true));
  EXPECT_EQ(rs_->GetValue(L"Nazwa"), Variant(L"12"));
  EXPECT_TRUE(rs_->GetValue(L"Data").IsNull());
  for (const auto& [put, stored] : {std::pair<Variant, bool>{SHORT{0}, false},
                                    {std::uint8_t{2}, true},
                                    {SHORT{-1}, true},
                                    {L"0", false}}) {
    rs_->PutValue(L"Flaga", put);
    EXPECT_EQ(rs_->GetValue(L"Flaga"), Variant(stored)) << base::ToUtf8(put.ToText());
  }

  // A character beyond the first plane is two halves, which are kept only together.
  const CString pair = {wchar_t{0xD83D}, wchar_t{0xDE00}};
  rs_->PutValue(L"Nazwa", pair);
  EXPECT_EQ(rs_->GetValue(L"Nazwa"), Variant(pair));
  for (const CString& half : {CString{wchar_t{0xD83D}}, CString{L'a', wchar_t{0xDE00}}}) {
    EXPECT_RAISES(rs_->PutValue(L"Nazwa", half), DB_E_ERRORSOCCURRED);
    EXPECT_EQ(rs_->GetValue(L"Nazwa"), Variant(pair));
  }

  // A text of the column's length is kept as it is, and blanks beyond it go.
  for (const auto& [put, stored] : {std::pair<TextView, TextView>{L"0123456789", L"0123456789"},
                                    {L"012345678 ", L"012345678 "},
                                    {L"0123456789   ", L"0123456789"}}) {
    rs_->PutValue(L"Nazwa", put);
    EXPECT_EQ(rs_->GetValue(L"Nazwa"), Variant(stored)) << base::ToUtf8(put);
  }
  EXPECT_RAISES(rs_->PutValue(L"Nazwa", L"0123456789x"), DB_E_ERRORSOCCURRED);
}

TEST_F(RecordsetTest, CancelsAnEditOrTheWholeBatch) {
  const std::string before = RowsText(rs_);
  rs_->PutAbsolutePosition(2);
  rs_->PutValue(1, L"raz");
  rs_->Update();
  rs_->PutValue(1, L"dwa");
  rs_->CancelUpdate();
  EXPECT_EQ(rs_->GetValue(1), Variant(L"raz"));
  EXPECT_EQ(rs_->GetField(1)->GetOriginalValue(), Variant(L"Łąka"));

  rs_->AddNew();
  EXPECT_EQ(rs_->GetEditMode(), adEditAdd);
  rs_->CancelUpdate();
  EXPECT_EQ(Id(), 2);

  rs_->MoveNext();
  rs_->Delete();
  Add(rs_, {5});
  rs_->PutFilter(adFilterPendingRecords);
  EXPECT_EQ(Ids(rs_), "235");
  rs_->CancelBatch();
  EXPECT_EQ(rs_->GetRecordCount(), 0);
  rs_->PutFilter(L"");
  EXPECT_EQ(RowsText(rs_), before);
}

// An edit puts back the first value of each cell that it changed, and the row's status, whatever the row
// held before: a saved row, one changed since, or one added in the batch.
TEST_F(RecordsetTest, CancellingAnEditPutsBackTheRowAsItWas) {
  rs_->PutAbsolutePosition(2);
  rs_->PutValue(1, L"raz");
  rs_->Update();
  rs_->MoveNext();
  Add(rs_, {5, L"nowy"});
  const _RecordsetPtr clone = rs_->Clone();
  const std::string before = RowsText(clone);

  for (const LONG position : {1, 2, 5}) {
    SCOPED_TRACE(position);
    rs_->PutAbsolutePosition(position);
    const RecordStatusEnum status = rs_->GetStatus();
    const ado::RowId row = rs_->RowAt(position);
    const std::vector<LONG> changed = rs_->GetRows().ChangedColumns(row);
    rs_->PutValue(1, L"dwa");
    rs_->PutValue(2, 5);
    rs_->PutValue(1, L"trzy");
    rs_->PutValue(3, Variant::Null());
    rs_->CancelUpdate();
    EXPECT_EQ(RowsText(clone), before);
    EXPECT_EQ(rs_->GetStatus(), status);
    EXPECT_EQ(rs_->GetRows().ChangedColumns(row), changed);
  }
  rs_->PutAbsolutePosition(2);
  EXPECT_EQ(rs_->GetStatus(), adRecModified);
  EXPECT_EQ(rs_->GetField(1)->GetOriginalValue(), Variant(L"Łąka"));
}

// A value may be read by reference from the very cell that it is put into, in a row being added or in the
// edit of a changed row, and it stays there; cancelling the edit leaves it too.
TEST_F(RecordsetTest, PutsTheValueOfACellBackIntoItself) {
  const _RecordsetPtr clone = rs_->Clone();
  const ado::RowStore& rows = rs_->GetRows();
  const auto put_own_values = [&] {
    const ado::RowId row = rs_->RowAt(rs_->GetAbsolutePosition());
    for (const LONG column : {0, 1, 3}) rs_->PutValue(column, rows.ChangedValue(row, column));
  };
  rs_->AddNew();
  for (LONG column = 0; const Variant& value : {Variant(5), Variant(L"nowy"), Variant(30), Variant(true)})
    rs_->PutValue(column++, value);
  const std::string added = RowsText(clone);
  put_own_values();
  EXPECT_EQ(RowsText(clone), added);
  rs_->Update();

  put_own_values();
  EXPECT_EQ(RowsText(clone), added);
  rs_->CancelUpdate();
  EXPECT_EQ(RowsText(clone), added);
  EXPECT_EQ(rs_->GetStatus(), adRecNew);
}

TEST_F(RecordsetTest, CopiesAndSavePointsAreUntouchedByLaterChanges) {
  rs_->PutValue(0, 7);
  rs_->MoveNext();
  rs_->Delete();
  Add(rs_, {5});
  const Variant added = rs_->GetBookmark();
  const _RecordsetPtr copy = rs_->Copy();
  ado::RowStore& rows = rs_->GetRows();
  const ado::RowStore::SavePoint point = rows.Save();

  rs_->PutValue(0, 6);
  rs_->UpdateBatch();
  Add(rs_, {8});
  EXPECT_EQ(Ids(copy), "7345");

  rows.Restore(point);
  EXPECT_EQ(Ids(rs_), "7345");
  EXPECT_THAT(rows.PendingRows(), testing::ElementsAre(0, 1, 4));
  EXPECT_EQ(rows.OriginalValue(0, 0), Variant(1));
  rs_->PutBookmark(added);
  EXPECT_EQ(rs_->GetStatus(), adRecNew);
}

class Listener : public ado::RecordsetSink {
 public:
  HRESULT FieldChangeComplete(Field* field, _Recordset*) override {
    heard += field->GetName() + L"=" + field->GetValue().ToText() + L" ";
    return E_FAIL;
  }
  HRESULT RecordChangeComplete(EventReasonEnum reason, _Recordset*) override {
    heard += L"record" + std::to_wstring(reason) + L" ";
    return S_OK;
  }
  HRESULT MoveComplete(_Recordset*) override {
    heard += L"move ";
    return S_OK;
  }

  CString heard;
};

TEST_F(RecordsetTest, TellsConnectedSinksOfChangesMadeThroughAnyClone) {
  const auto listener = com::Make<Listener>();
  const _RecordsetPtr clone = rs_->Clone();
  {
    const com::EventConnection connection(rs_, RecordsetEvents::kIid, listener);
    rs_->PutValue(L"nazwa", L"a");
    rs_->MoveNext();
    clone->MoveNext();
    clone->PutValue(0, 8);
    clone->Delete();
  }
  rs_->MoveNext();
  EXPECT_EQ(listener->heard, L"Nazwa=a record3 move #id=8 record2 ");
}

TEST_F(RecordsetTest, AnswersScripts) {
  com::Call(rs_, L"Find", {L"#id = 2"});
  std::vector<Variant> args{L"Nazwa", L"Pole"};
  com::Check(rs_->Invoke(DISPID_VALUE, DISPATCH_PROPERTYPUT, args, nullptr));
  EXPECT_EQ(com::Call(rs_, L"Fields", {L"Nazwa"}).ToText(), L"Pole");

  rs_->PutValue(L"Kwota", rs_->GetField(L"#id"));
  EXPECT_EQ(rs_->GetValue(L"Kwota"), Variant(base::Money::FromInteger(2)));
  EXPECT_EQ(com::Call(com::Call(rs_, L"Fields").Query<IDispatch>(), L"Count"), Variant(5));

  com::PutProperty(rs_, L"Filter", L"#id = 9");
  EXPECT_EQ(com::Call(rs_, L"EOF"), Variant(true));
}

}  // namespace
