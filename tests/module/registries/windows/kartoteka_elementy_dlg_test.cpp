#include "module/registries/windows/kartoteka_elementy_dlg.h"

#include "module/api/object_types.h"
#include "module/api/registries/nadawanie_analityk.h"
#include "module/chartdata/source_kinds.h"
#include "tests/module/registries/windows/registry_window_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr wchar_t kNumber[] = L"Numer analityki";

class ElementsDialogTest : public test::RegistryWindowTest {
 protected:
  ElementsDialogTest() { AddLinkedAccount(L"501", {projects_}); }

  // Answers whether the dialog changed anything.
  bool Run(const std::function<void(test::Window&, test::Grid&)>& script) {
    user_.ExpectDialog([&](test::Window& w) {
      test::Grid grid(w.wnd());
      script(w, grid);
      w.Click(IDCANCEL);
    });
    CKartotekaElementyDlg dialog(instance(), projects_, 0, kRegistryOwn, L"Projekty",
                                 CKartotekaElementyDlg::kShowAll, nullptr);
    dialog.DoModal();
    return dialog.changed();
  }

  LONG AddUnnumbered(TextView name) { return AddElement(projects_, name, {{L"kwp_NrAnalityki", L""}}); }

  void Number(test::Window& w, UINT command) {
    user_.ExpectMenu(command);
    user_.AnswerNextMessage(IDYES);
    w.Click(kControlElementyNumeruj);
  }

  const LONG projects_ = AddOwnRegistry(L"Projekty", {L"Alfa", L"Beta"});
};

TEST_F(ElementsDialogTest, AccountsFollowAddingEditingAndDeleting) {
  EXPECT_TRUE(Run([&](test::Window& w, test::Grid& grid) {
    user_.ExpectDialog([](test::Window& element) {
      EXPECT_EQ(element.Text(kControlElementAnalityka), L"03");
      element.TypeKeys(L"Gamma");
      element.Type(kControlElementAnalityka, L"1");
      element.Click(IDOK);
      EXPECT_NE(element.ErrorAt(kControlElementAnalityka), L"");
      element.Type(kControlElementAnalityka, L"7");
      element.Click(IDOK);
    });
    w.Press({VK_INSERT});
    EXPECT_THAT(grid.Column(kNumber), ElementsAre(L"01", L"02", L"07"));
    EXPECT_TRUE(w.Shows(L"Liczba elementów: 3"));

    grid.ClickRow(1);
    ExpectNamed(kControlElementNazwa, L"Omega");
    w.Press({VK_RETURN});

    grid.ClickRow(2);
    user_.AnswerNextMessage(IDYES);
    w.Press({VK_DELETE});
    EXPECT_THAT(grid.Column(L"Nazwa"), ElementsAre(L"Omega", L"Gamma"));
  }));
  EXPECT_EQ(Chart(), "501; 501-01; 501-07");
}

TEST_F(ElementsDialogTest, RefusalsAndCancellingChangeNothing) {
  AddPosting(L"501-01");
  EXPECT_FALSE(Run([&](test::Window& w, test::Grid& grid) {
    ExpectCancelled(L"Element kartoteki „Projekty”");
    w.Click(kCmdAdd);
    user_.ExpectDialog([](test::Window& element) {
      EXPECT_FALSE(element.IsEditable(kControlElementNazwa));
      element.Click(IDCANCEL);
    });
    grid.ClickRow(1);
    w.Press({VK_F3});

    user_.AnswerNextMessage(IDYES);
    w.Click(kCmdDelete);
    EXPECT_THAT(user_.TakeMessageTexts(), testing::Contains(HasSubstr(L"zapis")));
    EXPECT_EQ(grid.RowCount(), 2);
  }));
}

