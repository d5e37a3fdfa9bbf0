#include "platform/base/encoding.h"
#include "platform/tessaran/sql.h"
#include "tests/module/host/object/test_order.h"

namespace test {
namespace {

class OwnFieldsTest : public OrderTest {
 protected:
  // `columns` and `values` are further ones of pw_Pole, each starting with a comma.
  void Define(OwnFieldType type, TextView column, TextView columns = {}, TextView values = {}) {
    Execute(connection_,
            L"INSERT INTO pw_Pole (pwp_TypObiektu, pwp_Typ, pwp_Pole%ls) VALUES (-900, %ld, '%ls'%ls)",
            columns, type, column, values);
  }

  static Variant ValueOf(Order& order, TextView column) {
    Variant value;
    com::Check(order.GetValue(column, &value));
    return value;
  }
};

TEST_F(OwnFieldsTest, NewObjectStartsWithTheDefaults) {
  Define(OwnFieldType::kText, L"pwd_Tekst01", L", pwp_DefTekst", L", 'brak'");
  Define(OwnFieldType::kAmount, L"pwd_Kwota01", L", pwp_DefKwota", L", 12.5");
  Define(OwnFieldType::kFlag, L"pwd_Flaga01", L", pwp_DefFlaga", L", 1");
  Define(OwnFieldType::kDate, L"pwd_Data01", L", pwp_DefData", L", 15");
  Define(OwnFieldType::kNumber, L"pwd_Liczba01");
  const auto order = NewOrder(L"Z2");
  ASSERT_EQ(order->Validate(), S_OK);
  ASSERT_EQ(order->Update(), S_OK);

  const auto stored = Fetched(2);
  EXPECT_EQ(ValueOf(*stored, L"PWD_TEKST01"), Variant(L"brak"));
  EXPECT_EQ(ValueOf(*stored, L"pwd_Kwota01"), Variant(base::Money::FromScaled(125'000)));
  EXPECT_EQ(ValueOf(*stored, L"pwd_Flaga01"), Variant(true));
  EXPECT_EQ(ValueOf(*stored, L"pwd_Data01").ToDate().Parts().day, 15);
  EXPECT_EQ(ValueOf(*stored, L"pwd_Liczba01"), Variant::Null());
  EXPECT_RAISES(ValueOf(*stored, L"pwd_Liczba02"), E_FAIL);
}

// A new object gets its row of own fields, of its type alone where no field has a default. Validation drops
// it while every field is empty; a save without validation keeps it.
TEST_F(OwnFieldsTest, NewObjectHasARowOfItsTypeUntilValidationDropsIt) {
  const auto type_in_row = [](Order& order) {
    _RecordsetPtr rs;
    com::Check(order.GetRecordset(Order::kOwnFields, &rs));
    return rs->GetRecordCount() == 1 ? rs->GetValue(L"pwd_TypObiektu") : Variant(rs->GetRecordCount());
  };
  const auto validated = NewOrder(L"Z2");
  EXPECT_EQ(type_in_row(*validated), Variant(Order::kQxType));
  ASSERT_EQ(validated->Validate(), S_OK);
  EXPECT_EQ(type_in_row(*validated), Variant(0));
  ASSERT_EQ(validated->Update(), S_OK);

  const auto unvalidated = NewOrder(L"Z3");
  ASSERT_EQ(unvalidated->Update(), S_OK);
  EXPECT_EQ(Rows(L"SELECT o_Number, pwd_TypObiektu FROM pw_Dane JOIN t_Order ON o_Id = pwd_IdObiektu"),
            "Z3|-900");
}

TEST_F(OwnFieldsTest, RowExistsOnlyWhileAFieldHasAValue) {
  Define(OwnFieldType::kNumber, L"pwd_Liczba01");
  const auto values =
      L"SELECT pwd_TypObiektu, pwd_IdObiektu, pwd_Liczba01 FROM pw_Dane ORDER BY pwd_IdObiektu";
  const auto save = [](Order& order) { return order.Validate() == S_OK && order.Update() == S_OK; };
  const auto fresh = NewOrder(L"Z2");
  ASSERT_EQ(fresh->Validate(), S_OK);
  // A new object that nobody gave a value of its own fields keeps no row of them.
  _RecordsetPtr own_fields;
  ASSERT_EQ(fresh->GetRecordset(Order::kOwnFields, &own_fields), S_OK);
  EXPECT_EQ(own_fields->GetRecordCount(), 0);
  ASSERT_EQ(fresh->Update(), S_OK);
  EXPECT_EQ(Rows(values), "");

  const auto order = Locked();
  EXPECT_EQ(ValueOf(*order, L"pwd_Liczba01"), Variant::Null());
  EXPECT_EQ(order->SetValue(L"pwd_Liczba01", L"sto"), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(order->SetValue(L"pwd_Liczba01", L"42"), S_OK);
  ASSERT_TRUE(save(*order));
  const auto copy = com::Make<Order>();
  ASSERT_EQ(copy->Duplicate(factory(), 1), S_OK);
  ASSERT_TRUE(save(*copy));
  EXPECT_EQ(Rows(values), "-900|1|42; -900|3|42");

  EXPECT_EQ(order->SetValue(L"pwd_Liczba01", {}), S_OK);
  ASSERT_TRUE(save(*order));
  EXPECT_EQ(Rows(values), "-900|3|42");
}

TEST_F(OwnFieldsTest, RequiredFieldMustBeFilled) {
  struct Sink final : IPolaWlasneErrorSink {
    void OnOwnFieldError(LONG, LONG, TextView) override { ++calls; }
    int calls = 0;
  } sink;
  Define(OwnFieldType::kText, L"pwd_Tekst01", L", pwp_Wymagane", L", 1");
  const auto order = NewOrder(L"Z2");
  ASSERT_EQ(order->SetErrorSink(&sink), S_OK);

  EXPECT_EQ(order->Validate(), kErrRequiredOwnFieldEmpty);
  ASSERT_EQ(order->SetValue(L"pwd_Tekst01", L""), S_OK);
  EXPECT_EQ(order->Validate(), kErrRequiredOwnFieldEmpty);
  EXPECT_EQ(sink.calls, 2);
  ASSERT_EQ(order->errors().size(), 1u);
  EXPECT_EQ(order->errors()[0].page, Order::kPage);
  EXPECT_EQ(order->errors()[0].control_id, Order::kOwnFieldsControl);

  ASSERT_EQ(order->SetValue(L"pwd_Tekst01", L" "), S_OK);
  EXPECT_EQ(order->Validate(), S_OK);
  const auto unchecked = Fetched();
  ASSERT_EQ(unchecked->SetValidate(false), S_OK);
  EXPECT_EQ(unchecked->Validate(), S_OK);
}

TEST_F(OwnFieldsTest, ContractorsFreeFieldsComeFirstAndUnknownTypesAreSkipped) {
  Sql(L"UPDATE kh_ParametrG SET khp_Nazwa3 = 'Region'");
  Sql(L"INSERT INTO pw_Pole (pwp_TypObiektu, pwp_Typ, pwp_Pole) VALUES (-12, 8, 'x'), (-12, 2, "
      L"'pwd_Liczba01')");
  const auto order = Fetched();
  ASSERT_EQ(order->SetSpyKey(kQxTypeKontrahent), S_OK);

  OpisPolaWlasnego field;
  ASSERT_EQ(order->GetFieldInfo(0, &field), S_OK);
  EXPECT_EQ(std::tie(field.name, field.column, field.part), std::make_tuple(L"Region", L"kh_Pole3", 0));
  ASSERT_EQ(order->GetFieldInfo(1, &field), S_OK);
  EXPECT_EQ(field.column, L"pwd_Liczba01");
  EXPECT_EQ(order->GetFieldInfo(2, &field), E_FAIL);
}

TEST_F(OwnFieldsTest, PlaceholdersAreReplacedOnce) {
  const auto order = Fetched();
  order->SetField(L"o_Number", L"'{t_Order.o_Year}");
  const std::pair<TextView, TextView> cases[] = {
      {L"{ t_Order.o_Year } + {t_Order.o_Year}", L"2024 + 2024"},
      {L"a.b = {t_Order.o_Number} AND c.d", L"a.b = '''{t_Order.o_Year}' AND c.d"},
      {L"{t_Order.o_Urgent}{pw_Dane.pwd_Id}", L"NULLNULL"},
      {L"} { t_Order.o_Missing } { fn x } {{t_Item.i_Id}} {", L"} {t_Order.o_Missing} { fn x } {10} {"},
  };
  for (const auto& [text, expected] : cases) {
    CString resolved;
    ASSERT_EQ(com::Demand<IFlgPolaWlasne>(order)->ResolvePlaceholders(text, &resolved), S_OK);
    EXPECT_EQ(resolved, CString(expected));
  }
}

TEST_F(OwnFieldsTest, ListSeesTheObjectAndItsContext) {
  const LONG year = AddFiscalYear(2024);
  Define(OwnFieldType::kList, L"pwd_Fk01", L", pwp_Select, pwp_SelectWhere",
         L", 'SELECT i_Id, @RokObrotowyId, @UzytkownikId, @MagazynId FROM t_Item WHERE i_Order = @Id', "
         L"'AND i_Name = {t_Order.o_Number}'");
  Define(OwnFieldType::kList, L"pwd_Fk02");
  Define(OwnFieldType::kText, L"pwd_Tekst01");
  const auto order = Fetched();
  order->SetField(L"o_Number", L"nity");

  _RecordsetPtr whole, offered, again;
  ASSERT_EQ(order->GetListRecordset(0, false, &whole), S_OK);
  ASSERT_EQ(order->GetListRecordset(0, true, &offered), S_OK);
  EXPECT_EQ(whole->GetRecordCount(), 2);
  EXPECT_EQ(RowsText(offered),
            "11|" + std::to_string(year) + "|" + std::to_string(CurrentUserId(instance())) + "|NULL");
  ASSERT_EQ(order->GetListRecordset(0, false, &again), S_OK);
  EXPECT_EQ(again, whole);

  EXPECT_EQ(order->GetListRecordset(1, false, &again), E_FAIL);
  EXPECT_EQ(order->GetListRecordset(2, false, &again), E_INVALIDARG);
  EXPECT_EQ(order->GetListRecordset(3, false, &again), E_INVALIDARG);
}

TEST_F(OwnFieldsTest, UserDefinedObjectsOfAnotherSubtypeAreNotAttached) {
  Sql(L"INSERT INTO fo_ObiektDefinicja (fod_Id) VALUES (1) INSERT INTO fo_ZakladkaWlasnaPowiazanie VALUES "
      L"(-900, 1, 1)");
  Variant value;
  const auto order = Fetched();
  EXPECT_EQ(order->GetFoFieldValue(1, &value), kErrUserFieldNotFound) << "that tab is another subtype's";
  EXPECT_TRUE(order->GetFoHelper()->definitions().empty());
}

// A number that a field cannot hold is refused rather than rounded, and a text longer than its field's window
// takes, naming the field; an unknown column is told as such.
TEST_F(OwnFieldsTest, AFieldRefusesANumberThatItCannotHold) {
  Define(OwnFieldType::kNumber, L"pwd_Liczba01", L", pwp_Nazwa", L", 'Liczba osób'");
  Define(OwnFieldType::kAmount, L"pwd_Kwota01", L", pwp_Nazwa, pwp_Format", L", 'Limit', 2");
  Define(OwnFieldType::kAmount, L"pwd_Kwota02", L", pwp_Nazwa, pwp_Format", L", 'Stawka', 8");
  Define(OwnFieldType::kText, L"pwd_Tekst01", L", pwp_Nazwa, pwp_Format", L", 'Symbol', 5");
  const auto order = NewOrder(L"Z2");
  const struct {
    const wchar_t* column;
    Variant value;
    HRESULT answer;
    Variant held;
  } cases[] = {
      {L"pwd_Liczba01", 1.5, E_INVALIDARG, Variant::Null()},
      {L"pwd_Liczba01", base::Money::FromScaled(2'5000), E_INVALIDARG, Variant::Null()},
      {L"pwd_Liczba01", L"sto", DISP_E_TYPEMISMATCH, Variant::Null()},
      {L"pwd_Liczba01", 3.0, S_OK, LONG{3}},
      {L"pwd_Kwota01", 1.005, E_INVALIDARG, Variant::Null()},
      {L"pwd_Kwota01", L"0.001", E_INVALIDARG, Variant::Null()},
      {L"pwd_Kwota01", 12.5, S_OK, base::Money::FromScaled(12'5000)},
      {L"pwd_Kwota02", base::Money::FromScaled(1'0005), S_OK, base::Money::FromScaled(1'0005)},
      {L"pwd_Tekst01", L"KRAJOWY", E_INVALIDARG, Variant::Null()},
      {L"pwd_Tekst01", L"KRAJ", S_OK, L"KRAJ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(base::ToUtf8(CString(c.column) + L" = " + c.value.ToText()));
    const HRESULT hr = order->SetValue(c.column, c.value);
    EXPECT_EQ(hr, c.answer);
    if (FAILED(hr))
      EXPECT_THAT(base::ToUtf8(com::ErrorText(hr)),
                  testing::AnyOf(testing::HasSubstr("„Limit”"), testing::HasSubstr("„Liczba osób”"),
                                 testing::HasSubstr("„Symbol”")));
    EXPECT_EQ(ValueOf(*order, c.column), c.held);
  }
  Variant value;
  const HRESULT unknown = order->GetValue(L"pwd_Tekst09", &value);
  EXPECT_EQ(unknown, E_FAIL);
  EXPECT_THAT(base::ToUtf8(com::ErrorText(unknown)), testing::HasSubstr("pwd_Tekst09"));
}

}  // namespace
}  // namespace test
