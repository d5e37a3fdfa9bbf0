// The company's own tabs and fields of an account, as a new user works them in the demo company.

#include "module/api/scripting/component.h"
#include "module/api/scripting/dispinterfaces.h"
#include "module/moduleui/dialogs/property_dlg_templ.h"
#include "module/resources/fo_dialogs.h"
#include "module/resources/konto_dialog.h"
#include "platform/base/encoding.h"
#include "platform/com/activation/classes.h"
#include "platform/com/member_table.h"
#include "tests/app/window/workplace.h"
#include "tests/support/module/budget_example.h"
#include "tests/support/ui/grid.h"

namespace app {
namespace {

using test::Window;

constexpr CLSID kBudgetKeeper = "{6F0A4C2B-1E57-4D8A-9B3C-2A7D5E8F1B40}";

using enum test::BudgetField;
// The fields that the test adds to the example's tab "Budżet": a number of the budget's format and
// the contractor who supplies.
enum AddedField : UINT { kNumer = kKonto + 1, kDostawca };
constexpr UINT kPozycje = 0;
constexpr UINT kRazem = 1;

// What a company's own script does with each account's budget: a priority above 5 is refused, and a
// position added without an amount gets 100.
class BudgetEvents final : public com::Dispatched<com::Implements<IUnknown>> {
 public:
  const com::MemberTable& Members() const override {
    static const com::MemberTable table{
        com::Method(L"PrzedZmianaWartosci",
                    [](BudgetEvents&, TextView field, const Variant& value) {
                      return field != L"Priorytet" || value.LongOr(0) <= 5;
                    }),
        com::Method(
            L"PrzedDodaniemPozycji",
            [](BudgetEvents&, TextView, IDispatch* position) {
              if (!com::Call(position, L"Wartosc", {L"Kwota"}).IsNullOrEmpty()) return true;
              DISPID id = 0;
              com::Check(position->GetIDsOfNames(L"Wartosc", &id));
              std::vector<Variant> args{Variant(L"Kwota"), Variant(base::Money::FromScaled(100'0000))};
              Variant result;
              com::Check(position->Invoke(id, DISPATCH_PROPERTYPUT, args, &result));
              return true;
            }),
    };
    return table;
  }
};

// The component, a class of the company's own, that gives the budget of each account its events once the
// account's dialog is built.
class BudgetKeeper final : public com::Dispatched<com::Implements<IUserComponent, QXA::ObiektZdarzenia>> {
 public:
  HRESULT Start(IDispatch* context, LONG* answer) override {
    account_ = context;
    return com::Store(answer, kScriptGoOn);
  }
  HRESULT GetCodeObject(com::Ptr<IDispatch>*) override { return E_NOTIMPL; }
  HRESULT End() override {
    account_ = nullptr;
    return S_OK;
  }

  const com::MemberTable& Members() const override {
    static const com::MemberTable table{
        com::Method(L"PoZaladowaniuInterfejsu", [](BudgetKeeper& self, Variant&) {
          const Variant budget = com::Call(self.account_, L"ObiektWlasny", {L"BUDZET"});
          com::PutProperty(budget.Query<IDispatch>(), L"Zdarzenia", Variant(com::Make<BudgetEvents>().get()));
        })};
    return table;
  }

 private:
  com::Ptr<IDispatch> account_;
};

class OwnTabsTest : public test::WorkplaceTest {
 protected:
  explicit OwnTabsTest(ui::Size screen = test::kLaptopScreen, int pixel_ratio = 1)
      : WorkplaceTest(screen, pixel_ratio) {
    Start(kDemoCompany);
    // The administrator numbers the budgets, makes the keeper required and adds the company's component.
    Sql(L"INSERT INTO sl_FormatNumeracji (fn_Id, fn_Nazwa, fn_Wzorzec) VALUES (1, 'Budżety', 'B/%n') "
        L"UPDATE fo_ObiektDefinicja SET fod_IdFormatuNumeracji = 1 WHERE fod_Id = 1 "
        L"ALTER TABLE fo_BudzetKonta ADD bk_Numer varchar(30) NULL "
        L"INSERT INTO fo_Pole (fop_Id, fop_IdZakladki, fop_Kolejnosc, fop_Typ, fop_Nazwa, fop_NazwaOkno, "
        L"fop_Kolumna) VALUES (20, 1, 10, 9, 'Numer', 'Numer', 'bk_Numer'), "
        L"(21, 1, 11, 10, 'Dostawca', 'Dostawca', 'bk_Dostawca') "
        L"ALTER TABLE fo_BudzetKonta ADD bk_Dostawca int NULL "
        L"UPDATE fo_Pole SET fop_Wymagane = 1 WHERE fop_Nazwa = 'Opiekun' "
        L"INSERT INTO tv2_Komponent (tv2ks_Id, tv2ks_Nazwa, tv2ks_Obiekt, tv2ks_Guid) "
        L"VALUES (901, 'Budżety', 25, '" +
        kBudgetKeeper.ToText() +
        L"') "
        L"INSERT INTO tv2_Operacja (tv2os_Id, tv2os_IdKomponentu, tv2os_NazwaFunkcji) "
        L"VALUES (901, 901, 'PoZaladowaniuInterfejsu')");
    window().Press({VK_F5});
  }
  void TearDown() override { EXPECT_THAT(user_.TakeMessageTexts(), testing::IsEmpty()); }

  // Opens the account's dialog from the chart, as the user does: its row, then Enter.
  void Open(TextView number, std::function<void(Window&)> work) {
    test::Grid chart(window().wnd());
    chart.ClickRow(chart.RowOf(L"Numer", number));
    user_.ExpectDialog(std::move(work));
    window().Press({VK_RETURN});
  }

  static Window Field(Window& sheet, UINT place) {
    return Window(sheet.Control(kControlFoFirstField + place));
  }

  void AddPosition(Window& sheet, TextView description, TextView amount) {
    user_.ExpectDialog([=](Window& form) {
      Window(form.Control(kControlFoFirstField)).Type(kControlFoValue, description);
      if (!amount.empty()) Window(form.Control(kControlFoFirstField + 1)).Type(kControlFoValue, amount);
      form.Press({VK_RETURN});
    });
    Field(sheet, kPozycje).Click(kControlFoAddPosition);
  }

  std::string Budget(TextView columns) {
    return Rows(L"SELECT " + CString(columns) +
                L" FROM fo_BudzetKonta JOIN pk_Borvalin ON ko_Id = fo_ObiektGlownyId WHERE ko_Nr = '405'");
  }

  const com::ClassRegistration keeper_{kBudgetKeeper, L"", [] { return com::Make<BudgetKeeper>(); }};
};

// The demo company's own fields, as a new user meets them: the values that the demo gave an account, and one
// typed on the page.
TEST_F(OwnTabsTest, TheDemosOwnFieldsAreShownAndTypedOnThePageOfTheirOwn) {
  Open(L"401", [&](Window& w) {
    w.SelectTab(L"Własne");
    const test::Grid own(w.Control(kControlKontoPolaWlasne));
    EXPECT_EQ(own.Column(L"Nazwa"), (std::vector<CString>{L"Miejsce powstania kosztów",
                                                          L"Data otwarcia konta", L"Saldo potwierdzone"}));
    EXPECT_EQ(own.Cell(1, L"Wartość"), L"MPK-Produkcja");
    EXPECT_THAT(own.Cell(2, L"Wartość"), testing::EndsWith(L"-01-02"));
    EXPECT_EQ(own.Cell(3, L"Wartość"), L"Prawda");
    w.Screenshot(test::BuildDirectory() / "account-own-fields.png");
    w.Click(IDCANCEL);
  });
  Open(L"403", [&](Window& w) {
    w.SelectTab(L"Własne");
    test::Grid own(w.Control(kControlKontoPolaWlasne));
    own.ClickRow(1);
    user_.ExpectTypedIn(L"MPK-Zarząd", L"Miejsce powstania kosztów");
    w.Press({VK_RETURN});
    EXPECT_EQ(own.Cell(1, L"Wartość"), L"MPK-Zarząd");
    w.Click(IDOK);
  });
  EXPECT_EQ(
      Rows(L"SELECT pwd_Tekst01 FROM pw_Dane JOIN pk_Borvalin ON ko_Id = pwd_IdObiektu WHERE ko_Nr = '403' "
           L"AND ko_IdRokuObrotowego = (SELECT MAX(robr_Id) FROM pd_RokObrotowy)"),
      "MPK-Zarząd");
}

// The administrator lets the expenses be typed in place; the user types them as a list, by keyboard alone.
TEST_F(OwnTabsTest, PlannedExpensesAreTypedInPlaceByKeyboard) {
  Sql(L"UPDATE fo_Pole SET fop_Typ = 17 WHERE fop_Nazwa = 'Pozycje'");
  Open(L"403", [&](Window& w) {
    w.SelectTab(L"Budżet");
    Field(w, kOpiekun).Type(kControlFoValue, L"Anna Lis");
    w.SelectTab(L"Wydatki");
    Window positions = Field(w, kPozycje);
    positions.Focus(kControlFoValue);
    for (const TextView row : {L"Targi\t1500\n", L"Ulotki\t250,50\n"}) {
      w.Press({VK_INSERT});
      for (const wchar_t key : row) key == L'\t' ? w.Press({VK_TAB}) : w.TypeKeys(CString(1, key));
    }
    w.Press({VK_INSERT});
    w.Press({VK_RETURN});
    const test::Grid grid(positions.wnd());
    EXPECT_EQ(grid.Column(L"Opis"), (std::vector<CString>{L"Targi", L"Ulotki", L""}));
    EXPECT_EQ(grid.Column(L"Kwota"), (std::vector<CString>{L"1 500,00", L"250,50", L""}));
    EXPECT_EQ(Field(w, kRazem).Text(kControlFoValue), L"1 750,50");
    w.Screenshot(test::BuildDirectory() / "account-positions-by-keyboard.png");
    w.Click(IDOK);
  });
  EXPECT_EQ(
      Rows(L"SELECT bp_Opis, bp_Kwota FROM fo_BudzetPozycja JOIN pk_Borvalin ON ko_Id = fo_ObiektGlownyId "
           L"WHERE ko_Nr = '403' ORDER BY bp_Kwota"),
      "Ulotki|250.5000; Targi|1500.0000");
}

TEST_F(OwnTabsTest, AnAccountsOwnTabsAreFilledSavedAndFoundAgain) {
  Open(L"405", [&](Window& w) {
    w.SelectTab(L"Budżet");
    EXPECT_EQ(Field(w, kNumer).Text(kControlFoValue), L"B/1") << "the number comes from the format";
    Field(w, kOpiekun).Type(kControlFoValue, L"Maria Dąb");
    Field(w, kPriorytet).Type(kControlFoValue, L"4");
    Field(w, kPriorytet).Type(kControlFoValue, L"9");
    EXPECT_EQ(Field(w, kPriorytet).Text(kControlFoValue), L"4") << "the company's script refused 9";
    Field(w, kBudzet).Type(kControlFoValue, L"24 000,00");
    EXPECT_EQ(Field(w, kMiesieczny).Text(kControlFoValue), L"2 000,00");
    Field(w, kData).Type(kControlFoValue, L"30.09.2025");
    Field(w, kWaluta).Select(kControlFoValue, L"EUR");
    user_.ExpectDialog([](Window& ask) {
      ask.TypeKeys(L"Promocyjny");
      ask.Press({VK_RETURN});
    });
    Field(w, kRodzaj).Click(kControlFoDictionaryAdd);
    EXPECT_EQ(Field(w, kRodzaj).Text(kControlFoValue), L"Promocyjny");
    Field(w, kKonto).Type(kControlFoValue, L"100");
    user_.ExpectTypedIn(L"okuc", L"Kontrahenci");
    Field(w, kDostawca).Focus(kControlFoValue);
    w.Press({VK_F2});
    EXPECT_EQ(Field(w, kDostawca).Text(kControlFoValue), L"OKUCIA");

    w.SelectTab(L"Wydatki");
    AddPosition(w, L"Targi", L"1 500,00");
    AddPosition(w, L"Ulotki", L"");
    AddPosition(w, L"Gadżety", L"400,00");
    test::Grid positions(Field(w, kPozycje).wnd());
    EXPECT_EQ(positions.Column(L"Kwota"), (std::vector<CString>{L"1 500,00", L"100,00", L"400,00"}));
    EXPECT_TRUE(positions.IsColumnInView(L"Kwota"));
    EXPECT_EQ(Field(w, kRazem).Text(kControlFoValue), L"2 000,00");

    w.SelectTab(L"Budżet");
    Field(w, kOpiekun).Type(kControlFoValue, L"");
    w.SelectTab(L"Wydatki");
    w.Click(IDOK);
    ASSERT_TRUE(w.IsOpen());
    EXPECT_EQ(w.Items(kSheetTabStrip).at(w.wnd().Get<CTabCtrl>(kSheetTabStrip).GetSelectedTab()), L"Budżet")
        << "the tab of the empty field";
    EXPECT_EQ(Field(w, kOpiekun).ErrorAt(kControlFoValue), L"Pole jest wymagane");
    EXPECT_TRUE(Field(w, kOpiekun).HasFocus(kControlFoValue));
    w.TypeKeys(L"Maria Dąb");

    w.SelectTab(L"Własne");
    test::Grid own(w.Control(kControlKontoPolaWlasne));
    own.ClickRow(1);
    user_.ExpectDialog([](Window& editor) {
      EXPECT_EQ(editor.Caption(), L"Miejsce powstania kosztów");
      editor.TypeKeys(L"MPK-Handel");
      editor.Press({VK_RETURN});
    });
    w.Press({VK_RETURN});
    EXPECT_EQ(own.Cell(1, L"Wartość"), L"MPK-Handel");
    w.Click(IDOK);
  });
  EXPECT_EQ(Budget(L"bk_Numer, bk_Opiekun, bk_Priorytet, bk_Budzet, bk_SumaPozycji"),
            "B/1|Maria Dąb|4|24000.0000|2000.0000");
  EXPECT_EQ(Budget(L"bk_Dostawca"), Rows(L"SELECT adr_IdObiektu FROM adr__Ewid WHERE adr_TypAdresu = 1 AND "
                                         L"adr_Symbol = 'OKUCIA'"));

  Open(L"405", [&](Window& w) {
    w.SelectTab(L"Budżet");
    EXPECT_EQ(Field(w, kNumer).Text(kControlFoValue), L"B/1");
    EXPECT_EQ(Field(w, kOpiekun).Text(kControlFoValue), L"Maria Dąb");
    EXPECT_EQ(Field(w, kData).Text(kControlFoValue), L"30.09.2025");
    EXPECT_EQ(Field(w, kWaluta).Text(kControlFoValue), L"EUR");
    EXPECT_EQ(Field(w, kRodzaj).Text(kControlFoValue), L"Promocyjny");
    EXPECT_EQ(Field(w, kKonto).Text(kControlFoValue), L"100");
    EXPECT_EQ(Field(w, kDostawca).Text(kControlFoValue), L"OKUCIA");
    w.SelectTab(L"Wydatki");
    EXPECT_EQ(test::Grid(Field(w, kPozycje).wnd()).Column(L"Opis"),
              (std::vector<CString>{L"Targi", L"Ulotki", L"Gadżety"}));
    w.SelectTab(L"Własne");
    EXPECT_EQ(test::Grid(w.Control(kControlKontoPolaWlasne)).Cell(1, L"Wartość"), L"MPK-Handel");
    w.Click(IDCANCEL);
  });
}

class OwnTabsAtTwiceTheSizeTest : public OwnTabsTest {
 protected:
  OwnTabsAtTwiceTheSizeTest() : OwnTabsTest(test::kLaptopScreenAtTwiceTheSize, test::kTwiceTheSize) {}
};

// The fields of a tab are laid out in units of the font, so that their labels and values keep their room
// with everything drawn at twice the size.
TEST_F(OwnTabsAtTwiceTheSizeTest, NoLabelOfAnOwnTabIsCut) {
  Open(L"405", [&](Window& w) {
    for (const TextView tab : {L"Budżet", L"Wydatki"}) {
      w.SelectTab(tab);
      EXPECT_THAT(w.CutTexts(), testing::IsEmpty()) << base::ToUtf8(tab);
    }
    EXPECT_TRUE(w.IsWithinScreen());
    w.Click(IDCANCEL);
  });
}

}  // namespace
}  // namespace app
