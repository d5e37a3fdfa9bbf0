// The opening balance of the demo company keyed in by keyboard, a euro account through F6 with its batches,
// and printed to a PDF file as the accountant would hand it on.

#include "app/window/ids.h"
#include "module/resources/bilans_otwarcia_dialog.h"
#include "platform/base/encoding.h"
#include "platform/tessaran/sql.h"
#include "tests/app/window/workplace.h"
#include "tests/support/ui/grid.h"

namespace app {
namespace {

using test::Window;
using testing::HasSubstr;

class OpeningBalancePrintTest : public test::WorkplaceTest {
 protected:
  OpeningBalancePrintTest() {
    Start(kDemoCompany);
    window().Select(kControlModules, L"Bilans otwarcia");
  }

  // A batch by keyboard: Insert in the list, the three fields, Enter.
  void AddBatch(Window& list, TextView document, TextView amount) {
    user_.ExpectDialog([=](Window& batch) {
      batch.TypeKeys(document);
      batch.Press({VK_TAB});
      batch.TypeKeys(amount);
      batch.Press({VK_TAB});
      batch.TypeKeys(L"4,30\n");
    });
    list.Press({VK_INSERT});
  }
};

TEST_F(OpeningBalancePrintTest, TheBalanceKeyedInWithF6AndBatchesPrintsEachTotalOnOneLine) {
  CString debit;
  CString credit;
  user_.ExpectDialog([&](Window& editor) {
    const test::Grid grid(editor.wnd());
    // The euro account is keyed in anew: its amount typed, then F6 for its currency.
    editor.TypeKeys(L"130-3");
    user_.ExpectMenu(kCmdUsunZapisyKonta);
    user_.AnswerNextMessage(IDYES);
    user_.AnswerNextMessage(IDYES);
    editor.OpenContextMenu();
    editor.TypeKeys(L"\n4300");
    user_.ExpectDialog([this](Window& amount) {
      EXPECT_EQ(amount.Text(kControlKwotaPln), L"4 300,00");
      amount.Select(kControlWalutaPozycji, L"EUR");
      amount.Type(kControlKwotaWWalucie, L"1000");
      user_.ExpectDialog([this](Window& list) {
        AddBatch(list, L"WB 3/12", L"600");
        AddBatch(list, L"WB 9/12", L"400");
        list.Press({.code = VK_RETURN, .ctrl = true});
      });
      amount.Click(kLinkHistoriaWplywow);
      amount.Click(IDOK);
    });
    editor.Press({VK_F6});
    editor.Press({VK_INSERT});
    for (const auto& [account, amount] : {std::pair{L"010-1", L"118870"}, std::pair{L"080", L"50000"}})
      editor.TypeKeys(CString(account) + L"\n" + amount + L"\n\n");
    editor.TypeKeys(L"803\n");
    editor.Press({VK_TAB});
    editor.TypeKeys(L"168870\n");
    EXPECT_EQ(grid.Cell(grid.RowOf(L"Konto", L"130-3"), L"Kwota Wn"), L"4 300,00");
    debit = grid.Footer(L"Kwota Wn");
    credit = grid.Footer(L"Kwota Ma");
    editor.Press({.code = 'S', .alt = true});
    EXPECT_TRUE(test::WaitUntil([&] { return !editor.IsOpen(); }));
  });
  window().Click(kCmdBOWprowadz);
  EXPECT_EQ(
      Rows(L"SELECT dko_KwotaWn, dko_KwotaWnWaluta, dko_Waluta FROM dkr_Pozycja INNER JOIN pd_RokObrotowy "
           L"ON robr_Id = dko_IdRoku WHERE robr_Zamkniety = 0 AND dko_Status = 5 AND dko_Konto = '130-3'"),
      "4300.0000|1000.0000|EUR");
  EXPECT_EQ(Rows(L"SELECT bor_Dokument, bor_Kwota FROM dkr_BilansOtwarciaDostawy INNER JOIN dkr_Pozycja ON "
                 L"dko_Id = bor_IdPozycji INNER JOIN pd_RokObrotowy ON robr_Id = dko_IdRoku WHERE "
                 L"robr_Zamkniety = 0 ORDER BY bor_LP"),
            "WB 3/12|600.0000; WB 9/12|400.0000");

  user_.ExpectPrint();
  window().Click(kCmdBODrukuj);
  const std::vector<std::string> pages = user_.PrintedPages();
  ASSERT_FALSE(pages.empty());
  const std::string& last = pages.back();
  const std::size_t totals = last.find("Razem");
  ASSERT_NE(totals, std::string::npos) << last;
  const std::string line = last.substr(totals, last.find('\n', totals) - totals);
  EXPECT_THAT(line, testing::AllOf(HasSubstr(base::ToUtf8(debit)), HasSubstr(base::ToUtf8(credit)))) << last;
  EXPECT_THAT(pages.front(), HasSubstr("Bilans niezatwierdzony"));
}

}  // namespace
}  // namespace app
