#include "module/api/accounts/pk_info.h"

#include "module/api/accounts/konto_przodek.h"
#include "module/api/registries/obiekty_kartotekowe.h"
#include "module/api/source_kinds.h"
#include "platform/tessaran/sql.h"
#include "tests/support/module/test_module.h"

namespace {

constexpr LONG kFilteredCustomers = 102;
constexpr LONG kProjects = 103;

// 201-2 is linked to the customers of one group and below them to projects. A closed year has a link too.
class ChartQueriesTest : public test::ModuleTest {
 protected:
  ChartQueriesTest() {
    Execute(connection_,
            LR"(
      INSERT INTO sl_GrupaKh (grk_Id, grk_Nazwa) VALUES (1, 'Hurt')
      INSERT INTO kh__Kontrahent (kh_Id, kh_IdGrupa, kh_NrAnalitykaO)
        VALUES (7, 1, '00007'), (8, NULL, '00008'), (9, NULL, NULL)
      INSERT INTO adr__Ewid (adr_Id, adr_IdObiektu, adr_TypAdresu, adr_Nazwa)
        VALUES (7, 7, 1, 'Alfa'), (8, 8, 1, 'Beta'), (9, 9, 1, 'Gamma')
      INSERT INTO dks_Kasa (ks_Id, ks_Waluta) VALUES (1, 'EUR')
      INSERT INTO pk_Kartoteka (kw_Id, kw_Typ, kw_Nazwa, kw_IdZrodla, kw_DlugoscAnalityki, kw_Filtruj2, kw_Filtr2)
        VALUES (102, 2, 'Hurtownicy', 2, 5, 1, 1), (103, 1, 'Projekty', NULL, 2, 0, NULL)
      INSERT INTO pk_KartotekaPozycja VALUES (7, 103, 'Most', '01')
      UPDATE pk_Parametry SET ksp_RozrachOdbDet = '99999'
      INSERT INTO pk_Borvalin (ko_Id, ko_IdRokuObrotowego, ko_Nr, ko_Poziom, ko_JestLisciem, ko_Powiazane,
          ko_IdBiezacejKartoteki, ko_IdElementuKartoteki, ko_IdKartoteki01, ko_IdKartoteki02,
          ko_RozrachObj_Typ, ko_RozrachObj_Id) VALUES
        (1, %1$ld, '201',            0, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL),
        (2, %1$ld, '201-2',          1, 0, 1, NULL, NULL, 102,  103,  NULL, NULL),
        (3, %1$ld, '201-2-00007',    2, 0, 1, 102,  7,    102,  103,  2,    7),
        (4, %1$ld, '201-2-00007-01', 3, 1, 0, 103,  7,    102,  103,  2,    7),
        (5, %1$ld, '300-1',          1, 1, 0, NULL, NULL, NULL, NULL, NULL, NULL),
        (6, %2$ld, '202',            0, 0, 1, NULL, NULL, 102,  NULL, NULL, NULL),
        (7, %2$ld, '202-00008',      1, 1, 0, 102,  8,    102,  NULL, 2,    8))",
            year_, AddFiscalYear(2024, true));
  }

  const LONG year_ = AddFiscalYear(2025);
  const CPKInfoImpl_Typed chart_{factory()};
  CString text_;
  LONG id_ = 0;
};

TEST_F(ChartQueriesTest, FindAccountsByIdNumberAndElement) {
  EXPECT_TRUE(chart_.CzyKontoIstnieje(year_, L"201-2"));
  EXPECT_FALSE(chart_.CzyKontoIstnieje(year_, L"202"));
  EXPECT_FALSE(chart_.CzyKontoIstnieje(year_, L"x' OR ''='"));
  EXPECT_FALSE(chart_.DaneKonta(99));
  EXPECT_EQ(chart_.NumerKonta(99), L"");

  const IKontoInfoPtr account = chart_.DaneKonta(year_, L"201-2-00007");
  ASSERT_TRUE(account);
  EXPECT_EQ(account->Id(), 3);
  EXPECT_EQ(chart_.NumerKonta(account.get()), L"201-2-00007");
  EXPECT_EQ(chart_.PoziomKonta(account.get()), 2);

  // Element 7 has an account on two levels.
  EXPECT_TRUE(chart_.IdKontaKartotekowego(year_, L"201-2", 7, id_));
  EXPECT_EQ(id_, 3);
  EXPECT_FALSE(chart_.IdKontaKartotekowego(year_, L"201-%", 7, id_));
  EXPECT_EQ(id_, 0);

  EXPECT_TRUE(chart_.SymbolRokuObrotowego(year_, text_));
  EXPECT_EQ(text_, L"2025");
  EXPECT_FALSE(chart_.SymbolRokuObrotowego(99, text_));
}

TEST_F(ChartQueriesTest, AncestorWalkEndsAtTheRootOfTheLink) {
  using enum SzukajPrzodkaPowiazanego;
  const std::tuple<LONG, SzukajPrzodkaPowiazanego, LONG> cases[] = {
      {1, kNone, 1}, {2, kNone, 2}, {3, kFound, 2}, {4, kFound, 2}, {5, kBrokenChain, 5}, {99, kNone, 99}};
  for (const auto& [account, answer, ancestor] : cases) {
    EXPECT_EQ(CKontoPrzodekImpl(&chart_).ZnajdzOjcaPowiazanego(year_, account, id_), answer) << account;
    EXPECT_EQ(id_, ancestor);
  }
}

