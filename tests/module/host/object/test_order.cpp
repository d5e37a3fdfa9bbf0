#include "tests/module/host/object/test_order.h"

#include "platform/tessaran/sql.h"

namespace test {
namespace {

constexpr tagDataInfo kDataSets[] = {
    {0, 0, 0, L"Order", L"t_Order", L"o_Id"},
    {1, 1, 0, L"Item", L"t_Item", L"i_Id", L"i_Order", L"*", L"", lmLate, jmRight},
    {2, 2, 1, L"Delivery", L"t_Delivery", L"d_Id", L"d_Item", L"*", L"", lmLate, jmRight},
    {3, 1, 0, L"Attr", L"qx_Atrybut", L"qxa_Id", L"qxa_IdObiektu", L"*", L"qxa_idObiektuQx = -900", lmLate,
     jmRight},
    {4, 1, 0, L"PW", L"pw_Dane", L"pwd_Id", L"pwd_IdObiektu", L"*", L"pwd_TypObiektu = -900", lmLate,
     jmRight},
};

}  // namespace

FlgObjectClass Order::Class() {
  return {.clsid = kClsid,
          .data_sets = kDataSets,
          .lock_type = kLockType,
          .qx_type = kQxType,
          .rights = kRights,
          .flag_group = kFlagGroupKonta};
}

Order::Order(const FlgObjectClass& object_class) : CComFlgObjectPW(object_class) {
  SetStronaPolWlasnych(kOwnFields, kOwnFieldsControl, kPage);
}

Variant Order::AddItem(TextView name) {
  Variant id;
  com::Check(AddLinkedRowEx(kItems, &id));
  SetField(L"i_Name", name, kItems);
  return id;
}

Variant Order::AddDelivery(const Variant& item, LONG quantity) {
  Variant id;
  com::Check(AddRow(kDeliveries, item, &id));
  SetField(L"d_Quantity", quantity, kDeliveries);
  return id;
}

HRESULT Order::Step(const std::string& name) {
  steps_ += (steps_.empty() ? "" : " ") + name;
  return on_step ? on_step(name) : S_OK;
}

std::string Order::TakeSteps() { return std::exchange(steps_, {}); }

void Order::FailAt(const std::string& step, HRESULT code) {
  on_step = [=](const std::string& name) { return name == step ? code : S_OK; };
}

void Order::RaiseAt(const std::string& step, HRESULT code) {
  on_step = [=](const std::string& name) { return name == step ? throw _com_error(code) : S_OK; };
}

HRESULT Order::InitNew(const Variant& parameter) {
  if (!parameter.IsEmpty()) SetField(L"o_Number", parameter);
  return Then(CComFlgObjectPW::InitNew(parameter), "InitNew");
}

HRESULT Order::GetTextDirectSql(const Variant& id, CString* sql) {
  return com::Store(sql, SqlText(L"SELECT o_Number FROM t_Order WHERE o_Id = %ld", id.ToLong()));
}

OrderTest::OrderTest() : registration_(Order::kClsid, L"Test.Order.1", [] { return com::Make<Order>(); }) {
  Sql(LR"(
    CREATE TABLE t_Order (o_Id int NOT NULL PRIMARY KEY, o_Number varchar(50) NULL, o_Year int NULL,
                          o_Urgent bit NULL)
    CREATE TABLE t_Item (i_Order int NOT NULL REFERENCES t_Order (o_Id), i_Id int NOT NULL PRIMARY KEY,
                         i_Name varchar(50) NOT NULL)
    CREATE TABLE t_Delivery (d_Id int NOT NULL PRIMARY KEY, d_Item int NOT NULL REFERENCES t_Item (i_Id),
                             d_Quantity int NOT NULL CHECK (d_Quantity > 0)))");
  Sql(LR"(
    INSERT INTO t_Order VALUES (1, 'Z1', 2024, NULL)
    INSERT INTO t_Item VALUES (1, 10, 'śruby'), (1, 11, 'nity')
    INSERT INTO t_Delivery VALUES (100, 10, 5), (101, 10, 6), (102, 11, 7))");
}

com::Ptr<Order> OrderTest::NewOrder(TextView number, const FlgObjectClass& object_class) {
  const auto order = com::Make<Order>(object_class);
  com::Check(order->New(factory(), number));
  order->TakeSteps();
  return order;
}

com::Ptr<Order> OrderTest::Fetched(LONG id, const FlgObjectClass& object_class) {
  const auto order = com::Make<Order>(object_class);
  com::Check(order->Fetch(factory(), id));
  order->TakeSteps();
  return order;
}

com::Ptr<Order> OrderTest::Locked(LONG id, const FlgObjectClass& object_class) {
  const auto order = Fetched(id, object_class);
  com::Check(order->LockItem());
  order->TakeSteps();
  return order;
}

std::string OrderTest::Stored() {
  return Rows(L"SELECT o_Id, o_Number FROM t_Order ORDER BY o_Id") + " / " +
         Rows(L"SELECT i_Id, i_Order, i_Name FROM t_Item ORDER BY i_Id") + " / " +
         Rows(L"SELECT * FROM t_Delivery ORDER BY d_Id");
}

std::string OrderTest::Locks() {
  return RowsText(LockConnection(factory()),
                  L"SELECT obtype, obid, username FROM drv_blokada ORDER BY obtype, obid, obextra");
}

}  // namespace test
