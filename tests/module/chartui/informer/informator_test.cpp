#include "module/api/accounts/konto_lookup.h"
#include "module/api/rights.h"
#include "module/resources/informer_dialog.h"
#include "module/resources/konto_dialog.h"
#include "platform/tessaran/interfaces/lookup.h"
#include "platform/tessaran/sql.h"
#include "tests/module/chartui/small_chart.h"

namespace {

using test::Grid;
using test::Window;
using testing::ElementsAre;

base::DateTime Day(TextView text) { return base::DateTime::Parse(text).value(); }

class InformatorTest : public test::SmallChartTest {
 protected:
  InformatorTest() {
    Sql(
        SqlText(L"INSERT dkr_Pozycja (dko_Id, dko_IdRoku, dko_Konto, dko_DataDekretacji, dko_Status, "
                L"dko_KwotaWn, dko_KwotaMa, dko_Opis) VALUES "
                L"(1, %1$ld, '401-01', '20250101', 5, 100, NULL, 'BO'), "
                L"(2, %1$ld, '401-01', '2025-01-31 15:00', 1, 20.5, NULL, 'Papier'), "
                L"(3, %1$ld, '401-02', '20250301', 1, NULL, 200, 'Korekta'), "
                L"(4, %1$ld, '100', '20250301', 1, 200, NULL, 'Obcy')",
                year_));
    com::Check(informer_->put_IdKonta(AccountId(L"401")));
  }

  void Show(std::function<void(Window&)> script) {
    user_.ExpectDialog([&](Window& w) {
      script(w);
      w.Press({VK_ESCAPE});
    });
    EXPECT_EQ(com::Demand<IFlgView>(informer_)->Show(nullptr), S_OK);
  }

  const com::Ptr<IKontoInformator> informer_ = com::Create<IKontoInformator>(CLSID_CoKontoInformator);
};

TEST_F(InformatorTest, ShowsPostingsTurnoverBalanceAndUsesWithTheSubAccounts) {
  Show([](Window& w) {
    EXPECT_THAT(Grid(w.wnd()).Column(L"Opis"), ElementsAre(L"BO", L"Papier", L"Korekta"));

    w.SelectTab(L"Obroty w okresach");
    const Grid months(w.wnd());
    EXPECT_EQ(months.RowCount(), 13);
    EXPECT_EQ(months.Cell(months.RowOf(L"Okres", L"styczeń 2025"), L"Wn"), L"20,50");
    EXPECT_EQ(months.Cell(months.RowOf(L"Okres", L"luty 2025"), L"Saldo Wn"), L"120,50");
    EXPECT_EQ(months.Cell(13, L"Saldo Ma"), L"79,50");

    w.SelectTab(L"Saldo");
    EXPECT_THAT(Grid(w.wnd()).Column(L"Ma"), ElementsAre(L"0,00", L"200,00", L"200,00", L"79,50"));
    w.Type(kControlInformatorNaDzien, L"31.01.2025");
    EXPECT_THAT(Grid(w.wnd()).Column(L"Wn"), ElementsAre(L"100,00", L"20,50", L"120,50", L"120,50"));

    w.SelectTab(L"Wykorzystanie");
    EXPECT_THAT(Grid(w.wnd()).Column(L"Konto jest używane"),
                ElementsAre(L"Tak", L"Tak", L"Nie", L"Nie", L"Nie", L"Nie", L"Nie"));
  });
}

TEST_F(InformatorTest, TakesTheCallersDatesAndEditSwitch) {
  com::Check(informer_->UstawDaty(Day(L"2025-01-02"), Day(L"2025-01-31"), L"no date"));
  com::Check(informer_->put_AllowEdit(false));
  Show([](Window& w) {
    EXPECT_FALSE(w.Has(kControlInformatorPopraw));
    EXPECT_THAT(Grid(w.wnd()).Column(L"Opis"), ElementsAre(L"Papier"));
    w.Type(kControlInformatorDo, L"01.03.2025");
    EXPECT_THAT(Grid(w.wnd()).Column(L"Opis"), ElementsAre(L"Papier", L"Korekta"));
    w.SelectTab(L"Saldo");
    EXPECT_EQ(w.Text(kControlInformatorNaDzien), L"31.12.2025");
  });
}

TEST_F(InformatorTest, FollowsTheAccountWhenItIsRenumbered) {
  Show([this](Window& w) {
    user_.ExpectDialog([](Window& account) {
      account.Type(kControlKontoNumer, L"402");
      account.Click(IDOK);
    });
    w.Click(kControlInformatorPopraw);
    EXPECT_EQ(w.Text(kControlInformatorKonto), L"402  Zużycie");
    EXPECT_THAT(Grid(w.wnd()).Column(L"Konto"), ElementsAre(L"402-01", L"402-01", L"402-02"));
  });
}

TEST_F(InformatorTest, TheEditLinkOfAUserWithoutTheRightIsDisabled) {
  Show([](Window& w) { EXPECT_TRUE(w.IsEditable(kControlInformatorPopraw)); });
  LogInWithRights({kRightChartList, kRightShow});
  Show([](Window& w) {
    EXPECT_TRUE(w.Has(kControlInformatorPopraw));
    EXPECT_FALSE(w.IsEditable(kControlInformatorPopraw));
  });
}

TEST_F(InformatorTest, SaysWhenThereIsNoSuchAccount) {
  EXPECT_EQ(com::Create<IFlgView>(CLSID_CoKontoInformator)->Show(nullptr), S_OK);
  EXPECT_THAT(user_.TakeMessageTexts(), ElementsAre(L"Brak konta w planie kont."));
}

}  // namespace
