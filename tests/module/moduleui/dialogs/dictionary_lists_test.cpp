#include "module/moduleui/dialogs/dictionary_lists.h"

#include "platform/tessaran/sql.h"
#include "platform/tessaran/windows/dialog/flg_dialog.h"
#include "platform/ui/controls/lists.h"
#include "tests/support/host/test_host.h"
#include "tests/support/ui/user.h"

namespace {

using test::Window;
using testing::Contains;

enum : UINT { kLista = 10, kGmina, kDialog = 100 };

class Dialog : public CFlgDialog {
 public:
  Dialog() : CFlgDialog(kDialog) {}

  ui::DialogTemplate Template() const override {
    return {
        L"Słowniki",
        ui::Form({ui::Field(L"&Lista:", ui::Combo(kLista)), ui::Field(L"&Gmina:", ui::LookupEdit(kGmina))}),
        ui::OkCancelButtons()};
  }

  std::function<void(CFlgDataExchange&)> load = [](CFlgDataExchange&) {};

 protected:
  void OnLoadData(CFlgDataExchange& dx) override { load(dx); }
};

class DictionaryListsTest : public test::HostTest {
 protected:
  // The items that the fill gives the list, and the number of the first.
  std::vector<CString> Fill(std::function<void(CFlgDataExchange&)> fill, LONG* first = nullptr) {
    std::vector<CString> items;
    dialog_.load = std::move(fill);
    user_.ExpectDialog([&](Window& w) {
      items = w.Items(kLista);
      if (first) *first = dialog_.Get<CItemList>(kLista).GetItemData(0);
      w.Click(IDCANCEL);
    });
    dialog_.DoModal();
    return items;
  }

  test::User user_;
  Dialog dialog_;
};

TEST_F(DictionaryListsTest, FillTheListsFromThePolishDictionaries) {
  const auto wojewodztwa = Fill([&](CFlgDataExchange& dx) { CB_FillWojewodztwo(connection_, dx, kLista); });
  EXPECT_EQ(wojewodztwa.size(), 16u);
  EXPECT_THAT(wojewodztwa, Contains(L"dolnośląskie"));
  EXPECT_THAT(Fill([&](CFlgDataExchange& dx) { CB_FillPanstwo(connection_, dx, kLista); }),
              Contains(L"Polska"));
  EXPECT_THAT(Fill([&](CFlgDataExchange& dx) { CB_FillWaluty(connection_, dx, kLista); }), Contains(L"EUR"));
  EXPECT_THAT(Fill([&](CFlgDataExchange& dx) { CB_FillUS(connection_, dx, kLista); }),
              Contains(L"Urząd Skarbowy Warszawa-Mokotów"));
  LONG first = -1;
  const auto formy = Fill([&](CFlgDataExchange& dx) { CB_FillFormaPrawna(connection_, dx, kLista); }, &first);
  ASSERT_GT(formy.size(), 5u);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(formy[5], L"Spółka z ograniczoną odpowiedzialnością");
}

TEST_F(DictionaryListsTest, ThePartnersAreListedBySurname) {
  Sql(L"INSERT INTO pd_Wspolnik (pw_Id, pw_Imie, pw_Nazwisko) VALUES (1, 'Jan', 'Nowak'), (2, 'Anna', "
      L"'Kowalska')");
  EXPECT_EQ(Fill([&](CFlgDataExchange& dx) { CB_FillWspolnik(connection_, dx, kLista); }),
            (std::vector<CString>{L"Kowalska Anna", L"Nowak Jan"}));
}

TEST_F(DictionaryListsTest, ACommuneIsOfferedAsItsNameIsTypedAndShownByItsId) {
  const CGminaSense sense(connection_, 20);
  Variant chosen;
  user_.ExpectDialog([&](Window& w) {
    auto& edit = dialog_.Get<CLookupEdit>(kGmina);
    sense.Install(edit);
    w.Focus(kGmina);
    w.TypeKeys(L"Wrocł");
    w.Press({VK_RETURN});
    chosen = edit.GetValue();
    EXPECT_EQ(w.Text(kGmina), L"Wrocław");
    sense.SetText(edit, Variant::Null());
    EXPECT_EQ(w.Text(kGmina), L"");
    EXPECT_TRUE(edit.GetValue().IsNull());
    sense.SetText(edit, chosen);
    EXPECT_EQ(w.Text(kGmina), L"Wrocław");
    // A name with the pattern's own signs finds nothing rather than everything.
    edit.SetValue(Variant::Null(), L"");
    w.Focus(kGmina);
    w.TypeKeys(L"%");
    EXPECT_FALSE(edit.Commit());
    w.Click(IDCANCEL);
  });
  dialog_.DoModal();
  EXPECT_EQ(SelectValue(connection_, L"SELECT gm_Nazwa FROM sl_Gmina WHERE gm_Id = %ld", chosen.ToLong())
                .TextOr(L""),
            L"Wrocław");
}

}  // namespace
