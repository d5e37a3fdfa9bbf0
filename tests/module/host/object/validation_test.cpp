#include "tests/module/host/object/test_order.h"

namespace test {
namespace {

using ValidationTest = OrderTest;

TEST_F(ValidationTest, ErrorsOfOneControlShareARecordAndTheFirstCodeWins) {
  const auto order = NewOrder(L"Z2");
  CString text;
  EXPECT_EQ(order->GetErrorText(0, &text), S_FALSE);

  order->AddError(0, 7, L"Pierwszy.", S_OK);
  order->AddError(0, 7, L"Drugi.", E_ABORT);
  order->AddError(0, 7, L"Pierwszy.", E_FAIL);
  order->AddError(1, 7, L"Trzeci.", E_FAIL);

  EXPECT_EQ(order->first_error(), E_ABORT);
  EXPECT_EQ(order->GetErrorText(0, &text), S_OK);
  EXPECT_EQ(text, L"Pierwszy.\n\nDrugi.");
  EXPECT_EQ(order->GetErrorText(2, &text), E_INVALIDARG);

  EXPECT_EQ(order->Validate(), S_OK);
  EXPECT_EQ(order->first_error(), S_OK);
  EXPECT_EQ(order->errors().size(), 2u);
}

TEST_F(ValidationTest, RequiredAndRange) {
  const struct {
    TextView column;
    Variant value;
    bool filled;
    bool in_range;
  } cases[] = {
      {L"o_Number", L"", false, false}, {L"o_Number", L" ", true, false},
      {L"o_Number", L"5", true, false}, {L"o_Year", Variant::Null(), false, false},
      {L"o_Year", 0, true, false},      {L"o_Year", 1, true, true},
      {L"o_Year", 12, true, true},      {L"o_Year", 13, true, false},
  };
  const auto order = NewOrder(L"Z2");
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.value));
    order->errors().clear();
    order->SetField(c.column, c.value);
    EXPECT_EQ(order->ValidateRequired(c.column, 0, 1, L"Brak.", 0, E_FAIL), c.filled ? S_OK : E_FAIL);
    EXPECT_EQ(order->ValidateRange(c.column, 1, 12, 0, 2, L"Zakres.", 0, E_ABORT),
              c.in_range ? S_OK : E_ABORT);
    EXPECT_EQ(std::ssize(order->errors()), !c.filled + !c.in_range);
  }
  EXPECT_EQ(order->ValidateRequiredEx(L"o_Missing", 4, nullptr, 3, L"Brak.", 0, E_FAIL), E_FAIL);
  EXPECT_EQ(order->errors().back().field_key, Variant(4));
}

TEST_F(ValidationTest, UniqueWithinItsScopeOrInTheWholeTable) {
  Sql(L"INSERT INTO t_Order VALUES (2, 'O''Hara', NULL, NULL), (3, '', 2024, NULL)");
  const struct {
    TextView number;
    Variant year;
    bool skip_empty;
    bool taken_in_year;
    bool taken;
  } cases[] = {
      {L"Z1", 2024, false, true, true},
      {L"Z1", 2025, false, false, true},
      {L"Z1", Variant::Null(), false, false, true},
      {L"O'Hara", Variant::Null(), false, true, true},
      {L"x' OR 'a'='a", 2024, false, false, false},
      {L"", 2024, false, true, true},
      {L"", 2024, true, false, false},
  };
  const auto in_year = [](Order& order, bool skip_empty) {
    return order.ValidateUnique(L"o_Number", L"o_Year", 0, 1, L"Zajęty.", 0, skip_empty, E_FAIL);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(CString(c.number)));
    const auto order = NewOrder(c.number);
    order->SetField(L"o_Year", c.year);
    EXPECT_EQ(in_year(*order, c.skip_empty), c.taken_in_year ? E_FAIL : S_OK);
    EXPECT_EQ(order->ValidateUniqueEx(L"o_Number", {}, nullptr, 2, L"Zajęty.", 0, c.skip_empty, E_ABORT),
              c.taken ? E_ABORT : S_OK);
    EXPECT_EQ(std::ssize(order->errors()), c.taken_in_year + c.taken);
  }

  const auto stored = Fetched();
  EXPECT_EQ(in_year(*stored, false), S_OK) << "a stored row does not clash with itself";
  EXPECT_FALSE(stored->IsValueTaken(L"dbo", L"i_Name", Order::kItems, false));
}

}  // namespace
}  // namespace test
