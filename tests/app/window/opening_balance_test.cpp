// A year's opening balance in the demo company, as an accountant enters, approves, corrects and checks it
// through the main window and the loaded module.

#include "app/window/ids.h"
#include "module/resources/bilans_otwarcia_dialog.h"
#include "platform/tessaran/sql.h"
#include "tests/app/commands/program.h"
#include "tests/app/window/workplace.h"
#include "tests/support/ui/grid.h"

namespace app {
namespace {

using test::Window;
using testing::ElementsAre;
using testing::HasSubstr;

class OpeningBalanceTest : public test::WorkplaceTest {
 protected:
  OpeningBalanceTest() {
    Start(kDemoCompany);
    window().Select(kControlModules, L"Bilans otwarcia");
  }

  // A new account and its amount on the debit side, or with a tab on the credit side.
  static void Key(Window& editor, TextView account, TextView debit, TextView credit = {}) {
    editor.TypeKeys(CString(account) + L"\n");
    if (!debit.empty()) editor.TypeKeys(CString(debit) + L"\n");
    if (debit.empty()) editor.Press({VK_TAB});
    editor.TypeKeys(CString(credit) + L"\n");
  }

  void AddBatch(Window& list, TextView document, TextView amount) {
    user_.ExpectDialog([=](Window& batch) {
      batch.Type(kControlDokumentDostawy, document);
      batch.Type(kControlKwotaDostawy, amount);
      batch.Type(kControlKursDostawy, L"4,30");
      batch.Press({VK_RETURN});
    });
    list.Press({VK_INSERT});
  }

