#pragma once

#include <chrono>
#include <functional>

#include "module/openingbalance/dialogs.h"
#include "module/openingbalance/object/bilans_otwarcia.h"
#include "platform/ui/message_box.h"
#include "tests/support/module/test_chart.h"

namespace test {

// How long a process made by fork takes to run `operation` and end; the process must answer S_OK.
std::chrono::microseconds TimeOfAChild(const std::function<HRESULT()>& operation);

// A chart test with the opening balance of its year. The balance's windows are stood in for: the editor by
// `editor`, which works the balance as the user would and answers how the editor ended, the history by
// `history`. Questions are answered from `answers`, in order, and kept in `questions`. Helpers that answer
// no HRESULT raise their failures.
class BalanceTest : public ChartTest {
 protected:
  BalanceTest();
  ~BalanceTest() override;

  // Made through its class, as a host would make it.
  static com::Ptr<CCoBilansOtwarcia> NewBalance();
  // The year's balance, fetched; it must exist.
  com::Ptr<CCoBilansOtwarcia> FetchBalance(LONG year_id = 0);
  // Opened through the editor, which saves these positions: "account side amount [currency amount]". The
  // editor's run is not counted.
  void Enter(std::initializer_list<CString> positions);
  // What the editor's OK does: validate, then save.
  static HRESULT SaveAsTheEditorDoes(CCoBilansOtwarcia& balance);
  static void Add(CCoBilansOtwarcia& balance, TextView position);

  // The year's positions: "201|1|100.0000|NULL|PLN|1.0000", by account and side.
  std::string Positions(LONG year_id = 0);
  // The change log: "type|user" and "account|type|before|after|side", in the order written.
  std::string Changes();
  std::string Details();
  // A settlement document of 15 March 2024, worth `value`, of which `paid` is paid. Link ties it to a
  // posting or a position.
  LONG AddDocument(LONG type, TextView number, base::Money value, base::Money paid = {});
  void Link(LONG document_id, LONG posting_id, std::optional<base::Money> open_value = std::nullopt);
  // A posting of the account in the year; answers its id.
  LONG Post(TextView account, LONG side, base::Money amount, LONG year_id = 0, LONG status = 1);

  static base::Money Zl(double amount) { return base::Money::FromDouble(amount, base::Rounding::kHalfEven); }

  std::function<WynikEdytoraBO(CCoBilansOtwarcia&)> editor;
  std::function<void(BO::IHistBO&)> history;
  int editor_runs = 0;
  std::vector<int> answers;
  std::vector<CString> questions;

 private:
  static int RefusingAnswerOf(const ui::Message& message);

  OknaBO saved_windows_;
  ui::MessageHandler messages_;
};

}  // namespace test
