#include "tests/module/host/object/test_order.h"

namespace test {
namespace {

using DataSetsTest = OrderTest;

bool IsRead(Order& order, LONG part) {
  bool read = false;
  com::Check(order.IsDataRead(part, &read));
  return read;
}

TEST_F(DataSetsTest, FieldsAreConvertedAndNullIsNothing) {
  const auto order = NewOrder(L"12");
  EXPECT_EQ(order->GetFieldLong(L"o_Number"), 12);
  EXPECT_EQ(order->GetFieldValue(L"o_Year"), Variant::Null());
  EXPECT_EQ(order->GetFieldLong(L"o_Year"), 0);
  EXPECT_EQ(order->GetFieldString(L"o_Year"), L"");
  EXPECT_FALSE(order->GetFieldBool(L"o_Urgent"));

  order->SetField(L"o_Urgent", true);
  order->SetField(L"o_Year", true);
  order->SetField(L"o_Number", L"dwa");
  EXPECT_TRUE(order->GetFieldBool(L"o_Urgent"));
  EXPECT_EQ(order->GetFieldLong(L"o_Year"), 1);

  EXPECT_RAISES(order->GetFieldLong(L"o_Number"), DISP_E_TYPEMISMATCH);
  EXPECT_RAISES(order->GetFieldLong(L"o_Missing"), adErrItemNotFound);
  EXPECT_RAISES(order->GetFieldLong(L"o_Year", 9), E_POINTER);
  EXPECT_RAISES(order->GetRecordset(9), E_INVALIDARG);
  EXPECT_RAISES(com::Make<Order>()->GetRecordset(), E_POINTER);
  EXPECT_RAISES(com::Make<Order>(FlgObjectClass{})->GetRecordset(), E_FAIL);
}

TEST_F(DataSetsTest, LatePartIsReadWithItsParentsAtFirstAccess) {
  const auto order = Fetched();
  EXPECT_FALSE(IsRead(*order, Order::kItems));
  EXPECT_EQ(order->GetRecordset(Order::kDeliveries)->GetRecordCount(), 3);
  EXPECT_TRUE(IsRead(*order, Order::kItems));
  EXPECT_FALSE(IsRead(*order, Order::kAttributes));
}

TEST_F(DataSetsTest, NewRowsGetDescendingIdsAndTheirLinks) {
  const auto order = Fetched();
  EXPECT_EQ(order->AddItem(L"klej"), Variant(-1));
  EXPECT_EQ(order->AddDelivery(-1, 3), Variant(-2));
  EXPECT_EQ(order->GetFieldLong(L"i_Order", Order::kItems), 1);
  EXPECT_EQ(order->GetFieldLong(L"d_Item", Order::kDeliveries), -1);

  EXPECT_EQ(order->AddLinkedRow(Order::kDeliveries), E_FAIL);
  EXPECT_EQ(order->AddRow(Order::kDeliveries, 10, nullptr), E_INVALIDARG);
  EXPECT_EQ(order->GetRecordset(Order::kDeliveries)->GetRecordCount(), 4);
}

TEST_F(DataSetsTest, DeleteRowAlsoTakesDependentsThatAFilterHides) {
  const auto order = Locked();
  order->GetRecordset(Order::kDeliveries)->PutFilter(L"d_Item = 10");
  EXPECT_EQ(order->DeleteRow(Order::kItems, 99), S_OK);
  EXPECT_EQ(order->DeleteRow(Order::kItems, L"11"), S_OK);
  EXPECT_EQ(order->GetFieldLong(L"i_Id", Order::kItems), 10)
      << "the last row went, so the one before is current";
  EXPECT_EQ(order->DeleteRow(Order::kAttributes, 1), E_FAIL);

  ASSERT_EQ(order->Update(), S_OK);
  EXPECT_EQ(Stored(), "1|Z1 / 10|1|śruby / 100|10|5; 101|10|6");
}

TEST_F(DataSetsTest, ParentMayHoldTheLink) {
  static constexpr tagDataInfo kDataSets[] = {
      {0, 0, 0, L"Order", L"t_Order", L"o_Id"},
      {1, 1, 0, L"Year", L"t_Year", L"y_Id", L"o_Year"},
  };
  Sql(L"CREATE TABLE t_Year (y_Id int NOT NULL PRIMARY KEY)");
  Sql(L"INSERT INTO t_Year VALUES (2024)");
  const FlgObjectClass linked{.clsid = Order::kClsid, .data_sets = kDataSets};
  const com::ClassRegistration registration(Order::kClsid, L"", [&] { return com::Make<Order>(linked); });

  const auto order = Locked(1, linked);
  ASSERT_EQ(order->AddLinkedRow(1), S_OK);
  ASSERT_EQ(order->Update(), S_OK);
  EXPECT_EQ(Rows(L"SELECT o_Year FROM t_Order"), "2025");

  const auto copy = com::Make<Order>(linked);
  EXPECT_EQ(copy->Duplicate(factory(), 1), E_FAIL);
  EXPECT_EQ(copy->state(), ObjectState::kNone);
}

TEST_F(DataSetsTest, AttributesAreKeptAsTextUnderAnyName) {
  const TextView name = L"x' OR qxa_Nazwa <> '";
  const auto order = Locked();
  ASSERT_EQ(order->SetAttribute(Order::kAttributes, L"kolor", L"szary"), S_OK);
  ASSERT_EQ(order->SetAttribute(Order::kAttributes, name, 1), S_OK);
  ASSERT_EQ(order->SetAttribute(Order::kAttributes, name, 2), S_OK);
  ASSERT_EQ(order->Update(), S_OK);
  EXPECT_EQ(Rows(L"SELECT qxa_IdObiektuQx, qxa_IdObiektu, qxa_Wartosc FROM qx_Atrybut ORDER BY qxa_Id"),
            "-900|1|szary; -900|1|2");

  Variant value;
  EXPECT_EQ(Fetched()->GetAttribute(Order::kAttributes, name, &value), S_OK);
  EXPECT_EQ(value, Variant(L"2"));
  ASSERT_EQ(order->SetAttribute(Order::kAttributes, name, Variant::Null()), S_OK);
  EXPECT_EQ(order->GetAttribute(Order::kAttributes, name, &value), kErrAttributeNotFound);
  EXPECT_EQ(order->SetAttribute(Order::kAttributes, name, Variant::Null()), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(com::Make<Order>(FlgObjectClass{})->GetAttribute(Order::kAttributes, name, &value), E_NOTIMPL);
}

TEST_F(DataSetsTest, TextIsReadWithoutLoading) {
  CString text = L"?";
  EXPECT_EQ(com::Make<Order>()->GetTextDirect(1, factory(), &text), S_OK);
  EXPECT_EQ(text, L"Z1");
  EXPECT_EQ(com::Make<Order>()->GetTextDirect(99, factory(), &text), S_OK);
  EXPECT_EQ(text, L"");
}

TEST_F(DataSetsTest, ColumnIsClosedByTheBitsOfTheMask) {
  static constexpr NamedFlags kFlags[] = {{L"o_Number", 0b011}, {L"o_Year", 0b100}};
  const auto order = com::Make<Order>(FlgObjectClass{.named_flags = kFlags});
  EXPECT_EQ(order->GetNamedFlags(L"o_Missing"), 0);
  order->set_named_flags_mask(0b010);
  EXPECT_EQ(order->GetNamedFlags(L"o_Number"), 0b010);
  EXPECT_EQ(order->GetNamedFlags(L"o_Year"), 0);
  EXPECT_RAISES(order->GetNamedFlags(L"O_YEAR"), E_UNEXPECTED);
}

}  // namespace
}  // namespace test