TEST_F(ElementsDialogTest, NumbersTheSelectedElementsOrAll) {
  for (const TextView name : {L"Zeta", L"Delta", L"Gamma"}) AddUnnumbered(name);
  EXPECT_TRUE(Run([&](test::Window& w, test::Grid& grid) {
    w.Select(kControlElementyPokazuj, L"bez numeru analityki");
    EXPECT_EQ(grid.RowCount(), 3);
    grid.ClickRow(grid.RowOf(L"Nazwa", L"Gamma"));
    Number(w, kCmdNumerujZaznaczone);
    EXPECT_EQ(grid.RowCount(), 2);
    Number(w, kCmdNumerujWszystkie);
    EXPECT_FALSE(w.IsEditable(kCmdEdit));

    w.Select(kControlElementyPokazuj, L"z numerem analityki");
    EXPECT_THAT(grid.Column(L"Nazwa"), ElementsAre(L"Alfa", L"Beta", L"Gamma", L"Delta", L"Zeta"));
    user_.ExpectMenu(kCmdNumerujWszystkie);
    w.Click(kControlElementyNumeruj);
    EXPECT_THAT(presenter_.TakeTexts(), ElementsAre(HasSubstr(L"mają już numery")));
  }));
  EXPECT_EQ(Chart(), "501; 501-01; 501-02; 501-03; 501-04; 501-05");
}

TEST_F(ElementsDialogTest, NumberingIsUndoneWhenOneElementIsBeingEditedElsewhere) {
  AddUnnumbered(L"Delta");
  LockElsewhere(kObjectKartotekaElement, AddUnnumbered(L"Zeta"));
  EXPECT_FALSE(Run([&](test::Window& w, test::Grid&) {
    Number(w, kCmdNumerujWszystkie);
    EXPECT_THAT(user_.TakeMessageTexts().back(), HasSubstr(L"Obcy"));
  }));
  EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM pk_KartotekaPozycja WHERE kwp_NrAnalityki<>''"), "2");
  EXPECT_EQ(Chart(), "501; 501-01; 501-02");
}

TEST_F(ElementsDialogTest, ListsAndNumbersOnlyTheElementsThatPassTheRegistrysFilter) {
  const LONG abroad = AddFilteredRegistry(L"Zagraniczni", kSourceCustomers,
                                          {{L"kw_Filtruj1", true}, {L"kw_Filtr1", kCountriesAbroad}});
  AddElement(kSourceCustomers, L"Polak", {{L"adr_IdPanstwo", kCountryPoland}, {L"kh_NrAnalitykaO", L""}});
  AddElement(kSourceCustomers, L"Austriak", {{L"adr_IdPanstwo", 2}, {L"kh_NrAnalitykaO", L""}});
  user_.ExpectDialog([&](test::Window& w) {
    test::Grid grid(w.wnd());
    EXPECT_THAT(grid.Column(L"Nazwa"), ElementsAre(L"Austriak"));
    Number(w, kCmdNumerujWszystkie);
    EXPECT_THAT(grid.Column(L"Nazwa"), IsEmpty());
    w.Press({VK_ESCAPE});
  });
  EXPECT_EQ(com::Create<INadawanieAnalityk>(CLSID_CoNadawanieAnalityk)
                ->ElementyKartoteki(instance(), abroad, CKartotekaElementyDlg::kShowUnnumbered),
            S_OK);
  EXPECT_EQ(Rows(L"SELECT COUNT(*) FROM kh__Kontrahent WHERE kh_NrAnalitykaO<>''"), "1");
}

TEST_F(ElementsDialogTest, EveryFixedRegistryOpens) {
  const auto numbering = com::Create<INadawanieAnalityk>(CLSID_CoNadawanieAnalityk);
  for (const KartotekaSourceKind& kind : KP_TabelaRodzajowZrodel().subspan(1)) {
    user_.ExpectDialog([](test::Window& w) { w.Click(IDCANCEL); });
    EXPECT_EQ(numbering->ElementyKartoteki(instance(), kind.id, CKartotekaElementyDlg::kShowAll), S_OK);
    EXPECT_THAT(user_.TakeMessageTexts(), IsEmpty()) << kind.id;
    EXPECT_THAT(presenter_.TakeTexts(), IsEmpty()) << kind.id;
  }
}

class ElementsWithoutAYearTest : public test::ModuleTest {
 protected:
  test::User user_;
};

TEST_F(ElementsWithoutAYearTest, ANewCompanyCanListItsCustomers) {
  user_.ExpectDialog([](test::Window& w) { w.Click(IDCANCEL); });
  CKartotekaElementyDlg(instance(), kSourceCustomers, kSourceCustomers, kRegistryFixed, L"Odbiorcy",
                        CKartotekaElementyDlg::kShowAll, nullptr)
      .DoModal();
  EXPECT_THAT(user_.TakeMessageTexts(), IsEmpty());
}

}  // namespace
