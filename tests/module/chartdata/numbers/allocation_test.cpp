#include "module/chartdata/numbers/allocation.h"

#include "module/api/errors.h"
#include "platform/base/text.h"
#include "tests/module/chartdata/chart_data_test.h"

namespace {

class AllocationTest : public ChartDataTest {
 protected:
  CString Next(LONG key, int count) {
    std::vector<CString> numbers;
    com::Check(KP_PodajNumeryAnalityk(connection_, year_, key, count, numbers));
    return base::Join(numbers, L" ");
  }

  CString Gaps(LONG key, int count) {
    return base::Join(KP_PodajWolneNumeryAnalityk(connection_, key, count), L" ");
  }
};

TEST_F(AllocationTest, FillsGapsOrGoesOnFromTheGreatest) {
  AddOwnRegistry(3, {L"003", L"004", L"007", L"A99"});
  EXPECT_EQ(Gaps(kOwnRegistry, 5), L"001 002 005 006 008");
  EXPECT_EQ(Next(kOwnRegistry, 2), L"B00 B01");
  EXPECT_EQ(Gaps(kSourceCashDesks, 1), L"001");
  EXPECT_EQ(Next(kSourceEmployees, 1), L"00001");
}

TEST_F(AllocationTest, ContractorsSkipCollectiveNumbersAndMayShareOneSequence) {
  AddContractor(1, L"Alfa", L"00001", L"00002");
  AddContractor(2, L"Beta", L"00001");
  const LONG next_year = AddFiscalYear(2026);
  Sql(L"UPDATE pk_Parametry SET ksp_RozrachDostDet='00003', ksp_RozrachOdbDet='00005'");
  Execute(connection_, L"UPDATE pk_Parametry SET ksp_RozrachDostDet='00004' WHERE ksp_IdRoku=%ld", next_year);

  Sql(L"UPDATE kh_ParametrG SET khp_AnalitykiObsluga=0");
  EXPECT_EQ(Next(kSourceSuppliers, 3), L"00002 00005 00006");
  EXPECT_EQ(Gaps(kSourceSuppliers, 3), L"00002 00005 00006");
  Sql(L"UPDATE kh_ParametrG SET khp_AnalitykiObsluga=1");
  EXPECT_EQ(Next(kSourceSuppliers, 2), L"00006 00007");
  EXPECT_EQ(Gaps(kSourceCustomers, 2), L"00006 00007");
}

TEST_F(AllocationTest, NeverGivesThePseudoElementsNumber) {
  Sql(L"INSERT sl_GrupaTw VALUES (1, 'Nabiał', '997')");
  EXPECT_EQ(Next(kSourceGoodsGroups, 2), L"998 A00");
  EXPECT_THAT(Gaps(kSourceGoodsGroups, 997), testing::EndsWith(L"996 998"));
  EXPECT_RAISES(Gaps(kSourceGoodsGroups, 998), kErrNoFreeAnalyticNumber);
}

TEST_F(AllocationTest, RunningOutIsAnError) {
  AddOwnRegistry(1, {L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"9", L"Y"});
  EXPECT_EQ(Gaps(kOwnRegistry, 1), L"8");
  EXPECT_RAISES(Gaps(kOwnRegistry, 2), kErrNoFreeAnalyticNumber);
  EXPECT_EQ(Next(kOwnRegistry, 1), L"Z");
  std::vector<CString> numbers;
  EXPECT_EQ(KP_PodajNumeryAnalityk(connection_, year_, kOwnRegistry, 2, numbers), E_INVALIDARG);
  EXPECT_THAT(numbers, testing::ElementsAre(L"Z", L""));
  EXPECT_EQ(KP_PodajNumeryAnalityk(connection_, year_, kSourceCashDesks, 3600, numbers), E_INVALIDARG);
}

TEST_F(AllocationTest, ContractorsPastTheLastNumberGetDistinctRandomOnes) {
  AddContractor(1, L"Alfa", L"Z9998");
  const std::vector<CString> numbers = base::Split(Next(kSourceSuppliers, 2000), L' ');
  EXPECT_EQ(numbers.front(), L"Z9999");
  std::set<CString> distinct(numbers.begin(), numbers.end());
  distinct.insert({L"Z9998", L"00000"});
  EXPECT_EQ(distinct.size(), numbers.size() + 2);
}

TEST_F(AllocationTest, LongNumbersDoNotOverflow) {
  AddOwnRegistry(12, {L"000000000001", L"500000000000"});
  EXPECT_EQ(Next(kOwnRegistry, 1), L"500000000001");
  EXPECT_EQ(Gaps(kOwnRegistry, 1), L"000000000002");
}

TEST_F(AllocationTest, ANumberBeyondAnyIntegerHidesNoGap) {
  AddOwnRegistry(20, {L"00000000000000000001", L"99999999999999999999"});
  EXPECT_EQ(Gaps(kOwnRegistry, 1), L"00000000000000000002");
  EXPECT_RAISES(Next(kOwnRegistry, 1), kErrNoFreeAnalyticNumber);
}

}  // namespace
