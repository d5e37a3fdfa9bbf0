#include "module/moduleui/dialogs/form_file.h"
#include "module/moduleui/dialogs/property_dlg.h"
#include "module/moduleui/dialogs/tabs/custom_grid_page.h"
#include "platform/base/files.h"
#include "platform/com/member_table.h"
#include "platform/tessaran/errors.h"
#include "tests/module/moduleui/dialogs/test_sheet.h"
#include "tests/support/ui/grid.h"

namespace test::dialogs {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr CLSID kControlClsid = "{8E5F2B7A-1C3D-4E6F-9A0B-2C4D6E8F0A13}";
constexpr TextView kDrawers = L"SELECT d_Name, d_Cash FROM t_Drawer WHERE {filtr} ORDER BY d_Id";

struct Calls {
  std::vector<std::string> names;
  com::Ptr<IDispatch> init_object;
  Variant on_activation;
};

// Serves as a tab's control and as a form controller. It lacks NaAnuluj.
class Control : public com::Dispatched<com::Implements<IFlgControl>> {
 public:
  explicit Control(Calls& calls) : calls_(calls) {}

  HRESULT CreateControlWindow(HWND, HWND* window) override {
    window_.CreatePanel(ui::Column({ui::Label(L"Własna kontrolka")}));
    return com::Store(window, &window_);
  }

  const com::MemberTable& Members() const override {
    static const com::MemberTable table{
        com::Method(L"Inicjuj",
                    [](Control& self, IDispatch* object) {
                      self.Note("Inicjuj");
                      self.calls_.init_object = object;
                    }),
        com::Method(L"PoUtworzeniu", [](Control& self) { self.Note("PoUtworzeniu"); }),
        com::Method(L"NaAktywacje",
                    [](Control& self) {
                      self.Note("NaAktywacje");
                      return self.calls_.on_activation;
                    }),
        com::Method(L"NaDeaktywacje", [](Control& self) { self.Note("NaDeaktywacje"); }),
        com::Method(L"NaOK", [](Control& self) { self.Note("NaOK"); }),
    };
    return table;
  }

 private:
  void Note(const char* name) { calls_.names.emplace_back(name); }

  Calls& calls_;
  CWnd window_;
};

class ScriptTabsTest : public SheetTest {
 protected:
  ScriptTabsTest() { till_->script_object = com::Make<Control>(calls_); }

  _Tv2Zakladki& tabs() { return *till_->tabs(); }
  int RunSheet(std::function<void(Window&)> script) {
    TillSheet sheet(*till_);
    return Run(sheet, std::move(script));
  }
  void ShowGridTab(TextView sql) {
    com::Check(tabs().AddGridTab(L"szuflady", sql, {}, L"Szuflady", 0));
    com::Check(tabs().SetActiveTab(0));
  }
  void WriteFormFile(std::string_view xml) {
    base::ReplaceFile(CFlgObjectPropertyConfig::FormFilePath(Till::kProgId), xml);
  }

