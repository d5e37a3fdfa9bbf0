#include "module/api/accounts/konto_info.h"
#include "module/api/registries/operation_parameters.h"
#include "tests/support/common/checks.h"

namespace {

TEST(LinkedRegistriesTest, LevelsFillWithoutGapsAndAreWalkedInOrder) {
  CDaneKartotekiPowiazanej registries;
  EXPECT_FALSE(registries.IsValid());
  EXPECT_FALSE(registries.Ustaw(1, 102));
  EXPECT_FALSE(registries.Ustaw(-1, 102));
  for (int level = 0; level < kMaxLinkedRegistries; ++level)
    EXPECT_TRUE(registries.Ustaw(level, 102 + level));
  EXPECT_FALSE(registries.Ustaw(kMaxLinkedRegistries, 1));

  const auto walk = [&] {
    std::vector<LONG> ids;
    LONG id = 0;
    for (int position = registries.Get(); registries.Next(position, id);) ids.push_back(id);
    return ids;
  };
  EXPECT_THAT(walk(), testing::ElementsAre(102, 103, 104, 105, 106));
  EXPECT_FALSE(registries.IsLastItem(3));
  EXPECT_TRUE(registries.IsLastItem(4));

  EXPECT_TRUE(registries.Ustaw(2, L"104"));
  EXPECT_THAT(walk(), testing::ElementsAre(102, 103));
  EXPECT_TRUE(registries.IsLastItem(1));
}

TEST(SettlementKindsTest, TellsSettlingFromKnownFromUnknown) {
  const std::tuple<LONG, bool, bool> cases[] = {{0, false, false},  {1, true, true},    {6, true, true},
                                                {7, false, true},   {9, true, true},    {10, false, true},
                                                {11, false, false}, {95, false, false}, {96, false, true},
                                                {101, false, true}, {102, false, false}};
  for (const auto& [kind, settles, is_known] : cases) {
    bool known = !is_known;
    EXPECT_EQ(CKartRozrachInfo::KartotekaRozrachunkowa(kind, known), settles) << kind;
    EXPECT_EQ(known, is_known) << kind;
  }
}

TEST(OperationParametersTest, KeepOnlyTheNumbersOfTheirMode) {
  using Mode = IParametryOperacji::AktualizacjaPlanuKont;
  CParametryOperacjiImpl parameters;
  const auto numbers_after = [&](Mode mode, HRESULT answer) {
    EXPECT_EQ(parameters.InicjujParametry(mode, 2, 102, 7, L"new", L"old"), answer);
    return parameters.ParametryDodawania().Analytic() + L'/' + parameters.ParametryUsuwania().Analytic();
  };
  EXPECT_EQ(numbers_after(Mode::kChange, S_OK), L"new/old");
  EXPECT_EQ(numbers_after(Mode::kAdd, S_OK), L"new/");
  EXPECT_EQ(numbers_after(Mode::kRemove, S_OK), L"/old");
  EXPECT_EQ(numbers_after(Mode{3}, E_INVALIDARG), L"/old");
  EXPECT_EQ(parameters.ParametryOperacji().SourceRegistryId(), 2);
  EXPECT_EQ(parameters.ParametryOperacji().TargetRegistryId(), 102);
}

TEST(AccountViewTest, NullIsFalseOrEmptyButStaysNullInAVariant) {
  KO_INFO record;
  record.ko_Powiazane = record.ko_Waluta = record.ko_IdKartoteki = Variant::Null();
  CString currency = L"EUR";
  EXPECT_FALSE(CKontoInfoImpl(record).Powiazane());
  EXPECT_EQ(CKontoInfoImpl(record).IdKartoteki(), Variant::Null());
  EXPECT_FALSE(CKontoInfoImpl(record).Walutowe(&currency));
  EXPECT_EQ(currency, L"EUR");

  record.ko_Walutowe = true;
  EXPECT_TRUE(CKontoInfoImpl(record).Walutowe(&currency));
  EXPECT_EQ(currency, L"");
}

}  // namespace
