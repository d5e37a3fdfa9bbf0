#include "module/api/accounts/konto_lookup.h"

#include "module/api/rights.h"
#include "module/resources/chart_window.h"
#include "module/resources/konto_dialog.h"
#include "platform/tessaran/interfaces/lookup.h"
#include "platform/tessaran/recordsets.h"
#include "tests/module/chartui/small_chart.h"

namespace {

using test::Grid;
using test::Window;
using testing::ElementsAre;
using testing::HasSubstr;

std::vector<CString> Numbers(IFlgList* list) {
  _RecordsetPtr rows;
  com::Check(list->GetList(&rows));
  std::vector<CString> numbers;
  for (_Recordset& row : CRsRange(rows)) numbers.push_back(row.GetValue(1).ToText());
  return numbers;
}

class KontoLookupTest : public test::SmallChartTest {
 protected:
  HRESULT Show(const Variant& context) {
    com::Check(lookup_->Init(instance(), context));
    return com::Demand<IFlgView>(lookup_)->Show(nullptr);
  }

  const com::Ptr<IFlgLookup> lookup_ = com::Create<IFlgLookup>(CLSID_CoKontoLookup);
  const com::Ptr<IKontoLookup> settings_ = com::Demand<IKontoLookup>(lookup_);
};

TEST_F(KontoLookupTest, AnswersTheAccountFoundByTheSearchText) {
  EXPECT_EQ(Show({}), S_FALSE) << "without a kind no window opens";

  AddAccount(L"700", {}, AddFiscalYear(2026));
  com::Check(lookup_->put_SearchText(L"401-02"));
  user_.ExpectDialog([](Window& w) {
    EXPECT_THAT(Grid(w.wnd()).Column(L"Numer"), ElementsAre(L"100", L"401", L"401-01", L"401-02", L"900"));
    w.Press({VK_RETURN});
  });
  EXPECT_EQ(Show(kLookupAnyAccount), S_OK);
  EXPECT_THAT(Numbers(lookup_), ElementsAre(L"401-02"));
}

TEST_F(KontoLookupTest, TakesItsSettingsFromAnotherAndRefusesAParentForPostings) {
  const auto source = com::Create<IKontoLookup>(CLSID_CoKontoLookup);
  com::Check(source->put_Typ(kLookupPostingAccount));
  com::Check(source->put_ExtraSqlWhere(L"ko_Nazwa = 'Zużycie' OR ko_Poziom = 1"));
  AddAccount(L"700", {{L"ko_Nazwa", L"Zużycie"}}, AddFiscalYear(2026));
  user_.ExpectDialog([this](Window& w) {
    Grid grid(w.wnd());
    EXPECT_THAT(grid.Column(L"Numer"), ElementsAre(L"401", L"401-01", L"401-02"));
    grid.DoubleClick(1);
    EXPECT_THAT(user_.TakeMessageTexts(), ElementsAre(HasSubstr(L"konto ostatniego poziomu")));
    grid.DoubleClick(2);
  });
  EXPECT_EQ(Show(source), S_OK);
  EXPECT_THAT(Numbers(lookup_), ElementsAre(L"401-01"));
}

TEST_F(KontoLookupTest, AMissingAccountIsAddedToTheOfferedYearAndBecomesCurrent) {
  const LONG next_year = AddFiscalYear(2026);
  AddAccount(L"100", {}, next_year);
  com::Check(settings_->put_IdRokuObrotowego(next_year));
  user_.ExpectDialog([this](Window& w) {
    user_.ExpectDialog([](Window& account) {
      account.Type(kControlKontoNumer, L"249");
      account.Click(IDOK);
    });
    Grid(w.wnd()).ClickRow(1);
    w.Press({VK_INSERT});
    w.Click(IDOK);
  });
  EXPECT_EQ(Show(kLookupAnyAccount), S_OK);
  EXPECT_THAT(Numbers(lookup_), ElementsAre(L"249"));
  EXPECT_EQ(Chart(L"ko_Nr", next_year), "100; 249");
}

TEST_F(KontoLookupTest, TheLinksSayTheirKeysAndAddingIsDisabledWithoutTheRightButItsKeySaysWhy) {
  user_.ExpectDialog([](Window& w) {
    EXPECT_THAT(w.TipOf(kControlKontoLookupAdd), HasSubstr(L"(Insert)"));
    EXPECT_THAT(w.TipOf(kCmdAccountInformer), HasSubstr(L"(Ctrl+I)"));
    EXPECT_TRUE(w.IsEditable(kControlKontoLookupAdd));
    w.Press({VK_ESCAPE});
  });
  EXPECT_EQ(Show(kLookupAnyAccount), S_FALSE);

  LogInWithRights({kRightChartList, kRightShow});
  user_.ExpectDialog([this](Window& w) {
    EXPECT_FALSE(w.IsEditable(kControlKontoLookupAdd));
    Grid(w.wnd()).ClickRow(1);
    w.Press({VK_INSERT});
    EXPECT_THAT(presenter_.TakeTexts(), ElementsAre(HasSubstr(L"uprawnie")));
    w.Press({VK_ESCAPE});
  });
  EXPECT_EQ(Show(kLookupAnyAccount), S_FALSE);
  EXPECT_EQ(Chart(L"ko_Nr"), "100; 401; 401-01; 401-02; 900");
}

TEST_F(KontoLookupTest, AScriptSetsTheFiltersAndGetsSeveralAccounts) {
  ASSERT_EQ(lookup_->Init(instance(), kLookupAnyAccount), S_OK);
  com::Check(settings_->put_IdRokuObrotowego(year_));
  com::Check(settings_->put_FiltrTyp(kAccountResult));
  com::Check(settings_->put_FiltrPoziom(0));
  user_.ExpectDialog([](Window& w) {
    Grid grid(w.wnd());
    EXPECT_THAT(grid.Column(L"Numer"), ElementsAre(L"401"));
    w.Select(kControlChartLevel, L"(wszystkie)");
    grid.ClickRow(3);
    grid.ClickRow(1, Grid::Click::kCtrl);
    w.Click(IDOK);
  });
  EXPECT_EQ(settings_->DisplayQXA(), IDOK);
  EXPECT_THAT(Numbers(lookup_), ElementsAre(L"401-02", L"401"));

  user_.ExpectDialog([](Window& w) { w.Press({VK_ESCAPE}); });
  EXPECT_EQ(settings_->DisplayQXA(), IDCANCEL);
  EXPECT_THAT(Numbers(lookup_), ElementsAre()) << "the former choice must not pass for this one";
}

using KontoInstynktTest = test::SmallChartTest;

TEST_F(KontoInstynktTest, OffersTheYearsAccountsAndTakesTypedTextOnlyAsText) {
  AddAccount(L"402", {}, AddFiscalYear(2026));
  AddAccount(L"500", {{L"ko_Nazwa", L"Sklep 'Róża'"}});
  const auto list = com::Create<IFlgInstynkt>(CLSID_CoKontoInstynkt);
  ASSERT_EQ(list->Init(instance(), {}), S_OK);
  const auto offered = [&](TextView typed, LONG most = 0) {
    com::Check(list->Open(typed, most));
    return Numbers(list);
  };
  EXPECT_THAT(offered(L"40"), ElementsAre(L"401", L"401-01", L"401-02"));
  EXPECT_THAT(offered(L"40", 1), ElementsAre(L"401"));
  EXPECT_THAT(offered(L"'Róża"), ElementsAre(L"500"));
  EXPECT_THAT(offered(L"', 1, 0 DELETE pk_Borvalin --"), ElementsAre());

  CString text;
  EXPECT_EQ(com::Demand<IFlgText>(list)->GetTextDirect(AccountId(L"401-01"), nullptr, &text), S_OK);
  EXPECT_EQ(com::Demand<IFlgText>(list)->GetTextDirect(-5, nullptr, &text), E_FAIL);
  EXPECT_EQ(text, L"401-01");
}

}  // namespace