TEST_F(ChartQueriesTest, ReadTheLinksOfAccounts) {
  CDaneKartotekiPowiazanej registries;
  chart_.KartotekiPowiazane(chart_.DaneKonta(2).get(), &registries);
  EXPECT_TRUE(registries.Odczytaj(1, id_));
  EXPECT_EQ(id_, kProjects);
  EXPECT_TRUE(registries.IsLastItem(1));
  chart_.KartotekiPowiazane(chart_.DaneKonta(1).get(), &registries);
  EXPECT_FALSE(registries.IsValid());

  LONG kind = 0;
  EXPECT_TRUE(chart_.DaneObiektuKartotekowego(chart_.DaneKonta(4).get(), kind, id_));
  EXPECT_EQ(std::pair(kind, id_), std::pair(kSourceCustomers, 7));
  EXPECT_FALSE(chart_.DaneObiektuKartotekowego(chart_.DaneKonta(2).get(), kind, id_));

  // Neither leaves nor the closed year count.
  const _RecordsetPtr linked = chart_.KontaZKaroteka(kFilteredCustomers);
  linked->PutSort(L"KID");
  EXPECT_EQ(test::RowsText(linked), "1|2|201-2; 1|3|201-2-00007");
  EXPECT_TRUE(chart_.ElementWystepujeWFiltrowanejKartotece(kFilteredCustomers, 7));
  EXPECT_FALSE(chart_.ElementWystepujeWFiltrowanejKartotece(kFilteredCustomers, 8));
}

TEST_F(ChartQueriesTest, DescribeRegistries) {
  EXPECT_TRUE(chart_.CzyZdefiniowanoKartotekiFiltrowane(kSourceCustomers));
  EXPECT_FALSE(chart_.CzyZdefiniowanoKartotekiFiltrowane(kSourceSuppliers));
  EXPECT_EQ(test::RowsText(chart_.KartotekiFiltrowaneKartoteki(kSourceCustomers)), "102");
  EXPECT_FALSE(chart_.Kartoteka_Zrodlowa(kProjects, id_));
  EXPECT_EQ(id_, -1);

  EXPECT_TRUE(chart_.DaneKarotekiRozrachunkowej(kFilteredCustomers, id_));
  for (const LONG other : {kProjects, kSourceFixedAssets, kSourceVehicles}) {
    EXPECT_FALSE(chart_.DaneKarotekiRozrachunkowej(other, id_));
  }
  EXPECT_EQ(id_, kSourceCustomers);

  EXPECT_EQ(chart_.DlugoscAnalitykiObjKP(kProjects), 2);
  EXPECT_EQ(chart_.DlugoscAnalitykiObjKP(999), 0);
  EXPECT_FALSE(chart_.NazwaKrtotekiPowiazanej(999, text_));
  EXPECT_TRUE(chart_.WalutaElemenuKaroteki(kSourceCashDesks, 1, text_));
  EXPECT_EQ(text_, L"EUR");
}

TEST_F(ChartQueriesTest, ListAndCountNumberedElementsWithThePseudoElement) {
  const _RecordsetPtr customers = chart_.ElementyKP(year_, kSourceCustomers);
  customers->PutSort(L"Analityka");
  EXPECT_EQ(test::RowsText(customers), "7|Alfa|00007; 8|Beta|00008; NULL|Pozostali odbiorcy|99999");
  EXPECT_EQ(chart_.IleElementowKartoteki(kSourceCustomers, year_), 3);
  EXPECT_EQ(chart_.IleElementowKartoteki(999, year_), -1);
  EXPECT_RAISES(chart_.ElementyKP(year_, 999), E_POINTER);

  EXPECT_TRUE(chart_.PrawidlowaAnalitykaKP(year_, kSourceCustomers, L"00008"));
  EXPECT_FALSE(chart_.PrawidlowaAnalitykaKP(year_, kFilteredCustomers, L"00008"));
  EXPECT_FALSE(chart_.PrawidlowaAnalitykaKP(year_, kSourceCustomers, L"0'8"));
  EXPECT_TRUE(chart_.CzyElementNalezyDoKartotekiFiltrowanej(kFilteredCustomers, 7));
  EXPECT_FALSE(chart_.CzyElementNalezyDoKartotekiFiltrowanej(kFilteredCustomers, 8));
  EXPECT_FALSE(chart_.CzyElementNalezyDoKartotekiFiltrowanej(999, 7));
}

TEST_F(ChartQueriesTest, NameElementsWithOrWithoutANumber) {
  const CObiektyKartotekoweFromRtInstance names;
  EXPECT_TRUE(names.NazwaObiektuKartotekowego(year_, kSourceCustomers, 9, text_));
  EXPECT_EQ(text_, L"Gamma");
  // 0 would ask for all elements, and this registry has just one.
  EXPECT_FALSE(names.NazwaObiektuKartotekowego(year_, kProjects, 0, text_));
  EXPECT_EQ(text_, L"");
  EXPECT_FALSE(names.NazwaObiektuKartotekowego(year_, kProjects, 8, text_));
  EXPECT_FALSE(CObiektyKartotekoweImpl_Typed(nullptr).NazwaObiektuKartotekowego(year_, kProjects, 7, text_));
}

TEST_F(ChartQueriesTest, WithoutAConnectionFailRatherThanFindNothing) {
  EXPECT_RAISES(CPKInfoImpl_Typed(nullptr).NumerKonta(1), E_POINTER);
  EXPECT_RAISES(CPKInfoImpl_Typed(nullptr).CzyElementNalezyDoKartotekiFiltrowanej(kFilteredCustomers, 7),
                E_POINTER);
}

}  // namespace
