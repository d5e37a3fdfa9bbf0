#include "module/api/openingbalance/currency_units.h"

#include "tests/support/host/test_host.h"

namespace {

class CurrencyUnitsTest : public test::HostTest {
 protected:
  const com::Ptr<ILiczbaJednostekWaluty> units_ =
      com::Create<ILiczbaJednostekWaluty>(CLSID_LiczbaJednostekWaluty);
};

TEST_F(CurrencyUnitsTest, ARateIsForOneUnitOrForAHundred) {
  for (const auto& [currency, expected] : {std::pair{L"PLN", 1}, {L"EUR", 1}, {L"huf", 100}, {L"JPY", 100}}) {
    Variant by_factory, by_instance;
    EXPECT_EQ(units_->PodajLiczbeJednostek(factory(), currency, &by_factory), S_OK);
    EXPECT_EQ(units_->PodajLiczbeJednostekInstancji(instance(), currency, &by_instance), S_OK);
    EXPECT_EQ(by_factory, Variant(LONG{expected}));
    EXPECT_EQ(by_instance, Variant(LONG{expected}));
  }
}

TEST_F(CurrencyUnitsTest, AnUnknownCurrencyIsRefused) {
  for (const Variant& currency :
       {Variant(L"XYZ"), Variant(L"EUR' OR '1'='1"), Variant(L""), Variant(LONG{2})}) {
    Variant units;
    EXPECT_EQ(units_->PodajLiczbeJednostek(factory(), currency, &units), E_INVALIDARG);
    EXPECT_TRUE(units.IsEmpty());
  }
  Variant units;
  EXPECT_EQ(units_->PodajLiczbeJednostekInstancji(instance(), L"XYZ", &units), E_INVALIDARG);
  EXPECT_EQ(com::ErrorText(E_INVALIDARG), L"Nie ma waluty o symbolu „XYZ”.");
  EXPECT_EQ(units_->PodajLiczbeJednostek(factory(), L"EUR", nullptr), E_POINTER);
}

}  // namespace
