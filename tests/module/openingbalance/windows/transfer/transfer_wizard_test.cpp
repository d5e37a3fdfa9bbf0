#include "tests/module/openingbalance/windows/transfer/transfer_wizard_test.h"

#include "module/openingbalance/windows/transfer/przenoszenie_bo_dlg.h"
#include "platform/tessaran/sql.h"
#include "platform/tessaran/windows/wizard/summary_list.h"

namespace test {

TransferWizardTest::TransferWizardTest(std::optional<ui::Size> screen) : user_(screen) {
  OknaBilansuOtwarcia().przenoszenie = RunPrzenoszenieBOWizard;
}

void TransferWizardTest::Run(std::function<void(Window&)> script, HRESULT expected) {
  user_.ExpectDialog(std::move(script));
  EXPECT_EQ(Import(), expected);
}

Texts TransferWizardTest::Chosen() {
  Texts numbers;
  for (const LONG id : context().wybrane_konta) {
    numbers.push_back(
        SelectValue(connection_, L"SELECT ko_Nr FROM pk_Borvalin WHERE ko_Id = %ld", id).text());
  }
  return numbers;
}

Texts TransferWizardTest::Summary(Window& wizard) {
  auto& list = dynamic_cast<CSummaryListBox&>(wizard.Control(kControlPostepPodsumowanie));
  Texts lines;
  for (int line = 0; line < list.GetCount(); ++line)
    lines.push_back(list.IsHeading(line) ? L"[" + list.GetText(line) + L"]" : list.GetText(line));
  return lines;
}

void TransferWizardTest::ChooseAndAnalyse(Window& wizard, std::initializer_list<TextView> accounts) {
  Grid grid(wizard.wnd());
  wizard.Click(kCmdOdznaczWszystkie);
  for (const TextView account : accounts) grid.ClickCheck(grid.RowOf(L"Konto", account));
  wizard.Click(kIdWizardNext);
  wizard.Click(kIdWizardNext);
}

}  // namespace test
