// The fields that name a record of another kind, and the choice of a staff member, on an account's own tab.

#include <gmock/gmock.h>

#include "app/components/userobjects/record_lookup.h"
#include "module/api/userobjects/errors.h"
#include "module/resources/fo_dialogs.h"
#include "module/resources/konto_dialog.h"
#include "platform/base/encoding.h"
#include "tests/module/userobjects/user_objects_fixture.h"
#include "tests/support/module/budget_example.h"
#include "tests/support/ui/grid.h"
#include "tests/support/ui/user.h"

namespace test {
namespace {

// The fields that follow the example's on its tab "Budżet", by their place.
enum AddedField : UINT { kDostawca = kKonto + 1, kTowar, kPracownik, kDokument, kOpiekunKonta };

class LookupFieldsTest : public UserObjectsTest {
 protected:
  LookupFieldsTest() {
    Sql(L"INSERT INTO kh__Kontrahent (kh_Id, kh_Rodzaj) VALUES (1, 1), (2, 1), (3, 2) "
        L"INSERT INTO adr__Ewid (adr_Id, adr_IdObiektu, adr_TypAdresu, adr_Symbol, adr_Nazwa) VALUES "
        L"(9101, 1, 1, 'DREWLAS', 'Tartak Drewlas'), (9102, 2, 1, 'OKUCIA', 'Fabryka Okuć Żuraw'), "
        L"(9103, 3, 1, 'OKNOPOL', 'Okna dla domu')");
    Sql(L"INSERT INTO tw__Towar (tw_Id, tw_Symbol, tw_Nazwa) VALUES (1, 'DESKA', 'Deska sosnowa'), "
        L"(2, 'ZAWIAS', 'Zawias puszkowy') "
        L"INSERT INTO pr_Pracownik (pr_Id, pr_Imie, pr_Nazwisko) VALUES (1, 'Anna', 'Lis'), (2, 'Jan', "
        L"'Wrona') "
        L"INSERT INTO dok__Dokument (dok_Id, dok_NrPelny) VALUES (1, 'FS 1/2025'), (2, 'FZ 7/2025')");
    // The supplier is one of the contractors that supply; the staff are the company's users.
    Sql(L"ALTER TABLE fo_BudzetKonta ADD bk_Dostawca int NULL "
        L"ALTER TABLE fo_BudzetKonta ADD bk_Towar int NULL "
        L"ALTER TABLE fo_BudzetKonta ADD bk_Pracownik int NULL "
        L"ALTER TABLE fo_BudzetKonta ADD bk_Dokument int NULL "
        L"ALTER TABLE fo_BudzetKonta ADD bk_OpiekunKonta int NULL "
        L"INSERT INTO pd_Uzytkownik (uz_Id, uz_Identyfikator, uz_Imie, uz_Nazwisko) "
        L"VALUES (77, 'Kowal', 'Ewa', 'Kowal') "
        L"INSERT INTO fo_Pole (fop_Id, fop_IdZakladki, fop_Kolejnosc, fop_Typ, fop_Nazwa, fop_NazwaOkno, "
        L"fop_Kolumna, fop_Sql) VALUES "
        L"(30, 1, 10, 10, 'Dostawca', 'Dostawca', 'bk_Dostawca', 'kh_Rodzaj IN (0, 1)'), "
        L"(31, 1, 11, 11, 'Towar', 'Towar', 'bk_Towar', NULL), "
        L"(32, 1, 12, 13, 'Pracownik', 'Pracownik', 'bk_Pracownik', NULL), "
        L"(33, 1, 13, 18, 'Dokument', 'Dokument', 'bk_Dokument', NULL), "
        L"(34, 1, 14, 20, 'OpiekunKonta', 'Opiekun konta', 'bk_OpiekunKonta', "
        L"'SELECT uz_Id, uz_Imie + '' '' + uz_Nazwisko FROM pd_Uzytkownik WHERE {filtr} ORDER BY "
        L"uz_Nazwisko')");
    // Each expense in a currency, from a supplier.
    Sql(L"ALTER TABLE fo_BudzetPozycja ADD bp_Waluta int NULL "
        L"ALTER TABLE fo_BudzetPozycja ADD bp_Dostawca int NULL "
        L"INSERT INTO fo_Pole (fop_Id, fop_IdZakladki, fop_Kolejnosc, fop_Typ, fop_Nazwa, fop_NazwaOkno, "
        L"fop_Kolumna, fop_Sql) VALUES "
        L"(40, 3, 3, 4, 'Waluta', 'Waluta', 'bp_Waluta', 'SELECT wl_Id, wl_Symbol FROM sl_Waluta WHERE "
        L"{filtr}'), "
        L"(41, 3, 4, 10, 'Dostawca', 'Dostawca', 'bp_Dostawca', NULL)");
  }

