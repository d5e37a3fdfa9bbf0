#pragma once

#include "module/api/accounts/konto.h"
#include "tests/support/module/test_item.h"
#include "tests/support/module/test_module.h"

namespace test {

class Account : public Item {
 public:
  // Holds no account yet.
  Account();

  com::Ptr<IKonto> konto() const { return com::Demand<IKonto>(item()); }
  const Account& Set(TextView column, const Variant& value) const;
};

// A test with an open fiscal year, the current one, whose chart is empty. Accounts are made and changed
// through their data objects. Helpers that answer no HRESULT raise their failures.
class ChartTest : public ModuleTest {
 protected:
  // A year of 0 is `year_`.
  // New with a proposed number; nothing is saved.
  Account NewAccount(TextView number, LONG year_id = 0);
  // A balance account, or one like its parent. Answers its id.
  LONG AddAccount(TextView number, std::initializer_list<Column> columns = {}, LONG year_id = 0);
  Account FetchAccount(TextView number, LONG year_id = 0);
  // Fetched and locked.
  Account EditAccount(TextView number, LONG year_id = 0);
  HRESULT DeleteAccount(TextView number, LONG year_id = 0);
  // 0 when there is none.
  LONG AccountId(TextView number, LONG year_id = 0);

  // The year's accounts by number: "201|0; 201-01|1" for the columns "ko_Nr, ko_JestLisciem".
  std::string Chart(TextView columns = L"ko_Nr", LONG year_id = 0);

  // These write their rows directly, so the chart does not follow.
  void AddPosting(TextView number, LONG year_id = 0);
  // An own registry whose elements are numbered 01, 02 and so on. Answers its id.
  LONG AddOwnRegistry(TextView name, std::initializer_list<TextView> elements);

  // How many rows the lock table has.
  LONG LockCount();

  const LONG year_ = AddFiscalYear(2025);

 private:
  LONG YearOr(LONG year_id) const { return year_id != 0 ? year_id : year_; }
};

}  // namespace test
