#include "module/api/class_ids.h"
#include "module/api/errors.h"
#include "module/api/registries/kp_dodaj_param.h"
#include "module/api/registries/kp_informator.h"
#include "module/api/registries/nadawanie_analityk.h"
#include "module/api/source_kinds.h"
#include "module/registries/numbering/element_numbers.h"
#include "platform/tessaran/sql.h"
#include "tests/support/common/checks.h"
#include "tests/support/module/test_registries.h"

namespace {

class NumberingTest : public test::RegistryTest {
 protected:
  CString Next(LONG key) {
    CString analytic;
    com::Check(numbering_->Nadaj(instance(), key, &analytic));
    return analytic;
  }

  const com::Ptr<INadawanieAnalityk> numbering_ = com::Create<INadawanieAnalityk>(CLSID_CoNadawanieAnalityk);
};

TEST_F(NumberingTest, TheCompanyDecidesWhetherGapsAreFilled) {
  AddElement(kSourceWarehouses, L"Główny", {{L"mag_Analityka", L"005"}});
  Sql(L"UPDATE dd_Parametr SET dddp_UzupelniajLukiAnalityk=0");
  EXPECT_EQ(Next(kSourceWarehouses), L"006");
  Sql(L"UPDATE dd_Parametr SET dddp_UzupelniajLukiAnalityk=1");
  EXPECT_EQ(Next(kSourceWarehouses), L"001");
}

TEST_F(NumberingTest, NumbersAnElementAndGivesItItsAccounts) {
  AddLinkedAccount(L"201", {kSourceCustomers});
  const LONG supplier = AddElement(kSourceSuppliers, L"Alfa");
  const LONG one_time =
      AddElement(kSourceCustomers, L"Raz", {{L"kh_Jednorazowy", true}, {L"kh_NrAnalitykaO", L""}});
  EXPECT_EQ(numbering_->NadajAnalitykeAutomatycznie(instance(), kSourceCustomers, one_time, false),
            kErrOneTimeContractor);
  ASSERT_EQ(numbering_->NadajAnalitykeAutomatycznie(instance(), kSourceCustomers, supplier, false), S_OK);
  EXPECT_EQ(Rows(L"SELECT kh_Rodzaj, kh_NrAnalitykaD, kh_NrAnalitykaO FROM kh__Kontrahent WHERE kh_Id=1"),
            "0|00001|00002");
  EXPECT_EQ(Chart(), "201; 201-00002");
  EXPECT_EQ(LockCount(), 0);
}

TEST_F(NumberingTest, NumbersAnOwnElementInsideTheCallersTransaction) {
  const LONG registry = AddOwnRegistry(L"Działy", {L"a"});
  AddLinkedAccount(L"500", {registry});
  const LONG id = AddElement(registry, L"b", {{L"kwp_NrAnalityki", L""}});
  {
    const Transaction abandoned(connection_);
    ASSERT_EQ(numbering_->NadajAnalitykeAutomatycznie(instance(), kSourceOwnElements, id, true), S_OK);
    EXPECT_EQ(Chart(), "500; 500-01; 500-02");
  }
  EXPECT_EQ(Chart(), "500; 500-01");
}

TEST_F(NumberingTest, CompletesNumbersAndRefusesWhatItCannotUse) {
  CString analytic;
  ASSERT_EQ(numbering_->Uzupelnij(kSourceCustomers, L" a1 ", &analytic), S_OK);
  EXPECT_EQ(analytic, L"000A1");
  bool has_entries = true;
  EXPECT_EQ(numbering_->SaZapisy(instance(), 50, 1, &has_entries), E_FAIL);
  EXPECT_EQ(numbering_->NadajAnalitykeUI(instance(), L"201", kSourceCustomers, L"1", nullptr), E_INVALIDARG);
  LogInWithRights({});
  EXPECT_EQ(numbering_->ElementyKartoteki(instance(), kSourceCustomers, 0), E_ACCESSDENIED);
}

TEST_F(NumberingTest, DoesNothingWhereNumbersAreManagedElsewhere) {
  Sql(L"UPDATE sy_Parametr SET syp_PdmType=2");
  CString analytic = L"x";
  bool answer = true;
  EXPECT_EQ(numbering_->Nadaj(instance(), kSourceCustomers, &analytic), S_FALSE);
  EXPECT_EQ(numbering_->Uzupelnij(kSourceCustomers, L"1", &analytic), S_FALSE);
  EXPECT_EQ(numbering_->SaZapisyEx(instance(), kSourceCustomers, 1, &answer, &answer, &answer, &answer),
            S_FALSE);
  EXPECT_EQ(numbering_->SynchBorvalin(instance(), nullptr, L"1", kSourceCustomers), S_FALSE);
  EXPECT_EQ(analytic, L"x");
  EXPECT_TRUE(answer);
}

TEST_F(NumberingTest, AddParametersKnowTheirRange) {
  const auto parameters = com::Create<IKPDodajParam>(CLSID_CoKPDodajParam);
  Variant value;
  EXPECT_EQ(parameters->put_Param(kpdptCOUNT, 1), E_INVALIDARG);
  EXPECT_EQ(parameters->get_Param(static_cast<tagKPDodajParamType>(-1), &value), E_INVALIDARG);
  ASSERT_EQ(parameters->get_Param(kpdptGrTwForceNrAnalityki, &value), S_OK);
  EXPECT_TRUE(value.IsNull());
}

TEST_F(NumberingTest, TheInformerListsElementsWithThePseudoElement) {
  AddElement(kSourceGoodsGroups, L"Nabiał");
  const auto informer = com::Create<IKPInformator>(CLSID_CoKPInformator);
  _RecordsetPtr elements;
  EXPECT_EQ(informer->ElementyKartotekiPowiazanej(nullptr, connection_, kSourceGoodsGroups, &elements),
            E_INVALIDARG);
  ASSERT_EQ(informer->ElementyKartotekiPowiazanej(factory(), connection_, kSourceGoodsGroups, &elements),
            S_OK);
  ASSERT_EQ(elements->GetRecordCount(), 2);
  elements->MoveLast();
  EXPECT_EQ(elements->GetValue(L"Analityka"), Variant(L"999"));
}

TEST_F(NumberingTest, ManyElementsAtOnceFillTheGapsIfTheCompanyWantsThat) {
  const std::pair<LONG, const char*> cases[] = {{0, "02; 04; 05; 06; 07"}, {1, "02; 04; 01; 03; 05"}};
  for (const auto& [fill_gaps, numbers] : cases) {
    Execute(connection_, L"UPDATE dd_Parametr SET dddp_UzupelniajLukiAnalityk=%ld", fill_gaps);
    const LONG registry = AddOwnRegistry(L"Działy " + std::to_wstring(fill_gaps), {});
    AddElement(registry, L"a", {{L"kwp_NrAnalityki", L"02"}});
    AddElement(registry, L"b", {{L"kwp_NrAnalityki", L"04"}});
    std::vector<LONG> ids;
    for (const TextView name : {L"c", L"d", L"e"})
      ids.push_back(AddElement(registry, name, {{L"kwp_NrAnalityki", L""}}));

    GiveAnalyticNumbers(instance(), registry, ids);
    EXPECT_EQ(
        Rows(SqlText(
            L"SELECT kwp_NrAnalityki FROM pk_KartotekaPozycja WHERE kwp_IdKartoteki=%ld ORDER BY kwp_Id",
            registry)),
        numbers);
  }
}

}  // namespace