  Calls calls_;
  com::ClassRegistration control_{kControlClsid, L"Test.Control.1",
                                  [this] { return com::Make<Control>(calls_); }};
};

TEST_F(ScriptTabsTest, AddsSelectsAndRemovesTabs) {
  till_->script.react = [&](const std::string& event, LONG*) {
    return event == "loaded" ? tabs().AddControlTab(nullptr, kControlClsid, L"", -1) : S_OK;
  };
  RunSheet([&](Window& w) {
    const CString longest(50, L'x');
    EXPECT_EQ(tabs().AddControlTab(nullptr, kControlClsid, L"", 1), S_OK);
    EXPECT_EQ(tabs().AddGridTab(L"", kDrawers, {}, longest + L"x", -1), kErrTabCaptionTooLong);
    EXPECT_EQ(tabs().AddGridTab(L"", kDrawers, {}, longest, 99), S_OK);
    EXPECT_EQ(tabs().RemoveTab(99), S_OK);
    EXPECT_THAT(w.Items(kSheetTabStrip),
                ElementsAre(L"Podstawowe", L"Zakładka #1", L"Inne", L"Zakładka #0", longest));

    EXPECT_EQ(tabs().SetActiveTab(-1), E_INVALIDARG);
    EXPECT_EQ(tabs().SetActiveTab(5), E_INVALIDARG);
    EXPECT_EQ(tabs().SetActiveTab(2), S_OK);
    EXPECT_EQ(tabs().RemoveTab(1), S_OK);
    LONG active = 0;
    LONG count = 0;
    EXPECT_EQ(tabs().GetActiveTab(&active), S_OK);
    EXPECT_EQ(tabs().GetTabCount(&count), S_OK);
    EXPECT_EQ(std::pair(active, count), std::pair(1, 4));
    EXPECT_EQ(tabs().GetTabCount(nullptr), E_POINTER);

    _Tv2Zakladki* const own = till_->tabs();
    TillSheet second(*till_, &w.wnd());
    Run(second, [](Window&) {});
    EXPECT_EQ(till_->tabs(), own);
  });
  EXPECT_EQ(till_->tabs(), nullptr);
}

TEST_F(ScriptTabsTest, OneTypeOfObjectKeepsItsFixedTabsInFront) {
  till_ = com::Make<Till>(714);
  com::Check(till_->Fetch(factory(), 1));
  RunSheet([&](Window& w) {
    EXPECT_EQ(tabs().AddControlTab(nullptr, kControlClsid, L"Moja", 0), S_OK);
    EXPECT_THAT(w.Items(kSheetTabStrip), ElementsAre(L"Podstawowe", L"Inne", L"Moja"));
  });
}

TEST_F(ScriptTabsTest, AControlHearsOfItsTabsLifeAndMayRefuseToBeShown) {
  RunSheet([&](Window& w) {
    com::Check(tabs().AddControlTab(till_->script_object, kControlClsid, L"Moja", -1));
    EXPECT_THAT(calls_.names, IsEmpty());
    calls_.on_activation = false;
    w.SelectTab(L"Moja");
    EXPECT_EQ(w.Text(kSymbol), L"K1");
    calls_.on_activation = 0;
    w.SelectTab(L"Moja");
    EXPECT_TRUE(w.Shows(L"Własna kontrolka"));
    w.SelectTab(L"Inne");
    w.Click(IDOK);
  });
  EXPECT_THAT(calls_.names,
              ElementsAre("Inicjuj", "PoUtworzeniu", "NaAktywacje", "NaAktywacje", "NaDeaktywacje", "NaOK"));
  EXPECT_EQ(calls_.init_object, till_->script_object);
}

TEST_F(ScriptTabsTest, ARemovedControlDoesNotHearOfOk) {
  RunSheet([&](Window& w) {
    com::Check(tabs().AddControlTab(nullptr, kControlClsid, L"Moja", 0));
    w.SelectTab(L"Moja");
    com::Check(tabs().RemoveTab(0));
    w.Click(IDOK);
  });
  EXPECT_THAT(calls_.names, ElementsAre("Inicjuj", "PoUtworzeniu", "NaAktywacje"));
}

TEST_F(ScriptTabsTest, ATabWhoseControlCannotBeMadeCannotBeSelected) {
  RunSheet([&](Window& w) {
    com::Check(tabs().AddControlTab(nullptr, CLSID_NULL, L"Pusta", -1));
    com::Check(tabs().AddControlTab(nullptr, Till::kClsid, L"Bez okna", -1));
    w.SelectTab(L"Pusta");
    w.SelectTab(L"Bez okna");
    EXPECT_EQ(w.Text(kSymbol), L"K1");
    EXPECT_EQ(user_.TakeMessages().size(), 1);
  });
}

TEST_F(ScriptTabsTest, ASheetWithoutAnObjectHearsOfTheActivationInPlaceOfTheControl) {
  struct Sheet : CFlgPropertyDlg {
    Sheet() : CFlgPropertyDlg(kSheet) {}
    ui::DialogTemplate Template() const override { return SheetTemplate(L"Informator", {}); }
    void OnControlPageActivated() override { ++activations; }
    int activations = 0;
  } sheet;
  Run(sheet, [&](Window& w) {
    com::Check(sheet.tabs()->AddGridTab(L"", kDrawers, {}, L"Szuflady", -1));
    com::Check(sheet.tabs()->AddControlTab(nullptr, kControlClsid, L"Moja", -1));
    EXPECT_EQ(Grid(sheet).RowCount(), 2);
    w.SelectTab(L"Moja");
  });
  EXPECT_EQ(sheet.activations, 1);
  EXPECT_THAT(calls_.names, ElementsAre("Inicjuj", "PoUtworzeniu"));
}

TEST_F(ScriptTabsTest, AGridTabKeepsTheUsersFilter) {
  RunSheet([&](Window& w) {
    ShowGridTab(kDrawers);
    EXPECT_THAT(Grid(w.wnd()).Column(L"d_Name"), ElementsAre(L"górna", L"dolna"));
    EXPECT_FALSE(w.Has(kCustomGridFilter));
    auto& grid = dynamic_cast<CListCnt&>(w.Control(kCustomGridSlot));
    EXPECT_TRUE(grid.HasSummaryGrid());
    grid.SetActiveFilterName(L"Dużo");
    grid.SetActiveFilterSql(L"d_Cash > 100");
  });
  const auto expect_drawers = [&](std::vector<CString> names) {
    RunSheet([&](Window& w) {
      ShowGridTab(kDrawers);
      EXPECT_EQ(Grid(w.wnd()).Column(L"d_Name"), names);
    });
  };
  expect_drawers({L"dolna"});
  Sql(L"UPDATE drv_ViewConfig SET vwcg_FiltersData = 0xFFFFFF7F01 WHERE vwcg_Section = 'Zakladka.Szuflady'");
  expect_drawers({L"górna", L"dolna"});
}

TEST_F(ScriptTabsTest, AGridTabOffersItsNamedFiltersAlsoWhenReadOnly) {
  Sql(L"INSERT INTO gr_Filtr (grf_Lista, grf_Nazwa, grf_Sql) VALUES ('szuflady', 'Mało', 'd_Cash < 100'), "
      L"('szuflady', 'Zepsuty', 'd_Brak = 1'), ('inna', 'Cudzy', '1 = 0')");
  com::Check(till_->UnlockItem());
  RunSheet([&](Window& w) {
    ShowGridTab(kDrawers);
    EXPECT_THAT(w.Items(kCustomGridFilter), ElementsAre(L"(brak)", L"Mało", L"Zepsuty"));
    w.Select(kCustomGridFilter, L"Mało");
    w.Select(kCustomGridFilter, L"Zepsuty");
    EXPECT_THAT(user_.TakeMessageTexts(), ElementsAre(HasSubstr(L"d_Brak")));
    EXPECT_EQ(w.Text(kCustomGridFilter), L"Mało");
    EXPECT_THAT(Grid(w.wnd()).Column(L"d_Name"), ElementsAre(L"górna"));
    w.Select(kCustomGridFilter, L"(brak)");
    EXPECT_EQ(Grid(w.wnd()).RowCount(), 2);
  });
}

TEST_F(ScriptTabsTest, ABrokenQueryShowsItsErrorInTheTab) {
  const int result = RunSheet([&](Window& w) {
    ShowGridTab(L"SELECT * FROM t_Brak");
    EXPECT_THAT(w.Text(kCustomGridProblem), HasSubstr(L"t_Brak"));
    EXPECT_FALSE(w.Has(kCustomGridSlot));
    w.Click(IDOK);
  });
  EXPECT_EQ(result, IDOK);
}

TEST_F(ScriptTabsTest, TheFormFileStartsItsControllersAndReportsThoseThatFail) {
  WriteFormFile(R"(<Form><Controlers ProgId="Test.Control"/><Controlers ProgId="Test.Brak"/>
                   <Controlers ProgId="{8E5F2B7A-1C3D-4E6F-9A0B-2C4D6E8F0A13}"/></Form>)");
  RunSheet([](Window&) {});
  EXPECT_THAT(calls_.names, ElementsAre("Inicjuj", "Inicjuj"));
  EXPECT_EQ(calls_.init_object, till_->script_object);
  EXPECT_THAT(user_.TakeMessageTexts(), ElementsAre(HasSubstr(L"Test.Brak")));
}

TEST_F(ScriptTabsTest, ABrokenFormFileIsReportedAndLeavesTheSheetUsable) {
  WriteFormFile(R"(<Form><Controlers ProgId="Test.Control"/><Controlers)");
  RunSheet([](Window& w) {
    w.Type(kSymbol, L"K2");
    w.Click(IDOK);
  });
  const auto messages = user_.TakeMessages();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_THAT(messages[0].details, HasSubstr(L"Test.Till.1.xml"));
  EXPECT_THAT(calls_.names, IsEmpty());
  EXPECT_EQ(Stored(), "K2|Opole");
}

}  // namespace
}  // namespace test::dialogs