  // The positions of these accounts in this year's balance.
  std::string Positions(TextView accounts) {
    return Rows(
        SqlText(L"SELECT dko_Konto, dko_KwotaWn, dko_KwotaMa, dko_Waluta FROM dkr_Pozycja INNER JOIN "
                L"pd_RokObrotowy ON robr_Id = dko_IdRoku WHERE dko_Status = 5 AND robr_Zamkniety = 0 AND "
                L"dko_Konto IN (%ls) ORDER BY dko_Konto",
                accounts));
  }
};

constexpr TextView kEntered =
    L"'010-1', '080', '100-2', '130-2', '130-3', '201-00011', '220-1', '220-2', "
    L"'803', '804'";

// The demo company carried last year's closing balance over; the accountant keys in the euro account
// anew with its batches and adds nine positions.
TEST_F(OpeningBalanceTest, TenPositionsByKeyboardAreSavedApprovedCorrectedAndFoundInTheHistory) {
  EXPECT_TRUE(window().Shows(L"Bilans otwarcia nie jest jeszcze zatwierdzony."));
  user_.ExpectDialog([this](Window& editor) {
    const test::Grid grid(editor.wnd());
    const int carried = grid.RowCount();
    EXPECT_EQ(grid.Footer(L"Nazwa"), L"");
    editor.TypeKeys(L"130-3");
    user_.ExpectMenu(kCmdUsunZapisyKonta);
    user_.AnswerNextMessage(IDYES);
    user_.AnswerNextMessage(IDYES);
    editor.OpenContextMenu();
    EXPECT_EQ(grid.Cell(grid.RowOf(L"Konto", L"130-3"), L"Kwota Wn"), L"0,00");
    editor.TypeKeys(L"\n");
    user_.ExpectDialog([this](Window& amount) {
      amount.Select(kControlWalutaPozycji, L"EUR");
      amount.Type(kControlKwotaPln, L"4300");
      amount.Type(kControlKwotaWWalucie, L"1000");
      user_.ExpectDialog([this](Window& list) {
        AddBatch(list, L"WB 3/12", L"600");
        AddBatch(list, L"WB 9/12", L"400");
        list.Click(IDOK);
      });
      amount.Click(kLinkHistoriaWplywow);
      amount.Click(IDOK);
    });
    editor.Press({VK_F6});
    editor.Press({VK_INSERT});
    Key(editor, L"010-1", L"50000");
    Key(editor, L"080", L"12000");
    Key(editor, L"100-2", L"800");
    Key(editor, L"130-2", L"2500");
    editor.TypeKeys(L"201-00011\n");
    user_.ExpectDialog([this](Window& documents) {
      user_.ExpectDialog([](Window& document) {
        document.TypeKeys(L"FV 812/2024");
        for (int field = 0; field < 3; ++field) document.Press({VK_TAB});
        document.TypeKeys(L"3000\n");
      });
      documents.Press({VK_INSERT});
      documents.Press({VK_ESCAPE});
    });
    editor.Press({VK_F11});
    editor.TypeKeys(L"\n");
    Key(editor, L"220-2", L"", L"2000");
    Key(editor, L"220-1", L"", L"1500");
    Key(editor, L"803", L"", L"50000");
    EXPECT_EQ(grid.Footer(L"Nazwa"), L"Różnica bilansowa: 1 800,00 (Wn)");
    Key(editor, L"804", L"", L"1800");
    EXPECT_EQ(grid.Footer(L"Nazwa"), L"");
    EXPECT_EQ(grid.Footer(L"Kwota Wn"), grid.Footer(L"Kwota Ma"));
    EXPECT_EQ(grid.RowCount(), carried + 9);
    EXPECT_EQ(grid.Cell(grid.RowOf(L"Konto", L"201-00011"), L"Kwota Wn"), L"3 000,00");
    editor.Press({.code = 'S', .alt = true});
    EXPECT_TRUE(test::WaitUntil([&] { return !editor.IsOpen(); }));
  });
  window().Click(kCmdBOWprowadz);
  EXPECT_EQ(Positions(kEntered),
            "010-1|50000.0000|NULL|PLN; 080|12000.0000|NULL|PLN; 100-2|800.0000|NULL|PLN; "
            "130-2|2500.0000|NULL|PLN; 130-3|4300.0000|NULL|EUR; 201-00011|3000.0000|NULL|PLN; "
            "220-1|NULL|1500.0000|PLN; 220-2|NULL|2000.0000|PLN; 803|NULL|50000.0000|PLN; "
            "804|NULL|1800.0000|PLN");
  EXPECT_EQ(Rows(L"SELECT bor_Dokument, bor_Kwota FROM dkr_BilansOtwarciaDostawy INNER JOIN dkr_Pozycja ON "
                 L"dko_Id = bor_IdPozycji INNER JOIN pd_RokObrotowy ON robr_Id = dko_IdRoku WHERE "
                 L"robr_Zamkniety = 0 ORDER BY bor_LP"),
            "WB 3/12|600.0000; WB 9/12|400.0000");
  EXPECT_EQ(Rows(L"SELECT nzf_Wartosc FROM nz__Finanse WHERE nzf_NumerPelny = 'FV 812/2024'"), "3000.0000");

  user_.AnswerNextMessage(IDYES);
  user_.AnswerNextMessage(IDNO);
  window().Click(kCmdBOZatwierdz);
  EXPECT_TRUE(window().Shows(L"Bilans otwarcia jest zatwierdzony."));
  user_.TakeMessages();

  user_.AnswerNextMessage(IDYES);
  user_.ExpectDialog([](Window& editor) {
    EXPECT_FALSE(editor.IsEditable(kLinkUsunWszystkieZapisy));
    editor.TypeKeys(L"080\n12500\n");
    editor.Press({VK_HOME});
    editor.TypeKeys(L"220-1\n");
    editor.Press({VK_TAB});
    editor.TypeKeys(L"2000\n");
    editor.Press({.code = 'S', .alt = true});
    EXPECT_TRUE(test::WaitUntil([&] { return !editor.IsOpen(); }));
  });
  window().Click(kCmdBOKoryguj);
  EXPECT_TRUE(window().Shows(L"Bilans otwarcia jest zatwierdzony i skorygowany."));
  user_.TakeMessages();

  user_.ExpectDialog([this](Window& history) {
    history.Select(kControlTypZmianyBO, L"Korekta");
    user_.ExpectDialog([](Window& details) {
      const test::Grid grid(details.wnd());
      EXPECT_EQ(grid.Column(L"Konto"), (std::vector<CString>{L"080", L"220-1"}));
      EXPECT_EQ(grid.Column(L"Stan przed"), (std::vector<CString>{L"12 000,00", L"1 500,00"}));
      EXPECT_EQ(grid.Column(L"Stan po"), (std::vector<CString>{L"12 500,00", L"2 000,00"}));
      details.Close();
    });
    history.Click(kLinkSzczegolyZmianyBO);
    history.Close();
  });
  window().Click(kCmdBOHistoria);
  EXPECT_THAT(user_.TakeMessageTexts(), ElementsAre());
}

}  // namespace
}  // namespace app
