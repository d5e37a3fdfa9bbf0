#include "module/api/userobjects/class_ids.h"
#include "module/api/userobjects/errors.h"
#include "platform/base/encoding.h"
#include "platform/com/activation/classes.h"
#include "platform/postgresql/round_trips.h"
#include "platform/sqlite/handle.h"
#include "platform/tessaran/sql.h"
#include "tests/module/userobjects/user_objects_fixture.h"

namespace test {
namespace {

class DefinitionTest : public UserObjectsTest {
 protected:
  static const CFactoryObjectDefinition& DefinitionOf(const Account& account) {
    return *Host(account).GetFoHelper()->definitions().front()->definition();
  }

  static std::string FieldNames(const CFactoryObjectTabPage& tab) {
    std::string names;
    for (const FoFieldPtr& field : tab.fields())
      names += (names.empty() ? "" : " ") + base::ToUtf8(field->GetNazwa());
    return names;
  }
};

TEST_F(DefinitionTest, TabsAndFieldsComeInTheirOrderWithTheDefinitionsTexts) {
  Sql(L"UPDATE fo_Zakladka SET foz_Kolejnosc = 3 - foz_Kolejnosc WHERE foz_IdDefinicji = 1 "
      L"UPDATE fo_Pole SET fop_Kolejnosc = 20 - fop_Kolejnosc WHERE fop_Id IN (1, 2)");
  const Account account = NewAccount(L"201");
  const CFactoryObjectDefinition& definition = DefinitionOf(account);
  ASSERT_EQ(definition.tabs().size(), 2u);
  EXPECT_EQ(definition.tabs()[0]->name(), L"Wydatki");
  EXPECT_EQ(FieldNames(*definition.tabs()[1]),
            "Priorytet Budzet BudzetMiesieczny DataPrzegladu Waluta Rodzaj KontoKorekt Symbol Opiekun");
  EXPECT_EQ(
      std::tie(definition.value_table(), definition.key_column(), definition.identifier(), definition.name()),
      std::make_tuple(L"fo_BudzetKonta", L"bk_Id", L"BUDZET", L"Budżet konta"));
  EXPECT_EQ(definition.kind(), DefinitionKind::kAttached);
  EXPECT_EQ(definition.data_fields().size(), 10u) << "every field but the grid keeps a value";
  ASSERT_EQ(definition.position_grids().size(), 1u);
  auto& grid = dynamic_cast<IFactoryObjectFieldSubtypeGrid&>(*definition.position_grids()[0]);
  EXPECT_EQ(grid.GetSubtypeDefinition().BuildPositionSelectList(true),
            L"bp_Id ID_POZYCJI, bp_Opis [Opis], bp_Kwota [Kwota]");
  EXPECT_FALSE(definition.FindFieldByName(L"budzet")) << "names are exact";
  EXPECT_EQ(definition.FindFieldByColumn(L"bk_Budzet"), definition.FindFieldByName(L"Budzet"));
}

TEST_F(DefinitionTest, AFieldOfAnUnknownTypeIsLeftOut) {
  Sql(L"INSERT INTO fo_Pole (fop_Id, fop_IdZakladki, fop_Kolejnosc, fop_Typ, fop_Nazwa, fop_Kolumna) "
      L"VALUES (50, 1, 0, 21, 'Nieznane', 'bk_Opiekun'), (51, 1, 0, -1, 'Ujemne', NULL)");
  const Account account = NewAccount(L"201");
  EXPECT_FALSE(DefinitionOf(account).FindFieldByName(L"Nieznane"));
  EXPECT_EQ(DefinitionOf(account).tabs()[0]->fields().size(), 9u);
  SetValue(account, L"Opiekun", L"Nowak");
  EXPECT_EQ(account.Save(), S_OK) << account.Fault();
}

TEST_F(DefinitionTest, APositionDefinitionThatNamesItsOwnAncestorFailsTheLoad) {
  Sql(L"INSERT INTO fo_Pole (fop_Id, fop_IdZakladki, fop_Typ, fop_Nazwa, fop_PozycjaIdent) "
      L"VALUES (60, 3, 16, 'Nawrot', 'BUDZET')");
  const Account account;
  com::Check(account.konto()->put_IdRokuObrotowego(year_));
  EXPECT_EQ(account->New(factory(), {}), kErrDefinitionCycle);

  Sql(L"UPDATE fo_Pole SET fop_PozycjaIdent = 'BUDZET_POZ' WHERE fop_Id = 60");
  EXPECT_EQ(account->New(factory(), {}), kErrDefinitionCycle) << "a definition among its own positions";
}

// The accounts of one transaction build their definitions from rows read once, each its own fields; a change
// to a field of one account is its own, and a change that the session itself makes to the definition reaches
// the next account at once. The grid of positions, whose rows each account reads, is left out.
TEST_F(DefinitionTest, AccountsOfATransactionReadTheDefinitionOnce) {
  Sql(L"DELETE FROM fo_Pole WHERE fop_Typ IN (16, 17)");
  Transaction transaction(connection_);
  const Account first = NewAccount(L"201");
  const std::int64_t before = sqlite::StatementsRun() + postgresql::StatementsSent();
  const Account second = NewAccount(L"202");
  EXPECT_EQ(sqlite::StatementsRun() + postgresql::StatementsSent(), before)
      << "a new account reads nothing that the first of the transaction has read";
  EXPECT_NE(&DefinitionOf(first), &DefinitionOf(second));
  EXPECT_NE(DefinitionOf(first).tabs()[0]->fields()[0], DefinitionOf(second).tabs()[0]->fields()[0]);
  EXPECT_EQ(FieldNames(*DefinitionOf(first).tabs()[1]), FieldNames(*DefinitionOf(second).tabs()[1]));

  // What the fields of both take from their rows is the same until one is changed, which changes it alone.
  IFactoryObjectField& changed = *DefinitionOf(first).tabs()[0]->fields()[0];
  const IFactoryObjectField& kept = *DefinitionOf(second).tabs()[0]->fields()[0];
  const CString name = kept.GetNazwa();
  const CString computed = kept.GetWyliczanieSql();
  ASSERT_EQ(changed.GetNazwa(), name);
  changed.SetNazwa(L"Zmienione");
  changed.SetWyliczanieSql(L"1 + 1");
  changed.SetTylkoDoOdczytu(!kept.GetTylkoDoOdczytu());
  EXPECT_EQ(changed.GetNazwa(), L"Zmienione");
  EXPECT_EQ(changed.GetWyliczanieSql(), L"select 1 + 1");
  EXPECT_EQ(kept.GetNazwa(), name);
  EXPECT_EQ(kept.GetWyliczanieSql(), computed);
  EXPECT_NE(changed.GetTylkoDoOdczytu(), kept.GetTylkoDoOdczytu());
  EXPECT_EQ(DefinitionOf(NewAccount(L"203")).tabs()[0]->fields()[0]->GetNazwa(), name)
      << "a change to one account's field reaches no account made after it";

  Sql(L"UPDATE fo_Zakladka SET foz_Nazwa = 'Plan' WHERE foz_Nazwa = 'Wydatki'");
  EXPECT_EQ(DefinitionOf(NewAccount(L"204")).tabs()[1]->name(), L"Plan");
}

TEST_F(DefinitionTest, ScriptsFindTheObjectByItsDefinitionsIdOrIdentifier) {
  const Account account = NewAccount(L"201");
  Variant found;
  EXPECT_EQ(Host(account).GetFoFieldValue(1, &found), S_OK);
  EXPECT_TRUE(found.Query<IDispatch>());
  for (const Variant& key : {Variant(L"budzet"), Variant(2), Variant(1.0), Variant(SHORT{1})}) {
    EXPECT_EQ(Host(account).GetFoFieldValue(key, &found), kErrUserFieldNotFound) << key.ToText();
  }
}

// A definition component that is no data object cannot read a definition: the load fails, and says so, rather
// than seem to lack an interface that the caller might do without.
TEST_F(DefinitionTest, ADefinitionComponentThatIsNoDataObjectFailsTheLoad) {
  class Bare final : public com::Implements<IUnknown> {};
  const com::ClassRegistration bare(CLSID_FoDefinition, L"", [] { return com::Make<Bare>(); });
  CFactoryObjectDefinition definition(DefinitionKind::kAttached);
  const HRESULT hr = com::Guarded([&] { definition.Load(factory(), 1); });
  EXPECT_EQ(hr, E_FAIL);
  EXPECT_THAT(base::ToUtf8(com::ErrorText(hr)), testing::HasSubstr("nie jest obiektem danych"));

  const Account account;
  com::Check(account.konto()->put_IdRokuObrotowego(year_));
  EXPECT_EQ(account->New(factory(), {}), E_FAIL);
}

}  // namespace
}  // namespace test
