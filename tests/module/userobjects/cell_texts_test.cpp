// The texts that a column of a grid of positions shows for the ids of a choice or a look-up.

#include "module/userobjects/windows/cell_texts.h"
#include "module/userobjects/fields/field_creator.h"
#include "tests/support/module/test_module.h"

namespace test {
namespace {

class CellTextsTest : public ModuleTest {
 protected:
  static FoFieldPtr Choice(TextView sql) {
    FoFieldPtr field = CreateFactoryObjectField(static_cast<LONG>(FoFieldType::kChoice));
    dynamic_cast<IFactoryObjectFieldSelect&>(*field).SetSql(sql);
    return field;
  }

  LONG CurrencyId(TextView symbol) {
    return std::stol(Rows(L"SELECT wl_Id FROM sl_Waluta WHERE wl_Symbol = '" + CString(symbol) + L"'"));
  }
};

// The whole list, which its condition does not narrow, is read when the column is made, and not again.
TEST_F(CellTextsTest, AChoiceShowsTheTextsOfTheListAsItWasWhenTheColumnWasMade) {
  const FoFieldPtr field = Choice(L"SELECT wl_Id, wl_Symbol FROM sl_Waluta WHERE {filtr}");
  dynamic_cast<IFactoryObjectFieldSelect&>(*field).SetWarunekSql(L"wl_Symbol = 'USD'");
  const std::unique_ptr<CFieldCellTexts> texts = CFieldCellTexts::For(*field);
  ASSERT_TRUE(texts);
  Sql(L"UPDATE sl_Waluta SET wl_Symbol = 'EUX' WHERE wl_Symbol = 'EUR'");
  EXPECT_EQ(texts->TextOf(CurrencyId(L"EUX")), L"EUR");
  EXPECT_EQ(texts->TextOf(4711), L"") << "an id that the list lacks";

  const std::unique_ptr<CFieldCellTexts> broken = CFieldCellTexts::For(*Choice(L"SELECT nic FROM nigdzie"));
  ASSERT_TRUE(broken);
  EXPECT_EQ(broken->TextOf(CurrencyId(L"USD")), L"");
  EXPECT_TRUE(presenter_.TakeTexts().empty()) << "a list that cannot be read says nothing";

  EXPECT_FALSE(CFieldCellTexts::For(*CreateFactoryObjectField(static_cast<LONG>(FoFieldType::kText))))
      << "a text is shown as it is";
}

// Each id is asked for once; no id, 0 or below, is asked for at all.
TEST_F(CellTextsTest, ALookUpAsksForTheTextOfEachIdOnce) {
  Sql(L"INSERT INTO kh__Kontrahent (kh_Id, kh_Rodzaj) VALUES (0, 1), (1, 1) "
      L"INSERT INTO adr__Ewid (adr_Id, adr_IdObiektu, adr_TypAdresu, adr_Symbol, adr_Nazwa) VALUES "
      L"(9101, 1, 1, 'DREWLAS', 'Tartak Drewlas'), (9102, 0, 1, 'ZERO', 'Nikt')");
  const std::unique_ptr<CFieldCellTexts> texts =
      CFieldCellTexts::For(*CreateFactoryObjectField(static_cast<LONG>(FoFieldType::kContractor)));
  ASSERT_TRUE(texts);
  EXPECT_EQ(texts->TextOf(1), L"DREWLAS");
  Sql(L"UPDATE adr__Ewid SET adr_Symbol = 'TARTAK' WHERE adr_Id = 9101");
  EXPECT_EQ(texts->ChoicesFor({Variant(1), Variant::Null(), Variant(1), Variant(0)}), L"0\t\n1\tDREWLAS\n");
  EXPECT_EQ(texts->TextOf(-1), L"");
}

}  // namespace
}  // namespace test
