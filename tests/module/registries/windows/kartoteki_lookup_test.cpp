#include "module/registries/windows/kartoteki_lookup.h"

#include "module/api/object_types.h"
#include "module/api/rights.h"
#include "tests/module/registries/windows/registry_window_test.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class RegistryLookupTest : public test::RegistryWindowTest {
 protected:
  // Answers the chosen id and name; nothing after a cancel.
  std::string Run(const std::function<void(test::Window&, test::Grid&)>& script,
                  const Variant& context = {}) {
    user_.ExpectDialog([&](test::Window& w) {
      test::Grid grid(w.wnd());
      script(w, grid);
    });
    const auto lookup = com::Create<IFlgLookup>(L"Borvalin.KartotekiWlasneLookup.1");
    com::Check(lookup->Init(instance(), context));
    if (!com::Check(com::Demand<IFlgView>(lookup)->Show(nullptr))) return "";
    _RecordsetPtr chosen;
    com::Check(lookup->GetList(&chosen));
    return test::RowsText(chosen);
  }
};

TEST_F(RegistryLookupTest, FiltersByKindNeverOffersABlockedOneAndRemembersTheKind) {
  const LONG projects = AddOwnRegistry(L"Projekty", {});
  Block(AddOwnRegistry(L"Archiwum", {}));
  Block(kSourceVehicles);
  AddFilteredRegistry(L"Krajowi", kSourceCustomers, {});
  EXPECT_EQ(Run([](test::Window& w, test::Grid& grid) {
              EXPECT_EQ(grid.RowCount(), 18);
              w.Select(kControlKartotekiTyp, L"stałe");
              EXPECT_EQ(grid.RowCount(), 16);
              EXPECT_THAT(grid.Column(L"Nazwa"), Not(Contains(L"Pojazdy")));
              w.Select(kControlKartotekiTyp, L"filtrowane");
              EXPECT_THAT(grid.Column(L"Nazwa"), ElementsAre(L"Krajowi"));
              w.Select(kControlKartotekiTyp, L"zwykłe");
              w.Click(IDOK);
            }),
            std::to_string(projects) + "|Projekty");

  Run([](test::Window& w, test::Grid& grid) {
    EXPECT_EQ(w.Text(kControlKartotekiTyp), L"zwykłe");
    EXPECT_THAT(grid.Column(L"Nazwa"), ElementsAre(L"Projekty"));
    w.Click(IDCANCEL);
  });
}

TEST_F(RegistryLookupTest, EscLeavesUnaskedAfterTheFilterWasChanged) {
  EXPECT_EQ(Run([](test::Window& w, test::Grid&) {
              w.Select(kControlKartotekiTyp, L"stałe");
              w.Press({VK_ESCAPE});
            }),
            "");
  EXPECT_THAT(user_.TakeMessageTexts(), testing::IsEmpty());
}

TEST_F(RegistryLookupTest, AddsToAnEmptyListAndEdits) {
  EXPECT_THAT(Run([&](test::Window& w, test::Grid& grid) {
                w.Select(kControlKartotekiTyp, L"zwykłe");
                EXPECT_EQ(grid.RowCount(), 0);
                EXPECT_FALSE(w.IsEditable(kCmdEdit));
                user_.ExpectMenu(kCmdDodajZwykla);
                ExpectNamed(kControlKartotekaNazwa, L"Projekty");
                w.Click(kControlKartotekiDodaj);
                EXPECT_THAT(grid.Column(L"Nazwa"), ElementsAre(L"Projekty"));

                ExpectNamed(kControlKartotekaNazwa, L"Budowy");
                w.Click(kCmdEdit);
                EXPECT_THAT(grid.Column(L"Nazwa"), ElementsAre(L"Budowy"));
                w.Click(IDOK);
              }),
              testing::EndsWith("|Budowy"));
}

TEST_F(RegistryLookupTest, SaysWhyACommandFailed) {
  LockElsewhere(kObjectKartoteka, kSourceSuppliers);
  Run([&](test::Window& w, test::Grid& grid) {
    grid.ClickRow(grid.RowOf(L"Nazwa", L"Dostawcy"));
    w.Click(kCmdEdit);
    EXPECT_EQ(presenter_.messages.at(0).caption, L"Błąd.");
    EXPECT_THAT(presenter_.TakeTexts(), ElementsAre(HasSubstr(L"Obcy")));
    ExpectCancelled(L"Kartoteka stała");
    w.Click(kCmdShow);
    w.Click(IDCANCEL);
  });
}

TEST_F(RegistryLookupTest, TheLinksSayWhatTheyDoAndThoseTheUserHasNoRightToAreDisabled) {
  Run([&](test::Window& w, test::Grid& grid) {
    grid.ClickRow(grid.RowOf(L"Nazwa", L"Magazyny"));
    const struct {
      UINT link;
      CString says;
    } links[] = {{kControlKartotekiDodaj, L"(Insert)"},
                 {kCmdShow, L"(F3)"},
                 {kCmdEdit, L"Popraw bieżącą kartotekę"},
                 {kCmdElementyKartoteki, L"(Alt+Enter)"}};
    for (const auto& [link, says] : links) {
      EXPECT_THAT(w.TipOf(link), HasSubstr(says)) << link;
      EXPECT_TRUE(w.IsEditable(link)) << link;
    }
    w.Click(IDCANCEL);
  });

  LogInWithRights({kRightRegistryList});
  Run([&](test::Window& w, test::Grid& grid) {
    grid.ClickRow(grid.RowOf(L"Nazwa", L"Magazyny"));
    for (const UINT link : {kControlKartotekiDodaj, kCmdShow, kCmdEdit, kCmdElementyKartoteki})
      EXPECT_FALSE(w.IsEditable(link)) << link;
    w.Press({.code = VK_RETURN, .alt = true});
    EXPECT_THAT(presenter_.TakeTexts(), ElementsAre(HasSubstr(L"Kartoteki - ")));
    w.Click(IDCANCEL);
  });
}

TEST_F(RegistryLookupTest, AltEnterOpensTheElementsAndSoDoesEnterWhileBrowsing) {
  Run([&](test::Window& w, test::Grid& grid) {
    grid.ClickRow(grid.RowOf(L"Nazwa", L"Magazyny"));
    w.Press({.code = VK_RETURN, .shift = true, .alt = true});
    ExpectCancelled(L"Elementy kartoteki „Magazyny”");
    w.Press({.code = VK_RETURN, .alt = true});
    w.Click(IDCANCEL);
  });
  Run(
      [&](test::Window& w, test::Grid& grid) {
        grid.ClickRow(grid.RowOf(L"Nazwa", L"Pojazdy"));
        ExpectCancelled(L"Elementy kartoteki „Pojazdy”");
        w.Press({VK_RETURN});
        w.Click(IDCANCEL);
      },
      CCoKartotekiWlasneLookup::kBrowse);
}

}  // namespace
