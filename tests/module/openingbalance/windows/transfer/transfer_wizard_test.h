#pragma once

#include "module/resources/transfer_wizard.h"
#include "platform/tessaran/windows/wizard/wizard_sheet.h"
#include "tests/module/openingbalance/transfer_test.h"
#include "tests/support/ui/grid.h"
#include "tests/support/ui/user.h"

namespace test {

using Texts = std::vector<CString>;

// The transfer of FillClosedYear's year 2025 into 2026 with the real wizard, which the user works.
class TransferWizardTest : public TransferTest {
 protected:
  explicit TransferWizardTest(std::optional<ui::Size> screen = std::nullopt);

  // Importuj, with the wizard handed to `script`, which answers `expected`.
  void Run(std::function<void(Window&)> script, HRESULT expected = S_OK);
  CPrzenoszenieBOKontekst& context() const { return last_balance->kontekst(); }
  // The numbers of the chosen accounts, in their order.
  Texts Chosen();
  // The lines of the progress page's summary, headings in brackets.
  Texts Summary(Window& wizard);

  // From the accounts page to the page after the analysis, with only these accounts checked.
  void ChooseAndAnalyse(Window& wizard, std::initializer_list<TextView> accounts);

  User user_;
};

}  // namespace test
