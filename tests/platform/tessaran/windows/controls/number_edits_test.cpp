#include "platform/tessaran/windows/controls/number_edits.h"

#include "platform/tessaran/windows/controls/auto_fill.h"
#include "platform/tessaran/windows/dialog/flg_dialog.h"
#include "tests/support/host/test_host.h"
#include "tests/support/ui/user.h"

namespace {

using test::Window;

enum : UINT { kNip = 10, kRegon, kKod, kRachunek, kMiasto, kDialog = 100 };

class Dialog : public CFlgDialog {
 public:
  Dialog() : CFlgDialog(kDialog) {}

  ui::DialogTemplate Template() const override {
    return {L"Podmiot",
            ui::Form({ui::Field(L"&NIP:", ui::NipEdit(kNip)), ui::Field(L"RE&GON:", ui::RegonEdit(kRegon)),
                      ui::Field(L"&Kod:", ui::PostalCodeEdit(kKod)),
                      ui::Field(L"&Rachunek:", ui::BankAccountEdit(kRachunek)),
                      ui::Field(L"&Miejscowość:", ui::Edit(kMiasto))}),
            ui::OkCancelButtons()};
  }

  std::function<void(CFlgDataExchange&)> load = [](CFlgDataExchange&) {};

 protected:
  void OnLoadData(CFlgDataExchange& dx) override { load(dx); }
  void OnSaveData(CFlgDataExchange& dx) override {
    DV_PoprawnyNIP(dx, kNip);
    DV_PoprawnyREGON(dx, kRegon);
    DV_PoprawnyRachunek(dx, kRachunek);
  }
};

class NumberEditsTest : public test::HostTest {
 protected:
  test::User user_;
  Dialog dialog_;
};

TEST_F(NumberEditsTest, AWrongNumberIsNamedAtItsFieldAndABlankOnePasses) {
  user_.ExpectDialog([&](Window& w) {
    w.Type(kNip, L"5260250275");
    w.Type(kRegon, L"123456786");
    w.Type(kRachunek, L"61109010140000071219812875");
    w.Click(IDOK);
    EXPECT_EQ(w.ErrorAt(kNip), L"Nieprawidłowy numer NIP.");
    EXPECT_EQ(w.ErrorAt(kRegon), L"Nieprawidłowy numer REGON.");
    EXPECT_EQ(w.ErrorAt(kRachunek), L"Nieprawidłowy numer rachunku bankowego.");

    w.Type(kNip, L"526-025-02-74");
    w.Type(kRegon, L"");
    w.Type(kRachunek, L"61109010140000071219812874");
    w.Click(IDOK);
  });
  EXPECT_EQ(dialog_.DoModal(), IDOK);
}

TEST_F(NumberEditsTest, TakeOnlyWhatTheNumberMayHoldAndPutItIntoItsFormOnLeaving) {
  user_.ExpectDialog([&](Window& w) {
    w.Focus(kNip);
    w.TypeKeys(L"PL52x6");
    EXPECT_EQ(w.Text(kNip), L"PL526");
    w.Focus(kKod);
    w.TypeKeys(L"00950");
    w.Focus(kRachunek);
    EXPECT_EQ(w.Text(kKod), L"00-950");
    w.TypeKeys(L"61109010140000071219812874");
    w.Focus(kMiasto);
    EXPECT_EQ(w.Text(kRachunek), L"PL61 1090 1014 0000 0712 1981 2874");
    dialog_.Get<CBankAccountEdit>(kRachunek).SetIban(false);
    EXPECT_EQ(w.Text(kRachunek), L"61 1090 1014 0000 0712 1981 2874");
    w.Click(IDCANCEL);
  });
  dialog_.DoModal();
}

TEST_F(NumberEditsTest, TheTownEditOffersTheTownsOfTheAddressesAlreadyEntered) {
  Sql(L"UPDATE adr__Ewid SET adr_Miejscowosc = 'Wrocław' WHERE adr_Id = 1");
  CDrvAutoFill fill;
  dialog_.load = [&](CFlgDataExchange& dx) {
    CB_FillDistinct(connection_, instance(), dx, kMiasto, fill, L"adr__Ewid", L"adr_Miejscowosc");
  };
  user_.ExpectDialog([&](Window& w) {
    EXPECT_THAT(fill.texts(), testing::Contains(L"Wrocław"));
    EXPECT_THAT(fill.texts(), testing::Not(testing::Contains(L"")));
    EXPECT_EQ(std::count(fill.texts().begin(), fill.texts().end(), L"Wrocław"), 1);
    w.Click(IDCANCEL);
  });
  dialog_.DoModal();
}

}  // namespace
