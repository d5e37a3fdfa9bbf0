#include "module/resources/konto_dialog.h"
#include "platform/tessaran/sql.h"
#include "tests/module/chartui/small_chart.h"

namespace {

using test::Window;

class KontoDlgTest : public test::SmallChartTest {
 protected:
  // Answers whether the account was saved.
  bool Edit(const test::Account& account, std::function<void(Window&)> script) {
    user_.ExpectDialog(std::move(script));
    return com::Check(com::Demand<IFlgItemView>(account.item())->Edit(nullptr, instance()));
  }

  std::string Stored(TextView number, TextView columns) {
    return Rows(SqlText(L"SELECT %ls FROM pk_Borvalin WHERE ko_Nr = '%ls'", columns, number));
  }
};

TEST_F(KontoDlgTest, SavesBothPagesOfANewAccount) {
  Sql(L"INSERT sl_KategoriaPozycjiDekretu VALUES (77, 'Import')");
  const bool saved = Edit(NewAccount(L""), [](Window& w) {
    EXPECT_EQ(w.Caption(), L"Nowe konto syntetyczne");
    EXPECT_TRUE(w.HasFocus(kControlKontoNumer));
    w.TypeKeys(L"13a");
    w.Press({VK_TAB});
    w.TypeKeys(L"Rachunek 'walutowy'");
    w.Select(kControlKontoStawkaVAT, w.Items(kControlKontoStawkaVAT).at(1));
    w.Type(kControlKontoOpis, L"Opis");
    w.SelectTab(L"Inne");
    EXPECT_FALSE(w.IsEditable(kControlKontoWaluta));
    w.Click(kControlKontoWalutowe);
    w.Select(kControlKontoWaluta, L"EUR – euro");
    w.Click(kControlKontoPodlegaWycenie);
    w.Select(kControlKontoKategoria, L"Import");
    w.Type(kControlKontoNazwaObca1, L"Bank");
    w.Press({VK_RETURN});
  });

  EXPECT_TRUE(saved);
  EXPECT_EQ(Stored(L"13A",
                   L"ko_Nazwa, ko_Opis, ko_IdStawkiVAT, ko_NazwaObca1, ko_Waluta, ko_PodlegaWycenie, "
                   L"ko_IdKategorii"),
            "Rachunek 'walutowy'|Opis|1|Bank|EUR|1|77");
}

TEST_F(KontoDlgTest, RefusalsStandAtTheirControlsAndKeepWhatWasTyped) {
  const bool saved = Edit(NewAccount(L"100-1"), [](Window& w) {
    w.Type(kControlKontoNazwa, L"Kasa walutowa");
    w.Type(kControlKontoNumer, L"0_1");
    w.Click(IDOK);
    EXPECT_EQ(w.ErrorAt(kControlKontoNumer), L"Niepoprawny numer analityki.");
    EXPECT_EQ(w.Text(kControlKontoNumer), L"0_1");
    w.Type(kControlKontoNumer, L"01");
    w.SelectTab(L"Inne");
    w.Click(kControlKontoWalutowe);
    w.SelectTab(L"Podstawowe");
    w.Click(IDOK);
    EXPECT_EQ(w.ErrorAt(kControlKontoWaluta), L"Konto walutowe musi mieć wybraną walutę.");
    w.Click(kControlKontoWalutowe);
    w.Click(IDOK);
  });

  EXPECT_TRUE(saved);
  EXPECT_EQ(Stored(L"100-01", L"ko_Nazwa, ko_Walutowe, ko_Waluta"), "Kasa walutowa|0|NULL");
}

TEST_F(KontoDlgTest, AnAnalyticAccountEditsOnlyTheLastPartOfItsNumber) {
  Edit(FetchAccount(L"401-02"), [](Window& w) {
    EXPECT_EQ(w.Text(kControlKontoNadrzedne), L"401  Zużycie");
    EXPECT_EQ(w.Text(kControlKontoNumer), L"02");
    EXPECT_EQ(w.Text(kControlKontoTyp), L"wynikowe");
    EXPECT_FALSE(w.IsEditable(kControlKontoTyp));
    w.Type(kControlKontoNumer, L"1");
    w.Click(IDOK);
    EXPECT_EQ(w.ErrorAt(kControlKontoNumer), L"Proszę wpisać unikalny numer analityki.");
    w.Type(kControlKontoNumer, L"7");
    w.Click(IDOK);
  });
  EXPECT_EQ(Chart(), "100; 401; 401-01; 401-07; 900");
}

TEST_F(KontoDlgTest, LeavingTheBalanceKindDropsWhatOnlyBalanceAccountsHave) {
  AddAccount(L"240", {{L"ko_Rozrachunkowe", true}, {L"ko_IdStawkiVAT", 1}});
  Edit(FetchAccount(L"240"), [](Window& w) {
    w.Select(kControlKontoTyp, L"wynikowe");
    EXPECT_FALSE(w.IsEditable(kControlKontoRozrachunkowe));
    EXPECT_FALSE(w.IsEditable(kControlKontoStawkaVAT));
    w.Click(IDOK);
  });
  EXPECT_EQ(Stored(L"240", L"ko_Bilansowe, ko_Wynikowe, ko_Rozrachunkowe, ko_IdStawkiVAT"), "0|1|0|NULL");
}

TEST_F(KontoDlgTest, WhatIsInUseIsFixedAndSaysWhy) {
  AddPosting(L"100");
  Sql(L"UPDATE pk_Parametry SET ksp_KorektaZaokraglen = '100'");
  Edit(FetchAccount(L"100"), [](Window& w) {
    for (const UINT id : {kControlKontoNumer, kControlKontoTyp, kControlKontoRozrachunkowe}) {
      EXPECT_FALSE(w.IsEditable(id)) << id;
      EXPECT_NE(w.InfoAt(id), L"") << id;
    }
    w.Type(kControlKontoNazwa, L"Kasa główna");
    w.SelectTab(L"Inne");
    EXPECT_FALSE(w.IsEditable(kControlKontoWalutowe));
    w.Click(IDOK);
  });
  EXPECT_EQ(Stored(L"100", L"ko_Nazwa"), "Kasa główna");
}

TEST_F(KontoDlgTest, ARegistryAccountKeepsItsNumberAndName) {
  const LONG registry = AddOwnRegistry(L"Działy", {L"Zarząd"});
  ASSERT_EQ(test::Account().konto()->PodlaczKP(instance(), AccountId(L"100"), registry, false, false), S_OK);
  Edit(FetchAccount(L"100-01"), [](Window& w) {
    EXPECT_FALSE(w.IsEditable(kControlKontoNumer));
    EXPECT_FALSE(w.IsEditable(kControlKontoNazwa));
    w.Type(kControlKontoOpis, L"Uwagi");
    w.Click(IDOK);
  });
  EXPECT_EQ(Stored(L"100-01", L"ko_Nazwa, ko_Opis"), "Zarząd|Uwagi");
}

TEST_F(KontoDlgTest, EscapeSavesNothingAndAClosedYearOnlyShows) {
  const bool saved = Edit(FetchAccount(L"100"), [this](Window& w) {
    w.Select(kControlKontoTyp, L"pozabilansowe");
    user_.AnswerNextMessage(IDYES);
    w.Press({VK_ESCAPE});
  });
  EXPECT_FALSE(saved);
  EXPECT_THAT(user_.TakeMessageTexts(), testing::ElementsAre(testing::HasSubstr(L"bez ich zapisania")));
  EXPECT_EQ(Stored(L"100", L"ko_Bilansowe"), "1");
  EXPECT_EQ(LockCount(), 0);

  CloseFiscalYear(year_);
  Edit(FetchAccount(L"100"), [](Window& w) {
    EXPECT_TRUE(w.Shows(L"Rok obrotowy 2025 jest zamknięty"));
    EXPECT_FALSE(w.IsEditable(kControlKontoNazwa));
    w.SelectTab(L"Inne");
    EXPECT_FALSE(w.IsEditable(kControlKontoWalutowe));
    w.Click(IDCANCEL);
  });
}

}  // namespace
