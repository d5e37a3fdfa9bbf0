#include "module/accounts/info/account_factory.h"

#include "module/api/errors.h"
#include "module/api/object_types.h"
#include "module/api/source_kinds.h"
#include "platform/tessaran/sql.h"
#include "tests/support/module/test_chart.h"

namespace {

class AccountFactoryTest : public test::ChartTest {
 protected:
  static HRESULT Refusal(const IUstawKontoInfoPtr& opened) {
    return opened ? S_OK : com::GetErrorInfo()->code;
  }

  CPKFactoryImpl_DataFactoryTyped accounts_{factory()};
  const LONG parent_ = AddAccount(L"201");
};

TEST_F(AccountFactoryTest, SetterWritesWhatTheFactorySavesInTheCallersTransaction) {
  CDaneKartotekiPowiazanej registries;
  registries.Ustaw(0, kSourceCustomers);
  registries.Ustaw(1, kSourceWarehouses);
  CObiektRozrachunkowy customer;
  customer.UstawTypKartoteki(kSourceCustomers);
  customer.UstawIdObiektu(7);
  const auto saved = [&](const IUstawKontoInfoPtr& account) {
    EXPECT_EQ(accounts_.ZapiszKonto(account.get(), true), S_OK);
    return Rows(
        SqlText(L"SELECT ko_Nr, ko_Walutowe, ko_Waluta, ko_IdKartoteki01, ko_IdKartoteki02, "
                L"ko_IdKartoteki03, ko_RozrachObj_Typ, ko_RozrachObj_Id FROM pk_Borvalin WHERE ko_Id=%ld",
                account->GetId()));
  };
  {
    const Transaction transaction(connection_);
    IUstawKontoInfoPtr account = accounts_.NoweKontoAnalityczne(year_, L"201");
    ASSERT_TRUE(account);
    account->UstawNumer(L"201-1");
    account->UstawWalutowosc(true, L"EUR");
    account->UstawKartotekiPowiazane(registries.GetIterator());
    account->UstawObiektRozrachukowy(&customer);
    EXPECT_EQ(saved(account), "201-1|1|EUR|2|98|NULL|2|7");

    account = accounts_.PobierzKontoDoZmiany(account->GetId());
    ASSERT_TRUE(account);
    customer.UstawTypKartoteki(kSourceSuppliers);
    account->UstawWalutowosc(false, L"USD");
    account->UstawObiektRozrachukowy(&customer);
    EXPECT_EQ(saved(account), "201-1|0|NULL|2|98|NULL|NULL|NULL");
    EXPECT_EQ(LockCount(), 0);
  }
  EXPECT_EQ(Chart(L"ko_Nr, ko_JestLisciem"), "201|1");
}

TEST_F(AccountFactoryTest, RefusedOpeningIsEmptyAndLeavesItsReason) {
  LockElsewhere(kObjectKonto, parent_);

  EXPECT_EQ(Refusal(accounts_.PobierzKontoDoZmiany(0)), E_INVALIDARG);
  EXPECT_EQ(Refusal(accounts_.PobierzKontoDoZmiany(parent_)), kErrObjectLocked);
  EXPECT_EQ(Refusal(accounts_.NoweKontoAnalityczne(year_, L"999")), kErrInvalidAccountNumber);
}

TEST_F(AccountFactoryTest, InvalidAccountIsNotSavedAndStaysLocked) {
  const IUstawKontoInfoPtr account = accounts_.PobierzKontoDoZmiany(parent_);
  account->UstawBilansowe(false);

  EXPECT_EQ(accounts_.ZapiszKonto(account.get(), true), kErrAccountTypeRequired);
  EXPECT_EQ(Chart(L"ko_Bilansowe"), "1");
  EXPECT_EQ(LockCount(), 1);
}

TEST_F(AccountFactoryTest, LinkedAccountGoesOnlyWithItsAnalytics) {
  AddAccount(L"201-1");
  Sql(L"UPDATE pk_Borvalin SET ko_Powiazane=1 WHERE ko_Nr='201'");

  EXPECT_EQ(accounts_.UsunKonto(parent_, true), kErrDeleteLinkedAccount);
  EXPECT_EQ(accounts_.UsunKontoZAnalitykami(parent_, true), S_OK);
  EXPECT_EQ(Chart(), "");
  EXPECT_EQ(LockCount(), 0);
}

}  // namespace
