#include "tests/module/userobjects/user_objects_fixture.h"

#include "database/scripts.h"
#include "module/userobjects/positions/position_rows.h"
#include "platform/base/encoding.h"
#include "platform/tessaran/sql.h"

namespace test {

UserObjectsTest::UserObjectsTest() {
  Sql(base::FromUtf8(database::UserObjectsExample()));
  Sql(L"UPDATE fo_Pole SET fop_Wymagane = 1 WHERE fop_Nazwa = 'Opiekun'");
}

CComFlgObjectFO& UserObjectsTestAccess::Host(const Account& account) {
  auto* host = dynamic_cast<CComFlgObjectFO*>(account.item());
  com::Require(host, E_NOINTERFACE);
  return *host;
}

com::Ptr<IDispatch> UserObjectsTestAccess::Budget(const Account& account) {
  Variant script;
  com::Check(Host(account).GetFoFieldValue(L"BUDZET", &script));
  return script.Query<IDispatch>();
}

Variant UserObjectsTest::Value(const Account& account, TextView field) {
  return com::Call(Budget(account), L"Wartosc", {field});
}

void UserObjectsTest::SetValue(const Account& account, TextView field, const Variant& value) {
  const auto budget = Budget(account);
  DISPID id = 0;
  com::Check(budget->GetIDsOfNames(L"Wartosc", &id));
  Variant args[] = {field, value};
  com::Check(budget->Invoke(id, DISPATCH_PROPERTYPUT, args, nullptr));
}

IFoObject& UserObjectsTestAccess::Component(const Account& account) {
  CFoHelper* helper = Host(account).GetFoHelper();
  com::Require(helper && !helper->definitions().empty(), E_UNEXPECTED);
  return *helper->definitions().front()->component();
}

std::string UserObjectsTest::Values(TextView columns) {
  return Rows(SqlText(L"SELECT %ls FROM fo_BudzetKonta ORDER BY fo_ObiektGlownyId", columns));
}

IFactoryObjectFieldSubtypeGrid& UserObjectsTest::PositionsGrid(const Account& account) {
  const CFactoryObjectDefinition& definition =
      *Host(account).GetFoHelper()->definitions().front()->definition();
  return dynamic_cast<IFactoryObjectFieldSubtypeGrid&>(*definition.FindFieldByName(L"Pozycje"));
}

void UserObjectsTest::AddPosition(const Account& account, TextView text, LONG amount) {
  // The definition of BUDZET_POZ.
  constexpr LONG kPositionsDefinition = 2;
  com::Ptr<IFoPositions> positions;
  com::Check(
      com::Demand<IFoPositionsHost>(&Component(account))->GetPositions(kPositionsDefinition, &positions));
  com::Ptr<IFoObject> position;
  com::Check(positions->NewPosition(&position));
  PositionRow(position)->PutValue(L"bp_Opis", text);
  PositionRow(position)->PutValue(L"bp_Kwota", base::Money::FromInteger(amount));
  StoreNewPosition(positions, PositionsGrid(account).GetRecordset(), position);
}

}  // namespace test
