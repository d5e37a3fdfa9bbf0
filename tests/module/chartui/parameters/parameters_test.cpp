#include "module/api/class_ids.h"
#include "module/api/source_kinds.h"
#include "module/resources/parameter_dialogs.h"
#include "tests/support/module/test_registries.h"
#include "tests/support/ui/grid.h"
#include "tests/support/ui/user.h"

namespace {

using testing::ElementsAre;

class ParameterDialogsTest : public test::RegistryTest {
 protected:
  void Edit(const CLSID& clsid, std::function<void(test::Window&)> script) {
    const auto item = com::Create<IFlgItem>(clsid);
    com::Check(item->Fetch(factory(), year_));
    user_.ExpectDialog(std::move(script));
    com::Check(com::Demand<IFlgItemView>(item)->Edit(nullptr, instance()));
  }

  test::User user_;
};

TEST_F(ParameterDialogsTest, RefuseASpecialAccountAtItsFieldAndSaveBothPages) {
  AddAccount(L"490");
  AddAccount(L"750");
  AddAccount(L"750-01");

  Edit(CLSID_CoKontaSpecjalne, [](test::Window& sheet) {
    sheet.Type(kControlRozliczanieKosztow, L"49");
    sheet.Type(kControlDodatnichRoznicKurs, L"750");
    sheet.Type(kControlUjemnychRoznicKurs, L"9'9");
    sheet.Type(kControlRozrachOdbDet, L"99");
    sheet.SelectTab(L"Kartoteki");
    sheet.Select(kControlSposobyNazywania, L"wg NIPu dostawcy");
    sheet.Click(IDOK);
    EXPECT_EQ(sheet.ErrorAt(kControlDodatnichRoznicKurs), L"Konto nie jest kontem ostatniego poziomu.");
    EXPECT_EQ(sheet.ErrorAt(kControlUjemnychRoznicKurs), L"Brak konta w planie kont.");
    EXPECT_EQ(sheet.Text(kControlUjemnychRoznicKurs), L"9'9");
    sheet.Type(kControlDodatnichRoznicKurs, L"750-01");
    sheet.Type(kControlUjemnychRoznicKurs, L"");
    sheet.Click(IDOK);
  });
  EXPECT_EQ(Rows(L"SELECT ksp_RozliczanieKosztow, ksp_DodatnichRoznicKurs, ksp_UjemnychRoznicKurs, "
                 L"CAST(ksp_RozrachOdbDet AS int), ksp_NKK_Dost, ksp_NKK_Odb FROM pk_Parametry"),
            "490|750-01||99|2|0");
}

TEST_F(ParameterDialogsTest, KeepTheNumberOfCollectiveAccountsThatHavePostings) {
  Sql(L"UPDATE pk_Parametry SET ksp_RozrachOdbDet='99999'");
  AddLinkedAccount(L"201", {kSourceCustomers}, true);
  AddPosting(L"201-99999");

  Edit(CLSID_CoKontaSpecjalne, [](test::Window& sheet) {
    EXPECT_FALSE(sheet.IsEditable(kControlRozrachOdbDet));
    EXPECT_TRUE(sheet.IsEditable(kControlRozrachDostDet));
    sheet.Click(IDCANCEL);
  });
}

TEST_F(ParameterDialogsTest, CompleteTheClassificationAndStoreADescriptionStillBeingTyped) {
  AddAccount(L"131");
  AddAccount(L"011");
  Sql(L"DELETE FROM pk_KlasyfikacjaKont");

  Edit(CLSID_CoKontaSyntetyczne, [](test::Window& dialog) {
    test::Grid grid(dialog.wnd());
    EXPECT_THAT(grid.Column(L"Numer"), ElementsAre(L"0", L"01", L"011", L"1", L"13", L"131"));
    grid.EditCell(2, L"Opis", L"Środki trwałe");
    grid.DoubleClick(5, L"Opis");
    dialog.TypeKeys(L"Banki");
    dialog.Click(IDOK);
  });
  EXPECT_EQ(Rows(L"SELECT pkk_Nr, pkk_Nazwa FROM pk_KlasyfikacjaKont WHERE pkk_Typ=2 ORDER BY pkk_Nr"),
            "01|Środki trwałe; 13|Banki");
}

TEST_F(ParameterDialogsTest, ShowTheClassificationOfAClosedYearReadOnly) {
  AddAccount(L"011");
  CloseFiscalYear(year_);

  Edit(CLSID_CoKontaSyntetyczne, [](test::Window& dialog) {
    EXPECT_TRUE(dialog.Shows(L"jest zamknięty"));
    test::Grid grid(dialog.wnd());
    grid.DoubleClick(1, L"Opis");
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(dialog.Text(IDCANCEL), L"Zamknij");
    dialog.Click(IDCANCEL);
  });
}

}  // namespace
