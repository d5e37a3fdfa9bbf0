#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "tests/module/openingbalance/balance_test.h"

namespace test {

// The closed year 2025 of FillClosedYear (year_) and the open year 2026, which is the current one, with the
// same chart. The transfer wizard is stood in for: it makes the choices of `wizard`, with the analysis of
// the chosen settlement accounts as its analysis page makes it, starts the transfer as its progress page
// does, listening to its events, and ends as `wizard` says.
class TransferTest : public BalanceTest {
 protected:
  struct Wizard {
    // The numbers of the accounts to carry; all when there are none.
    std::vector<CString> accounts;
    LONG continuation = CPrzenoszenieBOKontekst::kNieWybrano;
    LONG one_sided = 0;
    LONG rounding_correction = 0;
    LONG open_editor = 0;
    // Between the choices and the transfer; the analysis may be replaced here.
    std::function<void(CCoBilansOtwarcia&, CPrzenoszenieBOKontekst&)> before_run;
    bool runs = true;
    int ends_with = ID_WIZFINISH;
  };

  TransferTest();

  // Importuj of a new balance object, as the chart window runs it.
  HRESULT Import();
  // The rows of the last report: "account|state|text".
  std::string Report() const;
  // Those of one account: "state|text".
  std::string ReportOf(TextView account) const;
  // Of the balance of 2026.
  std::string Positions() { return BalanceTest::Positions(open_); }
  // "account|document|rate|units|amount|order|source posting|source batch", by account and order.
  std::string Batches();
  // "account|side|number|balance value", by account and number.
  std::string Documents();
  // Makes an account of both years, as FillClosedYear does.
  void AddAccountToBothYears(TextView number, TextView columns, TextView values);

  const LONG open_ = AddFiscalYear(2026);
  Wizard wizard;
  // How the transfer that the wizard started ended, and what it heard.
  std::optional<HRESULT> transfer_result;
  std::vector<CString> events;
  com::Ptr<CCoBilansOtwarcia> last_balance;

 private:
  int RunWizard(CPrzenoszenieBOKontekst& context);
};

}  // namespace test
