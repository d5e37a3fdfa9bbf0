#include "module/userobjects/fields/field_creator.h"
#include "platform/tessaran/sql.h"
#include "tests/module/userobjects/user_objects_fixture.h"

namespace test {
namespace {

using SafetyTest = UserObjectsTest;

// What users type goes into SQL as a literal, and names of theirs as names.
TEST_F(SafetyTest, ValuesAndNamesGoIntoSqlAsLiteralsAndNames) {
  Sql(L"ALTER TABLE fo_BudzetKonta ADD bk_Numer varchar(30) NULL, bk_Echo varchar(100) NULL "
      L"INSERT INTO fo_Pole (fop_Id, fop_IdZakladki, fop_Typ, fop_Nazwa, fop_Kolumna) "
      L"VALUES (70, 1, 9, 'Numer', 'bk_Numer') "
      L"INSERT INTO fo_Pole (fop_Id, fop_IdZakladki, fop_Typ, fop_Nazwa, fop_Kolumna, fop_WyliczanieSql) "
      L"VALUES (71, 1, 0, 'Echo', 'bk_Echo', '{Numer}') "
      L"UPDATE fo_ObiektDefinicja SET fod_Identyfikator = 'POZ''Y' WHERE fod_Id = 2 "
      L"UPDATE fo_Pole SET fop_PozycjaIdent = 'POZ''Y', fop_Nazwa = 'Poz]ycje' WHERE fop_Id = 10 "
      L"UPDATE fo_Pole SET fop_WyliczanieSql = 'SELECT COUNT(*) FROM {Poz]ycje}' WHERE fop_Id = 11 "
      L"UPDATE fo_Pole SET fop_Nazwa = 'Kwota]' WHERE fop_Id = 13");
  const Account account = NewAccount(L"201");
  SetValue(account, L"Numer", L"FV/1'2");
  EXPECT_EQ(Value(account, L"Echo"), Variant(L"FV/1'2"));

  const CFactoryObjectDefinition& definition =
      *Host(account).GetFoHelper()->definitions().front()->definition();
  auto& grid = dynamic_cast<IFactoryObjectFieldSubtypeGrid&>(*definition.FindFieldByName(L"Poz]ycje"));
  EXPECT_EQ(grid.GetSubtypeDefinition().identifier(), L"POZ'Y")
      << "an identifier with an apostrophe is found";
  EXPECT_EQ(grid.GetSubtypeDefinition().BuildPositionSelectList(true),
            L"bp_Id ID_POZYCJI, bp_Opis [Opis], bp_Kwota [Kwota]]]");
  grid.RefreshPositions(&Component(account));
  EXPECT_EQ(Value(account, L"SumaPozycji"), Variant(base::Money::FromScaled(0)));
}

TEST_F(SafetyTest, FindsADefinitionOnlyByItsWholeIdentifier) {
  EXPECT_EQ(FindDefinitionId(connection_, L"BUDZET"), 1);
  for (const TextView identifier : {L"", L"BUDZE", L"' OR ''='", L"BUDZET' --"}) {
    EXPECT_EQ(FindDefinitionId(connection_, identifier), kNoId) << CString(identifier);
  }
}

}  // namespace
}  // namespace test