  // Answers whether the account was saved.
  bool Edit(const Account& account, std::function<void(Window&)> script) {
    user_.ExpectDialog(std::move(script));
    return com::Check(com::Demand<IFlgItemView>(account.item())->Edit(nullptr, instance()));
  }

  static Window Field(Window& sheet, UINT place) {
    return Window(sheet.Control(kControlFoFirstField + place));
  }

  User user_;
};

struct LookedUp {
  AddedField field;
  const wchar_t* title;
  const wchar_t* searched;
  std::vector<CString> offered;
  const wchar_t* shown;
};

// F2 opens the window of the field's kind over the records that its condition leaves; typing narrows it and
// Enter takes the first. The field then shows the record's text and the value row gets its id.
TEST_F(LookupFieldsTest, F2OpensTheLookUpOfTheFieldsKindWhoseChoiceTheFieldShowsAndSaves) {
  const LookedUp cases[] = {
      {kDostawca, L"Kontrahenci", L"ok", {L"OKUCIA – Fabryka Okuć Żuraw"}, L"OKUCIA"},
      {kTowar, L"Towary i usługi", L"", {L"DESKA – Deska sosnowa", L"ZAWIAS – Zawias puszkowy"}, L"DESKA"},
      {kPracownik, L"Pracownicy", L"wron", {L"Wrona Jan"}, L"Wrona Jan"},
      {kDokument, L"Dokumenty", L"FZ", {L"FZ 7/2025"}, L"FZ 7/2025"},
  };
  EXPECT_TRUE(Edit(NewAccount(L"201"), [&](Window& w) {
    w.Type(kControlKontoNazwa, L"Rozrachunki");
    w.SelectTab(L"Budżet");
    Field(w, kOpiekun).Type(kControlFoValue, L"Nowak");
    for (const LookedUp& looked_up : cases) {
      SCOPED_TRACE(base::ToUtf8(looked_up.title));
      user_.ExpectDialog([&](Window& look_up) {
        EXPECT_EQ(look_up.Caption(), looked_up.title);
        look_up.TypeKeys(looked_up.searched);
        EXPECT_EQ(look_up.Items(app::RecordLookup::kRecords), looked_up.offered);
        look_up.Press({VK_RETURN});
      });
      Field(w, looked_up.field).Focus(kControlFoValue);
      w.Press({VK_F2});
      EXPECT_EQ(Field(w, looked_up.field).Text(kControlFoValue), looked_up.shown);
    }
    w.Click(IDOK);
  }));
  EXPECT_EQ(Values(L"bk_Dostawca, bk_Towar, bk_Pracownik, bk_Dokument"), "2|1|2|2");

  Edit(FetchAccount(L"201"), [&](Window& w) {
    w.SelectTab(L"Budżet");
    for (const LookedUp& looked_up : cases) {
      EXPECT_EQ(Field(w, looked_up.field).Text(kControlFoValue), looked_up.shown);
    }
    Field(w, kDostawca).Type(kControlFoValue, L"DREW");
    w.Press({VK_TAB});
    EXPECT_EQ(Field(w, kDostawca).Text(kControlFoValue), L"DREWLAS") << "typed, as the only one offered";
    Field(w, kDostawca).Type(kControlFoValue, L"OKNOPOL");
    w.Press({VK_TAB});
    EXPECT_THAT(Field(w, kDostawca).InfoAt(kControlFoValue), testing::HasSubstr(L"nie wskazuje"))
        << "a customer is no supplier";
    Field(w, kDostawca).Type(kControlFoValue, L"DREWLAS");
    w.Press({VK_TAB});
    w.Click(IDOK);
  });
  EXPECT_EQ(Values(L"bk_Dostawca"), "1");
}

// A stored id that names no record of the field's kind is refused with the kind's own code.
TEST_F(LookupFieldsTest, AnIdThatNamesNoRecordOfItsKindIsRefusedWithTheKindsCode) {
  const struct {
    const wchar_t* field;
    HRESULT missing;
  } cases[] = {{L"Dostawca", kErrContractorMissing},
               {L"Towar", kErrGoodsMissing},
               {L"Pracownik", kErrEmployeeMissing},
               {L"Dokument", kErrDocumentMissing}};
  const Account account = NewAccount(L"201");
  SetValue(account, L"Opiekun", L"Nowak");
  for (const auto& looked_up : cases) {
    SCOPED_TRACE(base::ToUtf8(looked_up.field));
    SetValue(account, looked_up.field, 4711);
    EXPECT_EQ(account.Save(), looked_up.missing);
    Host(account).errors().clear();
    SetValue(account, looked_up.field, 2);
  }
  EXPECT_EQ(account.Save(), S_OK) << account.Fault();
  EXPECT_EQ(Values(L"bk_Dostawca, bk_Towar, bk_Pracownik, bk_Dokument"), "2|2|2|2");
}

// The account's look-up is the chart's own window, which offers only an account of the last level.
TEST_F(LookupFieldsTest, F2OnTheAccountFieldChoosesAnAccountInTheChartsLookUp) {
  constexpr UINT kKonto = 8;
  Sql(L"UPDATE fo_Pole SET fop_Wymagane = 0 WHERE fop_Nazwa = 'Opiekun'");
  AddAccount(L"100");
  AddAccount(L"200");
  Sql(L"UPDATE fo_Pole SET fop_Wymagane = 1 WHERE fop_Nazwa = 'Opiekun'");
  EXPECT_TRUE(Edit(NewAccount(L"201"), [&](Window& w) {
    w.Type(kControlKontoNazwa, L"Rozrachunki");
    w.SelectTab(L"Budżet");
    Field(w, kOpiekun).Type(kControlFoValue, L"Nowak");
    user_.ExpectTypedIn(L"200", L"Wybór konta");
    Field(w, kKonto).Focus(kControlFoValue);
    w.Press({VK_F2});
    EXPECT_EQ(Field(w, kKonto).Text(kControlFoValue), L"200");
    user_.ExpectDialog([](Window& look_up) {
      const test::Grid chart(look_up.wnd());
      EXPECT_EQ(chart.Cell(chart.CurrentRow(), L"Numer"), L"200") << "at the account in the field";
      look_up.Press({VK_ESCAPE});
    });
    w.Press({VK_F2});
    EXPECT_EQ(Field(w, kKonto).Text(kControlFoValue), L"200");
    w.Click(IDOK);
  }));
  EXPECT_EQ(Values(L"bk_KontoKorekt"), std::to_string(AccountId(L"200")));
}

// Without a value the staff member is the user who works in the program; a stored one is shown as it is.
TEST_F(LookupFieldsTest, AStaffMemberIsTheUserAtFirstAndThenTheOneChosen) {
  const std::string user = Rows(L"SELECT uz_Id FROM pd_Uzytkownik WHERE uz_Identyfikator = 'Szef'");
  EXPECT_TRUE(Edit(NewAccount(L"201"), [&](Window& w) {
    w.Type(kControlKontoNazwa, L"Rozrachunki");
    w.SelectTab(L"Budżet");
    Field(w, kOpiekun).Type(kControlFoValue, L"Nowak");
    EXPECT_EQ(base::ToUtf8(Field(w, kOpiekunKonta).Text(kControlFoValue)),
              Rows(L"SELECT uz_Imie + ' ' + uz_Nazwisko FROM pd_Uzytkownik WHERE uz_Identyfikator = 'Szef'"));
    w.Click(IDOK);
  }));
  EXPECT_EQ(Values(L"bk_OpiekunKonta"), user);

  EXPECT_TRUE(Edit(FetchAccount(L"201"), [&](Window& w) {
    w.SelectTab(L"Budżet");
    Field(w, kOpiekunKonta).Select(kControlFoValue, L"Ewa Kowal");
    w.Click(IDOK);
  }));
  Edit(FetchAccount(L"201"), [&](Window& w) {
    w.SelectTab(L"Budżet");
    EXPECT_EQ(Field(w, kOpiekunKonta).Text(kControlFoValue), L"Ewa Kowal");
    w.Click(IDCANCEL);
  });
  EXPECT_EQ(Values(L"bk_OpiekunKonta"), "77");
}

// A position's currency and supplier show in the grid as the texts that they name. A double click or F2 in
// the supplier's cell opens the contractors' window, whose choice the position takes as a typed value.
TEST_F(LookupFieldsTest, TheGridShowsTheTextsOfChoicesAndLooksUpASupplierByF2OrADoubleClick) {
  constexpr UINT kPozycje = 0;
  EXPECT_TRUE(Edit(NewAccount(L"201"), [&](Window& w) {
    w.Type(kControlKontoNazwa, L"Rozrachunki");
    w.SelectTab(L"Budżet");
    Field(w, kOpiekun).Type(kControlFoValue, L"Nowak");
    w.SelectTab(L"Wydatki");
    user_.ExpectDialog([&](Window& form) {
      Field(form, 0).Type(kControlFoValue, L"Targi");
      Field(form, 2).Select(kControlFoValue, L"EUR");
      user_.ExpectTypedIn(L"okuc", L"Kontrahenci");
      Field(form, 3).Focus(kControlFoValue);
      form.Press({VK_F2});
      form.Click(IDOK);
    });
    Field(w, kPozycje).Click(kControlFoAddPosition);
    Grid grid(Field(w, kPozycje).wnd());
    EXPECT_EQ(grid.Column(L"Waluta"), std::vector<CString>{L"EUR"});
    EXPECT_EQ(grid.Column(L"Dostawca"), std::vector<CString>{L"OKUCIA"});

    user_.ExpectTypedIn(L"drew", L"Kontrahenci");
    grid.DoubleClick(1, L"Dostawca");
    EXPECT_EQ(grid.Column(L"Dostawca"), std::vector<CString>{L"DREWLAS"});
    user_.ExpectTypedIn(L"okno", L"Kontrahenci");
    w.Press({VK_F2});
    EXPECT_EQ(grid.Column(L"Dostawca"), std::vector<CString>{L"OKNOPOL"});
    w.Click(IDOK);
  }));
  EXPECT_EQ(Rows(L"SELECT bp_Opis, wl_Symbol, bp_Dostawca FROM fo_BudzetPozycja JOIN sl_Waluta ON wl_Id = "
                 L"bp_Waluta"),
            "Targi|EUR|3");

  Sql(L"UPDATE fo_BudzetPozycja SET bp_Dostawca = 4711");
  Edit(FetchAccount(L"201"), [&](Window& w) {
    w.SelectTab(L"Wydatki");
    EXPECT_EQ(Grid(Field(w, kPozycje).wnd()).Column(L"Dostawca"), std::vector<CString>{L""})
        << "a contractor that is gone";
    w.Click(IDCANCEL);
  });
}

}  // namespace
}  // namespace test
