#include "platform/tessaran/recordsets.h"

#include "tests/support/common/checks.h"

namespace {

_RecordsetPtr Numbers(std::initializer_list<LONG> numbers) {
  const _RecordsetPtr rs = ado::NewRecordset();
  rs->AppendField(L"n", adInteger);
  rs->AppendField(L"data", adLongVarBinary);
  rs->OpenFabricated();
  for (const LONG n : numbers) {
    rs->AddNew();
    rs->PutValue(L"n", n);
    rs->Update();
  }
  return rs;
}

std::vector<LONG> Walk(_Recordset* rs) {
  std::vector<LONG> numbers;
  for (_Recordset& row : CRsRange(rs)) numbers.push_back(row.GetValue(0).ToLong());
  return numbers;
}

TEST(RsRange, WalksFromTheFirstRowAndSurvivesDeletions) {
  const _RecordsetPtr rs = Numbers({1, 2, 4, 5});
  for (_Recordset& row : CRsRange(rs)) {
    if (row.GetValue(0).ToLong() % 2 == 0) row.Delete();
  }
  EXPECT_THAT(Walk(rs), testing::ElementsAre(1, 5));
  EXPECT_THAT(Walk(Numbers({})), testing::IsEmpty());
  EXPECT_THAT(Walk(nullptr), testing::IsEmpty());
}

TEST(RsPositionGuard, ReturnsToARowOrToEitherEnd) {
  const _RecordsetPtr rs = Numbers({1, 2, 3, 4});
  for (const LONG steps : {-1, 2, 4}) {
    rs->MoveFirst();
    rs->Move(steps);
    const LONG position = rs->GetAbsolutePosition();
    {
      const CRsPositionGuard guard(rs);
      rs->MoveLast();
    }
    EXPECT_EQ(rs->GetAbsolutePosition(), position);
  }
}

TEST(RecordsetBookmark, FollowsItsRowThroughASort) {
  const _RecordsetPtr rs = Numbers({1, 2, 3});
  {
    const CRecordsetBookmark bookmark(rs);
    rs->PutSort(L"n DESC");
    rs->MoveLast();
  }
  EXPECT_EQ(rs->GetValue(0), 3);
}

TEST(RsFilterGuard, PutsTheFormerFilterBack) {
  const _RecordsetPtr rs = Numbers({1, 2, 3});
  rs->PutFilter(L"n > 1");
  {
    const CRsFilterGuard guard(rs);
    rs->PutFilter(L"n = 1");
  }
  EXPECT_THAT(Walk(rs), testing::ElementsAre(2, 3));
}

TEST(RecordsetGuards, NeitherThrowNorHideTheFailureAtHand) {
  const _RecordsetPtr rs = Numbers({1});
  {
    const CRsFilterGuard filter(rs);
    const CRsPositionGuard position(rs);
    const CRecordsetBookmark bookmark(rs);
    rs->Close();
    com::Ignore(com::Fail(E_ABORT, L"Przerwano."));
  }
  EXPECT_EQ(com::ErrorText(E_ABORT), L"Przerwano.");
}

TEST(RecordsetStreams, CarryAColumnBothWays) {
  const _RecordsetPtr rs = Numbers({1});
  const com::Ptr<IStream> stream = StreamFromRs(rs, L"data");
  EXPECT_THAT(com::StreamContents(stream), testing::IsEmpty());
  com::WriteLong(stream, 77);
  StreamToRs(stream, rs, L"data");
  EXPECT_EQ(com::ReadLong(StreamFromRs(rs, L"data")), 77);
}

}  // namespace
