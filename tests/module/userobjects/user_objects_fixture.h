#pragma once

#include "module/host/userfields/flg_object_fo.h"
#include "module/userobjects/fields/subtype_fields.h"
#include "tests/support/module/test_chart.h"

namespace test {

// Reaches the account's user-defined object of BUDZET.
struct UserObjectsTestAccess {
  static CComFlgObjectFO& Host(const Account& account);
  // As scripts see it.
  static com::Ptr<IDispatch> Budget(const Account& account);
  static IFoObject& Component(const Account& account);
};

// The chart with the example of docs/userobjects.md run as it stands, and its keeper made required as the
// document shows: accounts carry the definition BUDZET, whose positions are those of BUDZET_POZ.
class UserObjectsTest : public ChartTest {
 protected:
  UserObjectsTest();

  static CComFlgObjectFO& Host(const Account& account) { return UserObjectsTestAccess::Host(account); }
  static com::Ptr<IDispatch> Budget(const Account& account) { return UserObjectsTestAccess::Budget(account); }
  static IFoObject& Component(const Account& account) { return UserObjectsTestAccess::Component(account); }
  static Variant Value(const Account& account, TextView field);
  // The example's grid of positions, "Pozycje", of the account's BUDZET.
  static IFactoryObjectFieldSubtypeGrid& PositionsGrid(const Account& account);
  // A new position of that grid with its description and an amount in whole złoty, as its window adds it.
  static void AddPosition(const Account& account, TextView text, LONG amount);
  static void SetValue(const Account& account, TextView field, const Variant& value);

  // The rows of the example's value table, as "host|Opiekun; ..." for the columns given.
  std::string Values(TextView columns = L"fo_ObiektGlownyId, bk_Opiekun");
};

}  // namespace test
