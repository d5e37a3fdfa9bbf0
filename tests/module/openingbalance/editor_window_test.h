#pragma once

#include <functional>

#include "module/openingbalance/windows/editor/bilans_otwarcia_dlg.h"
#include "module/resources/bilans_otwarcia_dialog.h"
#include "tests/module/openingbalance/balance_test.h"
#include "tests/support/ui/grid.h"
#include "tests/support/ui/user.h"

namespace test {

// The editor's real window, worked by keyboard through the balance's own operations.
class EditorWindowTest : public BalanceTest {
 protected:
  explicit EditorWindowTest(ui::Size screen = kLaptopScreen) : user_(screen) {
    for (const TextView number : {L"100", L"201", L"202"}) AddAccount(number);
  }

  // The editor that the balance opens, handed to `script`. Enter still has the stand-in.
  HRESULT Wprowadz(std::function<void(Window&, CBilansOtwarciaDlg&)> script) {
    const OknaBO stand_ins = OknaBilansuOtwarcia();
    ZarejestrujOknaBilansuOtwarcia();
    user_.ExpectDialog(
        [&](Window& window) { script(window, dynamic_cast<CBilansOtwarciaDlg&>(window.wnd())); });
    const HRESULT result = NewBalance()->Wprowadz(nullptr, instance());
    OknaBilansuOtwarcia() = stand_ins;
    return result;
  }

  User user_;
};

// The amount of a currency position, with the batches in which the currency came in.
class AmountWindowsTest : public EditorWindowTest {
 protected:
  AmountWindowsTest() {
    AddAccount(L"140", {{L"ko_Walutowe", true}, {L"ko_Waluta", L"EUR"}, {L"ko_PodlegaWycenie", true}});
  }

  static void AddBatch(Window& list, TextView document, TextView amount, TextView rate, User& user) {
    user.ExpectDialog([=](Window& batch) {
      EXPECT_EQ(batch.Text(kControlJednostkiDostawy), L"1 EUR =");
      batch.Type(kControlDokumentDostawy, document);
      batch.Type(kControlKwotaDostawy, amount);
      batch.Type(kControlKursDostawy, rate);
      batch.Click(IDOK);
    });
    list.Click(kLinkDodajDostawe);
  }

  // Runs `script` in the batch list of row 1's debit, opened by F6 and its amount's history, and gives up all
  // three windows afterwards.
  HRESULT InTheBatchesOfTheFirstDebit(const std::function<void(Window& list)>& script) {
    return Wprowadz([&](Window& window, CBilansOtwarciaDlg& dialog) {
      dialog.grid().UstawBiezacaKomorke(1, kKolumnaKwotaWn);
      user_.ExpectDialog([&](Window& amount) {
        user_.ExpectDialog([&](Window& list) {
          script(list);
          list.Click(IDCANCEL);
        });
        amount.Click(kLinkHistoriaWplywow);
        amount.Click(IDCANCEL);
      });
      window.Press({VK_F6});
      window.Click(IDCANCEL);
    });
  }

  std::string Batches() {
    return Rows(
        L"SELECT dko_Konto, bor_LP, bor_Dokument, bor_Kwota, bor_Kurs, bor_LiczbaJednostek FROM "
        L"dkr_BilansOtwarciaDostawy INNER JOIN dkr_Pozycja ON dko_Id = bor_IdPozycji ORDER BY bor_LP");
  }
};

// A settlement account of a customer, whose amounts are the sums of its documents.
class SettlementWindowsTest : public EditorWindowTest {
 protected:
  SettlementWindowsTest() {
    AddAccount(L"203", {{L"ko_Rozrachunkowe", true},
                        {L"ko_IdElementuKartoteki", LONG{7}},
                        {L"ko_RozrachObj_Typ", LONG{2}},
                        {L"ko_RozrachObj_Id", LONG{7}}});
  }

  static void AddDocument(Window& documents, TextView number, TextView value, User& user) {
    user.ExpectDialog([=](Window& document) {
      document.Type(1002, number);
      document.Type(1005, value);
      document.Click(IDOK);
    });
    documents.Click(2113);
  }

  std::string Documents() {
    return Rows(
        L"SELECT nzf_NumerPelny, nzf_Typ, nzf_Wartosc, dko_Konto, dko_Grupa FROM nz__Finanse INNER JOIN "
        L"nz_RozDekret ON nzd_IdRozrachunku = nzf_Id INNER JOIN dkr_Pozycja ON dko_Id = nzd_IdDekretu "
        L"ORDER BY nzf_NumerPelny");
  }
};

}  // namespace test
