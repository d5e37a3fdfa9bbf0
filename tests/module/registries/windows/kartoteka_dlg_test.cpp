#include "platform/tessaran/interfaces/item.h"
#include "tests/module/registries/windows/registry_window_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class RegistryDialogTest : public test::RegistryWindowTest {
 protected:
  // The script must confirm the dialog.
  void Edit(const test::Item& item, std::function<void(test::Window&)> script) {
    user_.ExpectDialog(std::move(script));
    EXPECT_EQ(com::Demand<IFlgItemView>(item.item())->Edit(nullptr, instance()), S_OK);
  }

  std::string UserRegistries(TextView columns) {
    return Rows(base::Format(L"SELECT %ls FROM pk_Kartoteka WHERE kw_Wbudowana=0", columns));
  }
};

TEST_F(RegistryDialogTest, AnOwnRegistryIsSavedOnceItsMistakesAreCorrected) {
  Edit(NewItem(CLSID_CoKartotekaWlasna), [](test::Window& w) {
    w.TypeKeys(L"Dostawcy");
    w.Type(kControlKartotekaDlugosc, L"0");
    w.Click(IDOK);
    EXPECT_THAT(w.ErrorAt(kControlKartotekaNazwa), HasSubstr(L"już istnieje"));
    EXPECT_THAT(w.ErrorAt(kControlKartotekaDlugosc), HasSubstr(L"od 1 do"));
    w.Type(kControlKartotekaNazwa, L"Projekty");
    w.Type(kControlKartotekaDlugosc, L"3");
    w.Press({VK_RETURN});
  });
  EXPECT_EQ(UserRegistries(L"kw_Nazwa, kw_Typ, kw_DlugoscAnalityki"), "Projekty|1|3");
}

TEST_F(RegistryDialogTest, ASettledLengthCannotBeTypedAndTheDialogSaysWhy) {
  const auto rename = [](TextView reason) {
    return [=](test::Window& w) {
      EXPECT_FALSE(w.IsEditable(kControlKartotekaDlugosc));
      EXPECT_TRUE(w.Shows(reason));
      w.Type(kControlKartotekaNazwa, w.Text(kControlKartotekaNazwa) + L" 2");
      w.Click(IDOK);
    };
  };
  const LONG projects = AddOwnRegistry(L"Projekty", {L"Alfa"});
  Edit(EditItem(CLSID_CoKartotekaWlasna, projects), rename(L"ma elementy"));
  Edit(EditItem(CLSID_CoKartotekaStala, kSourceSuppliers), rename(L"tylko nazwę"));
  EXPECT_EQ(Rows(L"SELECT kw_Nazwa FROM pk_Kartoteka WHERE kw_Nazwa LIKE '% 2' ORDER BY kw_Id"),
            "Dostawcy 2; Projekty 2");
}

TEST_F(RegistryDialogTest, TheFiltersFollowTheSource) {
  Sql(L"INSERT INTO sl_CechaKh (ckh_Id, ckh_Nazwa) VALUES (77, 'Eksport')");
  Edit(NewItem(CLSID_CoKartotekaFiltrowana), [](test::Window& w) {
    w.Type(kControlKartotekaNazwa, L"Odbiorcy unijni");
    EXPECT_THAT(w.Items(kControlKartotekaZrodlo),
                ElementsAre(L"Dostawcy", L"Odbiorcy", L"Pracownicy", L"Środki trwałe",
                            L"Wartości niematerialne i prawne"));
    w.Select(kControlKartotekaZrodlo, L"Środki trwałe");
    EXPECT_TRUE(w.Shows(L"Grupa KŚT"));
    EXPECT_FALSE(w.IsEditable(kControlKartotekaFiltry[1]));
    w.Select(kControlKartotekaFiltry[0], L"7 – środki transportu");

    w.Select(kControlKartotekaZrodlo, L"Odbiorcy");
    EXPECT_EQ(w.Text(kControlKartotekaFiltry[0]), L"(bez ograniczenia)");
    w.Select(kControlKartotekaFiltry[0], L"kraje członkowskie UE (bez Polski)");
    w.Select(kControlKartotekaFiltry[2], L"Eksport");
    w.Click(IDOK);
  });
  EXPECT_EQ(UserRegistries(L"kw_IdZrodla, kw_Filtruj1, kw_Filtr1, kw_Filtruj2, kw_Filtruj3, kw_Filtr3"),
            "2|1|-2|0|1|77");
}

TEST_F(RegistryDialogTest, AnSqlConditionFiltersAnyFixedRegistry) {
  Edit(NewItem(CLSID_CoKartotekaFiltrowana), [](test::Window& w) {
    w.Type(kControlKartotekaNazwa, L"Magazyny główne");
    w.Select(kControlKartotekaFiltry[0], L"Polska");
    EXPECT_FALSE(w.IsEditable(kControlKartotekaFiltrSql));
    w.Click(kControlKartotekaFiltrujSql);
    EXPECT_FALSE(w.IsEditable(kControlKartotekaFiltry[0]));
    w.Select(kControlKartotekaZrodlo, L"Magazyny");
    w.Type(kControlKartotekaFiltrSql, L"mag_Brak = 1");
    w.Click(IDOK);
    EXPECT_THAT(w.ErrorAt(kControlKartotekaFiltrSql), HasSubstr(L"mag_Brak"));
    w.Type(kControlKartotekaFiltrSql, L"mag_Nazwa LIKE 'G%'");
    w.Click(IDOK);
  });
  EXPECT_EQ(UserRegistries(L"kw_IdZrodla, kw_Filtruj1, kw_FiltrujSql, kw_FiltrSql"),
            "98|0|1|mag_Nazwa LIKE 'G%'");
}

TEST_F(RegistryDialogTest, ALinkedFilteredRegistryCanOnlyBeRenamed) {
  const LONG id = AddFilteredRegistry(L"Krajowi", kSourceCustomers,
                                      {{L"kw_Filtruj1", true}, {L"kw_Filtr1", kCountryPoland}});
  AddLinkedAccount(L"201", {id});
  Edit(EditItem(CLSID_CoKartotekaFiltrowana, id), [](test::Window& w) {
    EXPECT_TRUE(w.Shows(L"można zmienić tylko jej nazwę"));
    EXPECT_EQ(w.Text(kControlKartotekaFiltry[0]), L"Polska");
    for (const UINT control :
         {kControlKartotekaZrodlo, kControlKartotekaFiltry[0], kControlKartotekaFiltrujSql}) {
      EXPECT_FALSE(w.IsEditable(control));
    }
    w.Type(kControlKartotekaNazwa, L"Z Polski");
    w.Click(IDOK);
  });
  EXPECT_EQ(UserRegistries(L"kw_Nazwa, kw_IdZrodla, kw_Filtr1"), "Z Polski|2|1");
}

}  // namespace
